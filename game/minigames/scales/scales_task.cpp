/*
 * Runs the scales minigame as a task. The constructor loads the plummet pictures, reads the level,
 * fills in the types' picture sizes and builds the board; each frame is then forwarded to the
 * board and its state is drawn. Drawing layers the backdrop, the bars with their rods and hooks,
 * the plummets (the flying one placed by FlightPoint), the balance beam, whose tilt Draw advances,
 * and a legend of masses. The depth constants set which layer covers which. A copy of the level
 * element is kept so that Restart can read the starting stacks again.
 */
#include "scales_task.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/minigames.h"
#include "game/resources/font.h"

namespace zel {

namespace {

namespace plummets_images = regions::plummets_images;

constexpr float kPi = 3.14159265f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHighlight = 0x88FFFFFFu;
constexpr uint32_t kLegendFill = 0xE01A120Au;
constexpr uint32_t kLegendText = 0xFFF2E2B8u;

// Half the distance between the pans' hangers along the beam.
constexpr float kBeamReach = 92.0f;
// The plummet in flight hangs this far below the top of its bar.
constexpr float kHookDrop = 14.0f;

// Draw depths (smaller is nearer): the plummet in flight over the glow of the chosen one over the resting
// ones, the rack's hooks, beam and rods, the balance's pivot, beam and pans, the legend's frame, text and
// fill, and the backdrop behind everything.
constexpr int kFlyingPlummetDepth = 6;
constexpr int kGlowDepth = 7;
constexpr int kPlummetDepth = 8;
constexpr int kHookDepth = 9;
constexpr int kRackBeamDepth = 10;
constexpr int kRodDepth = 12;
constexpr int kPivotDepth = 21;
constexpr int kBalanceBeamDepth = 22;
constexpr int kPanDepth = 23;
constexpr int kLegendFrameDepth = 30;
constexpr int kLegendTextDepth = 31;
constexpr int kLegendFillDepth = 32;
constexpr int kBackgroundDepth = 1000;

// Legend cells: a plummet picture fitted into a square, its mass below.
constexpr int kLegendCell = 96;
constexpr int kLegendPicture = 52;
constexpr int kLegendTop = 566;
constexpr int kLegendHeight = 128;

int ColumnCentre(int peg) {
    return TScalesBoard::ColumnX(peg) + TScalesBoard::kColumnWidth / 2;
}

} // namespace

TScalesTask::TScalesTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)), mLevel(std::make_unique<TiXmlElement>(root)) {
    mPackage = std::make_unique<TResourcePackage>(PKG_PLUMMETS_IMAGES, mServices.Textures());
    // ReadBarsAndTypes leaves the picture sizes at 0, and the board's constructor places plummets
    // by those sizes, so they are taken from the package before the board is built.
    TScalesLevel level = scales::ReadBarsAndTypes(root);
    for (TPlummetType& type : level.mTypes) {
        const d3d::TSprite& picture = mPackage->Region(plummets_images::kPlummet0 + type.mImage);
        type.mWidth = picture.mWidth;
        type.mHeight = picture.mHeight;
    }
    mBoard = std::make_unique<TScalesBoard>(level);
    std::array<d3d::TSprite, 8> pieces;
    for (size_t i = 0; i < pieces.size(); ++i)
        pieces[i] = mPackage->Region(plummets_images::kBoardFrame0 + static_cast<int>(i));
    mFrame = std::make_unique<TStretchFrame>(pieces);
    LOG_DEBUG("scales '%s': %d bars, %d plummet types, balance %d", mName.c_str(),
              static_cast<int>(mBoard->Bars().size()), static_cast<int>(mBoard->Types().size()),
              mBoard->Balance());
}

TScalesTask::~TScalesTask() = default;

void TScalesTask::Restart() {
    // The stacks are matched by name against the board's own types, so their indices agree with
    // what the board holds.
    mBoard->Place(scales::ReadStacks(*mLevel, mBoard->Types()));
}

bool TScalesTask::UpdateOwn(TFrameInput& input) {
    return mBoard->Update(input);
}

