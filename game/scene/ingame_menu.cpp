/*
 * Builds and runs the in-game pause menu. Open rebuilds the buttons for the current mode, slides
 * the panel in and, in timeout mode, shows the time-up message box. Each frame Update sends input
 * to whichever layer is on top: the message box, then the options dialog, then the journal, else
 * the panel and its buttons. Draw follows the same order. Button callbacks are static functions
 * that get the menu as a void pointer and forward to Choose, OpenOptions or OpenJournal. Choose
 * records one result and starts the slide-out, and the stage reads Result afterwards.
 */
#include "ingame_menu.h"
#include "tessel/main_loop/key_codes.h"

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {

constexpr int kRegionMenuBackground = regions::global::kInGameMenuBackground;
// Vertical distance between consecutive buttons; DrawPanel also uses it to size the background.
constexpr int kButtonStep = 50;
// Background space drawn above the first button and below the last.
constexpr int kBackgroundMargin = 32;
using tessel::keys::kEscape;

} // namespace

// AddButton registers these with 'this' as the argument, so the void pointer is the menu that
// built the button.
void TInGameMenu::OnContinue(void* menu) {
    static_cast<TInGameMenu*>(menu)->Choose(IGM_CONTINUE);
}
void TInGameMenu::OnRestart(void* menu) {
    static_cast<TInGameMenu*>(menu)->Choose(IGM_RESTART_LEVEL);
}
void TInGameMenu::OnExit(void* menu) {
    static_cast<TInGameMenu*>(menu)->Choose(IGM_EXIT_TO_MAIN_MENU);
}
void TInGameMenu::OnOptions(void* menu) {
    static_cast<TInGameMenu*>(menu)->OpenOptions();
}
void TInGameMenu::OnJournal(void* menu) {
    static_cast<TInGameMenu*>(menu)->OpenJournal();
}

namespace {
// Returns the text of the localized string picked by its member slot and id.
const std::wstring& Caption(loc::TLocString* loc::TGameLocStrings::*slot, const char* id) {
    return UiText(slot, id).mText;
}
} // namespace

TInGameMenu::TInGameMenu() {
    // In front of the stage's boxes and its dim overlay.
    mBox.SetDepth(-20500);
}

TInGameMenu::~TInGameMenu() = default;

// Every button gets the in-game button font in slot 0 and the fixed width. Its position is set
// later by PlaceButtons, so the order in mButtons is the order on screen.
void TInGameMenu::AddButton(const std::wstring& caption, TButton::TCallback callback) {
    TFontSet fonts;
    fonts.mFonts[0] = Ui().Font(FONT_INGAME_BUTTON);
    auto button = std::make_unique<TGlowTextButton>(mContainer, caption, fonts);
    button->mWidth = kButtonWidth;
    button->SetCallback(callback, this);
    mButtons.push_back(std::move(button));
}

// Clearing mButtons first destroys the previous session's buttons, so reopening never doubles
// them. For example, normal mode with a task gives continue, restart, options, exit and journal (5
// buttons), while timeout mode with a task gives restart and exit (2).
void TInGameMenu::Open(bool taskRunning, bool timeout) {
    LOG_INFO("in-game menu opened%s", timeout ? " in timeout mode" : "");
    mTimeout = timeout;
    mResult.Reset();
    mButtons.clear();
    using S = loc::TGameLocStrings;
    if (!timeout)
        AddButton(Caption(&S::game_menu_continue, "game_menu_continue"), OnContinue);
    if (taskRunning)
        AddButton(Caption(&S::game_menu_restart_level, "game_menu_restart_level"), OnRestart);
    if (!timeout)
        AddButton(Caption(&S::game_menu_options, "game_menu_options"), OnOptions);
    AddButton(Caption(&S::game_menu_exit_to_main_menu, "game_menu_exit_to_main_menu"), OnExit);
    // Last, so that the buttons above keep their places.
    if (!timeout)
        AddButton(BookText("_journal_button"), OnJournal);
    // Buttons are placed after Open so they start at the panel's opening position.
    mPanel.Open();
    PlaceButtons();
    if (timeout)
        mBox.Show(UiText(&loc::TGameLocStrings::game_level_timeout, "game_level_timeout").mText);
}

