/*
 * Runs the office notebook screen: a list of article headlines from the stages opened so far, an
 * article view with a scroll bar and back area, a small looping video player, and a lamp overlay.
 * Update handles leaving, the cheat key and input routing, advances the flash and then draws,
 * returning false when the notebook should close. Clicking a headline or going back calls
 * RequestView, which starts a flash; at the flash's peak UpdateFlash calls ShowView, so the page
 * swap happens under full cover. Scrolling keeps a fraction from 0 to 1 that arrows, wheel and
 * slider all change, and DrawArticle turns it into a pixel offset.
 */
#include "notebook.h"

#include <algorithm>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/player.h"
#include "game/frontend/text_edit.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/room_office.h"
#include "game/story/dialog_stage.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace room_office = regions::room_office;

constexpr int kScreenDepth = 5500;
constexpr int kBackDepth1 = 5498;
constexpr int kBackDepth2 = 5497;
constexpr int kLampDepth = 5490;
constexpr int kTextDepth = 5450;
constexpr int kScrollLineDepth = 5420;
constexpr int kFlashDepth = 4500;
constexpr int kVideoFrameDepth = 5481;
constexpr int kVideoPictureDepth = 5480;
constexpr int kVideoBarDepth = 5430;
constexpr int kVideoMarkerDepth = 5379;

// The notebook's outline in screen pixels; a left click outside it closes the notebook.
const office::TPolygon kNotebookArea = {{213, 19},   {989, 20}, {984, 575}, {1023, 644},
                                        {1023, 732}, {84, 731}, {60, 707},  {213, 573}};
// The page the articles are shown on, and the flash over it.
constexpr int kViewX = 389, kViewY = 229, kViewW = 451, kViewH = 237;
// The flash box reaches a little past the page on every side.
constexpr int kFlashX = 372, kFlashY = 188, kFlashW = 466, kFlashH = 326;
// This colour has no alpha byte; the flash ramp's fraction supplies it.
constexpr uint32_t kFlashColour = 0x55AAFFu;
// Headline k sits at y = 258 + 25k, so the third (k = 2) is at 308.
constexpr int kListX = 400, kListY = 258, kListStep = 25;
constexpr int kCaptionX = 415, kCaptionY = 243;
constexpr uint32_t kCaptionColour = 0xFFFFFF44u;
constexpr uint32_t kHeaderColour = 0xFFFFFF00u;
constexpr uint32_t kTextColour = 0xFFE6EEF8u;
// The article font is printed ink: the colours only fade it. Headlines already read are faded, the
// one under the cursor is underlined.
constexpr uint32_t kListColour = 0xFFFFFFFFu;
constexpr uint32_t kListReadColour = 0x80FFFFFFu;
constexpr uint32_t kUnderlineColour = 0xFF6B2436u;
constexpr int kHeaderY = 20, kTextY = 50;
// The back area above the page.
constexpr int kBackLeft = 257, kBackTop = 84, kBackRight = 447, kBackBottom = 182;
// The hover and click area of the back control shown over an open article.
constexpr TRect kBackArea = TRect::FromCorners(kBackLeft, kBackTop, kBackRight, kBackBottom);
// The scroll bar.
constexpr int kScrollX = 801, kKnobTop = 227, kKnobBottom = 438, kUpY = 214, kDownY = 449;
constexpr int kLineX = 813, kLineY = 234;
// The scroll bar's line sprite is drawn at 227/282 ≈ 0.80 of its height.
constexpr float kLineScale = 227.0f / 282.0f;
// The video player.
constexpr int kVideoX = 271, kVideoY = 205;
constexpr int kVideoFrameX = 259, kVideoFrameY = 196;
constexpr int kBarX = 259, kBarY = 282, kBarW = 100, kBarH = 3;
// The progress marker moves from x = 246 to 338 as playback goes from 0 to 1.
constexpr int kMarkerX = 246, kMarkerSpan = 92, kMarkerY = 268;

// Four consecutive regions starting at first, one for each button state.
TButtonImages RoomButtonImages(const TResourcePackage& room, int first) {
    TButtonImages images;
    for (int i = 0; i < 4; ++i)
        images.mImages[i] = room.Region(first + i);
    return images;
}