void TScalesTask::FlightPoint(const TScalesBoard& board, float part, float& x, float& y) {
    const TScalesBoard::TMove& move = board.Moving();
    // Move has already pushed the flying plummet, so it is the top of the target stack and its x
    // and y are the landing corner.
    const TScalesBoard::TPeg& target = board.Pegs()[static_cast<size_t>(move.mTo)];
    const TScalesBoard::TPlummet& plummet = target.mStack.back();
    const float barHeight = static_cast<float>(board.Bars()[static_cast<size_t>(target.mBar)].mHeight);
    // The path runs 14 pixels below the top of the target's bar, the same bar that MoveAllowed
    // checked.
    const float pathY = TScalesBoard::kBaseY - barHeight + kHookDrop;
    const float up = move.mFromY - pathY, across = std::fabs(plummet.mX - move.mFromX),
                down = plummet.mY - pathY;
    // The part is spread over the path's whole length, so the plummet moves at an even speed.
    // Starting at y 400 under a bar of 200 (pathY 264), the climb is 136. Going across from x 95
    // to 655 is 560, and the drop to 400 is 136. At part 0.5, d = 416, which is 280 past the
    // climb, giving x 375 and y 264.
    float d = part * (up + across + down);
    if (d <= up) {
        x = move.mFromX;
        y = move.mFromY - d;
        return;
    }
    d -= up;
    if (d <= across) {
        x = move.mFromX + (plummet.mX > move.mFromX ? d : -d);
        y = pathY;
        return;
    }
    x = plummet.mX;
    y = pathY + std::min(d - across, down);
}

void TScalesTask::DrawBars(d3d::TGeometryKeeper& keeper) {
    const d3d::TSprite& rodPicture = mPackage->Region(plummets_images::kRod);
    const d3d::TSprite& hook = mPackage->Region(plummets_images::kHook);
    const int rodWidth = rodPicture.mWidth;
    d3d::TDrawParams centredTop;
    centredTop.mHAlign = 1;
    for (const TScalesBar& bar : mBoard->Bars()) {
        const int top = static_cast<int>(TScalesBoard::kBaseY) - bar.mHeight;
        int left = -1, right = -1;
        for (int peg = 0; peg < kScalesPegs; ++peg) {
            if (!bar.mJoins[static_cast<size_t>(peg)])
                continue;
            const int x = ColumnCentre(peg);
            left = left < 0 ? x : std::min(left, x);
            right = std::max(right, x);
            // Each joined peg gets a rod stretched to the bar's height, running from the bar's top
            // down to the base, with a hook at its top.
            d3d::TSprite rod = rodPicture;
            rod.mHeight = bar.mHeight;
            keeper.DrawSprite(rod, static_cast<float>(x), static_cast<float>(top), kRodDepth, centredTop);
            keeper.DrawSprite(hook, static_cast<float>(x), static_cast<float>(top), kHookDepth, centredTop);
        }
        if (left < 0)
            continue;
        d3d::TSprite beam = mPackage->Region(plummets_images::kBar);
        // The beam reaches a rod width plus 22 pixels past the outermost rods. Pegs 0 and 2
        // (centres 100 and 340) with rods 10 wide give x 68 and width 240 + 20 + 44 = 304, ending
        // at 372.
        beam.mWidth = right - left + 2 * rodWidth + 44;
        keeper.DrawSprite(beam, static_cast<float>(left - rodWidth - 22), static_cast<float>(top),
                          kRackBeamDepth, d3d::TDrawParams());
    }
}

void TScalesTask::DrawPlummets(d3d::TGeometryKeeper& keeper) {
    const bool flying = mBoard->MoveAnimating();
    const auto& pegs = mBoard->Pegs();
    for (int peg = 0; peg < kScalesPegs; ++peg) {
        const auto& stack = pegs[static_cast<size_t>(peg)].mStack;
        for (size_t k = 0; k < stack.size(); ++k) {
            const TScalesBoard::TPlummet& p = stack[k];
            const int image = mBoard->Types()[static_cast<size_t>(p.mType)].mImage;
            float x = p.mX, y = p.mY;
            int depth = kPlummetDepth;
            // While the move ramp runs, the target peg's top plummet is the one in flight; it is
            // drawn along its path at a nearer depth than the resting plummets.
            if (flying && peg == mBoard->Moving().mTo && k + 1 == stack.size()) {
                FlightPoint(*mBoard, mBoard->MoveRamp().Fraction(), x, y);
                depth = kFlyingPlummetDepth;
            }
            keeper.DrawSprite(mPackage->Region(plummets_images::kPlummet0 + image), x, y, depth,
                              d3d::TDrawParams());
            if (peg == mBoard->Selected() && k + 1 == stack.size()) {
                d3d::TDrawParams glow;
                glow.mColour = kHighlight;
                glow.mSrcBlend = d3d::BLEND_SRCALPHA;
                glow.mDestBlend = d3d::BLEND_ONE;
                // The lit picture is stretched 60 pixels larger each way and shifted 30 up and to
                // the left, so it stays centred on the plummet. It is added on top with
                // source-alpha and one blending.
                d3d::TSprite lit = mPackage->Region(plummets_images::kPlummetLit0 + image);
                lit.mWidth = p.mWidth + 60;
                lit.mHeight = p.mHeight + 60;
                keeper.DrawSprite(lit, x - 30.0f, y - 30.0f, kGlowDepth, glow);
            }
        }
    }
}

