#pragma once
// Pictures decoded on a helper thread ahead of the loading slices that upload them: while the main
// thread uploads one texture and draws the loading frames, the next pictures are being decoded.
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "tessel/image/image.h"

namespace tessel {
namespace d3d {

class TDecodeAhead {
public:
    using TFill = std::function<void(TImageRoundedToPow2&)>;

    TDecodeAhead() = default;
    ~TDecodeAhead();
    TDecodeAhead(const TDecodeAhead&) = delete;
    TDecodeAhead& operator=(const TDecodeAhead&) = delete;

    // Queues the picture of 'id' (filled by 'fill' into an image limited to maxSide) behind the others.
    // 'fill' runs on the helper thread: what it reads must stay alive until the picture is taken or dropped.
    void Queue(const void* id, int maxSide, TFill fill);
    // The decoded picture of 'id', waited for while it is being decoded. False when it was never queued,
    // not started yet (it is dropped: the caller is as quick) or failed: the caller decodes it itself, so
    // that an error is raised and reported on its own thread as ever.
    [[nodiscard]] bool Take(const void* id, TImageRoundedToPow2& image);
    // Forgets the picture of 'id', waiting while it is being decoded.
    void Drop(const void* id);
    // Forgets every picture: for the owner of what the fills read, before it goes.
    void DropAll();

private:
    enum TState { JS_QUEUED, JS_RUNNING, JS_DONE, JS_FAILED };
    struct TJob {
        const void* mId = nullptr;
        int mMaxSide = 0;
        TFill mFill;
        TState mState = JS_QUEUED;
        TImageRoundedToPow2 mImage;
    };
    // Decoded pictures waiting to be taken before the helper rests: bounds the memory they hold.
    static constexpr int kMaxWaiting = 4;

    void Work();
    std::list<TJob>::iterator Find(const void* id);
    // Called with the lock held; waits until the job is no longer being decoded.
    void WaitWhileRunning(std::unique_lock<std::mutex>& lock, const void* id);

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::list<TJob> mJobs; // in queue order; a job keeps its place while the helper decodes it
    bool mStop = false;
    std::thread mThread; // started with the first queued picture
};

} // namespace d3d
} // namespace tessel
