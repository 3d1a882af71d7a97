/*
 * Runs the city map where the player picks the next location. It shows a bar of windows for the
 * open stages, buttons to start, go back, open the journal or enter the office, and arrows that
 * scroll the bar. Update works in a fixed order each frame: the journal, the open-stage count, the
 * office tutorial's spotlight, then input to the buttons and bar, then first selection and the
 * arrival slide, then layout and drawing. Button and window callbacks reach the screen through the
 * void pointer given to SetCallback. Every exit goes through Leave, which Result turns into the
 * next screen.
 */
#include "map_screen.h"

#include <algorithm>
#include <cmath>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/map_places.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace global = regions::global;

constexpr int kStartButtonX = 866;
constexpr int kStartButtonY = 623;
constexpr int kBackButtonY = 692;
constexpr int kJournalButtonY = 554;
constexpr int kRightArrowX = 700;
constexpr int kLeftArrowX = 220;
constexpr int kArrowY = 640;
constexpr int kOfficeButtonX = -1;
constexpr int kOfficeButtonY = 578;
// The spotlight closes in on the lower left corner, where the office button stands.
constexpr int kSpotTargetRight = 220;
constexpr int kSpotTargetTop = 586;
constexpr float kSpotLightSpread = 1.3f; // the lamp light in the hole, against the hole's size
constexpr float kSpotLightAlpha = 0.85f;
constexpr int kMarkerDepth = 5960;

// Every part of the map assumes a current player; without one, this throws instead of returning
// null.
TPlayer& Player() {
    TPlayer* player = GetCurrentPlayer();
    if (!player)
        ThrowError("the map needs a current player");
    return *player;
}

TGlobalResources* Resources() {
    return GetResources();
}

// Button callbacks: the void pointer is the TMapScreen passed to SetCallback in the constructor.
void OnStart(void* map) {
    static_cast<TMapScreen*>(map)->StartSelected();
}
void OnBack(void* map) {
    static_cast<TMapScreen*>(map)->BackToMainMenu();
}
void OnRight(void* map) {
    static_cast<TMapScreen*>(map)->RightArrow();
}
void OnLeft(void* map) {
    static_cast<TMapScreen*>(map)->LeftArrow();
}
void OnOffice(void* map) {
    static_cast<TMapScreen*>(map)->OfficeClicked();
}
void OnJournal(void* map) {
    static_cast<TMapScreen*>(map)->OpenJournal();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TMapScreen::TMapScreen(const TStageList& stages, bool arrival, bool officeAvailable)
    : mArrival(arrival), mOfficeAvailable(officeAvailable) {
    const TFontSet fonts = ArialButtonFonts();
    mStartButton = std::make_unique<TFadeButton>(
        mButtons, GlobalButtonImages(global::kMapButton0),
        UiText(&loc::TGameLocStrings::button_start_stage, "button_start_stage").mText, fonts);
    mBackButton = std::make_unique<TFadeButton>(
        mButtons, GlobalButtonImages(global::kMapButton0),
        UiText(&loc::TGameLocStrings::button_back_to_main_menu, "button_back_to_main_menu").mText, fonts);
    mRightArrow = std::make_unique<TButton>(mButtons, GlobalButtonImages(global::kMapArrowRight0));
    mLeftArrow = std::make_unique<TButton>(mButtons, GlobalButtonImages(global::kMapArrowLeft0));
    mOfficeButton = std::make_unique<TMapOfficeButton>(mButtons);
    mStartButton->SetPosition(kStartButtonX, kStartButtonY);
    mBackButton->SetPosition(kStartButtonX, kBackButtonY);
    mRightArrow->SetPosition(kRightArrowX, kArrowY);
    mLeftArrow->SetPosition(kLeftArrowX, kArrowY);
    mOfficeButton->SetPosition(kOfficeButtonX, kOfficeButtonY);
    mStartButton->SetCallback(OnStart, this);
    mBackButton->SetCallback(OnBack, this);
    mRightArrow->SetCallback(OnRight, this);
    mLeftArrow->SetCallback(OnLeft, this);
    mOfficeButton->SetCallback(OnOffice, this);
    mJournalButton = std::make_unique<TFadeButton>(mButtons, GlobalButtonImages(global::kMapButton0),
                                                   BookText("_journal_button"), fonts);
    mJournalButton->SetPosition(kStartButtonX, kJournalButtonY);
    mJournalButton->SetCallback(OnJournal, this);

    mTutorialScript = LoadDialogScript(std::string(kTutorialScript) + ".dia", nullptr);
    mTutorialFactory = std::make_unique<TDialogActionFactory>(nullptr);
    mTutorialRunner = std::make_unique<TDialogRunner>(mTutorialScript, *mTutorialFactory);

    TPlayer& player = Player();
    const std::vector<TStageListEntry>& entries = stages.Stages();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto window =
            std::make_unique<TLocationWindow>(mBar, entries[i].mName, static_cast<int>(i), entries[i].mPlace);
        // The callback's argument is the window itself, and mOwner leads back to this screen.
        // mOwner is set right after, before any click can arrive.
        window->SetCallback(
            [](void* w) {
                TLocationWindow& clicked = *static_cast<TLocationWindow*>(w);
                static_cast<TMapScreen*>(clicked.mOwner)->Select(clicked.mIndex);
            },
            window.get());
        window->mOwner = this;
        mWindows.push_back(std::move(window));
    }
    // The city windows start lit as the player left them, and Leave saves them back.
    mCityWindows.SetLit(player.mMapWindowsLight);
    CountOpen();

    // New mail: the last open location may bring letters when the player arrives from its stage.
    if (player.mOpened == 0 && arrival) {
        // open.back() is the last open location in stage order. If it has mail, mOpened becomes 1
        // and is saved; the mailbox clears it again when it runs. A flag that is already set is
        // left as it is.
        const std::vector<int> open = OpenWindows();
        if (!open.empty() && stages.HasMailMessages(open.back())) {
            player.mOpened = 1;
            SaveProfiles();
            LOG_INFO("map: new mail in the office");
        }
    }
    mOfficeButton->SetActiveLook(player.mOpened != 0);
    LOG_INFO("map: %d of %d locations open%s", mOpenCount, WindowCount(),
             arrival ? ", arriving from a stage" : "");
}

