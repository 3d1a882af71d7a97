/*
 * Runs the player-choice dialog, a panel that slides in holding the profile list, four text
 * buttons, up and down arrows and a scroll knob, plus a name-entry box and a delete-confirmation
 * box. Open resets the slide ramps and the selection. Each frame, Update advances the ramps, lays
 * the widgets out again at the animated Y, and sends input either to whichever box is open or to
 * the buttons, the list clicks, the keys and the wheel. It returns a non-zero result only in the
 * frame a choice is made. Draw paints the frame, the list, the rows and the boxes. The slider, the
 * arrows and FirstVisibleRow all share one scroll value, mScrollFraction.
 */
#include "choose_player_dialog.h"

#include <algorithm>

#include "game/audio/audio.h"
#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/frontend/trophies_screen.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "tessel/main_loop/key_codes.h"
#include "tessel/main_loop/main_loop.h"

namespace zel {

namespace {

namespace global = regions::global;
namespace choose_player = regions::choose_player;
using loc::TGameLocStrings;

// Knob() trims the knob picture to this height, and the constructor gives the slider the same
// height, so the drawn knob matches the area that can be dragged.
constexpr int kKnobHeight = 90;
// kListTop and kListLeft place the list's top-left corner, measured from the dialog's origin. Both
// click testing and row drawing use them.
constexpr int kListTop = 192;
constexpr int kListLeft = 130;
// These depths are passed to the geometry keeper. The dim uses -450, which is apart from the -500
// to -505 band that the dialog's own frame, background, title and rows use.
constexpr int kDimDepth = -450;
constexpr int kFrameDepth = -500;
constexpr int kBackgroundDepth = -501;
constexpr int kTitleDepth = -502;
constexpr int kRowTextDepth = -505;
constexpr int kRowOutlineDepth = -504;
// The selected player's progress, between the list and the buttons.
constexpr int kProgressY = 406;
// SelectAction uses this name when mSelected does not point at an existing entry.
constexpr const wchar_t* kFallbackName = L"fallback_for_bug";

// Builds a button's image set from four consecutive art regions that start at first. For example,
// kArrowUp0 gives regions kArrowUp0 to kArrowUp0+3.
TButtonImages ArtImages(const TChoosePlayerArt& art, int first) {
    TButtonImages images;
    for (int i = 0; i < 4; ++i)
        images.mImages[i] = art[first + i];
    return images;
}

// Copies the picture and cuts its height to kKnobHeight. The width and everything else stay as
// they are.
d3d::TSprite Knob(const d3d::TSprite& picture) {
    d3d::TSprite knob = picture;
    knob.mHeight = kKnobHeight;
    return knob;
}

// Looks up the localized string through the member slot and its id with UiText, and returns a
// reference to its text.
const std::wstring& Caption(loc::TLocString* TGameLocStrings::*slot, const char* id) {
    return UiText(slot, id).mText;
}

// Turns a member function into a plain void(void*) callback. The void pointer registered with it
// must be a TChoosePlayerDialog, and each SetCallback below passes this. Because the callbacks
// hold that address, the dialog must stay where it is while its buttons can fire.
template <void (TChoosePlayerDialog::*Action)()> void Call(void* dialog) {
    (static_cast<TChoosePlayerDialog*>(dialog)->*Action)();
}

} // namespace

// Every button is built with mContainer. The header declares mContainer before the buttons, so it
// is built first and each button can join it during this initializer list.
TChoosePlayerDialog::TChoosePlayerDialog(TGameProfiles& profiles, const TChoosePlayerArt& art)
    : mCreate(mContainer, GlobalButtonImages(global::kWideButton0),
              Caption(&TGameLocStrings::choose_profile_button_create_new_player,
                      "choose_profile_button_create_new_player"),
              ArialButtonFonts()),
      mDelete(mContainer, GlobalButtonImages(global::kFadeButton0),
              Caption(&TGameLocStrings::button_delete, "button_delete"), ArialButtonFonts()),
      mSelect(mContainer, GlobalButtonImages(global::kFadeButton0),
              Caption(&TGameLocStrings::button_select, "button_select"), ArialButtonFonts()),
      mCancel(mContainer, GlobalButtonImages(global::kFadeButton0),
              Caption(&TGameLocStrings::button_cancel, "button_cancel"), ArialButtonFonts()),
      mUp(mContainer, ArtImages(art, choose_player::kArrowUp0)),
      mDown(mContainer, ArtImages(art, choose_player::kArrowDown0)),
      mScroll(mContainer, Knob(art[choose_player::kKnob]), Knob(art[choose_player::kKnob + 1])),
      mNameBox(profiles, art), mProfiles(profiles), mArt(art) {
    // Only the four text buttons get a pressed-image shift of 0. The arrows keep whatever shift
    // they start with.
    for (TFadeButton* b : {&mCreate, &mDelete, &mSelect, &mCancel})
        b->mPressedImageShift = 0;
    mCreate.SetCallback(Call<&TChoosePlayerDialog::CreateAction>, this);
    mDelete.SetCallback(Call<&TChoosePlayerDialog::DeleteAction>, this);
    mSelect.SetCallback(Call<&TChoosePlayerDialog::SelectAction>, this);
    mCancel.SetCallback(Call<&TChoosePlayerDialog::CancelAction>, this);
    mUp.SetCallback(Call<&TChoosePlayerDialog::Up>, this);
    mDown.SetCallback(Call<&TChoosePlayerDialog::Down>, this);
    mScroll.mHeight = kKnobHeight;
    // The knob writes the fraction straight into the dialog, not through SetScrollFraction, so the
    // slider's own position is not set again from inside its callback. The arrows still follow the
    // new value.
    mScroll.SetChangeCallback(
        [](void* dialog, float fraction) {
            auto* self = static_cast<TChoosePlayerDialog*>(dialog);
            self->mScrollFraction = fraction;
            self->UpdateArrows();
        },
        this);
    // This places every widget at the starting Y before the first Update runs.
    Layout();
}

// Computes the vertical position from two eased ramps. While showing, Y is kRestY -
// (1-a)²·(kRestY+kHeight). For example, a=0 gives 110-630=-520, which puts the panel fully above
// the screen; a=0.5 gives about -47; a=1 gives 110. The hide term adds b²·kScreenHeight, so the
// panel speeds up as it falls out at the bottom. The slide-in slows down as it arrives.
int TChoosePlayerDialog::Y() const {
    const float a = mShow.Fraction(), b = mHide.Fraction();
    return static_cast<int>(static_cast<float>(kRestY) - (1.0f - a) * (1.0f - a) * (kRestY + kHeight) +
                            b * b * static_cast<float>(kScreenHeight));
}

// Every position is an offset from X() and Y(). Update calls this each frame while the panel
// moves, so the buttons' click areas follow the drawn panel.
void TChoosePlayerDialog::Layout() {
    const int x = X(), y = Y();
    mCreate.SetPosition(x + 40, y + 90);
    mDelete.SetPosition(x + 30, y + 425);
    mSelect.SetPosition(x + 195, y + 425);
    mCancel.SetPosition(x + 360, y + 425);
    mUp.SetPosition(x + 450, y + 180);
    mDown.SetPosition(x + 450, y + 365);
    // The knob's x and its minimum and maximum x are all set to one value, which pins it to a
    // vertical track. Its y range runs from 217 to 278 below the dialog's top. SetFraction then
    // puts the knob back in place inside the range that was just moved.
    mScroll.mX = mScroll.mMinX = mScroll.mMaxX = x + 465;
    mScroll.mMinY = y + 217;
    mScroll.mMaxY = y + 278;
    mScroll.SetFraction(mScrollFraction);
}

// The scroll fraction is mapped to a row, and the result is capped at n-kVisibleRows. For example,
// with n=10: a fraction of 0.5 gives int(2.5)=2, and a fraction of 1 gives min(4, 5)=4.
int TChoosePlayerDialog::FirstVisibleRow() const {
    const int n = Count();
    if (n <= 5)
        return 0;
    return std::min(n - kVisibleRows, static_cast<int>(mScrollFraction * static_cast<float>(n - 5)));
}

// The arrows are disabled at the ends of the scroll range, not at the ends of the selection. Up
// and Down still move the selection whatever these flags show.
void TChoosePlayerDialog::UpdateArrows() {
    mUp.mDisabled = mScrollFraction <= 0.0f;
    mDown.mDisabled = mScrollFraction >= 1.0f;
}

// Every scroll set by code goes through here. The value is clamped to [0, 1], the knob is moved,
// and the arrows' looks are refreshed. An input of -0.25, for example, becomes 0.
void TChoosePlayerDialog::SetScrollFraction(float fraction) {
    mScrollFraction = std::clamp(fraction, 0.0f, 1.0f);
    mScroll.SetFraction(mScrollFraction);
    UpdateArrows();
}

// Turns a row into a fraction of the n-kVisibleRows rows that can be scrolled. For example, with
// n=10, row 2 gives 0.5 and row 4 gives 1.0. When all players fit in view, nothing happens.
void TChoosePlayerDialog::ScrollTo(int row) {
    const int n = Count();
    if (n > kVisibleRows)
        SetScrollFraction(static_cast<float>(row) / static_cast<float>(n - kVisibleRows));
}

// The view scrolls only when the new index lies outside it. A row below the view is brought to the
// bottom with ScrollTo(index-5). A row above it is brought to the top. For example, with n=10,
// first=0 and index 7, ScrollTo(2) sets the fraction to 0.5, so rows 2 to 7 show. Selecting -1
// calls ScrollTo(-1), and the clamp turns that into 0.
void TChoosePlayerDialog::Select(int index) {
    mSelected = index;
    if (Count() > kVisibleRows) {
        const int first = FirstVisibleRow();
        if (index >= first + kVisibleRows)
            ScrollTo(index - 5);
        if (index < first)
            ScrollTo(index);
    }
}

// Restarts both ramps: the show ramp runs from 0 and the hide ramp is stopped, so IsHiding is
// false. The progress cache is emptied, which means each player's progress is read again once per
// opening.
void TChoosePlayerDialog::Open() {
    Ui().PlaySound(GSE_PLAYER_DIALOG_MOVE_SHOW);
    mShow.mSpeed = 1.0f;
    mShow.mValue = 0.0f;
    mHide.mValue = 0.0f;
    mHide.mSpeed = 0.0f;
    mResult = CPR_NONE;
    mProgress.clear();
    SetScrollFraction(0.0f);
    // GetCurrentIndex may be -1. In that case nothing is selected, and the next Update opens the
    // name box.
    Select(mProfiles.GetCurrentIndex());
    mOpen = true;
    // Layout runs last so that the first frame draws the panel at the start of its slide-in.
    Layout();
}

// Starts the hide ramp at the show speed. From then on IsHiding is true and blocks every action.
// Update clears mOpen once the ramp reaches its end.
void TChoosePlayerDialog::Hide() {
    Ui().PlaySound(GSE_PLAYER_DIALOG_MOVE_HIDE);
    mHide.mSpeed = mShow.mSpeed;
}

void TChoosePlayerDialog::CreateAction() {
    if (IsHiding())
        return;
    // Opens the name entry and passes it whether a current profile already exists. The player is
    // added later, in Update, when the box answers OK.
    mNameBox.Open(mProfiles.GetCurrentIndex() >= 0);
}

// Needs a selected row. This only asks the question; Update deletes the player when the box
// answers OK.
void TChoosePlayerDialog::DeleteAction() {
    if (IsHiding() || mSelected < 0)
        return;
    mDeleteBox.Show(Caption(&TGameLocStrings::choose_profile_are_you_sure_delete_player,
                            "choose_profile_are_you_sure_delete_player"));
}

void TChoosePlayerDialog::CancelAction() {
    if (IsHiding())
        return;
    // Update returns this result in the same frame, because the callback runs inside Update.
    mResult = CPR_CANCELLED;
    Hide();
}

void TChoosePlayerDialog::SelectAction() {
    if (IsHiding())
        return;
    mResult = CPR_SELECTED;
    // The selected entry's name is used when mSelected is in range. Otherwise the fallback name is
    // used.
    const std::wstring name = mSelected >= 0 && mSelected < Count()
                                  ? mProfiles.GetEntries()[static_cast<size_t>(mSelected)].mName
                                  : std::wstring(kFallbackName);
    mProfiles.AddPlayer(name.c_str());
    LOG_INFO("player '%s' selected", WideToUtf8(name).c_str());
    Hide();
    // ApplyChosenOptions reads GetCurrentPlayer, so it has to run after AddPlayer.
    ApplyChosenOptions();
}

// Applies the current player's options. A video mode change is posted only when the fullscreen
// setting differs from the current mode. Both volumes are set when audio exists. The system cursor
// is shown when the game-cursor option is 0. mInput is set by Update, so when this is called
// outside Update, the video and cursor steps are skipped.
void TChoosePlayerDialog::ApplyChosenOptions() {
    const TPlayer& player = mProfiles.GetCurrentPlayer();
    if (mInput && mInput->mMainLoop) {
        TMainLoop& loop = *mInput->mMainLoop;
        const bool fullScreen = player.mGameOptionIsFullScreen != 0;
        if (fullScreen != loop.GetCurrentMode().fullscreen) {
            d3d::TVideoMode mode = loop.GetCurrentMode();
            mode.fullscreen = fullScreen;
            loop.PostVideoModeRequest(mode);
        }
    }
    if (TAudio* audio = Ui().Audio()) {
        audio->SetVolume(SC_ORDINARY, player.mGameOptionSound);
        audio->SetVolume(SC_MUSIC, player.mGameOptionMusic);
    }
    if (mInput)
        mInput->mSystemCursorVisible = player.mGameOptionIsGameCursor == 0;
}

// Moves the selection one row up, never past row 0, and Select scrolls the view to follow. With no
// selection (-1) nothing happens.
void TChoosePlayerDialog::Up() {
    if (!IsHiding() && mSelected > 0)
        Select(mSelected - 1);
}

// Moves the selection one row down, never past the last entry. With no selection and at least one
// entry, this selects row 0.
void TChoosePlayerDialog::Down() {
    if (!IsHiding() && mSelected < Count() - 1)
        Select(mSelected + 1);
}

void TChoosePlayerDialog::ListClicks(TFrameInput& input) {
    const int x0 = X() + kListLeft, top = Y() + kListTop;
    // The clickable area is the list background's width and kVisibleRows·kRowHeight = 6·33 = 198
    // pixels tall.
    const TRect rows{x0, top, mArt[choose_player::kListBackground].mWidth, kVisibleRows * kRowHeight};
    // Each press by where it happened: a double click selects and chooses in one go.
    for (int i = 0; i < input.mMouseEventCount; ++i) {
        const TMouseEvent& e = input.mMouseEvents[i];
        if (e.mType != ME_BUTTON || e.mButton != BTN_LEFT || !e.mDown || !rows.Contains(TPoint{e.mX, e.mY}))
            continue;
        // For example, a press 70 pixels below the list top gives row 2. The first visible row is
        // added to it, and the result is capped at the last entry, so a click under a short list
        // picks the last player.
        const int row = (e.mY - top) / kRowHeight;
        Select(std::min(Count() - 1, FirstVisibleRow() + row));
        if (e.mDoubleClick)
            SelectAction();
    }
}

// Draws the visible names centred, the selected player's progress line, and a glow over the
// selected row when that row is in view.
void TChoosePlayerDialog::DrawRows(const TUiContext& context) {
    const TFont* font = Ui().Font(FONT_BREEZE_DIALOG_2);
    const int x0 = X() + kListLeft, y = Y();
    const int width = mArt[choose_player::kListBackground].mWidth;
    const int first = FirstVisibleRow();
    const int last = std::min(Count(), first + kVisibleRows);
    for (int i = first; i < last; ++i) {
        const int top = y + kListTop + kRowHeight * (i - first);
        const wchar_t* name = mProfiles.GetEntries()[static_cast<size_t>(i)].mName.c_str();
        const int cx = x0 + width / 2 - 18, cy = top + 18;
        if (!font)
            continue;
        DrawText(name, *font, context.mKeeper, TTextAlign{1, 1}, cx, cy, kRowTextDepth, 0xFFFFFFFFu, 1.0f,
                 TSlant{});
        // Four black copies of the name, each shifted by one pixel left, right, up or down, are
        // drawn at the outline depth to give the white text an outline.
        const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& o : offsets)
            DrawText(name, *font, context.mKeeper, TTextAlign{1, 1}, cx + o[0], cy + o[1], kRowOutlineDepth,
                     0xFF000000u, 1.0f, TSlant{});
    }
    if (mSelected >= 0 && mSelected < Count()) {
        const int id = mProfiles.GetEntries()[static_cast<size_t>(mSelected)].mId;
        // PlayerProgressText is called at most once per profile id per opening. Later frames reuse
        // the string stored in mProgress.
        auto progress = mProgress.find(id);
        if (progress == mProgress.end())
            progress = mProgress.emplace(id, PlayerProgressText(id)).first;
        if (const TFont* small = Ui().Font(FONT_OBJECT_NAME))
            DrawText(progress->second.c_str(), *small, context.mKeeper, TTextAlign{1, 1}, x0 + width / 2 - 18,
                     y + kProgressY, kRowTextDepth, kUiTextColour, 1.0f, TSlant{});
    }
    if (mSelected >= first && mSelected < last) {
        // The button glow is stretched to one row's size. It is drawn additively (source alpha
        // onto one) at 0.7 alpha.
        d3d::TSprite highlight = Ui().Region(global::kButtonGlow);
        highlight.mWidth = width;
        highlight.mHeight = kRowHeight;
        d3d::TDrawParams params;
        params.mSrcBlend = d3d::BLEND_SRCALPHA;
        params.mDestBlend = d3d::BLEND_ONE;
        params.SetAlpha(0.7f);
        context.mKeeper.DrawSprite(highlight, static_cast<float>(x0 - 16),
                                   static_cast<float>(y + 196 + kRowHeight * (mSelected - first)),
                                   kRowOutlineDepth, params);
    }
}

