/*
 * Shows a wrapped text centred over a background picture until the player dismisses it. The
 * constructor wraps the text and loads the picture package. Update advances a fade and a timer
 * each frame, turns the fade around on dismissing input and then draws. Draw lays the text eight
 * times at small offsets with alpha only and no colour, a dark outline, under one white copy.
 */
#include "after_game_message.h"

#include <algorithm>
#include <cmath>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/text_edit.h"
#include "game/packages/regions/small_packages.h"
#include "game/story/office_screen.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {
// Three depth layers: the picture, the eight outline copies at 1010 to 1017, and the main text.
constexpr int kPictureDepth = 1100;
constexpr int kOutlineDepth = 1010;
constexpr int kTextDepth = 1000;
} // namespace

TAfterGameMessage::TAfterGameMessage(const std::wstring& text)
    : mText(text), mFont(office::Resources().Font(FONT_CANDRA_MAIN_MENU_2)) {
    WrapText(mText, mFont, kWrapWidth);
    mPackage =
        std::make_unique<TResourcePackage>(PKG_OFFICE_MESSAGE_AFTER_GAME, office::Resources().Textures());
}

TAfterGameMessage::~TAfterGameMessage() = default;

int TAfterGameMessage::LineCount() const {
    // Wrapped lines are separated by a backslash, so n separators mean n+1 lines; an empty text
    // still counts as one line.
    return static_cast<int>(std::count(mText.begin(), mText.end(), L'\\')) + 1;
}

int TAfterGameMessage::TextTop() const {
    const int step = static_cast<int>(mFont.mLineGap) + mFont.mLineHeight;
    // Centres the whole block vertically: for 3 lines with a step of 30, the top lies 45 pixels
    // above the screen centre.
    return kScreenCenterY - LineCount() * step / 2;
}

void TAfterGameMessage::Update(const TFrameInput& input) {
    mFade.Advance(input.mDt);
    mTimer.Advance(input.mDt);
    if (input.KeyPressed(tessel::keys::kEscape) || input.LeftPressed() ||
        (mTimer.IsAtEnd() && input.AnyPressed())) {
        mDismissed = true;
        // Reversing the fade lets IsFinished turn true once the fade has run back to zero;
        // dismissing input in later frames only sets the same values again.
        mFade.mSpeed = -1.0f;
    }
    Draw(input);
}

void TAfterGameMessage::Draw(const TFrameInput& input) const {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mPackage->Region(regions::office_message_after_game::kBackground), 0,
                            0, kPictureDepth);
    const float f = mFade.Fraction();
    const int top = TextTop();
    // Squaring the fade keeps the outline fainter than the text while it fades: at f=0.5 the
    // outline alpha is 63 and the text alpha is 127.
    const uint32_t shadowAlpha = static_cast<uint32_t>(static_cast<int>(f * f * 255.0f) & 0xFF) << 24;
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4.0;
        // Eight directions 45 degrees apart at radius 2, truncated to int. The axes give offsets
        // of 2 and the diagonals give 1 (2·cos45° ≈ 1.41).
        const int dx = static_cast<int>(2.0 * std::cos(a)), dy = static_cast<int>(2.0 * std::sin(a));
        DrawText(mText.c_str(), mFont, keeper, TTextAlign{1, 0}, kScreenCenterX + dx, top + dy,
                 kOutlineDepth + k, shadowAlpha, 1.0f, TSlant{});
    }
    const uint32_t textAlpha = static_cast<uint32_t>(static_cast<int>(f * 255.0f) & 0xFF) << 24;
    DrawText(mText.c_str(), mFont, keeper, TTextAlign{1, 0}, kScreenCenterX, top, kTextDepth,
             textAlpha | 0x00FFFFFFu, 1.0f, TSlant{});
}

} // namespace zel
