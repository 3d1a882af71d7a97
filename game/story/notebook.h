#pragma once
// The notebook on the desk: a list of the internet articles the player has reached, an article view
// with its scroll bar, a flash between the two, and a small video player.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/frontend/button.h"
#include "game/frontend/slider.h"
#include "game/frontend/widget.h"
#include "game/story/office_screen.h"
#include "game/story/office_story.h"

namespace zel {

class TResourcePackage;
class TFont;

// The video player beside the articles: a play button, and an animation that runs three times.
class TNotebookVideo {
public:
    static constexpr float kFrameTime = 0.1f;
    static constexpr int kPlays = 3;

    explicit TNotebookVideo(const TResourcePackage& room);
    void Update(TFrameInput& input);
    void Draw(const TFrameInput& input);
    void Stop() { mPlaying = false; }
    void Play();
    bool IsPlaying() const { return mPlaying; }
    // How far the three plays have gone, 0..1.
    float Progress() const;

private:
    static void OnPlay(void* video);

    const TResourcePackage& mRoom;
    TWidgetContainer mWidgets{5470};
    std::unique_ptr<TButton> mPlay;
    bool mPlaying = false;
    float mTime = 0.0f;
};

class TNotebook : public TOfficeScreen {
public:
    static constexpr float kWrapWidth = 420.0f;
    static constexpr int kViewHeight = 238;    // the lines that fit: this over the line step
    static constexpr int kScrollRange = 188;   // the text moves by its height less this
    static constexpr float kFlashHalf = 0.25f; // the flash rises, then falls, this long

    // lamp: the office's lamp, whose light falls on the keyboard.
    TNotebook(const TOfficeStory& story, const TResourcePackage& room, const TTimeRamp& lamp);
    ~TNotebook() override;

    [[nodiscard]] bool Update(TFrameInput& input) override;
    void Draw(const TFrameInput& input) override;

    // The articles of the stages up to the last one the player opened (or of every stage).
    void ListArticles(bool allStages);
    const std::vector<const TInternetArticle*>& Articles() const { return mArticles; }
    // Starts the flash towards an article (-1: back to the list).
    void RequestView(int article);
    int OpenArticle() const { return mOpenArticle; }
    bool IsFlashing() const { return mFlashing; }
    float ScrollPosition() const { return mScroll; }
    int LineCount() const { return mLines; }
    int VisibleLines() const;
    bool HasScrollBar() const { return mOpenArticle >= 0 && mLines > VisibleLines(); }
    // One step of the scroll bar's buttons and the mouse wheel (positive: down).
    void ScrollBy(int steps);
    float ScrollStep() const;
    TButton& HeaderButton(int k) { return *mHeaders[static_cast<size_t>(k)]; }
    // Whether the k-th listed article was opened since the office was built.
    bool IsRead(int k) const { return mRead.count(mArticles[static_cast<size_t>(k)]) > 0; }

private:
    static void OnScrollUp(void* notebook);
    static void OnScrollDown(void* notebook);
    static void OnSlider(void* notebook, float fraction);

    void ShowView(int article);
    void UpdateFlash(float dt);
    void DrawList(const TFrameInput& input);
    void DrawArticle(const TFrameInput& input);
    void UpdateBackArea(const TFrameInput& input);
    void DrawBackArea(const TFrameInput& input);
    void SyncScrollWidgets();

    const TOfficeStory& mStory;
    const TResourcePackage& mRoom;
    const TTimeRamp& mLamp;
    TFont& mFont;
    std::vector<const TInternetArticle*> mArticles;
    std::set<const TInternetArticle*> mRead;
    TWidgetContainer mListWidgets{5400};
    std::vector<std::unique_ptr<TButton>> mHeaders;
    TWidgetContainer mScrollWidgets{5400};
    std::unique_ptr<TButton> mUp;
    std::unique_ptr<TButton> mDown;
    std::unique_ptr<TSlider> mSlider;
    TNotebookVideo mVideo;

    int mOpenArticle = -1;
    std::wstring mHeader;
    std::wstring mText;
    int mLines = 0;
    int mLineStep = 1;
    float mScroll = 0.0f;
    int mScrollOffset = 0; // of the previous frame, as drawn
    TTimeRamp mBack{0.4f, 0.0f, -1.0f};
    TTimeRamp mFlash{kFlashHalf, 0.0f, 0.0f};
    bool mFlashing = false;
    int mPendingView = -1;
};

} // namespace zel