// mResult is cleared at the start of each frame, and the actions set it during this call, so a
// result is seen only in the frame the choice is made.
int TChoosePlayerDialog::Update(TFrameInput& input) {
    mResult = CPR_NONE;
    if (!mOpen)
        return mResult;
    mInput = &input;
    mShow.Advance(input.mDt);
    mHide.Advance(input.mDt);
    Layout();
    // mOpen is cleared once the hide ramp ends, but the rest of this frame's update still runs.
    if (mHide.IsAtEnd())
        mOpen = false;

    // boxOpen stays true when the name box or the delete box took this frame's input. It is false
    // only in the branch where neither box is open.
    bool boxOpen = true;
    if (mNameBox.IsOpen()) {
        const int answer = mNameBox.Update(input);
        if (answer == MBR_OK) {
            // The typed name is added and becomes the current player. It is then selected, and the
            // panel starts hiding.
            mProfiles.AddPlayer(mNameBox.Text().c_str());
            LOG_INFO("player '%s' created", WideToUtf8(mNameBox.Text()).c_str());
            Select(mProfiles.GetCurrentIndex());
            Hide();
        }
        // Any answer from the box swallows the frame's input, so the click or key that closed the
        // box does not also reach the list or the buttons.
        if (answer != MBR_NONE)
            input.ConsumeAll();
    } else if (!mDeleteBox.IsOpen()) {
        boxOpen = false;
        mContainer.ProcessMouse(input);
        // When there is no selection, for example because the list is empty, the name box opens on
        // every frame that is not hiding. An empty list therefore leads straight to creating a
        // player.
        if (mSelected < 0 && !IsHiding())
            mNameBox.Open(mProfiles.GetCurrentIndex() >= 0);
    } else if (mDeleteBox.Update(input) == MBR_OK) {
        const int deleted = mSelected;
        mProfiles.DeletePlayer(deleted);
        LOG_INFO("player %d deleted", deleted);
        // After the delete, mSelected keeps its index, so it points at the next entry. It becomes
        // -1 when no current profile is left, and it is clamped to the new last entry. The scroll
        // is reset once every remaining player fits in view.
        if (mProfiles.GetCurrentIndex() < 0)
            mSelected = -1;
        if (mSelected >= Count())
            mSelected = Count() - 1;
        if (Count() <= kVisibleRows)
            SetScrollFraction(0.0f);
    }

    // The knob and the arrows are shown only when there are more players than visible rows.
    mScroll.mVisible = mUp.mVisible = mDown.mVisible = IsScrolling();
    if (mSelected >= 0 && !boxOpen)
        ListClicks(input);
    if (!boxOpen && !mNameBox.IsOpen() && !mDeleteBox.IsOpen()) {
        if (input.KeyPressed(tessel::keys::kEnter))
            SelectAction();
        if (input.KeyPressed(tessel::keys::kDelete))
            DeleteAction();
        if (input.KeyPressed(tessel::keys::kEscape))
            CancelAction();
        if (input.KeyPressed(tessel::keys::kDown))
            Down();
        if (input.KeyPressed(tessel::keys::kUp))
            Up();
        // Event by event, not the frame's sum: each step stops at the ends of the list on its own.
        for (int i = 0; i < input.mMouseEventCount; ++i) {
            const TMouseEvent& e = input.mMouseEvents[i];
            if (e.mType != ME_WHEEL)
                continue;
            for (int n = 0; n < -e.mNotches; ++n)
                Down();
            for (int n = 0; n < e.mNotches; ++n)
                Up();
        }
    }
    return mResult;
}