TMapScreen::~TMapScreen() = default;

// Returns the indices of open windows in stage order. LayOutBar, the arrows and the first
// selection count positions in this list, not window indices.
std::vector<int> TMapScreen::OpenWindows() const {
    std::vector<int> open;
    for (int i = 0; i < WindowCount(); ++i)
        if (mWindows[static_cast<size_t>(i)]->mOpen)
            open.push_back(i);
    return open;
}

// Gives the position of a window among the open ones, or -1 when it is closed or the index is -1.
// For example, open windows {0, 2, 5} and index 5 give 2.
int TMapScreen::OpenOrdinal(int index) const {
    const std::vector<int> open = OpenWindows();
    const auto it = std::find(open.begin(), open.end(), index);
    return it == open.end() ? -1 : static_cast<int>(it - open.begin());
}

// This is recomputed every frame from the profile's opened stage names, so the F12 cheat takes
// effect on the next frame. mOpenCount drives the tutorial test and the bar's scrolling.
void TMapScreen::CountOpen() {
    const TPlayer& player = Player();
    mOpenCount = 0;
    for (const auto& window : mWindows) {
        window->mOpen = mAllOpenCheat || Contains(player.mOpenedStages, window->mStageName);
        mOpenCount += window->mOpen ? 1 : 0;
    }
}

// The office tutorial runs only while the profile has not yet been shown the office button and
// exactly two locations are open.
bool TMapScreen::IsTutorialRunning() const {
    const TPlayer* player = GetCurrentPlayer();
    return player && player->mOfficeButtonWasShow == 0 && mOpenCount == 2;
}

// Clears a finished pick so Result reports Running again and Leave accepts a new destination.
void TMapScreen::ForgetPick() {
    mDone = false;
    mDestination.clear();
}