// A header of the article list: a click opens its article.
class THeaderButton : public TButton {
public:
    THeaderButton(TWidgetContainer& container, const std::wstring& text, const TFontSet& fonts,
                  TNotebook& notebook, int index)
        : TButton(container, TTextOnly{}, text, fonts), mNotebook(notebook), mIndex(index) {}
    void OnClick() override {
        // Hidden headers ignore clicks. A click does not open the article directly; it goes
        // through the flash.
        if (mVisible)
            mNotebook.RequestView(mIndex);
    }
    void Draw(const TUiContext& context) override {
        // Headlines already read are drawn faded, and unread ones at full strength.
        mTextColour = mNotebook.IsRead(mIndex) ? kListReadColour : kListColour;
        TButton::Draw(context);
        if (mState == BS_HIGHLIGHTED)
            DrawBox(context.mKeeper, kUnderlineColour, mX, mY + mHeight - 2, mWidth, 2, Depth() - 1);
    }

private:
    TNotebook& mNotebook;
    int mIndex;
};

} // namespace

// ---- the video player

TNotebookVideo::TNotebookVideo(const TResourcePackage& room) : mRoom(room) {
    // The play button lives in mWidgets, which only takes mouse input and only draws while the
    // video is stopped.
    mPlay = std::make_unique<TButton>(mWidgets, RoomButtonImages(room, room_office::kVideoPlay0));
    mPlay->SetPosition(kVideoX, kVideoY);
    // The callback gets this video as a void pointer and casts it back in OnPlay.
    mPlay->SetCallback(OnPlay, this);
}

void TNotebookVideo::OnPlay(void* video) {
    static_cast<TNotebookVideo*>(video)->Play();
}

void TNotebookVideo::Play() {
    // Calling this again while playing restarts the playback from zero.
    mPlaying = true;
    mTime = 0.0f;
}

float TNotebookVideo::Progress() const {
    // The animation loops kPlays times, so the whole run lasts frame time × frame count × kPlays.
    // Progress is 0 while stopped.
    const float total = kFrameTime * static_cast<float>(room_office::kVideoFrameCount * kPlays);
    return mPlaying ? std::clamp(mTime / total, 0.0f, 1.0f) : 0.0f;
}

void TNotebookVideo::Update(TFrameInput& input) {
    // While stopped, only the play button reacts. While playing, mouse input is ignored and time
    // runs until the whole run has passed.
    if (!mPlaying) {
        mWidgets.ProcessMouse(input);
        return;
    }
    mTime += input.mDt;
    if (mTime >= kFrameTime * static_cast<float>(room_office::kVideoFrameCount * kPlays))
        mPlaying = false;
}

void TNotebookVideo::Draw(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kVideoFrame), kVideoFrameX, kVideoFrameY,
                            kVideoFrameDepth);
    if (mPlaying) {
        // The frame index wraps with the modulo, which produces the repeated loops.
        const int frame = static_cast<int>(mTime / kFrameTime) % room_office::kVideoFrameCount;
        keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kVideoFrame0 + frame), kVideoX,
                                kVideoY, kVideoPictureDepth);
    } else {
        mWidgets.Draw(UiContext(input));
    }
    DrawBox(keeper, 0xFF000000u, kBarX, kBarY, kBarW, kBarH, kVideoBarDepth);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kVideoMarker),
                            kMarkerX + static_cast<int>(static_cast<float>(kMarkerSpan) * Progress()),
                            kMarkerY, kVideoMarkerDepth);
}

// ---- the notebook

