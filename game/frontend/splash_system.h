#pragma once
// The splash screens shown once before the main menu: each picture fades in from black over its
// background colour, stands, and fades out again; a key or a click cuts the standing short.
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

// "data/splash.xml" as read: the timings and, per screen, the picture file found for it.
struct TSplashList {
    struct TEntry {
        std::string mPicturePath; // relative to the game folder
        int mDx = 0;
        int mDy = 0;
        uint32_t mBackground = 0xFF000000u;
    };
    float mFadeTime = 0.0f;
    float mShowTime = 0.0f;
    std::vector<TEntry> mEntries;
};

// Reads and checks the splash list; every fault is an error naming the file or the picture.
TSplashList ReadSplashList(const char* path);
// The picture file of a base name in the game folder: name.mjp, name, name.jpg, name.png, then the
// name with its extension replaced by "mjp".
std::string FindSplashPicture(const std::string& name);

class TSplashSystem {
public:
    static constexpr int kBackgroundDepth = 333;
    static constexpr int kPictureDepth = 222;
    static constexpr int kFadeDepth = 111;

    struct TScreen {
        TTimeRamp mFadeIn;
        TTimeRamp mShow;
        TTimeRamp mFadeOut;
        d3d::TTextureRef mTexture;
        d3d::TSprite mPicture;
        int mDx = 0;
        int mDy = 0;
        uint32_t mBackground = 0xFF000000u;
    };

    // Without a texture cache the screens have no pictures (tests of the timing).
    TSplashSystem(const TSplashList& list, d3d::TTextureCacher* textures);

    // Runs and draws the current screen; false once the last one has faded out.
    [[nodiscard]] bool Update(const TFrameInput& input);
    // The screens are over: their pictures are let go.
    void Finish();

    const std::vector<TScreen>& Screens() const { return mScreens; }

private:
    std::vector<TScreen> mScreens;
};

} // namespace zel
