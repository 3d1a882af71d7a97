/*
 * Runs a scrolling dialog whose rows a subclass builds. Open clears the rows, lets Fill rebuild
 * them, resets the scroll and starts the slide panel. Each frame Update moves the panel, places
 * the OK button again, passes the mouse to the widgets and turns the wheel, keys and bar clicks
 * into ScrollBy, which keeps the scroll between zero and the content height less the page height.
 * Draw then lays down the frame, title, subtitle, the rows offset by the scroll, the scroll bar
 * and a dim whose strength follows the panel's opacity.
 */
#include "book_dialog.h"

#include <algorithm>
#include <cmath>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/message_box.h"
#include "game/frontend/text_edit.h"
#include "game/frontend/ui_resources.h"
#include "game/localization/localization.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/small_packages.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

constexpr int kRowDepth = -5;
constexpr int kLineStep = 40; // the arrow keys and one wheel notch
constexpr int kBarWidth = 10;
constexpr int kMedalShown = 64;
constexpr uint32_t kBarTrack = 0xB0050914u;
constexpr uint32_t kBarKnob = 0xFFC9A45Cu;
constexpr uint32_t kDimmedText = 0xFF8C8A86u;
constexpr uint32_t kMedalLocked = 0x9A5A5E6Au;

// Receives the dialog that the constructor passed to SetCallback; Close only starts the panel
// closing, and the dialog stays visible until the panel is no longer active.
void OnOk(void* dialog) {
    static_cast<TBookDialog*>(dialog)->Close();
}

// The gap is rounded up, so a line height of 20 with a gap of 3.2 steps 24 pixels; text rows and
// cell titles both use this step.
int LineStep(const TFont& font) {
    return font.mLineHeight + static_cast<int>(std::ceil(font.mLineGap));
}

} // namespace

// A missing id is shown as its own text, converted from UTF-8, so a lookup that fails still draws
// something.
std::wstring BookText(const char* id) {
    const loc::TLocString* text = loc::FindLocString(id);
    return text ? text->mText : Utf8ToWide(id);
}

