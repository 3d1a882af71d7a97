/*
 * Owns the whole game. Construction sets up the strings, resources, characters, player records,
 * profiles, journal catalogue, main menu and quit box, and registers them as globals, which the
 * destructor unregisters in reverse order. Each frame, OnFrame applies the frame rules, handles
 * the quit box, advances the fade, tooltip and music, picks the current player, and updates either
 * the active screen or the main menu. Command-line switches can start a screen directly instead of
 * the menu. Every video mode change passes through the letterbox rule.
 */
#include "game_main.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/journal_keeper.h"
#include "game/flow/final_screen.h"
#include "game/flow/office_plug.h"
#include "game/flow/stage.h"
#include "game/flow/stages_game_chain.h"
#include "game/frontend/main_menu.h"
#include "game/packages/regions/global.h"
#include "game/story/dialog_script.h"
#include "game/story/office_switches.h"
#include "game/story/office_task.h"
#include "tessel/d3d/letterbox.h"
#include "tessel/platform/platform.h"

namespace zel {

namespace {

constexpr int kQuitBoxDepth = -50000;
constexpr int kCursorDepth = -2130706432;

// The first stage of the list, the default of a new game.
TFirstStage FirstStage(const TStageList& list) {
    // The empty check only guards: the stage list constructor already rejects an empty list.
    TFirstStage first;
    if (!list.Stages().empty()) {
        first.mName = list.Stages().front().mName;
        first.mHasMailMessages = list.HasMailMessages(0);
    }
    return first;
}

// Every letter and article of the story, which the reading trophies ask for.
void SetJournalCatalogue(const TStageList& list) {
    std::vector<std::string> letters, articles;
    for (const TStageListEntry& stage : list.Stages()) {
        if (!stage.mElement)
            continue;
        // Only children with a name attribute count, and element kinds other than the two below
        // are skipped.
        for (const TiXmlElement* e = stage.mElement->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* name = e->Attribute("name");
            if (!name)
                continue;
            if (std::string(e->Value()) == "mail_message")
                letters.emplace_back(name);
            else if (std::string(e->Value()) == "internet_article")
                articles.emplace_back(name);
        }
    }
    // The stage count is passed alongside the letters and articles.
    journal::SetCatalogue(std::move(letters), std::move(articles), static_cast<int>(list.Stages().size()));
}

bool CustomCursor() {
    // OnFrame asks this every frame, so the configured value is read again each time.
    return config::GetInt("is_custom_cursor") != 0;
}

} // namespace

// The initializers use mStrings and then mBinding, so the class must declare mStrings before
// mBinding and mBinding before mLocalization.
TGameMain::TGameMain(TFrameInput& first, bool startScreens)
    : mBinding(mStrings), mLocalization(mBinding.Entries(), loc::TGameLocBinding::kCount) {
    // The strings are set first, so everything built afterwards can look up localized texts.
    loc::SetGameStrings(&mStrings);
    mResources = std::make_unique<TGlobalResources>(first);
    // The resources are registered before the rest is built, so later steps that need the global
    // resources find them.
    SetResources(mResources.get());
    mCharacters.Load();
    SetCharacterDatabase(&mCharacters);
    // The default player starts at the first stage of the list and stands in whenever no profile
    // is selected.
    mDefaultPlayer = std::make_unique<TPlayer>(FirstStage(mResources->Stages()));
    mProfiles = std::make_unique<TGameProfiles>(*mDefaultPlayer);
    // Clears any previous journal before the catalogue is set.
    journal::Forget();
    SetJournalCatalogue(mResources->Stages());
    SetGameProfiles(mProfiles.get());
    // Without startScreens no menu exists; UpdateScreens checks for it before using it.
    if (startScreens)
        mMainMenu = std::make_unique<TMainMenu>(first, *mProfiles);
    mQuitBox = std::make_unique<TMessageBox>(true);
    mQuitBox->SetDepth(kQuitBoxDepth);

    // The window is retitled only when both title pointers are present.
    if (first.mTitle && first.mTitleChanged) {
        *first.mTitle = loc::Text(mStrings.game_window_title, "game_window_title").mText;
        *first.mTitleChanged = true;
    }
    // Applies the letterbox rule to the starting video mode.
    ApplyVideoModeRule(*first.mMainLoop, first.mMainLoop->GetCurrentMode());
    // Scripted runs may fix the seed so that shuffled scenes come out the same every time.
    const char* seed = cmdline::GetSwitchValue("d_random_seed");
    // A switch value of 42 seeds with 42; without the switch, the current time is used.
    const unsigned randomSeed =
        seed ? static_cast<unsigned>(ParseInt(seed)) : static_cast<unsigned>(std::time(nullptr));
    std::srand(randomSeed);
    // A recorded run plays again the same only with the same seed.
    LOG_INFO("random seed %u", randomSeed);
    // A configured custom cursor hides the system cursor from the first frame. The last cursor y
    // starts at the current pointer, so the cursor rule sees no false crossing on the first frame.
    first.mSystemCursorVisible = !CustomCursor();
    mRules.SetLastCursorY(first.mCursorY);
    SetCurrentPlayer(mDefaultPlayer.get());
    // When no command-line switch chose a screen, the menu resets to its start.
    if (startScreens && !ProcessCommandLine())
        mMainMenu->Reset();
}

// Teardown reverses construction. The screens go first while the globals still exist, then the
// journal is written and cleared, and each global is unregistered before the object it points to
// is destroyed. The strings go last.
TGameMain::~TGameMain() {
    mScreen.reset();
    mMainMenu.reset();
    journal::Flush();
    journal::Forget();
    SetCurrentPlayer(nullptr);
    SetGameProfiles(nullptr);
    SetCharacterDatabase(nullptr);
    mProfiles.reset();
    SetResources(nullptr);
    mResources.reset();
    loc::SetGameStrings(nullptr);
}

// The letterbox is computed for the wanted fullscreen flag at the game's fixed size against the
// desktop, and its viewport is kept only when it applies. A request equal to the current mode is
// dropped, so no needless switch follows.
void TGameMain::ApplyVideoModeRule(TMainLoop& loop, const d3d::TVideoMode& mode) {
    const d3d::TLetterboxResult r = d3d::ApplyLetterbox(
        d3d::TVideoMode{mode.fullscreen, kScreenWidth, kScreenHeight}, loop.GetDesktopMode());
    if (r.applies)
        mLetterbox.Set(r.viewport);
    else
        mLetterbox.Reset();
    if (r.mode == loop.GetCurrentMode())
        loop.DropVideoModeRequest();
    else
        loop.PostVideoModeRequest(r.mode);
}

void TGameMain::LoadAllStages() {
    // Every stage script is built once as a stage. stage22 appears with the override both off and
    // on, and stage22_2 appears twice.
    std::vector<std::pair<std::string, int>> scripts = {
        {"levels/stages/stage22_2", -1}, {"levels/stages/stage22", 0}, {"levels/stages/stage22", 1},
        {"levels/stages/stage22_2", -1}, {"levels/stages/office", -1}, {"levels/stages/minigames", -1}};
    // Adds stage01 to stage22; for example, i = 3 gives "levels/stages/stage03".
    for (int i = 1; i <= 22; ++i)
        scripts.push_back({Format("levels/stages/stage%02d", i), -1});
    std::string firstMissing;
    int loaded = 0;
    for (const auto& [path, alternative] : scripts) {
        // The alternative final script replaces stage22 when it is switched on.
        const std::string file = alternative == 1 ? "levels/stages/stage22_2.dia" : path + ".dia";
        if (!fs::FileExists(RD_GAME_ROOT, file.c_str())) {
            if (firstMissing.empty())
                firstMissing = file;
            // A missing file is skipped so the rest still load; only the first missing one is
            // named in the error.
            continue;
        }
        // The override holds only while one stage is built, and is set back to -1 right after.
        dialog_script::SetAlternativeFinalOverride(alternative);
        // The previous stage is destroyed before the next one is made, so two never exist at once.
        mScreen.reset();
        mScreen = std::make_unique<TStage>(path, TMayBe<std::string>(), nullptr, false);
        dialog_script::SetAlternativeFinalOverride(-1);
        ++loaded;
        LOG_INFO("all stages: '%s' loaded", file.c_str());
    }
    // Builds the office as well, then drops it at once.
    office_plug::CreateOffice().reset();
    // The error comes only after every load has been tried, for example "25 of 28 scripts loaded".
    if (!firstMissing.empty())
        ThrowError("-game_all_stages: %d of %d scripts loaded; the first missing is '%s'", loaded,
                   static_cast<int>(scripts.size()), firstMissing.c_str());
}

// Switches are checked in a fixed order, and the first that matches wins. True means a screen was
// chosen or the stages were loaded, so the constructor does not reset the menu.
bool TGameMain::ProcessCommandLine() {
    if (cmdline::HasSwitch("game_all_stages")) {
        LoadAllStages();
        return true;
    }
    if (const char* value = cmdline::GetSwitchValue("stage")) {
        mScreen = CreateRequestedStage(ParseStageSwitch(value));
        return true;
    }
    // "-office", "-office_message" and "-monolog".
    if (std::unique_ptr<TOfficeSwitchScreens> office = TOfficeSwitchScreens::FromCommandLine()) {
        mScreen = std::move(office);
        return true;
    }
    if (cmdline::HasSwitch("final")) {
        mScreen = std::make_unique<TFinalScreen>();
        return true;
    }
    return false;
}

void TGameMain::BackToMainMenu() {
    mResources->PlaySound(GSE_MAIN_MENU_MOVING);
    mMainMenu->Reset();
}

void TGameMain::UpdateFrontEnd(TFrameInput& frame) {
    const TScreenFade& fade = mResources->Fade();
    // The menu gets frames only while it is shown, while it is busy or while a fade runs.
    if (!mMainMenu->IsVisible() && !mMainMenu->IsBusy() && !fade.IsRunning())
        return;
    // Only an exit to the map starts the game chain, and the current player is marked as having
    // entered the map.
    if (mMainMenu->Update(frame).mNext != TScreenExit::Map)
        return;
    if (TPlayer* player = GetCurrentPlayer())
        player->mMapWasEntered = 1;
    mScreen = std::make_unique<TStagesGameChain>();
}

bool TGameMain::UpdateScreens(TFrameInput& frame) {
    if (!mScreen) {
        if (mMainMenu)
            UpdateFrontEnd(frame);
        // With neither a screen nor a menu nothing is updated, but the run goes on.
        return true;
    }
    const TScreenResult result = mScreen->Update(frame);
    if (!result.IsDone())
        return true;
    // Only the game (the chain) and a stage the player left go back to the main menu; a screen the
    // command line asked for ends the run otherwise.
    if (result.mNext != TScreenExit::MainMenu || !mMainMenu)
        return false;
    // The screen is destroyed before the menu comes back, and the splash is skipped.
    mScreen.reset();
    mMainMenu->SkipSplash();
    BackToMainMenu();
    return true;
}

bool TGameMain::UpdateQuitBox(TFrameInput& frame) {
    // A window close and an in-game quit request open the same box. Both flags are cleared so each
    // request is handled once, and a box already open is not shown again.
    if (frame.mCloseRequested || mResources->mAskToQuit) {
        frame.mCloseRequested = false;
        mResources->mAskToQuit = false;
        if (!mQuitBox->IsOpen()) {
            LOG_INFO("asking are_you_sure_exit");
            mQuitBox->Show(loc::Text(mStrings.are_you_sure_exit, "are_you_sure_exit").mText);
        }
    }
    if (!mQuitBox->IsOpen())
        return true;
    // The box takes the frame first; OnFrame then freezes the frame for the screens while the box
    // stays open.
    const int answer = mQuitBox->Update(frame);
    mQuitBox->Draw(UiContext(frame));
    if (answer == MBR_OK) {
        LOG_INFO("quit confirmed");
        // OK ends the run, while cancel or no answer keeps it going.
        return false;
    }
    if (answer == MBR_CANCEL)
        LOG_INFO("quit refused");
    return true;
}

void TGameMain::OnFrame(TFrameInput& frame, TGame*& next) {
    TMainLoop& loop = *frame.mMainLoop;

    // The draw viewport and the input shift both follow the letterbox, and they are set before
    // anything reads the cursor.
    if (mLetterbox.IsPresent()) {
        if (d3d::TGeometryKeeper* keeper = loop.GeometryKeeper())
            keeper->SetDrawViewport(mLetterbox.Get());
        TFrameRules::CorrectLetterbox(frame, mLetterbox.Get());
    }
    TFrameRules::ClampFrameTime(frame);
    mRules.CursorRule(frame, CustomCursor());
    // Alt+Enter toggles fullscreen and freezes the frame, so the Enter reaches no screen.
    if (mRules.AltEnter(frame)) {
        d3d::TVideoMode mode = loop.GetCurrentMode();
        mode.fullscreen = !mode.fullscreen;
        loop.PostVideoModeRequest(mode);
        TFrameRules::Freeze(frame);
    }

    // A confirmed quit clears next, and the rest of the frame is skipped.
    if (!UpdateQuitBox(frame))
        next = nullptr;
    if (next) {
        TGlobalResources& res = *mResources;
        // While the box is open, the screens get a frozen frame with no events and no time.
        if (mQuitBox->IsOpen())
            TFrameRules::Freeze(frame);
        d3d::TGeometryKeeper& context = DrawContext(frame);
        // The fade advances and draws before the screens, so a screen sees this frame's fade
        // state.
        res.Fade().Advance(frame.mDt);
        res.Fade().Draw(context);
        res.Tooltip().UpdateTooltip(frame);
        // The text is cleared after each update, so a hovered element must set it again every
        // frame for the tooltip to stay.
        res.Tooltip().ClearText();
        res.Music().Update(frame);
        // With no player selected (none yet, or the last one deleted) the default record stands in.
        SetCurrentPlayer(mProfiles->GetCurrentIndex() >= 0 ? &mProfiles->GetCurrentPlayer()
                                                           : mDefaultPlayer.get());
        // The sequence toggles cheat mode, which task updates read for F10 and F12.
        if (mRules.CheatSequence(frame)) {
            res.mCheatMode = !res.mCheatMode;
            LOG_INFO("cheat mode %s", res.mCheatMode ? "on" : "off");
        }
        // The custom cursor is drawn at the pointer, offset by its hot spot.
        if (!frame.mSystemCursorVisible)
            context.DrawSpriteSimple(0xFFFFFFFFu, res.Region(regions::global::kCursor),
                                     frame.mCursorX - regions::global::kCursorHotSpotX,
                                     frame.mCursorY - regions::global::kCursorHotSpotY, kCursorDepth);
        // Before the screens, so that a click that sends the toast away goes no further.
        mTrophyToast.Update(frame);
        // A screen that ends the run clears next.
        if (!UpdateScreens(frame))
            next = nullptr;
        mScreenshotNotice.Update(frame, mLetterbox.IsPresent() ? mLetterbox.Get() : d3d::TViewportRect{});
    }
    // Any pending video mode request is replaced by its letterboxed mode, or dropped when that
    // mode is already current.
    if (loop.HasVideoModeRequest())
        ApplyVideoModeRule(loop, loop.GetVideoModeRequest());
}

// The starting mode comes from the fullscreen setting, with the letterbox rule applied against the
// desktop.
d3d::TVideoMode WantedVideoMode(const d3d::TVideoMode& desktop) {
    return d3d::ApplyLetterbox(
               d3d::TVideoMode{config::GetInt("fullscreen") != 0, kScreenWidth, kScreenHeight}, desktop)
        .mode;
}

std::unique_ptr<IFrameAudio> CreateGameAudio() {
    return std::make_unique<TAudio>(platform::CreateAudioOutput());
}

// Fills in the start parameters and hands control to the main loop, whose result becomes the
// program's result.
int RunGameProgram(TGameFactory& factory, int argc, char** argv) {
    TStartParams params;
    params.argc = argc;
    params.argv = argv;
    params.applicationName = "Veltrane_v7";
    params.windowTitle = L"Veltrane Chronicle";
    params.gameFactory = &factory;
    return StartMainLoop(params);
}

} // namespace zel
