#pragma once
// One-line (or multi-line) text entry fed by the frame's character events, and word wrapping.
#include <string>

#include "game/common/zel_base.h"
#include "game/resources/font.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TTextEdit {
public:
    using TAcceptCallback = bool (*)(void* userData, wchar_t c, const TTextEdit& edit);

    // One character or editing key; typed characters are ignored while control is held.
    void Process(const TCharEvent& event, bool controlHeld);
    // Every character event of the frame.
    void ProcessFrame(const TFrameInput& input);
    void Clear() {
        mText.clear();
        mCaret = 0;
    }
    // Whether the accept rule would take this character now.
    bool WouldAccept(wchar_t c) const { return !mAccept || mAccept(mAcceptData, c, *this); }

    TAcceptCallback mAccept = nullptr; // null: everything is accepted
    void* mAcceptData = nullptr;
    bool mMultiLine = false;
    int mCaret = 0;
    std::wstring mText;

private:
    void Insert(wchar_t c);
};

// Turns spaces into line breaks (backslashes) so that no line passes maxWidth where a space allows.
void WrapText(std::wstring& text, const TFont& font, float maxWidth);

} // namespace zel
