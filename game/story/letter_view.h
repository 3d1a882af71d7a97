#pragma once
// One letter opened from the mailbox (or the package box): its text on the paper, then, after the
// first second and a key or click, its dialog, its puzzle or its five-hint gift.
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "game/frontend/message_box.h"
#include "game/story/dialog_runner.h"
#include "game/story/dialog_script.h"
#include "game/story/office_story.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TTask;
class TFont;
class TResourcePackage;

class TLetterView {
public:
    static constexpr float kWrapWidth = 500.0f;
    static constexpr float kInputGuard = 1.0f; // keys and clicks of the first second are not read
    static constexpr int kHintGift = 5;
    // The sheet of the paper picture, and the top of the code card that comes with the parcel's letter.
    static constexpr int kPaperTop = 40;
    static constexpr int kPaperBottom = 590;
    static constexpr int kCodeTop = 400;

    // room: the office's picture package (the paper and the code card).
    explicit TLetterView(const TResourcePackage& room);
    ~TLetterView();

    // Shows a letter from its start ("Mail Message pointer is NULL" without one or without text).
    void SetUp(const TMailMessage* letter);
    // One frame; false when the letter closes.
    [[nodiscard]] bool Update(TFrameInput& input);
    void Draw(const TFrameInput& input);

    const TMailMessage* Letter() const { return mLetter; }
    const std::wstring& Text() const { return mText; }
    // Where the laid-out text starts and ends on the screen.
    int TextTop() const { return mTextY; }
    int TextBottom() const { return mTextY + mTextHeight; }
    bool IsPuzzleRunning() const { return mPuzzleRunning; }
    bool IsPuzzleRequested() const { return mPuzzleRequested; }
    bool IsDialogPlaying() const { return mDialogPlaying; }
    bool IsDialogDone() const { return mDialogDone; }
    bool WasBoxShown() const { return mBoxShown; }
    TMessageBox& Box() { return *mBox; }
    TTask* Puzzle() const { return mPuzzle.get(); }

private:
    // The next step of the letter: its dialog, its puzzle or its gift; false when nothing is left.
    bool Advance();
    void LoadDialog();
    void LoadPuzzle();

    const TResourcePackage& mRoom;
    TFont& mFont;
    const TMailMessage* mLetter = nullptr;
    std::wstring mText;
    int mTextY = 0; // the wrapped text's top: centred on the paper unless the code card sits below it
    int mTextHeight = 0;
    float mTime = 0.0f;
    bool mPuzzleRequested = false;
    bool mPuzzleRunning = false;
    bool mDialogPlaying = false;
    bool mDialogDone = false;
    bool mDialogPlayed = false;
    bool mBoxShown = false;
    std::unique_ptr<TTask> mPuzzle;
    TDialogScript mScript;
    std::unique_ptr<TDialogActionFactory> mFactory;
    std::unique_ptr<TDialogRunner> mDialog;
    std::unique_ptr<TMessageBox> mBox;
};

} // namespace zel
