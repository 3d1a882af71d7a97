/*
 * Runs the hint button. Each frame, Update credits landed pickups, handles F1, clicks and hover,
 * and moves the shared count display and the idle reminder. Draw paints the stored hints, the
 * count flash and the ring around a hinted item. UseHint spends one stored hint on a random
 * searchable item and starts the ring, whose time advances in Draw. Stored hints live on the
 * current player. TMissClickTracker keeps a sliding list of recent misses and calls its penalty
 * when they come too fast and too far apart.
 */
#include "hint.h"
#include "tessel/main_loop/key_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/audio/sounds_global.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/player.h"
#include "game/localization/game_strings.h"
#include "game/scene/hint_count.h"
#include "game/scene/hint_dial_layout.h"
#include "game/scene/level_state.h"
#include "game/scene/scene_hud.h"

namespace zel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxHints = 6;
// Draw depths (smaller is nearer): the hint icons and their highlight on the button, and the sparkles that
// circle a hinted item over the scene.
constexpr int kSparkleDepth = 4000;
constexpr int kButtonDepth = 801;
constexpr int kIconDepth = 798;
constexpr int kCountDepth = 790;
// The change over the count window: its colours (gold for hints given, rose for a hint spent) and how
// far it rises over the flash.
constexpr uint32_t kGainColour = 0xFFFFD870u, kSpendColour = 0xFFFF9A8Au;
constexpr float kChangeRise = 6.0f;
using tessel::keys::kF1;
using tessel::keys::kF9;

// Each slot sits 60 degrees on from the one before, clockwise from the top, on an ellipse 22 by 21
// truncated to whole pixels: slot 0 is (0, -21) and slot 1 is (19, -10).
TPointF SlotOffset(int i) {
    const float a = static_cast<float>(60 * i) * kPi / 180.0f;
    return TPointF{static_cast<float>(static_cast<int>(22.0f * std::sin(a))),
                   static_cast<float>(static_cast<int>(-21.0f * std::cos(a)))};
}

} // namespace

THintObject::THintObject(TLevelState& level) : mLevel(level) {}

int THintObject::ButtonY() const {
    return HasShowLimit(mLevel.Options().mPlayType) ? 503 : 192;
}

// Makes ten sparkles, each with a random radius of 30..99 and an angle in whole degrees.
void THintObject::AddPickup(int item) {
    THintPickup p;
    p.mStart = mLevel.EffectCentre(item);
    for (int k = 0; k < 10; ++k) {
        p.mRadius[k] = static_cast<float>(30 + std::rand() % 70);
        p.mAngle[k] = static_cast<float>(std::rand() % 360) * kPi / 180.0f;
    }
    mPickups.push_back(p);
}

// Idle time is reset and the hint-about-hint flag is set even when no hint is spent.
void THintObject::UseHint() {
    mLevel.mIdleTime = 0.0f;
    TPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    player->mIsHintAboutHintUsed = 1;
    if (player->mNumHints <= 0)
        return;
    std::vector<int> candidates = mLevel.SearchableItems();
    // On sign levels only items of the current sign can be hinted.
    if (mLevel.IsSignType())
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](int i) {
                                            return mLevel.States()[static_cast<size_t>(i)].mSign !=
                                                   mLevel.CurrentSign();
                                        }),
                         candidates.end());
    if (candidates.empty())
        return;
    // With two or more candidates the last hinted item is left out, so the same item is not hinted
    // twice running while another exists.
    if (candidates.size() >= 2)
        candidates.erase(std::remove(candidates.begin(), candidates.end(), mLastHinted), candidates.end());
    const int item = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    --player->mNumHints;
    ++mHintsUsed;
    LOG_INFO("hint used: %d left", player->mNumHints);
    journal::HintUsed();
    mLastHinted = item;
    mRing = THintRing{};
    mRing.mCentre = mLevel.EffectCentre(item);
    mHasRing = true;
    mLevel.PlaySound(GSE_USE_HINT);
    mReminder.mValue = 0.0f;
    mReminder.mSpeed = 0.0f;
}

