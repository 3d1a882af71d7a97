/*
 * Runs the countdown of a timed scene: mMain's value climbs toward its duration and the remaining
 * time is the difference. A miss penalty adds to that value at once and restarts the mPenalty
 * ramp. While that ramp runs, Update holds the main clock still, and the digits slide from the old
 * time to the new one. Draw advances the penalty ramp by the frame time. It draws the digits, then
 * the rising penalty text and its box, and a tooltip while the cursor is over the clock. The
 * constructor checks the two integer formats and throws if the string table is missing.
 */
#include "level_clock.h"

#include <cmath>
#include <cwchar>
#include <utility>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/localization/game_strings.h"

namespace zel {

namespace {

// Draw depths (smaller is nearer): the penalty text over its box, both well in front of the clock's digits.
constexpr int kPenaltyTextDepth = 500;
constexpr int kPenaltyBoxDepth = 510;
constexpr int kDigitsDepth = 690;

const loc::TGameLocStrings& Strings() {
    const loc::TGameLocStrings* s = loc::GameStrings();
    if (!s)
        ThrowError("Localization string for %s not found", "game_clicks_penalty");
    return *s;
}

std::wstring FormatNumber(const std::wstring& format, int value) {
    wchar_t buffer[512];
    // swprintf returns a negative count on an error or when the text does not fit in 512
    // characters, and then the format itself is shown.
    const int n = std::swprintf(buffer, 512, format.c_str(), value);
    return n < 0 ? format : std::wstring(buffer, static_cast<size_t>(n));
}

} // namespace

std::wstring FormatClock(int seconds) {
    // The sign is dropped: -75 shows as "01:15", and the tooltip adds its own minus.
    const int s = std::abs(seconds);
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%02d:%02d", s / 60, s % 60);
    return buffer;
}

TLevelClock::TLevelClock(float timeout, TSceneArt art) : mArt(std::move(art)), mMain(timeout, 0.0f, 1.0f) {
    const loc::TGameLocStrings& s = Strings();
    loc::CheckIntFormat(loc::Text(s.game_clicks_penalty, "game_clicks_penalty").mText, "game_clicks_penalty");
    loc::CheckIntFormat(loc::Text(s.game_gui_items_left, "game_gui_items_left").mText, "game_gui_items_left");
}

void TLevelClock::Update(float dt) {
    // The clock stands still after time runs out and while a penalty is still showing.
    if (!TimedOut() && mPenalty.IsAtEnd())
        mMain.Advance(dt);
}

void TLevelClock::ApplyPenalty(float penaltyTime) {
    // A penalty that would use up what is left is refused: with 10 seconds left, a 10-second
    // penalty does nothing.
    if (Remaining() <= penaltyTime || !mPenalty.IsAtEnd())
        return;
    mMain.mValue = std::min(mMain.mValue + penaltyTime, mMain.mDuration);
    mPenaltyTime = penaltyTime;
    // The penalty ramp starts from 0 again, which makes PenaltyShowing true until it reaches its
    // end.
    mPenalty.mValue = 0.0f;
}

int TLevelClock::DisplayedSeconds() const {
    float shown = Remaining();
    if (PenaltyShowing())
        shown += (1.0f - mPenalty.Fraction()) * mPenaltyTime;
    return static_cast<int>(shown);
}

void TLevelClock::Draw(const TFrameInput& input, int hudX) {
    d3d::TGeometryKeeper& context = DrawContext(input);
    const std::wstring time = FormatClock(DisplayedSeconds());
    DrawText(time.c_str(), mArt.Font(FONT_CLOCK_DIGITS), context, TTextAlign{1, 0}, 949 + hudX, 10,
             kDigitsDepth, 0xFFFFFFFFu, 1.0f, TSlant{});

    if (PenaltyShowing()) {
        // Advanced while drawing, so the penalty ramp runs on the frame time while Update holds
        // the main clock.
        mPenalty.Advance(input.mDt);
        const float p = mPenalty.Fraction();
        const loc::TLocString& format = loc::Text(Strings().game_clicks_penalty, "game_clicks_penalty");
        const std::wstring text = FormatNumber(format.mText, static_cast<int>(mPenaltyTime));
        // m climbs from 1 at p = 0, through 2.5 at p = 0.25, toward 3 at p = 0.5, then holds 3.
        // The text therefore moves from x 41, y 596 to x 53, y 536, before format offsets.
        const float m = p < 0.5f ? 1.0f + 8.0f * (0.25f - (p - 0.5f) * (p - 0.5f)) : 3.0f;
        const TFont& font = mArt.Font(FONT_OBJECT_NAME);
        const float scale = static_cast<float>(format.mScale);
        const int x = static_cast<int>(6.0f * m + 35.0f + static_cast<float>(format.mDx));
        const int y = static_cast<int>(626.0f - 30.0f * m + static_cast<float>(format.mDy));
        DrawText(text.c_str(), font, context, TTextAlign{0, 2}, x, y, kPenaltyTextDepth, 0xFFFFFFFFu, scale,
                 TSlant{});
        const float width = TextWidth(font, text.c_str(), nullptr, scale, 0.0f);
        // One scaled line plus its gap and a pixel; the box reaches 10 pixels past the text on
        // each side.
        const int boxHeight =
            static_cast<int>((static_cast<float>(font.mLineHeight) + font.mLineGap) * scale) + 1;
        DrawBox(context, kTooltipBoxColour, x - 10, y - boxHeight + 7, static_cast<int>(width) + 20,
                boxHeight, kPenaltyBoxDepth);
    }

    const float dx = static_cast<float>(input.mCursorX - 949), dy = static_cast<float>(input.mCursorY - 18);
    // The tooltip shows while the cursor is within 33 pixels of the point 949, 18.
    if (dx * dx + dy * dy <= 33.0f * 33.0f) {
        const loc::TLocString& label = loc::Text(Strings().tootip_level_time, "tootip_level_time");
        const int seconds = static_cast<int>(Remaining());
        std::wstring text = label.mText + (Remaining() < 0.0f ? L"-" : L"") + FormatClock(seconds);
        mArt.Tooltip(text, input.mCursorX, input.mCursorY);
    }
}

} // namespace zel
