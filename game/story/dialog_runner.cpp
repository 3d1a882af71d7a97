/*
 * Turns each parsed script command into an action object and steps through those actions one frame
 * at a time. The factory maps a command name to an action and pulls characters and tasks from the
 * stage. The runner's constructor builds the whole list up front, so a bad line fails before
 * anything plays. Update runs the current action until it reports its end and starts the next one
 * on that same frame, but no task action begins until a dim ramp has filled. Skip requests, task
 * skip requests and SetPosition only set flags, which take effect on the next Update.
 */
#include "dialog_runner.h"

#include "game/core/task.h"
#include "game/story/dialog_stage.h"
#include "tessel/common/log.h"

namespace zel {

namespace {

// The value of a command whose table entry wants ASCII: trailing blanks cut.
std::string AsciiValue(const std::wstring& value) {
    // Any unit above 128 fails the whole value, and only trailing blanks are cut: 'ann' followed
    // by a space and a CR gives 'ann'.
    std::string out;
    bool ascii = true;
    for (wchar_t c : value) {
        if (static_cast<unsigned>(c) > 128)
            ascii = false;
        out.push_back(static_cast<char>(c));
    }
    if (!ascii)
        ThrowError("can't convert '%s' to ascii string, expected only latin/ascii symbols",
                   WideToUtf8(value).c_str());
    while (!out.empty() &&
           (out.back() == ' ' || out.back() == '\t' || out.back() == '\r' || out.back() == '\n'))
        out.pop_back();
    return out;
}

// A skip request passes only these kinds; a message, task or plain action ends it.
bool IsSkippable(int kind) {
    return kind == DAK_PAUSE || kind == DAK_SPEECH || kind == DAK_CHARACTER;
}

} // namespace

TDialogStage& TDialogActionFactory::Stage(const TDialogCommand& command) const {
    // Throws for a factory built without a stage; "h" and "pause" never call this.
    if (!mStage)
        ThrowError("command '%s' needs a stage", command.mName.c_str());
    return *mStage;
}

std::unique_ptr<TDialogAction> TDialogActionFactory::Create(const TDialogCommand& command, int index) {
    const std::string& name = command.mName;
    if (name == "v") {
        // Checked in script order while building, not while playing: only an empty character name
        // clears mSpeakerSet, so "pers=" followed by "v=hi" throws, while a "void" name does not.
        if (!mSpeakerSet)
            ThrowError("empty character can't speak (v=)");
        return std::make_unique<TSpeechAction>(command.mValue, false, mStage);
    }
    if (name == "h")
        return std::make_unique<TSpeechAction>(command.mValue, true, mStage);
    if (name == "message")
        return std::make_unique<TMessageAction>(command.mValue, Stage(command));
    if (name == "pers" || name == "char" || name == "pers_instant") {
        const std::string who = AsciiValue(command.mValue);
        mSpeakerSet = !who.empty();
        TDialogStage& stage = Stage(command);
        return std::make_unique<TCharacterAction>(stage.CharacterInstance(who), name == "pers_instant",
                                                  stage);
    }
    if (name == "pause") {
        const std::string text = AsciiValue(command.mValue);
        const float seconds = ParseFloat(text.c_str());
        if (seconds < 0.0f)
            ThrowError("pause time can't be less than zero");
        return std::make_unique<TPauseAction>(seconds);
    }
    // The index passed on equals this action's position in the runner, since actions are pushed in
    // command order.
    if (name == "task")
        return Stage(command).UseTask(AsciiValue(command.mValue), index);
    if (name == "task_view") {
        TDialogStage& stage = Stage(command);
        return std::make_unique<TTaskViewAction>(stage.FindTask(AsciiValue(command.mValue)), stage);
    }
    if (name == "fade_to_light")
        return std::make_unique<TFadeAction>(true, false, Stage(command));
    if (name == "fade_from_light")
        return std::make_unique<TFadeAction>(false, false, Stage(command));
    if (name == "fade_to_dark")
        return std::make_unique<TFadeAction>(true, true, Stage(command));
    if (name == "fade_from_dark")
        return std::make_unique<TFadeAction>(false, true, Stage(command));
    ThrowError("unknown command '%s'", name.c_str());
}

TDialogRunner::TDialogRunner(const TDialogScript& script, TDialogActionFactory& factory)
    : mPath(script.mPath) {
    mActions.reserve(script.mCommands.size());
    for (size_t i = 0; i < script.mCommands.size(); ++i) {
        const TDialogCommand& command = *script.mCommands[i];
        // Errors are rethrown with the script line and path; mNames stays parallel to mActions for
        // the start log.
        try {
            mActions.push_back(factory.Create(command, static_cast<int>(i)));
            mNames.push_back(command.mName);
        } catch (const TError& e) {
            ThrowError("line %d of file '%s': can't execute command '%s':\n%s", command.mLine,
                       script.mPath.c_str(), command.mName.c_str(), e.what());
        }
    }
}

bool TDialogRunner::Update(TFrameInput& input) {
    const int count = ActionCount();
    if (mCurrent >= count)
        return false;
    if (mStartPending) {
        mStartPending = false;
        // A skip request passes a skippable action or starts the other kinds below.
        if (mCurrent >= 0 && !mSkipRequested)
            StartAction(input);
    }
    // While a skip is pending, each frame passes one skippable action without starting or updating
    // it, so a run of pauses and speeches takes one frame per action.
    if (mSkipRequested && mCurrent >= 0) {
        TDialogAction& current = Action(mCurrent);
        if (IsSkippable(current.Kind())) {
            current.Skip();
            ++mCurrent;
            mCurrentEnded = false;
            return true;
        }
        mSkipRequested = false;
        StartAction(input);
    }
    // Applies only while the requested action is still current; otherwise the request is dropped.
    if (mTaskSkipAction >= 0) {
        if (mTaskSkipAction == mCurrent)
            Action(mCurrent).FinishTaskSilently();
        mTaskSkipAction = -1;
    }
    // Advance uses the speed chosen on the previous frame; the speed then falls back to -1 and
    // rises only while a finished action waits for a following task.
    mDim.Advance(input.mDt);
    mDim.mSpeed = -1.0f;
    if (mCurrent >= 0 && !mCurrentEnded) {
        if (Action(mCurrent).Update(input))
            return true;
        mCurrentEnded = true;
    }
    // Example: a speech that ends before a task returns true every frame without running again,
    // until the dim ramp is at its end; only then is the task started.
    if (mCurrent + 1 < count && Action(mCurrent + 1).Kind() == DAK_TASK) {
        mDim.mSpeed = 1.0f;
        if (!mDim.IsAtEnd())
            return true;
    }
    ++mCurrent;
    mCurrentEnded = false;
    if (mCurrent >= count)
        return false;
    StartAction(input);
    return true;
}

void TDialogRunner::StartAction(const TFrameInput& input) {
    LOG_DEBUG("dialog '%s': command %d '%s' starts", mPath.c_str(), mCurrent,
              mNames[static_cast<size_t>(mCurrent)].c_str());
    Action(mCurrent).Start(input);
}

// An index past the end clamps to ActionCount, so the next Update returns false; a negative index
// starts nothing.
void TDialogRunner::SetPosition(int index) {
    mCurrent = index < ActionCount() ? index : ActionCount();
    mCurrentEnded = false;
    mStartPending = mCurrent >= 0 && mCurrent < ActionCount();
}

} // namespace zel
