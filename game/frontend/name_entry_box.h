#pragma once
// The box that asks for a new player's name: a message box with a name field, a blinking caret and
// the player-name rules (a name that is not only spaces, at most 49 characters, no backslash, only
// characters the name fonts have, no wider than the field, and not the name of another player).
#include <string>

#include "game/core/player_profiles.h"
#include "game/frontend/choose_player_art.h"
#include "game/frontend/message_box.h"
#include "game/frontend/text_edit.h"

namespace zel {

class TNameEntryBox {
public:
    static constexpr int kMaxLength = 49;
    static constexpr float kMaxWidth = 230.0f;

    // Cancel is refused while the profiles have no current player.
    TNameEntryBox(const TGameProfiles& profiles, const TChoosePlayerArt& art);

    void Open(bool withCancel);
    // Takes the frame's input; the message box's result (OK or Cancel) in the frame of the choice.
    int Update(TFrameInput& input);
    void Draw(const TUiContext& context);
    bool IsOpen() const { return mBox.IsOpen(); }
    const std::wstring& Text() const { return mEdit.mText; }

    // Whether a name may be taken: at least one character that is not a space.
    static bool IsAcceptableName(const std::wstring& name);

    // Whether OK was refused because another player has the name (shown until the name changes).
    bool IsNameTaken() const { return mTakenName == mEdit.mText && !mTakenName.empty(); }

    bool HasCancel() const { return mBox.HasCancel(); }
    bool IsClosing() const { return mBox.IsClosing(); }

private:
    TMessageBox mBox{true};
    TTextEdit mEdit;
    static void OnOk(void* self, TMessageBox& box);
    static void OnCancel(void* self, TMessageBox& box);
    static bool Accept(void* self, wchar_t c, const TTextEdit& edit);

    const TGameProfiles& mProfiles;
    const TChoosePlayerArt& mArt;
    float mBlink = 0.0f;
    std::wstring mTakenName;
};

} // namespace zel