// Only the first call counts. Later ones, such as a double-click followed by Space in the same
// frame, are ignored. An empty destination means the main menu.
void TMapScreen::Leave(const std::string& destination) {
    if (mDone)
        return;
    mDestination = destination;
    mDone = true;
    TPlayer& player = Player();
    player.mMapWindowsLight = mCityWindows.LitIndices();
    SaveProfiles();
    LOG_INFO("map: leaving for '%s'", destination.c_str());
}

// Out-of-range and repeated picks are ignored, so the choose sound plays only on a real change.
void TMapScreen::Select(int index) {
    if (index < 0 || index >= WindowCount() || index == mSelected)
        return;
    Ui().PlaySound(GSE_CHOOSE_STAGE_BUTTON);
    if (mSelected >= 0)
        mWindows[static_cast<size_t>(mSelected)]->SetSelected(false);
    mSelected = index;
    mWindows[static_cast<size_t>(index)]->SetSelected(true);
    mSelectedName = mWindows[static_cast<size_t>(index)]->mStageName;
    LOG_INFO("map: '%s' selected", mSelectedName.c_str());
}

// Scrolls only when open locations lie past the visible slots and no scroll is under way. The
// selection moves to the next open location whether or not the bar scrolls.
void TMapScreen::RightArrow() {
    if (mFirstVisible + kVisibleSlots < mOpenCount && mScroll.mSpeed == 0.0f)
        mScroll.mSpeed = 1.0f;
    const std::vector<int> open = OpenWindows();
    const int at = OpenOrdinal(mSelected);
    if (at >= 0 && at + 1 < static_cast<int>(open.size()))
        Select(open[static_cast<size_t>(at) + 1]);
}

// Mirrors RightArrow: it scrolls back while earlier slots are hidden and selects the previous open
// location.
void TMapScreen::LeftArrow() {
    if (mFirstVisible > 0 && mScroll.mSpeed == 0.0f)
        mScroll.mSpeed = -1.0f;
    const std::vector<int> open = OpenWindows();
    const int at = OpenOrdinal(mSelected);
    if (at > 0)
        Select(open[static_cast<size_t>(at - 1)]);
}

// Needs a selection and a map that has not been left yet; the start sound plays before Leave
// records the name.
void TMapScreen::StartSelected() {
    if (mSelected < 0 || mDone)
        return;
    Ui().PlaySound(GSE_START_GAME);
    Leave(mSelectedName);
}

void TMapScreen::BackToMainMenu() {
    Leave(std::string());
}

// Reversing the spotlight hands the exit to UpdateTutorial, which leaves for the office once the
// ramp reaches zero.
void TMapScreen::OfficeClicked() {
    if (IsTutorialRunning()) {
        // The spotlight opens again; when it is gone the tutorial is done and the office opens.
        mSpotlight.mSpeed = -1.0f;
        LOG_INFO("map: office button clicked in the tutorial");
        return;
    }
    Leave(kOffice);
}

// The journal stays shut once the map has been left and while the tutorial holds the screen.
void TMapScreen::OpenJournal() {
    if (mDone || IsTutorialRunning())
        return;
    LOG_INFO("map: journal opened");
    mJournal.Open();
}

// Runs while nothing is selected, and starts the bar scrolled to show the last open locations.
// When arriving and the last two open locations are neighbours in stage order, the previous one is
// selected and a slide to the last is queued. For example, open {0, 1, 2} selects 1 and later
// slides to 2, while open {0, 2} selects 2 at once.
void TMapScreen::ChooseFirstSelection() {
    const std::vector<int> open = OpenWindows();
    if (open.empty())
        return;
    const int n = static_cast<int>(open.size());
    const int k = n - 1;
    mFirstVisible = std::max(0, n - kVisibleSlots);
    if (!mArrival || k < 1 || open[static_cast<size_t>(k - 1)] != open[static_cast<size_t>(k)] - 1) {
        Select(open[static_cast<size_t>(k)]);
        return;
    }
    // The map shows the location just played, then slides on to the one it opened.
    if (k > 2)
        mFirstVisible -= 1;
    Select(open[static_cast<size_t>(k - 1)]);
    mArrivalSlidePending = true;
}