// Once the player has been idle for over 30 s, the reminder value sweeps at speed 2 between 1 and
// n stored hints (n + 1 when n is 1 or less), and Draw fades icons along it. With n = 3 it rises
// past 3, falls below 1, and rises again.
void THintObject::UpdateReminder(const TFrameInput& input) {
    TPlayer* player = GetCurrentPlayer();
    const int n = player ? player->mNumHints : 0;
    if (mReminder.mSpeed != 0.0f) {
        mReminder.Advance(input.mDt);
        const float v = mReminder.mValue;
        if ((v > static_cast<float>(n) && n > 1) || v > static_cast<float>(n + 1))
            mReminder.mSpeed = -2.0f;
        if (v < 1.0f)
            mReminder.mSpeed = 2.0f;
        // Idle time under 30 s stops the reminder and clears it at once.
        if (mLevel.mIdleTime < 30.0f) {
            mReminder.mSpeed = 0.0f;
            mReminder.mValue = 0.0f;
        }
    } else if (mLevel.mIdleTime > 30.0f && n != 0) {
        mReminder.mSpeed = 2.0f;
        mReminder.mValue = 0.0f;
    }
    // Hovering highlights the last stored hint. With none stored, n - 1 is -1, which is the same
    // as not hovering.
    const int wanted = ButtonArea().Contains(input.Cursor()) ? n - 1 : -1;
    mHighlightFade.Advance(input.mDt);
    if (wanted != mHighlighted) {
        // A new slot is taken only when nothing is lit or the fade has reached zero. Otherwise a
        // rising fade is turned down at -6, and the switch waits for a later frame.
        if (mHighlighted < 0 || mHighlightFade.IsAtZero()) {
            mHighlighted = wanted;
            mHighlightFade.mValue = 0.0f;
            mHighlightFade.mSpeed = 3.0f;
        } else if (mHighlightFade.mSpeed > 0.0f) {
            mHighlightFade.mSpeed = -6.0f;
        }
    }
}

void THintObject::Update(const TFrameInput& input) {
    TPlayer* player = GetCurrentPlayer();
    // Each pickup that ended before this frame adds one hint, capped at six, and is then removed.
    // Pickups advance only after this, so one that ends this frame is credited on the next.
    size_t landed = 0;
    for (const THintPickup& p : mPickups)
        landed += p.mRamp.IsAtEnd() ? 1 : 0;
    if (landed && player)
        player->mNumHints = std::min(kMaxHints, player->mNumHints + static_cast<int>(landed));
    mPickups.erase(std::remove_if(mPickups.begin(), mPickups.end(),
                                  [](const THintPickup& p) { return p.mRamp.IsAtEnd(); }),
                   mPickups.end());
    // The pickups fly to the slot after the stored hints as they are now, before this frame's use.
    mPickupSlot = player ? player->mNumHints : 0;
    for (THintPickup& p : mPickups)
        p.mRamp.Advance(input.mDt);
    if (input.KeyPressed(kF1))
        UseHint();
    if (player && mLevel.CheatMode() && input.KeyPressed(kF9))
        player->mNumHints = std::min(kMaxHints, player->mNumHints + 1);
    FollowCount(input);
    UpdateReminder(input);
    // Leaving the button arms the hover sound, so it plays once each time the cursor comes back.
    if (!ButtonArea().Contains(input.Cursor())) {
        mHoverOut = true;
        return;
    }
    if (const loc::TGameLocStrings* s = loc::GameStrings())
        mLevel.Art().Tooltip(loc::Text(s->tootip_hint, "tootip_hint").mText, input.mCursorX, input.mCursorY);
    if (input.LeftPressed())
        UseHint();
    if (mHoverOut) {
        mLevel.PlaySound(GSE_ON_HINT);
        mHoverOut = false;
    }
}

// The dial takes the count once the HUD has slid in, so hints given since the last scene are seen
// arriving.
void THintObject::FollowCount(const TFrameInput& input) {
    // The display ages every frame, even while the HUD is still sliding in.
    THintCountDisplay& display = SharedHintCount();
    display.Advance(input.mDt);
    const TPlayer* player = GetCurrentPlayer();
    if (!player || !mLevel.mHudSlide.IsAtEnd())
        return;
    const int before = display.Shown();
    display.Follow(player->mNumHints);
    if (display.Shown() != before)
        LOG_INFO("hint dial: %d stored (%+d)", display.Shown(), before < 0 ? 0 : display.Shown() - before);
}