void TScalesTask::DrawBeam(d3d::TGeometryKeeper& keeper, float dt) {
    // The tilt advances here by the frame's dt, so it moves only while the task is drawn as
    // active.
    mBoard->AdvanceTilt(dt);
    const float t = mBoard->Tilt();
    const float sign = t > 0.0f ? 1.0f : (t < 0.0f ? -1.0f : 0.0f);
    // A level beam is turned a half turn (pi), and a full tilt of ±1 adds ±45 degrees. The 0.3
    // power makes small tilts show large: a tilt of 0.1 gives 0.1^0.3 ≈ 0.5, about 22.6 degrees.
    const float angle = kPi + kPi / 4.0f * sign * std::pow(std::fabs(t), 0.3f);
    d3d::TDrawParams beam;
    beam.mHAlign = beam.mVAlign = 1;
    beam.mAngle = angle;
    const float px = static_cast<float>(kPivotX), py = static_cast<float>(kPivotY);
    keeper.DrawSprite(mPackage->Region(plummets_images::kBeam), px, py, kBalanceBeamDepth, beam);
    d3d::TDrawParams centred;
    centred.mHAlign = centred.mVAlign = 1;
    keeper.DrawSprite(mPackage->Region(plummets_images::kPivot), px, py, kPivotDepth, centred);
    // The pans hang straight down from the beam's ends.
    d3d::TDrawParams hanging;
    hanging.mHAlign = 1;
    // The pans sit ±92 pixels from the pivot along the beam's turned direction, but they are not
    // turned themselves.
    for (float end : {-kBeamReach, kBeamReach})
        keeper.DrawSprite(mPackage->Region(plummets_images::kPan), px + end * std::cos(angle),
                          py + end * std::sin(angle), kPanDepth, hanging);
}

void TScalesTask::DrawLegend(d3d::TGeometryKeeper& keeper) {
    std::vector<TPlummetType> types = mBoard->Types();
    // Sorted on a copy, lightest first; stable_sort keeps types of equal mass in the level's
    // order.
    std::stable_sort(types.begin(), types.end(),
                     [](const TPlummetType& a, const TPlummetType& b) { return a.mMass < b.mMass; });
    if (types.empty())
        return;
    // Cells are 96 pixels wide with a 20-pixel margin on each side, and the legend is centred on
    // the screen: three types give a width of 328.
    const int width = static_cast<int>(types.size()) * kLegendCell + 40;
    const int left = kScreenCenterX - width / 2;
    DrawBox(keeper, kLegendFill, left + 6, kLegendTop + 6, width - 12, kLegendHeight - 12, kLegendFillDepth);
    mFrame->Draw(keeper, left, kLegendTop, width, kLegendHeight, kLegendFrameDepth);
    TFont* font = Ui().Font(FONT_OBJECT_COUNT_NUM);
    for (size_t i = 0; i < types.size(); ++i) {
        const TPlummetType& type = types[i];
        const int cx = left + 20 + static_cast<int>(i) * kLegendCell + kLegendCell / 2;
        const d3d::TSprite& picture = mPackage->Region(plummets_images::kPlummet0 + type.mImage);
        d3d::TDrawParams fit;
        fit.mHAlign = 1;
        fit.mVAlign = 2;
        const int side = std::max(picture.mWidth, picture.mHeight);
        // Only pictures larger than the cell shrink: a side of 104 scales by 0.5 to fit 52, while
        // smaller pictures keep their size. They are bottom-aligned on the picture line.
        fit.mScale =
            side > kLegendPicture ? static_cast<float>(kLegendPicture) / static_cast<float>(side) : 1.0f;
        keeper.DrawSprite(picture, static_cast<float>(cx),
                          static_cast<float>(kLegendTop + 20 + kLegendPicture), kLegendTextDepth, fit);
        if (font) {
            const std::wstring mass = std::to_wstring(type.mMass);
            DrawText(mass.c_str(), *font, keeper, TTextAlign{1, 0}, cx, kLegendTop + 24 + kLegendPicture,
                     kLegendTextDepth, kLegendText, 1.0f, TSlant{});
        }
    }
}

void TScalesTask::Draw(const TFrameInput& input, bool active) {
    // An inactive task draws nothing and leaves the tilt where it is.
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(kWhite, mPackage->Region(plummets_images::kBackground), 0, 0, kBackgroundDepth);
    DrawBars(keeper);
    DrawPlummets(keeper);
    DrawBeam(keeper, input.mDt);
    DrawLegend(keeper);
}

std::unique_ptr<TTask> CreateScalesTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TScalesTask>(root, name, GameMinigameServices());
}

} // namespace zel
