#pragma once
// The runnable steps of a dialog script, one per line.
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TDialogStage;
class TTask;
class TFont;
struct TCharacter;
struct TCharacter;

// What a skip request may pass over: pauses, speech and character changes.
enum TDialogActionKind {
    DAK_PLAIN = 0, // task view, fades
    DAK_PAUSE = 1,
    DAK_SPEECH = 2, // "v", "h"
    DAK_CHARACTER = 3,
    DAK_MESSAGE = 4,
    DAK_TASK = 5, // the runner lets its dim ramp fill before it starts one
};

class TDialogAction {
public:
    virtual ~TDialogAction() = default;
    // Advances and draws one frame; false once the action is over.
    virtual bool Update(TFrameInput& input) = 0;
    virtual void Start(const TFrameInput&) {}
    virtual int Kind() const { return DAK_PLAIN; }
    // Brings the action to its end state at once.
    virtual void Skip() {}
    // Task actions only: stop the running task (with or without its completion box).
    virtual void FinishTask() {}
    virtual void FinishTaskSilently() {}
};

// A speech bubble of the current character ("v") or a line in the narration box ("h").
class TSpeechAction : public TDialogAction {
public:
    TSpeechAction(const std::wstring& text, bool narration, TDialogStage* stage);
    bool Update(TFrameInput& input) override;
    int Kind() const override { return DAK_SPEECH; }
    void Skip() override;

    const std::wstring& Text() const { return mText; }

    // The frame rectangle at a bubble progress (truncated; the height is one more while growing).
    struct TFrameRect {
        int mLeft, mTop, mWidth, mHeight;
    };
    // fullHeight 0 is the plain full height of the kind (234 for speech, 181 for narration).
    static TFrameRect FrameRect(bool narration, bool mirrored, int x, int y, float bubbleProgress,
                                int fullHeight = 0);
    // The full height of a speech bubble that holds so many lines of that line step.
    static int SpeechHeight(int lines, int lineStep);

private:
    void Draw(const TFrameInput& input);
    void DrawSpeakerMarks(d3d::TGeometryKeeper& context, const TCharacter& speaker, const TFrameRect& r,
                          bool mirrored, float alpha, const TFont* font);

    bool mNarration;
    int mHeight;
    TTimeRamp mBubble{0.4f, 0.0f, 1.0f};
    TTimeRamp mTextRamp{0.1f, 0.0f, 0.0f};
    TTimeRamp mFrameRamp{0.15f, 0.0f, 1.0f};
    uint32_t mTextColour = 0xFFFFFF;
    std::wstring mText;
    std::wstring mSpoken; // the text as written, for the journal
    TDialogStage* mStage;
};

// "pers", "char", "pers_instant": the old character leaves, then the new one comes.
class TCharacterAction : public TDialogAction {
public:
    TCharacterAction(TCharacter* character, bool instant, TDialogStage& stage);
    void Start(const TFrameInput& input) override;
    bool Update(TFrameInput& input) override;
    int Kind() const override { return DAK_CHARACTER; }
    void Skip() override;

private:
    TCharacter* mNew;
    TCharacter* mOld = nullptr;
    TDialogStage& mStage;
    TTimeRamp mOut{1.0f, 0.0f, 1.0f};
    TTimeRamp mIn;
    bool mInstant;
};

// The four fades of the stage's overlay, 0.5 s each.
class TFadeAction : public TDialogAction {
public:
    TFadeAction(bool towards, bool dark, TDialogStage& stage);
    bool Update(TFrameInput& input) override;

private:
    TDialogStage& mStage;
    TTimeRamp mRamp{0.5f, 0.0f, 1.0f};
    uint32_t mColour;
    bool mTowards;
    bool mDark;
};

class TPauseAction : public TDialogAction {
public:
    explicit TPauseAction(float seconds) : mRamp(seconds, 0.0f, 1.0f) {}
    bool Update(TFrameInput& input) override;
    int Kind() const override { return DAK_PAUSE; }
    void Skip() override { mRamp.mValue = mRamp.mDuration; }

private:
    TTimeRamp mRamp;
};

// Opens the stage's goal box with the text; the script goes on once the box is closed.
class TMessageAction : public TDialogAction {
public:
    TMessageAction(const std::wstring& text, TDialogStage& stage) : mText(text), mStage(stage) {}
    bool Update(TFrameInput& input) override;
    int Kind() const override { return DAK_MESSAGE; }

private:
    std::wstring mText;
    TDialogStage& mStage;
};

// Shows a task's scene behind the dialog without playing it.
class TTaskViewAction : public TDialogAction {
public:
    TTaskViewAction(TTask& task, TDialogStage& stage) : mTask(task), mStage(stage) {}
    void Start(const TFrameInput& input) override;
    bool Update(TFrameInput&) override { return false; }

private:
    TTask& mTask;
    TDialogStage& mStage;
};

// Plays a task and waits until it has finished.
class TTaskAction : public TDialogAction {
public:
    TTaskAction(TTask& task, TDialogStage& stage) : mTask(task), mStage(stage) {}
    void Start(const TFrameInput& input) override;
    bool Update(TFrameInput& input) override;
    int Kind() const override { return DAK_TASK; }
    void FinishTask() override;
    void FinishTaskSilently() override;
    TTask& Task() const { return mTask; }

private:
    TTask& mTask;
    TDialogStage& mStage;
};

} // namespace zel