// The dialog is drawn in this order: the widgets, the frame, the centred list background, the
// scroll track when it is needed, the title, the dim, the rows, and last the two boxes.
void TChoosePlayerDialog::Draw(const TUiContext& context) {
    if (!mOpen)
        return;
    const int x = X(), y = Y();
    mContainer.Draw(context);
    mFrame.Draw(context, x, y, kWidth, kHeight, kFrameDepth, context.mDt);
    const d3d::TSprite& list = mArt[choose_player::kListBackground];
    context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, list, x + 280 - list.mWidth / 2, y + 185 - list.mHeight / 2,
                                     kBackgroundDepth);
    if (IsScrolling())
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mArt[choose_player::kScrollTrack], x + 465, y + 208,
                                         kBackgroundDepth);
    if (const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU))
        DrawText(
            Caption(&TGameLocStrings::choose_profile_choose_profile, "choose_profile_choose_profile").c_str(),
            *font, context.mKeeper, TTextAlign{1, 0}, x + 280, y + 30, kTitleDepth, kUiTextColour, 1.0f,
            TSlant{});
    // While the show ramp is still short of its duration, the dim rises with it. After that, the
    // dim falls as the hide ramp advances. The dim's alpha goes up to 128.
    const float dim = mShow.mValue < mShow.mDuration ? mShow.Fraction() : 1.0f - mHide.Fraction();
    DrawDim(context.mKeeper, 128.0f * dim, kDimDepth);
    if (mSelected >= 0)
        DrawRows(context);
    mNameBox.Draw(context);
    mDeleteBox.Draw(context);
}

} // namespace zel