TNotebook::TNotebook(const TOfficeStory& story, const TResourcePackage& room, const TTimeRamp& lamp)
    : mStory(story), mRoom(room), mLamp(lamp), mFont(office::Resources().Font(FONT_NOTEBOOK_ARTICLE)),
      mVideo(room) {
    // The step is at least 1, so VisibleLines never divides by zero.
    mLineStep = std::max(1, static_cast<int>(mFont.mLineGap) + mFont.mLineHeight);
    mUp = std::make_unique<TButton>(mScrollWidgets, RoomButtonImages(room, room_office::kScrollUp0));
    mUp->SetPosition(kScrollX, kUpY);
    mUp->SetCallback(OnScrollUp, this);
    mDown = std::make_unique<TButton>(mScrollWidgets, RoomButtonImages(room, room_office::kScrollDown0));
    mDown->SetPosition(kScrollX, kDownY);
    mDown->SetCallback(OnScrollDown, this);
    mSlider = std::make_unique<TSlider>(mScrollWidgets, room.Region(room_office::kScrollKnob),
                                        room.Region(room_office::kScrollKnob + 1));
    // Equal minimum and maximum x confine the knob to a vertical track.
    mSlider->mMinX = mSlider->mMaxX = kScrollX;
    mSlider->mMinY = kKnobTop;
    mSlider->mMaxY = kKnobBottom;
    mSlider->SetPosition(kScrollX, kKnobTop);
    mSlider->SetChangeCallback(OnSlider, this);
    // The notebook starts with only the opened stages' articles.
    ListArticles(false);
}

TNotebook::~TNotebook() = default;

void TNotebook::ListArticles(bool allStages) {
    mArticles.clear();
    mHeaders.clear();
    const std::vector<TStageStory>& stages = mStory.Stages();
    // Without allStages, the list stops at the player's last opened stage. With 5 stages and last
    // opened index 2, it covers stages 0 to 2. With no current player it is -1 and the list is
    // empty.
    int last = static_cast<int>(stages.size()) - 1;
    if (!allStages) {
        const TPlayer* player = GetCurrentPlayer();
        last = player ? std::min(last, mStory.LastOpenedStageIndex(*player)) : -1;
    }
    TFontSet fonts;
    fonts.mFonts[0] = &mFont;
    for (int s = 0; s <= last; ++s)
        for (const TInternetArticle& article : stages[static_cast<size_t>(s)].mArticles) {
            // k counts across all stages. It serves both as the header's index into mArticles and
            // as its row on the page.
            const int k = static_cast<int>(mArticles.size());
            // These are pointers into the story's stage vectors, valid only while those vectors
            // are left unchanged.
            mArticles.push_back(&article);
            mHeaders.push_back(
                std::make_unique<THeaderButton>(mListWidgets, article.mHeader->mText, fonts, *this, k));
            mHeaders.back()->SetPosition(kListX, kListY + kListStep * k);
        }
}

void TNotebook::RequestView(int article) {
    // A click during a running flash is dropped, not queued.
    if (mFlashing)
        return;
    mFlashing = true;
    // The view is only switched at the flash's peak; -1 means back to the list.
    mPendingView = article;
    mFlash.mValue = 0.0f;
    mFlash.mSpeed = 1.0f;
    mVideo.Stop();
    if (TGlobalResources* res = GetResources())
        res->PlaySound(GSE_DIALOG_BUTTON_CLICK);
}

void TNotebook::ShowView(int article) {
    // An index past the end, or a negative one, leaves the list showing. The scroll is reset
    // either way.
    mOpenArticle = article < static_cast<int>(mArticles.size()) ? article : -1;
    mScroll = 0.0f;
    mScrollOffset = 0;
    if (mOpenArticle < 0)
        return;
    const TInternetArticle& a = *mArticles[static_cast<size_t>(mOpenArticle)];
    // The article is recorded as read, keyed by its address.
    mRead.insert(&a);
    mHeader = a.mHeader->mText;
    mText = a.mText->mText;
    WrapText(mText, mFont, kWrapWidth);
    // The wrapped text is counted as having one line more than it has backslashes, so two of them
    // make three lines.
    mLines = static_cast<int>(std::count(mText.begin(), mText.end(), L'\\')) + 1;
    SyncScrollWidgets();
    LOG_INFO("notebook: article '%s' opened (%d lines)", a.mName.c_str(), mLines);
    journal::ArticleRead(a.mName);
}

int TNotebook::VisibleLines() const {
    // This uses integer division: a 200-pixel view with a 22-pixel step fits 9 lines.
    return kViewHeight / mLineStep;
}

