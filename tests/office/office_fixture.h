#pragma once
// The office over the generated demo game: the game's texts, its global resource set on a fake
// render device, a profile system in a temporary user folder with one player, and frames built by the
// test (their cursor follows the test's mouse).
#include <memory>
#include <string>

#include "game/core/global_resources.h"
#include "game/core/player_profiles.h"
#include "game/localization/game_strings.h"
#include "game/localization/localization.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/saveload/log_capture.h"
#include "tests/support/temp_dir.h"

namespace office_test {

using namespace zel;

class TOfficeFixture {
public:
    TOfficeFixture() {
        fs::SetPathsForTesting(VELTRANE_GAME_DIR "/", mRoots.User().c_str());
        mLog = std::make_unique<testing_support::TLogCapture>(mRoots);
        config::ReloadUserConfig();
        loc::SetGameStrings(&mStrings);
        mLocalization =
            std::make_unique<loc::TLocalizationDataHolder>(mBinding.Entries(), loc::TGameLocBinding::kCount);
        TFrameInput first = mFrames.Input();
        first.mTextureCache = mFrames.mRender.mCacher.get();
        mResources = std::make_unique<TGlobalResources>(first);
        SetResources(mResources.get());
        OpenProfiles();
    }
    ~TOfficeFixture() {
        SetCurrentPlayer(nullptr);
        SetGameProfiles(nullptr);
        mProfiles.reset();
        SetResources(nullptr);
        mResources.reset();
        mLocalization.reset();
        loc::SetGameStrings(nullptr);
        config::ResetDocuments();
    }

    // The profile system read again from the user folder, as at a new start of the game.
    void OpenProfiles() {
        SetCurrentPlayer(nullptr);
        SetGameProfiles(nullptr);
        mProfiles.reset();
        TFirstStage first;
        first.mName = mResources->Stages().Stages().front().mName;
        first.mHasMailMessages = mResources->Stages().HasMailMessages(0);
        mDefaults = TPlayer(first);
        mProfiles = std::make_unique<TGameProfiles>(mDefaults);
        if (mProfiles->GetCurrentIndex() < 0)
            mProfiles->AddPlayer(L"Tess");
        SetGameProfiles(mProfiles.get());
        SetCurrentPlayer(&mProfiles->GetCurrentPlayer());
    }
    TPlayer& Player() { return mProfiles->GetCurrentPlayer(); }

    // The next frame: its time, and the events the test adds before asking for the record.
    testing_support::TFrameBuilder& Next(float dt = 0.02f) {
        mResources->Fade().Advance(dt);
        return mFrames.Next().Dt(dt);
    }
    TFrameInput& Frame() {
        TFrameInput& input = mFrames.Input();
        input.mCursorX = mCursorX;
        input.mCursorY = mCursorY;
        return input;
    }
    void Click(int x, int y) {
        mFrames.Click(x, y);
        mCursorX = x, mCursorY = y;
    }
    void MoveTo(int x, int y) {
        mFrames.Move(x, y);
        mCursorX = x, mCursorY = y;
    }
    int CountInLog(const std::string& text) const {
        const std::string log = mLog->Text();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }

    testing_support::TTestRoots mRoots;
    std::unique_ptr<testing_support::TLogCapture> mLog;
    loc::TGameLocStrings mStrings;
    loc::TGameLocBinding mBinding{mStrings};
    std::unique_ptr<loc::TLocalizationDataHolder> mLocalization;
    testing_support::TFrameBuilder mFrames;
    std::unique_ptr<TGlobalResources> mResources;
    TPlayer mDefaults;
    std::unique_ptr<TGameProfiles> mProfiles;
    int mCursorX = 0;
    int mCursorY = 0;
};

} // namespace office_test
