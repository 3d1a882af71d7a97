#pragma once
// The in-game menu a stage opens over a running scene: continue, restart level, options, exit to the
// main menu, and the case journal; in timeout mode it first tells the player that time has run out.
#include <memory>
#include <vector>

#include "game/frontend/button.h"
#include "game/frontend/journal_screen.h"
#include "game/frontend/message_box.h"
#include "game/frontend/options_dialog.h"
#include "game/frontend/slide_panel.h"
#include "game/localization/game_strings.h"

namespace zel {

enum TInGameMenuResult { IGM_CONTINUE = 0, IGM_RESTART_LEVEL = 1, IGM_EXIT_TO_MAIN_MENU = 2 };

class TInGameMenu {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr int kButtonWidth = 370;
    static constexpr int kBackgroundDepth = -19990;

    TInGameMenu();
    ~TInGameMenu();

    // A running task adds the restart button; timeout mode drops continue and options and shows the
    // "time is up" message first.
    void Open(bool taskRunning, bool timeout);
    // Takes the frame's input; the stage calls it (and Draw) while IsVisible().
    void Update(TFrameInput& input);
    void Draw(const TUiContext& context);
    // The panel, its message box or its options dialog is still on screen.
    bool IsVisible() const;
    // The player's choice, present from the button (or Escape) until the next Open.
    const TMayBe<int>& Result() const { return mResult; }
    void ClearResult() { mResult.Reset(); }
    bool IsTimeoutMode() const { return mTimeout; }
    // The stage dims the scene with this.
    float Opacity() const { return mPanel.Opacity(); }

    // What the buttons do: store the result and slide the panel out, or open the options.
    void Choose(int result);
    void OpenOptions();
    void OpenJournal();
    const std::vector<std::unique_ptr<TGlowTextButton>>& Buttons() const { return mButtons; }
    TPoint Position() const { return {mPanel.mX, mPanel.mY}; }
    // The time-up message, and the dialogs opened from the menu.
    bool IsMessageOpen() const { return mBox.IsOpen(); }
    const std::wstring& MessageText() const { return mBox.Text(); }
    bool IsOptionsVisible() const { return mOptions.IsVisible(); }
    bool IsJournalVisible() const { return mJournal.IsVisible(); }

private:
    static void OnContinue(void* menu);
    static void OnRestart(void* menu);
    static void OnExit(void* menu);
    static void OnOptions(void* menu);
    static void OnJournal(void* menu);
    void PlaceButtons();
    void AddButton(const std::wstring& caption, TButton::TCallback callback);
    void DrawPanel(const TUiContext& context);

    TSlidePanel mPanel{kWidth, kHeight};
    TWidgetContainer mContainer{-20000};
    TMessageBox mBox{false};
    TOptionsDialog mOptions;
    TJournalDialog mJournal;
    std::vector<std::unique_ptr<TGlowTextButton>> mButtons;
    bool mTimeout = false;
    TMayBe<int> mResult;
    TFrameInput* mInput = nullptr; // the frame being run, for the options button
};

} // namespace zel
