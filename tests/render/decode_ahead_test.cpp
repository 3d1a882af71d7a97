// Pictures decoded ahead on the helper thread: taken decoded, waited for while being decoded, and
// left to the caller when not started, dropped or failed.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "tessel/common/error.h"
#include "tessel/d3d/decode_ahead.h"

namespace {

using tessel::d3d::TDecodeAhead;
using tessel::d3d::TImageRoundedToPow2;

// A fill that marks its start, then waits for a release before it sizes the image (or fails).
struct TGate {
    std::promise<void> mStarted;
    std::promise<void> mRelease;
    std::shared_future<void> mReleased = mRelease.get_future().share();
    TDecodeAhead::TFill Fill(int width, bool fails, std::thread::id* ranOn = nullptr) {
        return [this, width, fails, ranOn](TImageRoundedToPow2& image) {
            if (ranOn)
                *ranOn = std::this_thread::get_id();
            mStarted.set_value();
            mReleased.wait();
            if (fails)
                tessel::ThrowError("damaged picture");
            image.Allocate(width, 8, 4);
        };
    }
};

TEST(DecodeAhead, TakeWaitsForThePictureBeingDecodedAndFailuresAreLeftToTheCaller) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "decoding");
        TDecodeAhead ahead;
        TGate gate;
        std::thread::id ranOn;
        const int id = 0;
        ahead.Queue(&id, 64, gate.Fill(20, fails, &ranOn));
        gate.mStarted.get_future().wait(); // the helper is decoding it now
        std::thread release([&gate] { gate.mRelease.set_value(); });
        TImageRoundedToPow2 image;
        EXPECT_EQ(ahead.Take(&id, image), !fails);
        release.join();
        EXPECT_NE(ranOn, std::this_thread::get_id());
        EXPECT_EQ(image.mPictureWidth, fails ? 0 : 20);
        EXPECT_FALSE(ahead.Take(&id, image)); // taken once only
    }
}

TEST(DecodeAhead, PicturesNotStartedOrDroppedAreLeftToTheCaller) {
    TDecodeAhead ahead;
    TGate first;
    const int ids[4] = {};
    ahead.Queue(&ids[0], 64, first.Fill(10, false));
    first.mStarted.get_future().wait(); // the single helper is busy with the first picture
    std::atomic<int> laterFills{0};
    const auto later = [&laterFills](TImageRoundedToPow2& image) {
        ++laterFills;
        image.Allocate(5, 5, 4);
    };
    ahead.Queue(&ids[1], 64, later);
    ahead.Queue(&ids[2], 64, later);
    ahead.Queue(&ids[2], 64, later); // queued once
    ahead.Drop(&ids[1]);
    TImageRoundedToPow2 image;
    EXPECT_FALSE(ahead.Take(&ids[2], image)); // not started: the caller decodes it
    EXPECT_FALSE(ahead.Take(&ids[3], image)); // never queued
    first.mRelease.set_value();
    EXPECT_TRUE(ahead.Take(&ids[0], image));
    EXPECT_EQ(image.mPictureWidth, 10);
    ahead.DropAll();
    EXPECT_EQ(laterFills.load(), 0);
}

} // namespace
