/*
 * Implements the actions a dialog script runs on a stage: a speech or narration bubble, a
 * character change, a screen fade, a timed pause, a script message and task starts. Each action's
 * Update is called once per frame and returns false when the action is done, and Skip jumps an
 * action to its end. The speech bubble grows and shrinks on a ramp, shows its text late in the
 * growth, and draws the current speaker's tint, tail and name plate from the stage. A character
 * change fades the old character fully out before bringing the new one in.
 */
#include "dialog_actions.h"
#include "tessel/main_loop/key_codes.h"

#include <algorithm>
#include <cmath>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/task.h"
#include "game/frontend/text_edit.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "game/story/bubble_frame.h"
#include "game/story/characters.h"
#include "game/story/dialog_stage.h"

namespace zel {

namespace {

using tessel::keys::kSpace;
constexpr int kBubbleWidth = 642;
constexpr int kSpeechHeight = 234;
constexpr int kNarrationHeight = 181;
constexpr int kNarrationX = 230;
constexpr int kNarrationY = 592;
constexpr int kSpeechWrap = 597;
constexpr int kNarrationWrap = 547;
constexpr uint32_t kSpeechFill = 0xBCA0CB;
constexpr uint32_t kNarrationFill = 0xCDBC9D;

constexpr int kFrameDepth = 2000;
constexpr int kFillDepth = 1999;
constexpr int kTailDepth = 1998;
constexpr int kTextDepth = 1995;
constexpr int kPlateDepth = 1994;
constexpr int kPlateTextDepth = 1992;
// A speech bubble holds its lines and no more: the text starts 25 pixels below the top (as before) and
// the bottom keeps a margin as wide; two lines at least, so short lines still read as speech.
constexpr int kSpeechTextTop = 25;
constexpr int kSpeechBottomMargin = 24;
constexpr int kSpeechMinLines = 2;
// The name plate straddles the bubble's top edge, in from its tail's side.
constexpr int kPlateInset = 34;
constexpr int kPlateHeight = 30;
constexpr int kPlateRise = 22;
constexpr int kPlatePadding = 16;
constexpr uint32_t kPlateGold = 0xC9A45C;
constexpr uint32_t kPlateNavy = 0x14213F;
constexpr uint32_t kPlateText = 0xFFFFFF;
// The tail leaves the bubble's bottom edge this far in from its side, overlapping the rim.
constexpr int kTailInset = 18;
constexpr int kTailOverlap = 10;

// A ramp's progress; a ramp of no length counts as complete.
float Progress(const TTimeRamp& ramp) {
    // Runs from 0 to 1 as mValue goes from 0 to mDuration, so a zero appear or disappear time
    // shows the change at once.
    return ramp.mDuration <= 0.0f ? 1.0f : ramp.mValue / ramp.mDuration;
}

void PlaySound(TGlobalSoundEvent slot) {
    Ui().PlaySound(slot);
}

void RequestMusic(TMusicManager::TMusicType type) {
    // Without global resources, no music is requested.
    if (TGlobalResources* res = GetResources())
        res->Music().SetMusic(type);
}

} // namespace

// ---- speech ----

TSpeechAction::TSpeechAction(const std::wstring& text, bool narration, TDialogStage* stage)
    : mNarration(narration), mHeight(narration ? kNarrationHeight : kSpeechHeight), mText(text),
      mSpoken(text), mStage(stage) {
    if (const TFont* font = Ui().Font(FONT_DIALOG_SPEECH)) {
        WrapText(mText, *font, static_cast<float>(narration ? kNarrationWrap : kSpeechWrap));
        if (!narration) {
            // Counts lines the same way the wrapping marks them: n backslash separators mean n+1
            // lines.
            const int lines = 1 + static_cast<int>(std::count(mText.begin(), mText.end(), L'\\'));
            mHeight = SpeechHeight(lines, static_cast<int>(std::trunc(font->mLineGap)) + font->mLineHeight);
        }
    }
}

int TSpeechAction::SpeechHeight(int lines, int lineStep) {
    // Example: 3 lines of step 30 give 25+90+24=139. A single line is sized as two, and anything
    // taller is capped at the full 234.
    return std::min(kSpeechHeight,
                    kSpeechTextTop + std::max(lines, kSpeechMinLines) * lineStep + kSpeechBottomMargin);
}

bool TSpeechAction::Update(TFrameInput& input) {
    if (mStage)
        RequestMusic(mStage->DialogMusic());
    // The bubble is at zero on the first frame, before the ramp has advanced; that is when the
    // show sound plays and the line goes to the journal.
    if (mBubble.mValue <= 0.0f) {
        PlaySound(GSE_GAME_DIALOG_MOVE_SHOW);
        const TCharacter* speaker = mStage && !mNarration ? mStage->CurrentCharacter() : nullptr;
        journal::RecordLine(speaker ? speaker->mTitle : std::wstring(), mSpoken);
    }
    // A click closes the bubble only while it is opening or open; Space closes it at any time.
    if ((mBubble.mSpeed >= 0.0f && input.LeftPressed()) || input.KeyPressed(kSpace)) {
        mBubble.mSpeed = -1.0f;
        PlaySound(GSE_GAME_DIALOG_MOVE_HIDE);
    }
    mBubble.Advance(input.mDt);
    mTextRamp.Advance(input.mDt);
    mFrameRamp.Advance(input.mDt);
    // The frame starts fading once it is fully in and the bubble has shrunk below 37.5 percent of
    // its growth.
    if (mFrameRamp.IsAtEnd() && mBubble.Fraction() < 0.375f)
        mFrameRamp.mSpeed = -1.0f;
    Draw(input);
    // Finished once the closing bubble has reached zero.
    return !(mBubble.mValue <= 0.0f && mBubble.mSpeed < 0.0f);
}

void TSpeechAction::Skip() {
    // Sets the bubble straight to the state Update treats as finished.
    mBubble.mValue = 0.0f;
    mBubble.mSpeed = -1.0f;
}

TSpeechAction::TFrameRect TSpeechAction::FrameRect(bool narration, bool mirrored, int x, int y,
                                                   float bubbleProgress, int fullHeight) {
    const float height = static_cast<float>(fullHeight > 0 ? fullHeight
                                            : narration    ? kNarrationHeight
                                                           : kSpeechHeight);
    // s goes from 0.6 to 1 with progress, and g = 1-(1-s)² eases it. Progress 0 gives g=0.84 and a
    // width of 642·0.84² ≈ 452 after truncation; progress 1 gives g=1 and the full 642.
    const float s = 0.6f + 0.4f * bubbleProgress;
    const float g = 1.0f - (1.0f - s) * (1.0f - s);
    const float w = static_cast<float>(kBubbleWidth) * g * g;
    TFrameRect r;
    r.mWidth = static_cast<int>(w);
    // Growth keeps the bottom edge fixed: the top moves down by the missing height, and while g is
    // below 1 the height gets one extra pixel.
    r.mHeight = static_cast<int>(height * g + (g != 1.0f ? 1.0f : 0.0f));
    r.mTop = static_cast<int>(static_cast<float>(y) + (1.0f - g) * height);
    // Mirrored bubbles keep their right edge at x+642 and grow leftwards.
    r.mLeft = mirrored ? static_cast<int>(static_cast<float>(x + kBubbleWidth) - w) : x;
    return r;
}

void TSpeechAction::Draw(const TFrameInput& input) {
    int x = kNarrationX, y = kNarrationY;
    bool mirrored = false;
    const TCharacter* speaker = nullptr;
    if (!mNarration) {
        speaker = mStage ? mStage->CurrentCharacter() : nullptr;
        if (!speaker)
            return;
        x = speaker->mDialogX;
        y = speaker->mDialogY;
        mirrored = !speaker->mIsTailLeft;
    }
    const float p1 = mBubble.Fraction();
    // Text shows only past 70 percent growth and while opening; once closing starts, it is no
    // longer drawn.
    const bool showText = p1 > 0.70f && mBubble.mSpeed > 0.0f;
    if (showText)
        mTextRamp.mSpeed = 1.0f;
    // The text ramp is started before this return, so its timing also runs when nothing is drawn.
    if (!input.mMainLoop)
        return;
    d3d::TGeometryKeeper& context = DrawContext(input);
    // Frame alpha eases out as a = 1-(1-f)^3.3, so halfway through the ramp it is already about
    // 0.9.
    const float a = 1.0f - std::pow(1.0f - mFrameRamp.Fraction(), 3.3f);
    const TFrameRect r = FrameRect(mNarration, mirrored, x, y, p1, mHeight);
    // The speech frame's pieces are white with a grey rim: drawn in the speaker's tint (or the plain
    // speech colour) they take its fill and a darker shade of it for the rim.
    const uint32_t tint = speaker && speaker->mTint ? speaker->mTint : 0;
    const uint32_t fill = tint ? tint : mNarration ? kNarrationFill : kSpeechFill;
    TBubbleFrame frame(mNarration ? TBubbleFrame::BF_NARRATION : TBubbleFrame::BF_SPEECH, mirrored);
    // Narration frames are drawn in white, keeping their own colours; speech frames take the fill
    // colour.
    frame.Draw(context, WithAlpha(mNarration ? 0xFFFFFF : fill, a), r.mLeft, r.mTop, r.mWidth, r.mHeight,
               kFrameDepth);
    frame.Fill(context, WithAlpha(fill, a), r.mLeft, r.mTop, r.mWidth, r.mHeight, kFillDepth);
    const TFont* font = Ui().Font(FONT_DIALOG_SPEECH);
    if (speaker)
        DrawSpeakerMarks(context, *speaker, r, mirrored, a, Ui().Font(FONT_INGAME_BUTTON));
    if (showText && font)
        DrawText(mText.c_str(), *font, context, TTextAlign{}, x + (mNarration ? 75 : 25), y + kSpeechTextTop,
                 kTextDepth, WithAlpha(mTextColour, mTextRamp.Fraction()), 1.0f, TSlant{});
}

// The tail towards the speaker under the bubble's edge, and the name plate on its top edge.
void TSpeechAction::DrawSpeakerMarks(d3d::TGeometryKeeper& context, const TCharacter& speaker,
                                     const TFrameRect& r, bool mirrored, float alpha, const TFont* font) {
    const d3d::TSprite& tail = Ui().Region(regions::global::kSpeechTail);
    // A tail is drawn only for tinted speakers, and only when the tail region has a width.
    if (tail.mWidth > 0 && speaker.mTint) {
        const d3d::TSprite piece = mirrored ? tail.Mirrored() : tail;
        // The tail sits 18 pixels in from the bubble side on the speaker's side and overlaps the
        // bottom rim by 10.
        const int left = mirrored ? r.mLeft + r.mWidth - kTailInset - tail.mWidth : r.mLeft + kTailInset;
        d3d::TDrawParams params;
        params.mColour = WithAlpha(speaker.mTint, alpha);
        context.DrawSprite(piece, static_cast<float>(left),
                           static_cast<float>(r.mTop + r.mHeight - kTailOverlap), kTailDepth, params);
    }
    // A plate needs a title, a font, and a bubble at least 321 pixels wide.
    if (speaker.mTitle.empty() || !font || r.mWidth < kBubbleWidth / 2)
        return;
    const wchar_t* title = speaker.mTitle.c_str();
    const int textWidth =
        static_cast<int>(TextWidth(*font, title, title + speaker.mTitle.size(), 1.0f, 0.0f));
    // The plate fits the title with 16 pixels on each side. A gold box goes under a navy one 2
    // pixels smaller on every side, which leaves a gold border.
    const int w = textWidth + 2 * kPlatePadding;
    const int left = mirrored ? r.mLeft + r.mWidth - kPlateInset - w : r.mLeft + kPlateInset;
    // The plate rises 22 of its 30 pixels above the bubble's top edge.
    const int top = r.mTop - kPlateRise;
    DrawBox(context, WithAlpha(kPlateGold, alpha), left, top, w, kPlateHeight, kPlateDepth + 1);
    DrawBox(context, WithAlpha(kPlateNavy, alpha), left + 2, top + 2, w - 4, kPlateHeight - 4, kPlateDepth);
    TTextAlign centred;
    centred.mHorizontal = 1;
    centred.mVertical = 1;
    DrawText(title, *font, context, centred, left + w / 2, top + kPlateHeight / 2, kPlateTextDepth,
             WithAlpha(kPlateText, alpha), 1.0f, TSlant{});
}

// ---- character change ----

TCharacterAction::TCharacterAction(TCharacter* character, bool instant, TDialogStage& stage)
    : mNew(character), mStage(stage), mIn(character ? character->mAppearTime : 1.0f, 0.0f, 1.0f),
      mInstant(instant) {}

void TCharacterAction::Start(const TFrameInput&) {
    // The outgoing character is read when the action starts, not when it is constructed.
    mOld = mStage.CurrentCharacter();
    if (mOld)
        mOut.mDuration = mOld->mDisappearTime;
    else
        mOut.mValue = mOut.mDuration;
}

bool TCharacterAction::Update(TFrameInput& input) {
    if (mOld) {
        mOut.Advance(input.mDt);
        if (mInstant)
            mOut.mValue = mOut.mDuration;
        // The old character's visibility falls from 1 to 0; returning true here means the incoming
        // half starts on a later frame at the earliest.
        mStage.SetCurrentCharacter(mOld, 1.0f - Progress(mOut));
        if (mOut.IsAtEnd())
            mOld = nullptr;
        return true;
    }
    // A null new character clears the stage and finishes at once.
    if (!mNew) {
        mStage.SetCurrentCharacter(nullptr, 0.0f);
        return false;
    }
    mIn.Advance(input.mDt);
    if (mInstant)
        mIn.mValue = mIn.mDuration;
    mStage.SetCurrentCharacter(mNew, Progress(mIn));
    // Finished when the appear ramp reaches its end; with mInstant set, that is the first incoming
    // frame.
    return !mIn.IsAtEnd();
}

void TCharacterAction::Skip() {
    mOld = nullptr;
    // Skip leaves the new character fully shown, or no character at all.
    mStage.SetCurrentCharacter(mNew, mNew ? 1.0f : 0.0f);
}

// ---- fades ----

TFadeAction::TFadeAction(bool towards, bool dark, TDialogStage& stage)
    : mStage(stage), mColour(dark ? 0xFF000000u : 0xFFFFFFFFu), mTowards(towards), mDark(dark) {}

bool TFadeAction::Update(TFrameInput& input) {
    TFadeOverlay& overlay = mStage.FadeOverlay();
    if (!overlay.mActive)
        overlay = TFadeOverlay{0, d3d::BLEND_SRCALPHA, d3d::BLEND_INVSRCALPHA, true};
    auto apply = [&](float progress) {
        // Progress is scaled by the colour's alpha, 255 for both colours; a fade away runs the
        // same way reversed.
        const float x = (mTowards ? progress : 1.0f - progress) * static_cast<float>(mColour >> 24);
        const int n = static_cast<int>(x);
        if (mDark) {
            // Dark fade: black with a rising alpha laid over the scene.
            overlay.mColour = static_cast<uint32_t>(n) << 24 | (mColour & 0xFFFFFFu);
            overlay.mSrcBlend = d3d::BLEND_SRCALPHA;
            overlay.mDestBlend = d3d::BLEND_INVSRCALPHA;
        } else {
            // Light fade: the level goes into each RGB channel, for example 128 gives 0x808080,
            // which is then added onto the scene.
            overlay.mColour = 0xFF000000u | static_cast<uint32_t>(n & 0xFF) * 0x010101u;
            // Additive grey: the screen brightens towards white.
            overlay.mSrcBlend = d3d::BLEND_ONE;
            overlay.mDestBlend = d3d::BLEND_ONE;
        }
    };
    // Applied before advancing, so the first frame shows progress 0; the end branch below sets the
    // final state.
    apply(mRamp.Fraction());
    mRamp.Advance(input.mDt);
    if (mRamp.IsAtEnd()) {
        // A fade towards full stays fully on until a later fade takes it away.
        if (mTowards)
            apply(1.0f);
        else
            overlay.mActive = false;
    }
    return !mRamp.IsAtEnd();
}

// ---- pause, message, task lines ----

bool TPauseAction::Update(TFrameInput& input) {
    mRamp.Advance(input.mDt);
    return !mRamp.IsAtEnd();
}

bool TMessageAction::Update(TFrameInput&) {
    // Shows the message once, and the action ends in the same frame.
    mStage.ShowScriptMessage(mText);
    return false;
}

void TTaskViewAction::Start(const TFrameInput&) {
    // Dialog skipping is switched off before the task is shown.
    mStage.SetSkippingDialog(false);
    mStage.ViewTask(mTask);
}

void TTaskAction::Start(const TFrameInput&) {
    mStage.ViewTask(mTask);
    // mStarted is an optional callback that is handed the task itself.
    if (mTask.mStarted)
        mTask.mStarted(mTask);
}

bool TTaskAction::Update(TFrameInput& input) {
    RequestMusic(mStage.TaskMusic());
    return mTask.Update(input);
}

void TTaskAction::FinishTask() {
    // Only sets the stop flag; the action still ends when the task's own Update returns false.
    mTask.mStopRequest = 1;
}

void TTaskAction::FinishTaskSilently() {
    mTask.mStopRequest = 1;
    mTask.mSilentFinish = 1;
}

} // namespace zel
