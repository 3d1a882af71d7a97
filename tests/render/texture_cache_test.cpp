/*
 * Tests the texture cache through requests. A fixture turns a path, an alpha value and a keep flag
 * into a TTextureRequest whose loader is FillPicture, and the cache then loads pending textures
 * one per LoadPendingTexture call while reporting a progress fraction. The tests check that
 * differently written paths share one entry and one load, and that released entries are dropped
 * and reloaded. They also check how progress counts up, that device loss makes textures pending
 * again, how a 32-bit picture is packed into A1R5G5B5, and that decoding ahead loads each picture
 * once. gLoads is shared by all tests, so those that check it reset it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "tessel/d3d/res_manager.h"
#include "tessel/d3d/texture_cacher.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using namespace tessel::d3d;

namespace {

// Number of FillPicture calls; atomic so that a call from another thread, such as a decode-ahead
// helper, is counted without a race.
std::atomic<int> gLoads{0};
// A 3x2 picture whose second pixel has the alpha given by the user pointer.
void FillPicture(void* user, TImageRoundedToPow2& image, const TTextureKey&) {
    ++gLoads;
    image.Allocate(3, 2, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Rows step by mWidth rather than 3, which keeps the index right should the allocated
            // width exceed the picture's; with mWidth 3, pixel (2,1) starts at byte (1*3+2)*4 =
            // 20.
            uint8_t* p = &image.mPixels[(static_cast<size_t>(y) * image.mWidth + x) * 4];
            // Bytes 0 to 2 become the low three bytes of GetPixel's value and byte 3 its alpha, as
            // the 16-bit test checks with 0x302010.
            p[0] = 0x10, p[1] = 0x20, p[2] = 0x30, p[3] = 0xFF;
        }
    // Byte 7 is the alpha of pixel (1,0): (0*width+1)*4+3. The integer carried in the user pointer
    // is cut to its low 8 bits.
    image.mPixels[7] = static_cast<uint8_t>(reinterpret_cast<intptr_t>(user));
}

// has32 goes to the fake render context; false makes the cache upload in A1R5G5B5, which the
// 16-bit test asserts.
struct TCacheFixture : testing_support::TFakeRenderContext {
    explicit TCacheFixture(bool has32) : TFakeRenderContext(has32) {}
    // The alpha travels as the loader's user pointer; keep asks the cache to retain the decoded
    // image, which GetPixel needs.
    TTextureRef Get(const char* path, intptr_t alpha = 255, bool keep = false) {
        TTextureRequest r;
        r.mPath = path;
        r.mLoader = FillPicture;
        r.mLoaderUser = reinterpret_cast<void*>(alpha);
        r.mKeepImage = keep;
        return mCacher->GetTexture(r);
    }
    testing_support::TTestRoots mRoots;
};

TEST(TextureCache, EquivalentPathsShareOneTextureAndReleasedOnesReload) {
    TCacheFixture f(true);
    gLoads = 0;
    TTextureRef a = f.Get("Textures\\\\Menu//Back.png/");
    TTextureRef b = f.Get("textures/menu/back.png");
    // Backslashes, doubled separators, capitals and a trailing slash all normalise to the same
    // key, so both requests return one object holding two references and loaded once.
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a->RefCount(), 2);
    float progress = 0;
    EXPECT_FALSE(f.mCacher->LoadPendingTexture(progress));
    EXPECT_FLOAT_EQ(progress, 1.0f);
    EXPECT_EQ(gLoads.load(), 1);
    a.Reset();
    b.Reset();
    // With both references gone, DeleteUnreferenced empties the cache, so the next request for the
    // same path must run the loader again, making gLoads 2.
    f.mCacher->DeleteUnreferenced();
    EXPECT_EQ(f.mCacher->Count(), 0u);
    TTextureRef again = f.Get("textures/menu/back.png");
    f.mCacher->LoadPendingTexture(progress);
    EXPECT_EQ(gLoads.load(), 2);
}

TEST(TextureCache, ProgressOverSeveralPendingTextures) {
    TCacheFixture f(true);
    float progress = -1;
    EXPECT_FALSE(f.mCacher->LoadPendingTexture(progress)); // nothing referenced: done, not 0/0
    EXPECT_FLOAT_EQ(progress, 1.0f);
    TTextureRef t[4] = {f.Get("a.png"), f.Get("b.png"), f.Get("c.png"), f.Get("d.png")};
    const float expected[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        // Each call loads one of the four pending textures and returns true while more remain;
        // progress is loaded over referenced, i+1 of 4.
        EXPECT_EQ(f.mCacher->LoadPendingTexture(progress), i < 3);
        EXPECT_FLOAT_EQ(progress, expected[i]);
    }
    // Device loss releases every texture; they become pending again.
    f.mManager->RawDevice().SimulateDeviceLoss();
    // Each texture is told of the loss through OnDeviceLost before HasPending is asked.
    for (auto& r : t)
        r->OnDeviceLost();
    EXPECT_TRUE(f.mCacher->HasPending());
}

TEST(TextureCache, SixteenBitUploadKeepsAlphaAboveSixtyThree) {
    // 63 and 64 straddle the cut for the single alpha bit: only an alpha above 63 sets bit 15.
    for (intptr_t alpha : {63, 64}) {
        TCacheFixture f(false);
        TTextureRef t = f.Get("x.png", alpha, true);
        float progress;
        f.mCacher->LoadPendingTexture(progress);
        ASSERT_EQ(f.mDevice->mLast->Format(), FMT_A1R5G5B5);
        uint16_t second;
        // The second 16-bit texel starts at byte 2; memcpy avoids an unaligned read.
        std::memcpy(&second, f.mDevice->mLast->mData.data() + 2, 2);
        EXPECT_EQ(second >> 15, alpha > 63 ? 1 : 0) << alpha;
        // Each channel keeps its top 5 bits: 0x30>>3 = 6, 0x20>>3 = 4 and 0x10>>3 = 2, so the low
        // 15 bits are 6<<10 | 4<<5 | 2 = 0x1882.
        EXPECT_EQ(second & 0x7FFF, (0x30 >> 3) << 10 | (0x20 >> 3) << 5 | 0x10 >> 3);
        // The kept image answers pixel reads: blue in the low byte, alpha in the high byte.
        EXPECT_EQ(t->GetPixel(1, 0), static_cast<uint32_t>(alpha) << 24 | 0x302010u);
    }
}

// With decoding ahead, the loading slices upload what the helper decoded: every texture loads once,
// with its own picture, and the progress is counted as before.
TEST(TextureCache, PicturesDecodedAheadLoadOnceWithTheirOwnPixels) {
    TCacheFixture f(true);
    f.mCacher->EnableDecodeAhead();
    gLoads = 0;
    std::vector<TTextureRef> refs;
    for (int i = 0; i < 6; ++i)
        refs.push_back(f.Get(("ahead" + std::to_string(i) + ".png").c_str(), 100 + i, true));
    float progress = 0;
    // Starts at 1 because the final call, which returns false, also loads a texture, so six
    // textures take six calls.
    int slices = 1;
    while (f.mCacher->LoadPendingTexture(progress))
        ++slices;
    EXPECT_EQ(slices, 6);
    EXPECT_FLOAT_EQ(progress, 1.0f);
    // gLoads is read only after DropDecodesAhead; six means no picture was decoded twice, by a
    // helper and again by a slice.
    f.mCacher->DropDecodesAhead();
    EXPECT_EQ(gLoads.load(), 6);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(refs[i]->IsLoaded());
        // Alpha 100+i in each kept image shows no texture received a neighbour's picture.
        EXPECT_EQ(refs[i]->GetPixel(1, 0) >> 24, static_cast<uint32_t>(100 + i));
    }
}

} // namespace