float TNotebook::ScrollStep() const {
    // With 20 lines and 9 visible, one step is 1/12 of the scroll range.
    return 1.0f / static_cast<float>(mLines - VisibleLines() + 1);
}

void TNotebook::ScrollBy(int steps) {
    if (!HasScrollBar())
        return;
    // The fraction is clamped to 0 to 1, and the arrows and slider are then brought in line.
    mScroll = std::clamp(mScroll + ScrollStep() * static_cast<float>(steps), 0.0f, 1.0f);
    SyncScrollWidgets();
}

void TNotebook::SyncScrollWidgets() {
    mSlider->SetFraction(mScroll);
    // An arrow is disabled at its end of the range.
    mUp->mDisabled = mScroll <= 0.0f;
    mDown->mDisabled = mScroll >= 1.0f;
}

void TNotebook::OnScrollUp(void* notebook) {
    static_cast<TNotebook*>(notebook)->ScrollBy(-1);
}

void TNotebook::OnScrollDown(void* notebook) {
    static_cast<TNotebook*>(notebook)->ScrollBy(1);
}

void TNotebook::OnSlider(void* notebook, float fraction) {
    TNotebook& n = *static_cast<TNotebook*>(notebook);
    // The slider already stands at the fraction, so only the scroll value and the arrows are set
    // here.
    n.mScroll = fraction;
    n.mUp->mDisabled = fraction <= 0.0f;
    n.mDown->mDisabled = fraction >= 1.0f;
}

bool TNotebook::Update(TFrameInput& input) {
    TGlobalResources& res = office::Resources();
    const bool fadeRunning = res.Fade().IsRunning();
    const float cx = static_cast<float>(input.mCursorX), cy = static_cast<float>(input.mCursorY);
    // Escape closes the notebook only from the list; over an article, UpdateBackArea turns it into
    // going back. Nothing closes during a screen fade.
    if (input.KeyPressed(tessel::keys::kEscape) && !fadeRunning && mOpenArticle < 0)
        return false;
    // A click outside the outline closes the notebook even with an article open, dropping it and
    // stopping the video.
    if (input.LeftPressed() && !fadeRunning && !office::PointInPolygon(kNotebookArea, cx, cy)) {
        mOpenArticle = -1;
        mVideo.Stop();
        return false;
    }
    if (res.mCheatMode && input.KeyPressed(tessel::keys::kF12)) {
        // The cheat lists every stage's articles. It consumes the input so nothing else reacts to
        // it this frame.
        ListArticles(true);
        input.ConsumeAll();
    }
    mVideo.Update(input);
    // The list takes the mouse only while it is shown and no flash runs. Otherwise the scroll
    // widgets take it, and only if the article has a scroll bar.
    if (mOpenArticle < 0 && !mFlashing)
        mListWidgets.ProcessMouse(input);
    else if (HasScrollBar())
        mScrollWidgets.ProcessMouse(input);
    if (mOpenArticle >= 0)
        UpdateBackArea(input);
    UpdateFlash(input.mDt);
    // Update also draws, so each call renders exactly one frame.
    Draw(input);
    return true;
}

void TNotebook::UpdateFlash(float dt) {
    if (!mFlashing)
        return;
    mFlash.Advance(dt);
    // The rising flash swaps the page at full strength and then turns to fade out. The falling
    // flash ends the flashing once it reaches zero.
    if (mFlash.mSpeed > 0.0f && mFlash.IsAtEnd()) {
        ShowView(mPendingView);
        mFlash.mSpeed = -1.0f;
    } else if (mFlash.mSpeed < 0.0f && mFlash.IsAtZero()) {
        mFlashing = false;
    }
}

