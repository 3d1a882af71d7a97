/*
 * Edits mText with a caret index mCaret, fed by ProcessFrame one character event at a time.
 * Printable characters go in at the caret; key codes move the caret or delete next to it. A
 * backslash serves as the line break, which multi-line Enter inserts and WrapText adds when a line
 * grows too wide.
 */
#include "text_edit.h"

namespace zel {

void TTextEdit::Insert(wchar_t c) {
    // A character that WouldAccept rejects leaves both the text and the caret unchanged.
    if (!WouldAccept(c))
        return;
    mText.insert(mText.begin() + mCaret, c);
    ++mCaret;
}

void TTextEdit::Process(const TCharEvent& event, bool controlHeld) {
    // The size is read before any edit; each event makes at most one change, so it stays valid for
    // the bounds checks below.
    const int size = static_cast<int>(mText.size());
    if (event.mIsCharacter) {
        // Control chords and control characters below 0x20 are not inserted.
        if (controlHeld || event.mCode < 0x20)
            return;
        Insert(static_cast<wchar_t>(event.mCode));
        return;
    }
    switch (event.mCode) {
    case EK_DELETE:
        if (mCaret < size)
            mText.erase(static_cast<size_t>(mCaret), 1);
        break;
    case EK_BACKSPACE:
        if (mCaret > 0) {
            --mCaret;
            mText.erase(static_cast<size_t>(mCaret), 1);
        }
        break;
    case EK_LEFT:
        if (mCaret > 0)
            --mCaret;
        break;
    case EK_RIGHT:
        if (mCaret < size)
            ++mCaret;
        break;
    case EK_ENTER:
        // Enter adds a break only in multi-line mode and never at the very start.
        if (mMultiLine && mCaret > 0)
            Insert(L'\\');
        break;
    default:
        break;
    }
}

void TTextEdit::ProcessFrame(const TFrameInput& input) {
    for (int i = 0; i < input.mCharEventCount; ++i)
        Process(input.mCharEvents[i], input.mCharEvents[i].mControlHeld);
}

// Scans each line from r, remembering its last space; once the text from r through i reaches
// maxWidth, that space becomes a break and scanning resumes after it.
void WrapText(std::wstring& text, const TFont& font, float maxWidth) {
    const size_t n = text.size();
    size_t r = 0;
    while (true) {
        size_t i = r;
        size_t space = std::wstring::npos;
        for (;; ++i) {
            if (i == n || text[i] == L'\\')
                break;
            // Width is measured only after a space is seen, so a line's first word is never split,
            // even when it is wider than maxWidth.
            if (space != std::wstring::npos &&
                TextWidth(font, text.data() + r, text.data() + i + 1, 1.0f, 0.0f) >= maxWidth)
                break;
            if (text[i] == L' ')
                space = i;
        }
        if (i == n)
            return;
        // An existing break simply starts the next line.
        if (text[i] == L'\\') {
            r = i + 1;
        } else {
            text[space] = L'\\';
            r = space + 1;
        }
    }
}

} // namespace zel