// Hides every window, then places the open windows from one slot left of mFirstVisible up to four
// slots past it. A scroll fraction of one half leaves each window at its slot. A fraction of 1
// shifts them all one slot left and 0 shifts them one slot right, which is how the arrows' ramp
// animates the slide before mFirstVisible changes.
void TMapScreen::LayOutBar() {
    const std::vector<int> open = OpenWindows();
    for (const auto& window : mWindows)
        window->mVisible = false;
    const float p = mScroll.Fraction();
    const int n = static_cast<int>(open.size());
    const int i0 = mFirstVisible > 0 ? mFirstVisible - 1 : 0;
    for (int o = i0; o < n && o - mFirstVisible < 5; ++o) {
        TLocationWindow& window = *mWindows[static_cast<size_t>(open[static_cast<size_t>(o)])];
        window.mVisible = true;
        const float x = static_cast<float>((o - mFirstVisible) * kSlotWidth + TLocationWindow::kActiveLeft) -
                        (p - 0.5f) * 2.0f * kSlotWidth;
        window.SetPosition(static_cast<int>(x), kBarY);
    }
}

// Looks through this frame's mouse events for a left double-click press on a visible window,
// hit-testing in coordinates relative to that window. The first hit selects and starts that
// location.
bool TMapScreen::DoubleClicked(const TFrameInput& input) {
    for (int i = 0; i < input.mMouseEventCount; ++i) {
        const TMouseEvent& e = input.mMouseEvents[i];
        if (e.mType != ME_BUTTON || e.mButton != BTN_LEFT || !e.mDown || !e.mDoubleClick)
            continue;
        for (const auto& window : mWindows) {
            if (window->mVisible && window->HitTest(e.mX - window->mX, e.mY - window->mY)) {
                Select(window->mIndex);
                StartSelected();
                return true;
            }
        }
    }
    return false;
}

// The hole runs from the left edge to x1 and from y0 to the bottom. The fraction a shrinks it from
// the whole screen at a = 0 to 220 pixels wide and starting 586 down at a = 1. The shade is black,
// with alpha a × 127 in the top byte, so it reaches 127 at a = 1.
void TMapScreen::DrawSpotlight(const TFrameInput& input) const {
    if (!input.mMainLoop || mSpotlight.mValue <= 0.0f)
        return;
    const float a = mSpotlight.Fraction();
    const int x0 = 0;
    const int y0 = static_cast<int>(a * kSpotTargetTop);
    const int x1 = static_cast<int>(a * kSpotTargetRight + (1.0f - a) * kScreenWidth);
    const int y1 = kScreenHeight;
    d3d::TGeometryKeeper& context = DrawContext(input);
    const uint32_t shade = static_cast<uint32_t>(a * 127.0f) << 24;
    DrawBox(context, shade, 0, 0, kScreenWidth, y0, kSpotlightDepth);
    DrawBox(context, shade, 0, y1, kScreenWidth, kScreenHeight - y1, kSpotlightDepth);
    DrawBox(context, shade, 0, y0, x0, y1 - y0, kSpotlightDepth);
    DrawBox(context, shade, x1, y0, kScreenWidth - x1, y1 - y0, kSpotlightDepth);
    // Soft corners inside the hole.
    const int w = x1 - x0, h = y1 - y0;
    // Corner sprites shrink for holes narrower or shorter than 256 pixels, so two 128-pixel
    // corners never overlap.
    const float scale = std::min(1.0f, static_cast<float>(std::min(w, h)) / 256.0f);
    const float size = 128.0f * scale;
    const float corners[4][2] = {{static_cast<float>(x0), static_cast<float>(y0)},
                                 {static_cast<float>(x1) - size, static_cast<float>(y0)},
                                 {static_cast<float>(x1) - size, static_cast<float>(y1) - size},
                                 {static_cast<float>(x0), static_cast<float>(y1) - size}};
    for (int q = 0; q < 4; ++q) {
        d3d::TDrawParams params;
        params.mScale = scale;
        params.SetAlpha(a * 0.66f);
        context.DrawSprite(Ui().Region(global::kMapSpotCorner0 + q), corners[q][0], corners[q][1],
                           kSpotlightDepth, params);
    }
    // The night map is dark already: lamp light poured into the hole makes the spot stand out.
    const d3d::TSprite& light = Ui().Region(global::kMapOfficeButtonGlow);
    d3d::TDrawParams lit;
    lit.mHAlign = lit.mVAlign = 1;
    lit.mDestBlend = d3d::BLEND_ONE;
    // The glow is stretched to 1.3 times the hole in each direction and centred on it. Its depth,
    // one less than the shade's, puts it in front of the shade.
    lit.mScaleX = kSpotLightSpread * static_cast<float>(w) / static_cast<float>(light.mWidth);
    lit.mScaleY = kSpotLightSpread * static_cast<float>(h) / static_cast<float>(light.mHeight);
    lit.SetAlpha(a * kSpotLightAlpha);
    context.DrawSprite(light, static_cast<float>(x0 + x1) / 2.0f, static_cast<float>(y0 + y1) / 2.0f,
                       kSpotlightDepth - 1, lit);
}

