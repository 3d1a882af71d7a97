#include "placeholder_game.h"

#include "tessel/common/xml_config.h"
#include "tessel/d3d/letterbox.h"
#include "tessel/main_loop/main_loop.h"

namespace app {

namespace {
constexpr int kEscape = 1;
constexpr int kEnter = 28;
constexpr int kKeypadEnter = 156;
constexpr int kLeftAlt = 56;
constexpr int kRightAlt = 184;
} // namespace

TPlaceholderGame::TPlaceholderGame(const tessel::TFrameInput&) {}

void TPlaceholderGame::OnFrame(const tessel::TFrameInput& input, tessel::TGame*& next) {
    for (int i = 0; i < input.mKeyEventCount; ++i) {
        const tessel::TKeyEvent& key = input.mKeyEvents[i];
        // Slot 0 follows left Alt and slot 1 right Alt, so either one held arms Alt+Enter.
        if (key.mCode == kLeftAlt || key.mCode == kRightAlt)
            mAltDown[key.mCode == kRightAlt ? 1 : 0] = key.mPressed;
        if (key.mPressed && key.mCode == kEscape)
            next = nullptr;
        if (key.mPressed && (key.mCode == kEnter || key.mCode == kKeypadEnter) &&
            (mAltDown[0] || mAltDown[1])) {
            tessel::TMainLoop& loop = *input.mMainLoop;
            tessel::d3d::TVideoMode wanted{!loop.GetCurrentMode().fullscreen, 1024, 768};
            loop.PostVideoModeRequest(tessel::d3d::ApplyLetterbox(wanted, loop.GetDesktopMode()).mode);
        }
    }
}

void TPlaceholderGameFactory::GetVideoMode(tessel::d3d::TVideoMode& wanted,
                                           const tessel::d3d::TVideoMode& desktop) {
    wanted.fullscreen = tessel::config::GetInt("fullscreen") != 0;
    wanted.width = 1024;
    wanted.height = 768;
    wanted = tessel::d3d::ApplyLetterbox(wanted, desktop).mode;
}

} // namespace app
