#pragma once
// The city map between stages: the bar of open locations to pick the next stage from, the office
// button, the windows of the city to switch on and off, and the office tutorial on the first visit
// with two open locations. The stage chain updates it until it reports where the player goes.
#include <memory>
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "game/core/game_screen.h"
#include "game/core/stage_list.h"
#include "game/frontend/button.h"
#include "game/frontend/journal_screen.h"
#include "game/story/city_windows.h"
#include "game/story/dialog_runner.h"
#include "game/story/dialog_script.h"
#include "game/story/map_decorations.h"
#include "game/story/map_widgets.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TMapScreen : public TGameScreen {
public:
    static constexpr const char* kOffice = "OFFICE";
    static constexpr const char* kTutorialScript = "levels/stages/map_office_tutor";
    static constexpr int kSlotWidth = 161;
    static constexpr int kVisibleSlots = 3;
    static constexpr int kBarY = 600;
    static constexpr int kSpotlightDepth = 5500;

    // arrival: the map comes right after a stage was completed (it slides to the newly opened location).
    // officeAvailable: whether the office button opens the office (the flow knows whether the game has one).
    TMapScreen(const TStageList& stages, bool arrival, bool officeAvailable);
    ~TMapScreen() override;

    // One frame; consumes the events the tutorial holds back. Done once the player picked where to go.
    TScreenResult Update(TFrameInput& input) override;
    // Where the player goes: a stage, the office, or the main menu; running while the player chooses.
    TScreenResult Result() const;

    // Where the player goes once the map is done: a stage name, "OFFICE", or empty for the main menu.
    bool IsDone() const { return mDone; }
    const std::string& Destination() const { return mDestination; }
    // Back to choosing (the chain could not go where the map said).
    void ForgetPick();

    int SelectedIndex() const { return mSelected; }
    const std::string& SelectedStageName() const { return mSelectedName; }
    int OpenCount() const { return mOpenCount; }
    int FirstVisible() const { return mFirstVisible; }
    bool IsTutorialRunning() const;
    const TLocationWindow& Window(int i) const { return *mWindows[static_cast<size_t>(i)]; }
    int WindowCount() const { return static_cast<int>(mWindows.size()); }
    const TMapOfficeButton& OfficeButton() const { return *mOfficeButton; }
    TCityWindows& CityWindows() { return mCityWindows; }

    // What the buttons and keys do.
    void Select(int index);
    void RightArrow();
    void LeftArrow();
    void StartSelected();
    void BackToMainMenu();
    void OfficeClicked();
    void OpenJournal();
    const TJournalDialog& Journal() const { return mJournal; }

private:
    void Leave(const std::string& destination);
    void UpdateTutorial(TFrameInput& input);
    void DrawSpotlight(const TFrameInput& input) const;
    void CountOpen();
    void ChooseFirstSelection();
    void LayOutBar();
    bool DoubleClicked(const TFrameInput& input);
    // The open windows in list order.
    std::vector<int> OpenWindows() const;
    int OpenOrdinal(int index) const;

    std::string mDestination;
    bool mDone = false;
    // The containers come before every widget registered in them, so that they outlive the widgets,
    // which unlink themselves when they go.
    TWidgetContainer mBar{5900};
    TWidgetContainer mButtons{5880};
    std::vector<std::unique_ptr<TLocationWindow>> mWindows;
    int mSelected = -1;
    std::string mSelectedName;
    int mOpenCount = 0;
    int mFirstVisible = 0;
    TTimeRamp mScroll{0.3f, 0.15f, 0.0f};
    bool mArrival = false;
    bool mOfficeAvailable = false;
    TTimeRamp mArrivalRamp{2.0f, 0.0f, 1.0f};
    bool mArrivalSlidePending = false;
    bool mAllOpenCheat = false;
    float mTime = 0.0f;

    std::unique_ptr<TFadeButton> mStartButton;
    std::unique_ptr<TFadeButton> mBackButton;
    std::unique_ptr<TButton> mRightArrow;
    std::unique_ptr<TButton> mLeftArrow;
    std::unique_ptr<TMapOfficeButton> mOfficeButton;
    std::unique_ptr<TFadeButton> mJournalButton;
    TJournalDialog mJournal;

    TCityWindows mCityWindows;
    TMapDecorations mDecorations;

    TDialogScript mTutorialScript;
    std::unique_ptr<TDialogActionFactory> mTutorialFactory;
    std::unique_ptr<TDialogRunner> mTutorialRunner;
    bool mTutorialScriptEnded = false;
    TTimeRamp mSpotlight{1.0f, 0.0f, 1.0f};
};

} // namespace zel