void THintObject::DrawCount(const TFrameInput& input, int panelX, int y0) const {
    const THintCountDisplay& display = SharedHintCount();
    const TPlayer* player = GetCurrentPlayer();
    // Before the dial has taken a count (the HUD still sliding in) it shows the player's own.
    const int shown = display.Known() ? display.Shown() : player ? player->mNumHints : -1;
    if (shown < 0)
        return;
    const TSceneArt& art = mLevel.Art();
    d3d::TGeometryKeeper& context = DrawContext(input);
    const int cx = panelX - 1 + hint_dial::kCountCentreX, cy = y0 + hint_dial::kCountCentreY;
    const TFont& digits = art.Font(FONT_CLOCK_DIGITS);
    const float scale = display.NumberScale();
    // Centres the digits vertically: top is half the scaled line height above cy, so a line height
    // of 40 at scale 1.35 gives 27.
    const int top = cy - static_cast<int>(static_cast<float>(digits.mLineHeight) * scale / 2.0f);
    DrawText(std::to_wstring(shown).c_str(), digits, context, TTextAlign{1, 0}, cx, top, kCountDepth,
             0xFFFFFFFFu, scale, TSlant{});
    const int change = display.Change();
    if (change == 0)
        return;
    const float p = display.Progress();
    // Fades in over the first tenth of the flash and then out: p = 0.05 and p = 0.55 both give
    // 0.5.
    const float opacity = p < 0.1f ? p / 0.1f : 1.0f - (p - 0.1f) / 0.9f;
    // In the gap between the counter's plate and the window, rising a little as it fades.
    const TFont& font = art.Font(FONT_OBJECT_COUNT);
    // Eased rise of 6 * (1 - (1 - p)^2): 4.5, truncated to 4 px, at p = 0.5.
    const int rise = static_cast<int>(kChangeRise * (1.0f - (1.0f - p) * (1.0f - p)));
    DrawText(THintCountDisplay::ChangeText(change).c_str(), font, context, TTextAlign{1, 0}, cx,
             cy - hint_dial::kCountRadius - font.mLineHeight - rise, kCountDepth,
             static_cast<uint32_t>(opacity * 255.0f) << 24 |
                 ((change > 0 ? kGainColour : kSpendColour) & 0xFFFFFFu),
             1.0f, TSlant{});
    // The stars that came glow out from their slots; the one spent swells and fades where it stood.
    const int n = display.Shown();
    // A gain lights the top change slots, n - change..n - 1, shrinking from 2.5 times; n = 4 with
    // +2 gives slots 2 and 3. A spend lights the emptied slots from n, capped at six, growing to 3
    // times; n = 2 with -1 gives slot 2.
    const int first = change > 0 ? std::max(0, n - change) : n;
    const int last = change > 0 ? n : std::min(kMaxHints, n - change);
    for (int i = first; i < last; ++i) {
        const TPointF slot = SlotOffset(i);
        d3d::TDrawParams params;
        params.mHAlign = 1;
        params.mVAlign = 1;
        params.mDestBlend = d3d::BLEND_ONE;
        params.SetAlpha(1.0f - p);
        params.mScale = change > 0 ? 1.0f + 1.5f * (1.0f - p) : 1.0f + 2.0f * p;
        context.DrawSprite(art.Region(change > 0 ? kRegionHintHighlight : kRegionHintIcon),
                           static_cast<float>(panelX) + slot.x + 122.0f,
                           static_cast<float>(y0) + slot.y + 121.0f, kCountDepth, params);
    }
}

void THintObject::DrawPickups(const TFrameInput& input) const {
    if (mPickups.empty())
        return;
    const d3d::TSprite& sparkle = mLevel.Art().Region(kRegionSparkle);
    // Aims at the slot the next hint will fill, using the icons' clockwise layout on a 24 px
    // circle inside the button: slot 0 at the top, slot 1 at (20, -12).
    const float a = static_cast<float>(90 - 60 * mPickupSlot) * kPi / 180.0f;
    const float tx = static_cast<float>(ButtonX() + static_cast<int>(24.0f * std::cos(a)) + 22);
    const float ty = static_cast<float>(ButtonY() + static_cast<int>(-24.0f * std::sin(a)) + 35);
    for (const THintPickup& p : mPickups) {
        const float t = p.mRamp.Fraction();
        // e covers ground fast and slows near the button. q is 0 at both ends and 1 halfway, so
        // the sideways wobble shows only mid-flight.
        const float e = 1.0f - (1.0f - t) * (1.0f - t);
        const float cx = p.mStart.x + (tx - p.mStart.x) * e, cy = p.mStart.y + (ty - p.mStart.y) * e;
        const float q = 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f);
        for (int k = 0; k < 10; ++k) {
            const float r = p.mRadius[k];
            d3d::TDrawParams params;
            params.mHAlign = 1;
            params.mVAlign = 1;
            params.mColour = 0x00F0F000u;
            params.SetAlpha(1.0f - t / 2.0f);
            params.mDestBlend = d3d::BLEND_ONE;
            params.mScale = sparkle.mWidth > 0 ? 24.0f / static_cast<float>(sparkle.mWidth) : 1.0f;
            // Grows the offset from r / 2 at the start to r at the end.
            params.mOffsetX = r * (t + 1.0f) / 2.0f;
            params.mAngle = p.mAngle[k];
            DrawContext(input).DrawSprite(sparkle, cx + 20.0f * q * std::cos(3.0f * r + 3.0f * t + 10.0f),
                                          cy + 50.0f * q * std::sin(10.0f * r + 5.0f * t + 30.0f), 500,
                                          params);
        }
    }
}