// The search restarts after the inserted digits, so they are never matched again: "%d of %d" with
// {3, 12} gives "3 of 12". Numbers left over when no "%d" remains are dropped, and "%d"s left over
// stay as they are.
std::wstring WithNumbers(std::wstring text, std::initializer_list<int> numbers) {
    size_t from = 0;
    for (int n : numbers) {
        const size_t at = text.find(L"%d", from);
        if (at == std::wstring::npos)
            break;
        const std::wstring digits = std::to_wstring(n);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

const d3d::TSprite& TrophyMedal(int trophy) {
    // A function-local static, so the empty sprite can be returned by reference; callers test its
    // width before drawing it.
    static const d3d::TSprite kNone;
    TGlobalResources* resources = GetResources();
    if (!resources || trophy < 0 || trophy >= regions::trophies::kRegionCount)
        return kNone;
    return resources->KeptPackage(PKG_TROPHIES).Region(trophy);
}

TBookDialog::TBookDialog(int baseDepth)
    : mContainer(baseDepth),
      mOkButton(mContainer, GlobalButtonImages(regions::global::kFadeButton0),
                UiText(&loc::TGameLocStrings::button_ok, "button_ok").mText, ArialButtonFonts()) {
    mOkButton.SetCallback(OnOk, this);
}

TBookDialog::~TBookDialog() = default;

// The rows are cleared first because Fill only appends to them, and the scroll is reset after Fill
// so the new content opens at its top.
void TBookDialog::Open() {
    mRows.clear();
    Fill();
    mScroll = 0;
    mVisible = true;
    mPanel.Open();
}

void TBookDialog::Close() {
    // Calling Close again while the panel is already closing does nothing.
    if (!mPanel.IsClosing())
        mPanel.Close();
}

void TBookDialog::AddSpace(int height) {
    TBookRow row;
    row.mHeight = height;
    mRows.push_back(row);
}

void TBookDialog::AddText(const std::wstring& text, int font, uint32_t colour, int indent, int spaceAfter) {
    const TFont* f = Ui().Font(font);
    // Without a font or text, nothing is added, not even the space after.
    if (!f || text.empty())
        return;
    std::wstring wrapped = text;
    WrapText(wrapped, *f, static_cast<float>(kPageWidth - indent));
    size_t start = 0;
    // Splits at the backslashes that mark line breaks, one row per piece: "ab\cd" gives the rows
    // "ab" and "cd". A trailing backslash still adds an empty row that takes up height. After the
    // last piece, start becomes size + 1 and the loop ends.
    while (start <= wrapped.size()) {
        const size_t end = std::min(wrapped.find(L'\\', start), wrapped.size());
        TBookRow row;
        row.mHeight = LineStep(*f);
        row.mFont = font;
        row.mColour = colour;
        row.mIndent = indent;
        row.mText = wrapped.substr(start, end - start);
        mRows.push_back(std::move(row));
        start = end + 1;
    }
    if (spaceAfter > 0)
        AddSpace(spaceAfter);
}

int TBookDialog::ContentHeight() const {
    int height = 0;
    for (const TBookRow& row : mRows)
        height += row.mHeight;
    return height;
}

void TBookDialog::ScrollBy(int pixels) {
    // With the page 704 - 100 - 92 = 512 high and content 1000 high, the scroll stays within
    // 0..488. Content shorter than the page pins it at 0.
    mScroll = std::clamp(mScroll + pixels, 0, std::max(0, ContentHeight() - PageHeight()));
}

void TBookDialog::Layout() {
    // Centres the button across the dialog and sets it in the middle of the bottom margin, 6
    // pixels higher. It runs each frame because the panel moves while it slides.
    mOkButton.SetPosition(mPanel.mX + (kWidth - mOkButton.mWidth) / 2,
                          mPanel.mY + kHeight - kPageBottom / 2 - mOkButton.mHeight / 2 - 6);
}

void TBookDialog::DrawCell(const TUiContext& context, const TBookCell& cell, int x, int y, int width,
                           int depth) {
    int textX = x;
    // Even when the medal sprite is empty, the texts still move 64 + 12 = 76 pixels right, so
    // cells with and without pictures line up.
    if (cell.mMedal >= 0) {
        const d3d::TSprite& medal = TrophyMedal(cell.mMedal);
        if (medal.mWidth > 0) {
            d3d::TDrawParams params;
            params.mScaleX = params.mScaleY =
                static_cast<float>(kMedalShown) / static_cast<float>(medal.mWidth);
            params.mColour = cell.mEarned ? 0xFFFFFFFFu : kMedalLocked;
            context.mKeeper.DrawSprite(medal, static_cast<float>(x), static_cast<float>(y), depth, params);
        }
        textX += kMedalShown + 12;
    }
    const uint32_t colour = cell.mEarned ? kUiTextColour : kDimmedText;
    const TFont* title = Ui().Font(FONT_BREEZE_DIALOG);
    const TFont* text = Ui().Font(FONT_OBJECT_NAME);
    int textY = y + 4;
    if (title) {
        DrawText(cell.mTitle.c_str(), *title, context.mKeeper, TTextAlign{0, 0}, textX, textY, depth, colour,
                 1.0f, TSlant{});
        textY += LineStep(*title);
    }
    if (text) {
        std::wstring wrapped = cell.mText;
        // The body wraps to what is left of the cell after the medal.
        WrapText(wrapped, *text, static_cast<float>(x + width - textX));
        DrawText(wrapped.c_str(), *text, context.mKeeper, TTextAlign{0, 0}, textX, textY, depth, colour, 1.0f,
                 TSlant{});
    }
}

// Rows are drawn whole or not at all: the page has no clip, so a row half out of it is left out.
void TBookDialog::DrawRows(const TUiContext& context) {
    const int top = mPanel.mY + kPageTop;
    const int bottom = mPanel.mY + kHeight - kPageBottom;
    const int left = mPanel.mX + kPageLeft;
    const int depth = mContainer.mBaseDepth + kRowDepth;
    // Rows are laid out from the page top moved up by the scroll, and y advances by every row's
    // height, drawn or not.
    int y = top - mScroll;
    for (const TBookRow& row : mRows) {
        if (y >= top && y + row.mHeight <= bottom) {
            if (!row.mCells.empty()) {
                // The page width is divided evenly between the cells. With 780 - 112 - 24 = 644
                // and two cells, each gets 322 and draws in 306, which leaves a 16-pixel gap.
                const int width = kPageWidth / static_cast<int>(row.mCells.size());
                for (size_t i = 0; i < row.mCells.size(); ++i)
                    DrawCell(context, row.mCells[i], left + static_cast<int>(i) * width, y, width - 16,
                             depth);
            } else if (const TFont* font = row.mText.empty() ? nullptr : Ui().Font(row.mFont)) {
                DrawText(row.mText.c_str(), *font, context.mKeeper, TTextAlign{0, 0}, left + row.mIndent, y,
                         depth, row.mColour, 1.0f, TSlant{});
            }
        }
        y += row.mHeight;
    }
}

void TBookDialog::DrawScrollBar(const TUiContext& context, int depth) {
    const int content = ContentHeight();
    const int page = PageHeight();
    if (content <= page)
        return;
    const int x = mPanel.mX + kWidth - kPageLeft + 4;
    const int top = mPanel.mY + kPageTop;
    // The knob is sized page²/content, with 30 as the smallest size. With page 512 and content
    // 1024 it is 256. At scroll 256 of 512 its top lies 256 * 256 / 512 = 128 below the track top.
    const int knob = std::max(30, page * page / content);
    const int knobTop = top + (page - knob) * mScroll / std::max(1, content - page);
    DrawBox(context.mKeeper, kBarKnob, x + 2, knobTop, kBarWidth - 4, knob, depth - 1);
    DrawBox(context.mKeeper, kBarTrack, x, top, kBarWidth, page, depth);
}

void TBookDialog::Update(TFrameInput& input) {
    using namespace tessel::keys;
    // The panel moves before Layout, so the button follows the slide in the same frame.
    mPanel.Update(input.mDt);
    Layout();
    mContainer.ProcessMouse(input);
    const int page = PageHeight();
    if (const int notches = input.WheelNotches())
        ScrollBy(-notches * kLineStep);
    if (input.KeyPressed(kUp))
        ScrollBy(-kLineStep);
    if (input.KeyPressed(kDown))
        ScrollBy(kLineStep);
    if (input.KeyPressed(kPageUp))
        ScrollBy(-page + kLineStep);
    if (input.KeyPressed(kPageDown))
        ScrollBy(page - kLineStep);
    const TRect bar{mPanel.mX + kWidth - kPageLeft, mPanel.mY + kPageTop, kBarWidth + 8, page};
    // The click area is wider than the drawn bar. A click above the knob's middle pages up and a
    // click below it pages down.
    if (input.LeftPressedOver(bar) && ContentHeight() > page) {
        const int knobMiddle = bar.mY + page * mScroll / ContentHeight() + page * page / ContentHeight() / 2;
        ScrollBy(input.mCursorY < knobMiddle ? -page + kLineStep : page - kLineStep);
    }
    if (input.KeyPressed(kEscape) || input.KeyPressed(kEnter))
        Close();
    input.ConsumeAll();
    // Once the close slide ends, the dialog stops drawing and the key checks above stop running.
    mVisible = mPanel.IsActive();
}

void TBookDialog::Draw(const TUiContext& context) {
    if (!mVisible)
        return;
    const int base = mContainer.mBaseDepth;
    mContainer.Draw(context);
    mFrame.Draw(context, mPanel.mX, mPanel.mY, kWidth, kHeight, base + 20, context.mDt);
    if (const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU))
        DrawText(mTitle.c_str(), *font, context.mKeeper, TTextAlign{1, 3}, mPanel.mX + kWidth / 2,
                 mPanel.mY + 62, base - 3, kUiTextColour, 1.0f, TSlant{});
    if (const TFont* font = Ui().Font(FONT_OBJECT_NAME); font && !mSubtitle.empty())
        DrawText(mSubtitle.c_str(), *font, context.mKeeper, TTextAlign{2, 3}, mPanel.mX + kWidth - kPageLeft,
                 mPanel.mY + 62, base - 3, kUiTextColour, 1.0f, TSlant{});
    DrawRows(context);
    DrawScrollBar(context, base);
    // A fully open panel dims at 128, about half strength, and the dim fades along with the slide.
    DrawDim(context.mKeeper, mPanel.Opacity() * 128.0f, base + 50);
}

} // namespace zel