// Keys are taken for the whole tutorial, so Space cannot start a stage. Mouse input reaches the
// buttons only after the script has ended and while the cursor lies in the hole, which is computed
// as in DrawSpotlight. Only the corner holding the office button can therefore be clicked.
void TMapScreen::UpdateTutorial(TFrameInput& input) {
    input.ConsumeKeys();
    if (!mTutorialScriptEnded && !mTutorialRunner->Update(input)) {
        mTutorialScriptEnded = true;
        LOG_INFO("map: office tutorial script ended");
    }
    const float a = mSpotlight.Fraction();
    const int holeTop = static_cast<int>(a * kSpotTargetTop);
    const int holeRight = static_cast<int>(a * kSpotTargetRight + (1.0f - a) * kScreenWidth);
    const bool inHole = input.mCursorX >= 0 && input.mCursorX <= holeRight && input.mCursorY >= holeTop;
    if (!mTutorialScriptEnded || !inHole)
        input.ConsumeMouse();
    mSpotlight.Advance(input.mDt);
    DrawSpotlight(input);
    // Zero is reached after OfficeClicked has reversed the ramp; the profile then records the
    // tutorial as done.
    if (mSpotlight.mReachedZero) {
        Player().mOfficeButtonWasShow = 1;
        LOG_INFO("map: office tutorial done");
        Leave(kOffice);
    }
}

// An empty destination maps to the main menu, kOffice maps to the office, and any other name maps
// to that stage.
TScreenResult TMapScreen::Result() const {
    if (!mDone)
        return TScreenResult::Running();
    if (mDestination.empty())
        return TScreenResult::GoTo(TScreenExit::MainMenu);
    if (mDestination == kOffice)
        return TScreenResult::GoTo(TScreenExit::Office);
    return TScreenResult::GoTo(TScreenExit::Stage, mDestination);
}

