/*
 * Asks for a new player's name by laying a text field over a TMessageBox and taking over its OK
 * and Cancel. The constructor hooks OnOk and OnCancel into the box and Accept into the edit, all
 * with this object as their data, so the entry box must keep its address while in use. Update runs
 * the box first, then the edit only while the box is not closing, then the caret clock. Draw
 * paints the box, then the field, the text, the blinking caret, the taken-name note and the
 * prompt.
 */
#include "name_entry_box.h"

#include <cmath>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/ui_resources.h"
#include "game/localization/localization.h"

namespace zel {

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTakenColour = 0xFFFFB08Au; // a warm warning over the dark box
} // namespace

TNameEntryBox::TNameEntryBox(const TGameProfiles& profiles, const TChoosePlayerArt& art)
    : mProfiles(profiles), mArt(art) {
    mBox.OverrideActions(OnOk, OnCancel, this);
    mEdit.mAccept = Accept;
    mEdit.mAcceptData = this;
}

bool TNameEntryBox::IsAcceptableName(const std::wstring& name) {
    // Empty and all-space names fail, because find_first_not_of then returns npos.
    return name.find_first_not_of(L' ') != std::wstring::npos;
}

void TNameEntryBox::OnOk(void* self, TMessageBox& box) {
    TNameEntryBox& entry = *static_cast<TNameEntryBox*>(self);
    const std::wstring& name = entry.mEdit.mText;
    // An unacceptable name leaves the box open without any message.
    if (!IsAcceptableName(name))
        return;
    // Names are compared exactly, so names that differ only in case count as different.
    for (const auto& player : entry.mProfiles.GetEntries())
        if (player.mName == name) {
            // Taking the name would silently switch to that player: say so instead.
            entry.mTakenName = name;
            LOG_INFO("player name '%s' is taken", WideToUtf8(name).c_str());
            return;
        }
    // This is the only path where OK closes the box.
    box.Choose(MBR_OK);
}

void TNameEntryBox::OnCancel(void* self, TMessageBox& box) {
    // Cancel does nothing while the profiles have no current player (a negative index), so the box
    // can then be left only with a name.
    if (static_cast<TNameEntryBox*>(self)->mProfiles.GetCurrentIndex() >= 0)
        box.Choose(MBR_CANCEL);
}

bool TNameEntryBox::Accept(void*, wchar_t c, const TTextEdit& edit) {
    // Refuses a backslash, which the drawing code here counts as a line break, and any character
    // once the name holds 49.
    if (c == L'\\' || static_cast<int>(edit.mText.size()) >= kMaxLength)
        return false;
    // A name is drawn in the entry field, the player list and the greeting: a character one of their
    // fonts lacks would show as a stand-in glyph, so it is not taken.
    for (const int id : {FONT_BREEZE_DIALOG_2, FONT_CANDRA_MAIN_MENU})
        if (const TFont* shown = Ui().Font(id); shown && !shown->Has(c))
            return false;
    // Without this font the width test is skipped. The width measured is that of the text already
    // entered, without c.
    const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU_2);
    if (!font)
        return true;
    const wchar_t* text = edit.mText.c_str();
    return TextWidth(*font, text, text + edit.mText.size(), 1.0f, 0.0f) < kMaxWidth;
}

void TNameEntryBox::Open(bool withCancel) {
    // Shows an empty message, so only the field and the prompt appear.
    mBox.Show(std::wstring(), TMayBe<bool>(withCancel));
    mEdit.Clear();
    mBlink = 0.0f;
    // Clears any earlier taken-name note along with the old text.
    mTakenName.clear();
}

int TNameEntryBox::Update(TFrameInput& input) {
    const int result = mBox.Update(input);
    // A closed box with no result needs nothing. In the frame of a choice, the result is still
    // returned even if the box has closed.
    if (!mBox.IsOpen() && result == MBR_NONE)
        return result;
    if (!mBox.IsClosing())
        mEdit.ProcessFrame(input);
    mBlink += input.mDt;
    return result;
}

void TNameEntryBox::Draw(const TUiContext& context) {
    if (!mBox.IsOpen())
        return;
    mBox.Draw(context);
    const int px = mBox.X(), py = mBox.Y();
    const int D = mBox.Depth();
    d3d::TGeometryKeeper& keeper = context.mKeeper;
    keeper.DrawSpriteSimple(kWhite, mArt[regions::choose_player::kNameField], px + 79, py + 133, D - 12);
    if (const TFont* font = Ui().Font(FONT_BREEZE_DIALOG_2)) {
        const wchar_t* text = mEdit.mText.c_str();
        DrawText(text, *font, keeper, TTextAlign{0, 0}, px + 149, py + 160, D - 11, kWhite, 1.0f, TSlant{});
        // The caret shows only while one more character would be accepted, tested with L'a'.
        if (mEdit.WouldAccept(L'a')) {
            const float before = TextWidth(*font, text, text + mEdit.mCaret, 1.0f, 0.0f);
            // Alpha swings from 0 to 255 with sin(6t), a period of about 1.05 time units.
            const float alpha = (std::sin(6.0f * mBlink) + 1.0f) / 2.0f * 255.0f;
            // One depth unit in front of the field, so the caret never sorts under it.
            DrawBox(keeper, static_cast<uint32_t>(static_cast<int>(alpha) & 0xFF) << 24 | 0x00FFFFFFu,
                    px + 149 + static_cast<int>(before), py + 175, 10, 2, D - 13);
        }
    }
    if (IsNameTaken())
        if (const TFont* font = Ui().Font(FONT_BREEZE_DIALOG_2)) {
            const loc::TLocString* taken = loc::FindLocString("_name_taken");
            // Without the localized string, the English sentence is used.
            const std::wstring text = taken ? taken->mText : std::wstring(L"Another player has this name.");
            DrawText(text.c_str(), *font, keeper, TTextAlign{1, 0}, px + 270, py + 192, D - 11, kTakenColour,
                     0.8f, TSlant{});
        }
    // The prompt is drawn at the box's own depth, behind the field items at D − 11 to D − 13.
    if (const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU_3))
        DrawText(UiText(&loc::TGameLocStrings::enter_your_name, "enter_your_name").mText.c_str(), *font,
                 keeper, TTextAlign{1, 1}, px + 270, py + 50, D, kUiTextColour, 1.0f, TSlant{});
}

} // namespace zel
