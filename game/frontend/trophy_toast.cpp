/*
 * Shows earned trophies one at a time on a plate that slides in from the right. When nothing is
 * shown, Update takes the next trophy from the journal's earned queue. It then ages the plate by
 * the frame time and lets a left click over it start the slide-out at once. It draws only on
 * main-loop frames. Area derives the plate's position from its age alone. Draw stacks the rim,
 * plate, medal and two lines of text at depths just behind kToastDepth.
 */
#include "trophy_toast.h"

#include <algorithm>
#include <string>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/frontend/book_dialog.h"
#include "game/frontend/button.h"
#include "game/frontend/ui_resources.h"

namespace zel {

namespace {
// In front of every screen and dialog, behind the screenshot notice and the cursor.
constexpr int kToastDepth = -2130705000;
constexpr int kRim = 2;
constexpr int kMedalShown = 64;
constexpr uint32_t kPlate = 0xEE14213Fu;
constexpr uint32_t kRimColour = 0xFFC9A45Cu;
constexpr uint32_t kCaption = 0xFFF2B45Au;
} // namespace

TRect TTrophyToast::Area() const {
    // Slides in from beyond the right edge and back out.
    const float in =
        std::min({1.0f, mAge / kSlideSeconds, std::max(0.0f, (kShowSeconds - mAge) / kSlideSeconds)});
    // Fully in, the plate's left edge is kWidth + kMargin = 340 px from the right edge, leaving
    // kMargin px free. At factor 0.5 it is 170 px in, half hidden.
    const int x = kScreenWidth - static_cast<int>(static_cast<float>(kWidth + kMargin) * in);
    return TRect{x, kTop, kWidth, kHeight};
}

void TTrophyToast::Update(TFrameInput& input) {
    // A new trophy is popped only after the previous one is done. That is why trophies earned
    // together follow one another.
    if (mTrophy < 0) {
        int next = -1;
        if (!journal::PopEarned(next))
            return;
        mTrophy = next;
        mAge = 0.0f;
    }
    mAge += input.mDt;
    // Consuming the click keeps the screens, which take their input after this, from seeing it.
    if (input.LeftPressedOver(Area())) {
        input.ConsumeMouse();
        LOG_INFO("trophy toast clicked away");
        // Jumping the age to the slide-out start makes the plate leave from where it stands. The
        // max keeps a plate that is already sliding out from jumping back in.
        mAge = std::max(mAge, kShowSeconds - kSlideSeconds);
    }
    // Clearing mTrophy frees the slot, so the next Update may pop another trophy.
    if (mAge >= kShowSeconds) {
        mTrophy = -1;
        return;
    }
    // The plate keeps ageing on frames that are not drawn.
    if (input.mMainLoop)
        Draw(input);
}

void TTrophyToast::Draw(const TFrameInput& input) const {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    const TRect r = Area();
    // The rim box is kRim larger on every side. The depth offsets stack rim, plate, medal and
    // text, so only a kRim-wide frame of the rim shows.
    DrawBox(keeper, kRimColour, r.mX - kRim, r.mY - kRim, r.mWidth + 2 * kRim, r.mHeight + 2 * kRim,
            kToastDepth + 3);
    DrawBox(keeper, kPlate, r.mX, r.mY, r.mWidth, r.mHeight, kToastDepth + 2);
    const d3d::TSprite& medal = TrophyMedal(mTrophy);
    if (medal.mWidth > 0) {
        d3d::TDrawParams params;
        // The medal is scaled to kMedalShown pixels wide: a 128-px medal is drawn at 0.5. The
        // width check above keeps a zero width from being divided by.
        params.mScaleX = params.mScaleY = static_cast<float>(kMedalShown) / static_cast<float>(medal.mWidth);
        keeper.DrawSprite(medal, static_cast<float>(r.mX + 10), static_cast<float>(r.mY + 10),
                          kToastDepth + 1, params);
    }
    // The text column starts after a 10-px inset, the shown medal width and a 12-px gap.
    const int textX = r.mX + 10 + kMedalShown + 12;
    if (const TFont* font = Ui().Font(FONT_OBJECT_NAME))
        DrawText(BookText("_trophy_toast").c_str(), *font, keeper, TTextAlign{0, 0}, textX, r.mY + 14,
                 kToastDepth, kCaption, 1.0f, TSlant{});
    if (const TFont* font = Ui().Font(FONT_BREEZE_DIALOG)) {
        const std::string key = std::string("_trophy_") + TrophyKey(mTrophy);
        DrawText(BookText(key.c_str()).c_str(), *font, keeper, TTextAlign{0, 0}, textX, r.mY + 40,
                 kToastDepth, kUiTextColour, 1.0f, TSlant{});
    }
}

} // namespace zel
