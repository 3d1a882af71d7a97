#pragma once
// The message shown after a puzzle of the package box: a text over a picture that fades in, can be
// dismissed at once with Escape or a click, and with any key once it has stood two seconds.
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "game/packages/package.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TFont;

class TAfterGameMessage {
public:
    static constexpr float kWrapWidth = 800.0f;

    explicit TAfterGameMessage(const std::wstring& text);
    ~TAfterGameMessage();

    // One frame: advances, reads the dismissing input and draws.
    void Update(const TFrameInput& input);
    void Draw(const TFrameInput& input) const;
    // Dismissed and faded out.
    bool IsFinished() const { return mDismissed && mFade.IsAtZero(); }

    const std::wstring& Text() const { return mText; }
    // The top of the first line: the block is centred on the screen.
    int TextTop() const;
    int LineCount() const;

private:
    std::wstring mText; // wrapped
    TFont& mFont;
    TTimeRamp mFade{1.0f, 0.0f, 1.0f};
    TTimeRamp mTimer{2.0f, 0.0f, 1.0f};
    bool mDismissed = false;
    std::unique_ptr<TResourcePackage> mPackage;
};

} // namespace zel
