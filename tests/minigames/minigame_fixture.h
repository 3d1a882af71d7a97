#pragma once
// Minigames on the generated demo pictures: the demo game folder as the game root, a texture cache on
// a fake device, recorded sounds, and frames whose cursor follows the mouse events of the test.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "game/minigames/common/minigame_services.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace minigame_test {

using namespace zel;

class TMinigameFixture {
public:
    TMinigameFixture() { fs::SetPathsForTesting(VELTRANE_GAME_DIR "/", mUser.Path().c_str()); }

    TMinigameServices Services() {
        TMinigameServices s;
        s.mTextures = mFrames.mRender.mCacher.get();
        s.mKeptPackage = [this](TPackageId id) -> const TResourcePackage& {
            std::unique_ptr<TResourcePackage>& slot = mKept[id];
            if (!slot)
                slot = std::make_unique<TResourcePackage>(id, *mFrames.mRender.mCacher);
            return *slot;
        };
        s.mCheatMode = [this] { return mCheat; };
        return s;
    }

    std::unique_ptr<TiXmlDocument> Parse(const std::string& xml) {
        auto doc = std::make_unique<TiXmlDocument>();
        xml::ParseString(*doc, xml.c_str());
        return doc;
    }

    // The next frame, with these mouse events to come.
    TFrameInput& Frame(float dt = 1.0f / 60.0f) {
        TFrameInput& input = mFrames.Input();
        input.mDt = dt;
        input.mCursorX = mCursorX;
        input.mCursorY = mCursorY;
        return input;
    }
    // Starts the next frame's events.
    testing_support::TFrameBuilder& Next() { return mFrames.Next(); }
    void MoveTo(int x, int y) {
        mFrames.Move(x, y);
        mCursorX = x, mCursorY = y;
    }
    void Click(int x, int y) {
        mFrames.Click(x, y);
        mCursorX = x, mCursorY = y;
    }
    void Press(int x, int y) {
        mFrames.Press(x, y);
        mCursorX = x, mCursorY = y;
    }
    void Wheel(int notches) { mFrames.mMouse.push_back(TMouseEvent::Wheel(notches, mCursorX, mCursorY)); }

    testing_support::TTempDir mUser;
    testing_support::TFakeUiResources mUi;
    testing_support::TFrameBuilder mFrames;
    std::map<TPackageId, std::unique_ptr<TResourcePackage>> mKept;
    bool mCheat = false;
    int mCursorX = 0;
    int mCursorY = 0;
};

// The text 'times' times over, for levels that hold too many of something.
inline std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

} // namespace minigame_test