TScreenResult TMapScreen::Update(TFrameInput& input) {
    TPlayer& player = Player();
    TGlobalResources* resources = Resources();
    const bool cheat = resources && resources->mCheatMode;
    mTime += input.mDt;
    // The journal takes the frame's input; the map goes on behind it.
    if (mJournal.IsVisible())
        mJournal.Update(input);
    mJournal.Draw(UiContext(input));
    // Counting again every frame lets an F12 press from the previous frame take effect.
    CountOpen();
    const bool tutorial = IsTutorialRunning();
    mOfficeButton->SetActiveLook(player.mOpened != 0);
    // Until the tutorial has shown the office button it ignores clicks; with more than two locations
    // open the tutorial can no longer come, so the button works (a profile from before the tutorial
    // recorded its end would otherwise keep the office shut for good).
    mOfficeButton->mDisabled = player.mOfficeButtonWasShow == 0 && !tutorial && mOpenCount <= 2;
    mOfficeButton->mOfficeOpen = mOfficeAvailable;
    if (resources)
        resources->Music().SetMusic(TMusicManager::CHOOSE_STAGE);

    mDecorations.Update(input, mOpenCount);
    // The tutorial runs before the Space check, the double-click check and the buttons, so any
    // input it consumes never reaches them.
    if (tutorial && !mDone)
        UpdateTutorial(input);
    mCityWindows.Update(input, cheat && !mDone);

    if (!mDone && input.KeyPressed(tessel::keys::kSpace))
        StartSelected();

    // When the scroll ramp hits either end, the first visible slot moves one step in that
    // direction, and the ramp stops at a fixed resting value.
    mScroll.Advance(input.mDt);
    if (mScroll.mSpeed != 0.0f && (mScroll.IsAtZero() || mScroll.IsAtEnd())) {
        mFirstVisible += mScroll.IsAtZero() ? -1 : 1;
        mScroll.mValue = 0.15f;
        mScroll.mSpeed = 0.0f;
    }
    // Runs before the buttons and bar see the mouse. The later steps test mDone, which
    // StartSelected sets through Leave.
    if (!mDone)
        DoubleClicked(input);

    if (!mDone) {
        mButtons.ProcessMouse(input);
        mBar.ProcessMouse(input);
    }
    const TUiContext context = UiContext(input);
    mButtons.Draw(context);
    mBar.Draw(context);

    // The first selection is made only here, after the windows exist and have been counted.
    if (mSelected < 0)
        ChooseFirstSelection();
    mArrivalRamp.Advance(input.mDt);
    // The queued arrival slide fires once mArrivalRamp reaches its end, reusing RightArrow to
    // scroll and select the last location.
    if (mArrivalSlidePending && mArrivalRamp.IsAtEnd()) {
        mArrivalSlidePending = false;
        RightArrow();
    }
    LayOutBar();
    for (const auto& window : mWindows)
        window->AdvanceHover(input.mDt);

    // The selected location glows on the city.
    if (mSelected >= 0 && input.mMainLoop) {
        // The pin stands with its bottom on the place's marker point. The halo, one depth behind
        // it, is centred half a pin width below the pin's top, and its alpha breathes between 0.25
        // and 0.85.
        const regions::map_places::TPlaceInfo& place =
            regions::map_places::kPlaces[mWindows[static_cast<size_t>(mSelected)]->mPlace];
        // A lantern pin whose point stands on the place, its halo breathing.
        d3d::TDrawParams halo;
        halo.mHAlign = 1;
        halo.mVAlign = 1;
        halo.mDestBlend = d3d::BLEND_ONE;
        halo.SetAlpha(0.55f + 0.3f * std::sin(mTime * 4.0f));
        halo.mScale = 2.2f;
        const d3d::TSprite& pin = Ui().Region(global::kMapPlaceMarker);
        const float pinTop = static_cast<float>(place.mMarkerY - pin.mHeight);
        DrawContext(input).DrawSprite(Ui().Region(global::kMapLamp), static_cast<float>(place.mMarkerX),
                                      pinTop + static_cast<float>(pin.mWidth) / 2.0f, kMarkerDepth + 1, halo);
        d3d::TDrawParams params;
        params.mHAlign = 1;
        DrawContext(input).DrawSprite(pin, static_cast<float>(place.mMarkerX), pinTop, kMarkerDepth, params);
    }

    // For the cheat hint, a black copy one pixel right, one pixel down and one depth back gives
    // the white text a shadow. F12 opens every location for as long as this screen lives, starting
    // with the next frame's count.
    if (cheat && !mDone) {
        const TFont* font = Ui().Font(FONT_ARIAL_BUTTON);
        if (font && input.mMainLoop) {
            const wchar_t* text = L"Press F12 to open all stages";
            d3d::TGeometryKeeper& keeper = DrawContext(input);
            DrawText(text, *font, keeper, TTextAlign{0, 0}, 215, 20, 5010, 0xFF000000u, 1.0f, TSlant{});
            DrawText(text, *font, keeper, TTextAlign{0, 0}, 214, 19, 5009, 0xFFFFFFFFu, 1.0f, TSlant{});
        }
        if (input.KeyPressed(tessel::keys::kF12)) {
            mAllOpenCheat = true;
            LOG_INFO("map: every location opened for this visit");
        }
    }
    return Result();
}

} // namespace zel
