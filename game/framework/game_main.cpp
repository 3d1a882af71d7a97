/*
 * Owns the game's long-lived services and installs them in globals: localized strings, global
 * resources with the stage list, profiles with a default player, and the current player. Each
 * frame OnFrame corrects input for the letterbox, clamps the frame time and applies the cursor and
 * Alt+Enter rules, then runs the fade, tooltip, music and cheat toggle; last, it passes any
 * pending video mode request through the letterbox rule. The game's mode is 1024×768, letterboxed
 * against the desktop mode.
 */
#include "game_main.h"

#include <cstdlib>
#include <ctime>

#include "game/framework/draw_context.h"
#include "tessel/d3d/letterbox.h"

namespace zel {

namespace {

// Set only while OnFrame runs, null otherwise.
const TFrameInput* gCurrentFrame = nullptr;
// Set only while the constructor runs.
const TFrameInput* gEngineContext = nullptr;

// The first stage of the list, the default of a new game.
TFirstStage FirstStage(const TStageList& list) {
    // An empty stage list gives a default-constructed first stage.
    TFirstStage first;
    if (!list.Stages().empty()) {
        first.mName = list.Stages().front().mName;
        first.mHasMailMessages = list.HasMailMessages(0);
    }
    return first;
}

bool CustomCursor() { return config::GetInt("is_custom_cursor") != 0; }

} // namespace

const TFrameInput* CurrentFrameInput() { return gCurrentFrame; }
const TFrameInput* EngineContext() { return gEngineContext; }

TGameMain::TGameMain(const TFrameInput& first)
    : mBinding(mStrings), mLocalization(mBinding.Entries(), loc::TGameLocBinding::kCount) {
    gEngineContext = &first;
    loc::SetGameStrings(&mStrings);
    // Resources come before the player because the default player's first stage is read from their
    // stage list.
    mResources = std::make_unique<TGlobalResources>(first);
    SetResources(mResources.get());
    mDefaultPlayer = std::make_unique<TPlayer>(FirstStage(mResources->Stages()));
    mProfiles = std::make_unique<TGameProfiles>(*mDefaultPlayer);
    SetGameProfiles(mProfiles.get());

    TFrameInput& frame = const_cast<TFrameInput&>(first);
    // The title changes only when the engine supplies both the title and its change flag.
    if (frame.mTitle && frame.mTitleChanged) {
        *frame.mTitle = loc::Text(mStrings.game_window_title, "game_window_title").mText;
        *frame.mTitleChanged = true;
    }
    ApplyVideoModeRule(*first.mMainLoop, first.mMainLoop->GetCurrentMode());
    // Seeds std::rand, which the dim motes' Random100 draws from.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    frame.mSystemCursorVisible = !CustomCursor();
    mRules.SetLastCursorY(first.mCursorY);
    SetCurrentPlayer(mDefaultPlayer.get());
    ProcessCommandLine();
    // Cleared so EngineContext returns null once construction ends.
    gEngineContext = nullptr;
}

TGameMain::~TGameMain() {
    // Globals are cleared before the objects they point to are freed, in reverse order of setup.
    SetCurrentPlayer(nullptr);
    SetGameProfiles(nullptr);
    mProfiles.reset();
    SetResources(nullptr);
    mResources.reset();
    loc::SetGameStrings(nullptr);
}

void TGameMain::ApplyVideoModeRule(const TMainLoop& loop, const d3d::TVideoMode& mode) {
    // The wanted mode is 1024×768 with the given fullscreen flag; the letterbox viewport is kept
    // only when the result says it applies.
    const d3d::TLetterboxResult r =
        d3d::ApplyLetterbox(d3d::TVideoMode{mode.fullscreen, 1024, 768}, loop.GetDesktopMode());
    if (r.applies)
        mLetterbox.Set(r.viewport);
    else
        mLetterbox.Reset();
    TMainLoop& mutableLoop = const_cast<TMainLoop&>(loop);
    // A result equal to the current mode drops the request instead of causing a mode change.
    if (r.mode == loop.GetCurrentMode())
        mutableLoop.DropVideoModeRequest();
    else
        mutableLoop.PostVideoModeRequest(r.mode);
}

void TGameMain::ProcessCommandLine() {
    // The screens that command-line switches start come with the stage and office code.
}

void TGameMain::OnFrame(const TFrameInput& input, TGame*& next) {
    TFrameInput& frame = const_cast<TFrameInput&>(input);
    gCurrentFrame = &input;
    TMainLoop& loop = *input.mMainLoop;

    if (mLetterbox.IsPresent()) {
        if (d3d::TGeometryKeeper* keeper = loop.GeometryKeeper())
            keeper->SetDrawViewport(mLetterbox.Get());
        TFrameRules::CorrectLetterbox(frame, mLetterbox.Get());
    }
    TFrameRules::ClampFrameTime(frame);
    mRules.CursorRule(frame, CustomCursor());
    if (mRules.AltEnter(frame)) {
        d3d::TVideoMode mode = loop.GetCurrentMode();
        mode.fullscreen = !mode.fullscreen;
        loop.PostVideoModeRequest(mode);
        // The Alt+Enter frame's input is frozen so the keys don't reach the game.
        TFrameRules::Freeze(frame);
    }

    // The shared fade, tooltip, music, player switch and cheat toggle run only when next is set.
    if (next) {
        TGlobalResources& res = *mResources;
        d3d::TGeometryKeeper& context = DrawContext(input);
        res.Fade().Advance(frame.mDt);
        res.Fade().Draw(context);
        res.Tooltip().UpdateTooltip(input);
        res.Tooltip().ClearText();
        res.Music().Update(input);
        // Once a profile is selected, its player becomes current each frame, replacing the default
        // player.
        if (mProfiles->GetCurrentIndex() >= 0)
            SetCurrentPlayer(&mProfiles->GetCurrentPlayer());
        if (mRules.CheatSequence(input)) {
            res.mCheatMode = !res.mCheatMode;
            LOG_INFO("cheat mode %s", res.mCheatMode ? "on" : "off");
        }
    }
    gCurrentFrame = nullptr;
    // A pending request, from Alt+Enter or elsewhere, is rerouted through the letterbox rule,
    // which may replace or drop it.
    if (loop.HasVideoModeRequest())
        ApplyVideoModeRule(loop, loop.GetVideoModeRequest());
}

void TGameFactoryMain::GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode& desktop) {
    wanted = d3d::ApplyLetterbox(d3d::TVideoMode{config::GetInt("fullscreen") != 0, 1024, 768}, desktop).mode;
}

std::unique_ptr<IFrameAudio> TGameFactoryMain::CreateAudio() { return std::make_unique<TAudio>(); }

} // namespace zel
