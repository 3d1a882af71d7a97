#pragma once
// A tall framed dialog that drops in like the options dialog: a title, a page of rows that scrolls with
// the wheel, the arrow and page keys or a click on its bar, and an OK button at its foot. The journal
// and the Trophies screen fill its rows.
#include <string>
#include <vector>

#include "game/frontend/button.h"
#include "game/frontend/dialog_frame.h"
#include "game/frontend/slide_panel.h"

namespace zel {

// A text of the strings file by id, or the id itself when the file lacks it.
std::wstring BookText(const char* id);
// The text with its "%d"s replaced by the numbers in order.
std::wstring WithNumbers(std::wstring text, std::initializer_list<int> numbers);
// The medal of a trophy (an empty sprite when the pictures are not loaded).
const d3d::TSprite& TrophyMedal(int trophy);

struct TBookCell {
    std::wstring mTitle;
    std::wstring mText;
    int mMedal = -1;     // a trophy's medal drawn left of the texts
    bool mEarned = true; // a medal not earned is drawn grey and its texts dimmed
};

struct TBookRow {
    int mHeight = 0;
    int mFont = 0;
    uint32_t mColour = 0xFFFFFFFFu;
    int mIndent = 0;
    std::wstring mText;            // a text row
    std::vector<TBookCell> mCells; // or cells side by side
};

class TBookDialog {
public:
    static constexpr int kWidth = 780;
    static constexpr int kHeight = 704;
    static constexpr int kPageTop = 100;   // below the dialog's top
    static constexpr int kPageBottom = 92; // above the dialog's bottom
    static constexpr int kPageLeft = 56;
    static constexpr int kPageWidth = kWidth - 2 * kPageLeft - 24;

    explicit TBookDialog(int baseDepth);
    virtual ~TBookDialog();

    void Open();
    void Close();
    // Takes every event of the frame while the dialog is visible.
    void Update(TFrameInput& input);
    void Draw(const TUiContext& context);
    bool IsVisible() const { return mVisible; }

    int Scroll() const { return mScroll; }
    int ContentHeight() const;
    int PageHeight() const { return kHeight - kPageTop - kPageBottom; }
    void ScrollBy(int pixels);

protected:
    // Rebuilds the title and rows from what they show (called on Open).
    virtual void Fill() = 0;
    // Text rows of one font, wrapped to the page's width less the indent.
    void AddText(const std::wstring& text, int font, uint32_t colour, int indent = 0, int spaceAfter = 0);
    void AddSpace(int height);

    std::wstring mTitle;
    std::wstring mSubtitle;
    std::vector<TBookRow> mRows;

private:
    void Layout();
    void DrawRows(const TUiContext& context);
    void DrawCell(const TUiContext& context, const TBookCell& cell, int x, int y, int width, int depth);
    void DrawScrollBar(const TUiContext& context, int depth);

    TSlidePanel mPanel{kWidth, kHeight};
    TWidgetContainer mContainer;
    TDialogFrame mFrame;
    TFadeButton mOkButton;
    bool mVisible = false;
    int mScroll = 0;
};

} // namespace zel
