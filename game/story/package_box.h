#pragma once
// The package box in the office: its letter, three combination locks chosen with three selectors,
// a table puzzle behind each opened lock, and a message after each solved puzzle. What the player
// opened and solved is kept in the profile.
#include <array>
#include <memory>
#include <string>

#include "game/frontend/button.h"
#include "game/frontend/widget.h"
#include "game/packages/package.h"
#include "game/story/after_game_message.h"
#include "game/story/letter_view.h"
#include "game/story/office_screen.h"
#include "game/story/office_story.h"

namespace zel {

class TTask;

// A lock selector: an image button hit within 9 pixels of its position (its centre).
class TLockSelector : public TButton {
public:
    static constexpr int kHitRadius = 9;
    using TButton::TButton;
    bool HitTest(int localX, int localY) const override {
        return localX * localX + localY * localY < kHitRadius * kHitRadius;
    }
    void Draw(const TUiContext& context) override;
    void OnClick() override {
        if (mVisible)
            mClicked = true;
    }
    void SetImages(const TButtonImages& images);

    float mOpacity = 1.0f;
    float mScale = 1.0f;
    bool mClicked = false;
};

class TPackageBox : public TOfficeScreen {
public:
    static constexpr int kItems = 3;
    enum TState {
        PBS_LETTER = 0,
        PBS_LOCK1 = 1,
        PBS_LOCK3 = 3,
        PBS_PUZZLE1 = 4,
        PBS_PUZZLE3 = 6,
        PBS_MESSAGE = 7,
    };

    TPackageBox(const TOfficeStory& story, const TResourcePackage& room);
    ~TPackageBox() override;

    [[nodiscard]] bool Update(TFrameInput& input) override;
    void Draw(const TFrameInput& /*input*/) override {}

    int State() const { return mState; }
    TTask& Lock(int i) const { return *mLocks[static_cast<size_t>(i)]; }
    TTask& Puzzle(int i) const { return *mPuzzles[static_cast<size_t>(i)]; }
    TLetterView& LetterView() { return mLetter; }
    const TAfterGameMessage* Message() const { return mMessage.get(); }
    bool IsWaving() const { return mWaving; }

private:
    void UpdateInner(TFrameInput& input);
    void UpdateLock(TFrameInput& input, int lock);
    void UpdatePuzzle(TFrameInput& input, int puzzle);
    void UpdateSelectors(const TFrameInput& input, int current);
    void OpenSelector(int lock);
    void Go(int state);

    TResourcePackage mLockPictures;
    std::array<std::unique_ptr<TTask>, kItems> mLocks;
    std::array<std::unique_ptr<TTask>, kItems> mPuzzles;
    std::array<std::wstring, kItems> mTexts;
    TLetterView mLetter;
    TWidgetContainer mWidgets{500};
    std::array<std::unique_ptr<TLockSelector>, kItems> mSelectors;
    TTimeRamp mWave{5.0f, 0.0f, 1.0f};
    bool mWaving = true;
    std::unique_ptr<TAfterGameMessage> mMessage;
    int mState = PBS_LETTER;
    int mNextState = 0; // 0: none
    bool mLeaving = false;
};

} // namespace zel