void THintObject::Draw(const TFrameInput& input, int panelX) {
    const TSceneArt& art = mLevel.Art();
    d3d::TGeometryKeeper& context = DrawContext(input);
    const bool limit = HasShowLimit(mLevel.Options().mPlayType);
    // With a show limit the button sits below the list panel.
    const int y0 = 106 + (limit ? art.Region(kRegionListPanel).mHeight : 0);
    context.DrawSpriteSimple(0xFFFFFFFFu, art.Region(kRegionHintButton), panelX - 1, y0, kButtonDepth);
    TPlayer* player = GetCurrentPlayer();
    const int n = player ? player->mNumHints : 0;
    const float v = mReminder.mValue;
    // lit is the reminder's whole part and frac its fraction. At 2.3, slot 2 shows at 0.7, slot 1
    // at 0.3, and the rest at full.
    const int lit = static_cast<int>(std::floor(v));
    const float frac = v - static_cast<float>(lit);
    for (int i = 0; i < n; ++i) {
        const TPointF slot = SlotOffset(i);
        d3d::TDrawParams params;
        params.mHAlign = 1;
        params.mVAlign = 1;
        params.mDestBlend = d3d::BLEND_ONE;
        float opacity = 1.0f;
        if (mReminder.mSpeed != 0.0f) {
            if (i == lit)
                opacity = 1.0f - frac;
            else if (i == lit - 1)
                opacity = frac;
        }
        params.SetAlpha(opacity);
        context.DrawSprite(art.Region(kRegionHintIcon), static_cast<float>(panelX) + slot.x + 122.0f,
                           static_cast<float>(y0) + slot.y + 121.0f, kIconDepth, params);
        if (mHighlighted == i) {
            params.SetAlpha(mHighlightFade.Fraction());
            context.DrawSprite(art.Region(kRegionHintHighlight), static_cast<float>(panelX) + slot.x + 121.0f,
                               static_cast<float>(y0) + slot.y + 119.0f, kIconDepth, params);
        }
    }
    DrawCount(input, panelX, y0);
    if (!mHasRing)
        return;
    // The ring's time advances here in Draw, not in Update.
    mRing.mProgress.Advance(input.mDt);
    const float p = mRing.mProgress.Fraction();
    // Fades in over the first fifth and out over the last fifth.
    const float opacity = std::min(1.0f, std::min(5.0f * p, 5.0f * (1.0f - p)));
    for (int h = 0; h < 15; ++h) {
        // Places 15 sparkles about 24 degrees (0.1333 pi) apart on a circle of radius 150. As p
        // goes from 0 to 1, a drops by 2, so the ring turns once while each sparkle spins.
        const float a = 0.1333f * static_cast<float>(h) - 2.0f * p;
        d3d::TDrawParams params;
        params.mHAlign = 1;
        params.mVAlign = 1;
        params.mAngle = -3.0f * kPi * a;
        params.SetAlpha(opacity);
        params.mDestBlend = d3d::BLEND_ONE;
        context.DrawSprite(art.Region(kRegionSparkle), mRing.mCentre.x + 150.0f * std::sin(kPi * a),
                           mRing.mCentre.y + 150.0f * std::cos(kPi * a), kSparkleDepth, params);
    }
    if (mRing.mProgress.IsAtEnd())
        mHasRing = false;
}

// Nothing is judged until more misses are held than the tolerance. The new miss is then compared
// with the one before it. If the oldest held miss is inside the time window and the jump is
// farther than the squared distance, the penalty runs and up to BeFreeAfterPenalty oldest records
// are dropped. The oldest is then always dropped so the list slides: with a tolerance of 3, the
// fourth miss is judged, and without a penalty three remain.
void TMissClickTracker::RegisterMiss(int x, int y) {
    ++mTotal;
    mRecords.push_back(TRecord{mClock, x, y});
    if (static_cast<int>(mRecords.size()) <= mOptions.mMissClicksTolerateNum)
        return;
    const TRecord& previous = mRecords.size() >= 2 ? mRecords[mRecords.size() - 2] : mRecords.back();
    const float dx = static_cast<float>(x - previous.mX), dy = static_cast<float>(y - previous.mY);
    if (mClock - mRecords.front().mTime < mOptions.mMissClicksTolerateDuration &&
        dx * dx + dy * dy > mOptions.mMissClicksBetweenDistanceSquared) {
        if (mPenalty)
            mPenalty();
        for (int i = 0; i < mOptions.mMissClicksBeFreeAfterPenalty && !mRecords.empty(); ++i)
            mRecords.erase(mRecords.begin());
    }
    if (!mRecords.empty())
        mRecords.erase(mRecords.begin());
}

} // namespace zel
