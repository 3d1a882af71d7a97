#pragma once
// Builds the actions of a parsed script and steps through them once per frame.
#include <memory>
#include <string>
#include <vector>

#include "game/story/dialog_actions.h"
#include "game/story/dialog_script.h"

namespace zel {

class TDialogActionFactory {
public:
    // stage is null for scripts played without one (only "h" and "pause" make sense there).
    explicit TDialogActionFactory(TDialogStage* stage) : mStage(stage) {}

    std::unique_ptr<TDialogAction> Create(const TDialogCommand& command, int index);

private:
    TDialogStage& Stage(const TDialogCommand& command) const;

    TDialogStage* mStage;
    bool mSpeakerSet = false;
};

class TDialogRunner {
public:
    // One action per command, in order; a failing line stops the build.
    TDialogRunner(const TDialogScript& script, TDialogActionFactory& factory);

    // One frame; false once the script has ended.
    bool Update(TFrameInput& input);
    void RequestSkip() { mSkipRequested = true; }
    // Skips the task running now; a request made while no task runs is dropped, so that it can never
    // reach the next task.
    void RequestSkipTask() {
        mTaskSkipAction = mCurrent >= 0 && Action(mCurrent).Kind() == DAK_TASK ? mCurrent : -1;
    }
    // Continues at that action: it is started on the next update (a resumed task must be started to
    // be drawn, get its HUD and run its start-up bookkeeping).
    void SetPosition(int index);
    float DimProgress() const { return mDim.Fraction(); }

    int CurrentIndex() const { return mCurrent; }
    int ActionCount() const { return static_cast<int>(mActions.size()); }
    TDialogAction& Action(int index) const { return *mActions[static_cast<size_t>(index)]; }
    bool IsSkipRequested() const { return mSkipRequested; }

private:
    void StartAction(const TFrameInput& input);

    TTimeRamp mDim{1.0f, 0.0f, 1.0f};
    int mCurrent = -1;
    // The current action has reported its end; while a task waits for the dim ramp it is not run again
    // (a message would open its box anew, a speech would replay its sound every frame).
    bool mCurrentEnded = false;
    // SetPosition moved to an action that has not been started yet.
    bool mStartPending = false;
    bool mSkipRequested = false;
    int mTaskSkipAction = -1; // the task action a skip was asked for, or -1
    std::vector<std::unique_ptr<TDialogAction>> mActions;
    // For the debug log, which unattended runs follow line by line.
    std::string mPath;
    std::vector<std::string> mNames;
};

} // namespace zel
