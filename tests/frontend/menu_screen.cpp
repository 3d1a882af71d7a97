// The in-game menu over a scene-like backdrop, with the game's real data: a program for looking at the
// menu and its dialogs under Xvfb. "-menu_timeout" opens it in timeout mode. Each choice is logged and
// the menu opens again.
#include <memory>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/localization/game_strings.h"
#include "game/packages/regions/global.h"
#include "game/scene/ingame_menu.h"
#include "tessel/main_loop/game_interface.h"
#include "tessel/main_loop/main_loop.h"
#include "tessel/platform/platform.h"

namespace {

using namespace zel;
namespace global = regions::global;

// Owns the localization strings, the global resources, a player and the menu, and registers them
// as the current globals while the screen lives.
class TMenuScreen : public TGame {
public:
    explicit TMenuScreen(TFrameInput& first)
        : mBinding(mStrings), mLocalization(mBinding.Entries(), loc::TGameLocBinding::kCount) {
        // Strings, resources and player are registered before the menu is created, so it is built
        // after the globals are set; the "menu_timeout" switch picks the mode.
        loc::SetGameStrings(&mStrings);
        mResources = std::make_unique<TGlobalResources>(first);
        SetResources(mResources.get());
        SetCurrentPlayer(&mPlayer);
        mMenu = std::make_unique<TInGameMenu>();
        mMenu->Open(true, cmdline::HasSwitch("menu_timeout"));
    }
    ~TMenuScreen() override {
        // Teardown runs in reverse order: the menu goes first, while the globals it was built
        // against still point at live objects.
        mMenu.reset();
        SetCurrentPlayer(nullptr);
        SetResources(nullptr);
        mResources.reset();
        loc::SetGameStrings(nullptr);
    }

    // Draws the backdrop, then either runs the open menu or logs its result and reopens it; the
    // cursor is drawn last.
    void OnFrame(TFrameInput& frame, TGame*&) override {
        d3d::TGeometryKeeper& k = DrawContext(frame);
        // A stand-in scene: the menu sky with the HUD panels at their places.
        k.DrawSpriteSimple(0xFFFFFFFFu, mResources->Region(global::kMenuSky), 0, 0, 1040);
        const d3d::TSprite& list = mResources->Region(global::kHudListPanel);
        // Panels sit against the right edge of the 1024-wide screen: a 200-wide panel starts at x
        // 824; the corner panel is also aligned to the bottom.
        k.DrawSpriteSimple(0xFFFFFFFFu, list, 1024 - list.mWidth, 106, 950);
        const d3d::TSprite& top = mResources->Region(global::kHudTopPanel);
        k.DrawSpriteSimple(0xFFFFFFFFu, top, 1024 - top.mWidth, 0, 952);
        const d3d::TSprite& corner = mResources->Region(global::kHudCornerPanel);
        k.DrawSpriteSimple(0xFFFFFFFFu, corner, 1024 - corner.mWidth, 768 - corner.mHeight, 951);

        if (mMenu->IsVisible()) {
            mMenu->Update(frame);
            mMenu->Draw(UiContext(frame));
            // Puts Opacity() * 128 in the top byte of the box colour: an opacity of 1.0 gives
            // 0x80000000, and 0 gives 0.
            DrawBox(k, static_cast<uint32_t>(mMenu->Opacity() * 128.0f) << 24, 0, 0, 1024, 768, -19970);
        } else {
            // Logs -1 when the menu closed with no result; menu_screen_test searches the log for
            // this line.
            LOG_INFO("in-game menu result %d", mMenu->Result().IsPresent() ? mMenu->Result().Get() : -1);
            mMenu->Open(true, cmdline::HasSwitch("menu_timeout"));
        }
        k.DrawSpriteSimple(0xFFFFFFFFu, mResources->Region(global::kCursor),
                           frame.mCursorX - global::kCursorHotSpotX, frame.mCursorY - global::kCursorHotSpotY,
                           -2130706432);
    }
    // Loading frames are drawn exactly like ordinary frames.
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

private:
    // Keep these three fields in this order, because each one is built from the one before it.
    loc::TGameLocStrings mStrings;
    loc::TGameLocBinding mBinding;
    loc::TLocalizationDataHolder mLocalization;
    std::unique_ptr<TGlobalResources> mResources;
    TPlayer mPlayer;
    std::unique_ptr<TInGameMenu> mMenu;
};

class TMenuScreenFactory : public TEmbeddedGameFactory<TMenuScreen> {
public:
    void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode&) override {
        // A fixed 1024x768 window, the size the drawing coordinates assume.
        wanted = d3d::TVideoMode{false, 1024, 768};
    }
    std::unique_ptr<IFrameAudio> CreateAudio() override {
        return std::make_unique<TAudio>(tessel::platform::CreateAudioOutput());
    }
};

} // namespace

int main(int argc, char** argv) {
    TMenuScreenFactory factory;
    tessel::TStartParams params;
    params.argc = argc;
    params.argv = argv;
    params.applicationName = "Veltrane_menu_screen";
    params.windowTitle = L"In-game menu";
    params.gameFactory = &factory;
    // The process exit code is whatever the main loop returns.
    return tessel::StartMainLoop(params);
}