void TNotebook::UpdateBackArea(const TFrameInput& input) {
    const bool inside = kBackArea.Contains(input.Cursor());
    // The back graphics fade in while the cursor is over the back area and fade out otherwise.
    mBack.mSpeed = inside ? 1.0f : -1.0f;
    mBack.Advance(input.mDt);
    // Clicking the back area, Escape, or the Left key all return to the list.
    const bool back = input.LeftPressedOver(kBackArea) || input.KeyPressed(tessel::keys::kEscape) ||
                      input.KeyPressed(tessel::keys::kLeft);
    if (back && !mFlashing)
        RequestView(-1);
    // Event by event, not the frame's sum: each scroll stops at the ends on its own.
    for (int i = 0; i < input.mMouseEventCount; ++i) {
        const TMouseEvent& e = input.mMouseEvents[i];
        if (e.mType == ME_WHEEL)
            ScrollBy(-e.mNotches); // a notch towards the player scrolls down
    }
}

void TNotebook::DrawBackArea(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    d3d::TDrawParams params;
    // The first back sprite reaches only half the hover fraction, and the second reaches the full
    // fraction.
    params.SetAlpha(0.5f * mBack.Fraction());
    keeper.DrawSprite(mRoom.Region(room_office::kNotebookBack1), static_cast<float>(kBackLeft),
                      kBackTop - 1.0f, kBackDepth1, params);
    params.SetAlpha(mBack.Fraction());
    keeper.DrawSprite(mRoom.Region(room_office::kNotebookBack2), static_cast<float>(kBackLeft),
                      kBackTop - 1.0f, kBackDepth2, params);
}

void TNotebook::DrawList(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    // The caption is drawn above the headline list.
    DrawText(UiText(&loc::TGameLocStrings::all_articles_header, "all_articles_header").mText.c_str(), mFont,
             keeper, TTextAlign{0, 2}, kCaptionX, kCaptionY, kTextDepth, kCaptionColour, 1.0f, TSlant{});
    mListWidgets.Draw(UiContext(input));
}

void TNotebook::DrawArticle(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    {
        // The clip covers exactly the page, and it ends with this block. Header and text are drawn
        // at x = 0 and shifted up by the scroll offset.
        const office::TScreenClip clip(keeper, kViewX, kViewY, kViewW, kViewH);
        DrawText(mHeader.c_str(), mFont, keeper, TTextAlign{0, 0}, 0, kHeaderY - mScrollOffset, kTextDepth,
                 kHeaderColour, 1.0f, TSlant{});
        DrawText(mText.c_str(), mFont, keeper, TTextAlign{0, 0}, 0, kTextY - mScrollOffset, kTextDepth,
                 kTextColour, 1.0f, TSlant{});
    }
    if (HasScrollBar()) {
        // The offset is the scroll fraction times the part of the text that does not fit. For
        // example, 20 lines × 22 pixels minus a 200-pixel range is 240, and a fraction of 0.5
        // gives 120.
        mScrollOffset = static_cast<int>(mScroll * static_cast<float>(mLines * mLineStep - kScrollRange));
        mScrollWidgets.Draw(UiContext(input));
        d3d::TDrawParams params;
        params.mScaleY = kLineScale;
        keeper.DrawSprite(mRoom.Region(room_office::kScrollLine), static_cast<float>(kLineX),
                          static_cast<float>(kLineY), kScrollLineDepth, params);
    } else {
        // Text that fits is never scrolled.
        mScrollOffset = 0;
    }
}

void TNotebook::Draw(const TFrameInput& input) {
    TGlobalResources& res = office::Resources();
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kNotebookScreen), 0, 0, kScreenDepth);
    // The notebook's music is requested every frame the notebook is drawn.
    res.Music().SetMusic(TMusicManager::NOTEBOOK_SCREEN);
    if (mFlashing)
        DrawBox(keeper, WithAlpha(kFlashColour, mFlash.Fraction()), kFlashX, kFlashY, kFlashW, kFlashH,
                kFlashDepth);
    mVideo.Draw(input);
    if (mOpenArticle >= 0) {
        DrawArticle(input);
        DrawBackArea(input);
    } else {
        DrawList(input);
    }
    d3d::TDrawParams lamp;
    lamp.SetAlpha(mLamp.Fraction());
    // The lamp's strength follows the ramp the owner passed in, which this class only reads.
    keeper.DrawSprite(mRoom.Region(room_office::kNotebookLamp), 0.0f, static_cast<float>(kScreenCenterY),
                      kLampDepth, lamp);
}

} // namespace zel