// Counts the panel while it is still sliding out, so the stage keeps updating until the slide
// ends.
bool TInGameMenu::IsVisible() const {
    return mPanel.IsActive() || mBox.IsOpen() || mOptions.IsVisible() || mJournal.IsVisible();
}

// The first choice stands while the panel slides out.
void TInGameMenu::Choose(int result) {
    // A second click or Escape during the slide-out is ignored, so the first result stands.
    if (mPanel.IsClosing())
        return;
    mResult.Set(result);
    mPanel.Close();
}

// mInput is set only once Update has run, so before the first frame the options button does
// nothing.
void TInGameMenu::OpenOptions() {
    if (mInput)
        mOptions.Open(*mInput);
}

void TInGameMenu::OpenJournal() {
    LOG_INFO("in-game menu: journal opened");
    mJournal.Open();
}

// Runs every frame after the panel moves, so the buttons follow its slide. Button i sits
// kButtonStep * i below the panel top and 15 pixels in from its left edge.
void TInGameMenu::PlaceButtons() {
    for (size_t i = 0; i < mButtons.size(); ++i)
        mButtons[i]->SetPosition(mPanel.mX + 15, mPanel.mY + kButtonStep * static_cast<int>(i));
}

void TInGameMenu::DrawPanel(const TUiContext& context) {
    mContainer.Draw(context);
    const d3d::TSprite& background = Ui().Region(kRegionMenuBackground);
    // A missing or empty region is skipped, which also keeps the scale divisions below from
    // dividing by zero.
    if (background.mWidth > 0 && background.mHeight > 0) {
        // As tall as its buttons and an even margin: the picture is drawn for four of them.
        const int height = static_cast<int>(mButtons.size()) * kButtonStep + 2 * kBackgroundMargin;
        d3d::TDrawParams params;
        params.mScaleX = static_cast<float>(kWidth) / static_cast<float>(background.mWidth);
        // Example: five buttons give 5 * 50 + 64 = 314 pixels, scaled from the picture's own
        // height; drawing starts kBackgroundMargin above the panel top.
        params.mScaleY = static_cast<float>(height) / static_cast<float>(background.mHeight);
        context.mKeeper.DrawSprite(background, static_cast<float>(mPanel.mX),
                                   static_cast<float>(mPanel.mY - kBackgroundMargin), kBackgroundDepth,
                                   params);
    }
}

// Only the topmost layer takes input each frame. The message box blocks everything else, and the
// options dialog or journal blocks the panel, though the buttons are still re-placed.
void TInGameMenu::Update(TFrameInput& input) {
    mInput = &input;
    if (mBox.IsOpen()) {
        mBox.Update(input);
        return;
    }
    if (mOptions.IsVisible()) {
        mOptions.Update(input);
        PlaceButtons();
        return;
    }
    if (mJournal.IsVisible()) {
        mJournal.Update(input);
        PlaceButtons();
        return;
    }
    mPanel.Update(input.mDt);
    PlaceButtons();
    mContainer.ProcessMouse(input);
    // Escape picks Continue even in timeout mode, where no Continue button is shown.
    if (input.KeyPressed(kEscape))
        Choose(IGM_CONTINUE);
}

// The time-up message stands alone; the options dialog and the journal open over the panel.
void TInGameMenu::Draw(const TUiContext& context) {
    if (mBox.IsOpen()) {
        mBox.Draw(context);
        return;
    }
    mOptions.Draw(context);
    mJournal.Draw(context);
    if (mPanel.IsActive())
        DrawPanel(context);
}

} // namespace zel
