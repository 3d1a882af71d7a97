/*
 * Runs the table items minigame as a task. The constructor reads the level into a grid and a list
 * of template items, and Restart builds a board from them. Each frame, UpdateOwn passes the input
 * to the board and copies its dropped-group count into the misses. Draw paints the table, each
 * visible item, and the glow and rays of the selected ones.
 */
#include "table_items_task.h"

#include <tinyxml.h>

#include <sstream>

#include "game/core/draw_context.h"
#include "game/minigames/table_items/table_items_level.h"
#include "game/packages/regions/minigames.h"
#include "game/packages/regions/small_packages.h"
#include "tessel/d3d/render_state.h"

namespace zel {

namespace {

namespace minigame_table_items = regions::minigame_table_items;

constexpr float kPi = 3.14159265f;

// The table's depths, from the back: the table, the rays behind a chosen item, the items, their glow.
constexpr int kTableDepth = 5000;
constexpr int kRaysDepth = 1005;
constexpr int kItemDepth = 1000;
constexpr int kGlowDepth = 995;

} // namespace

TTableItemsTask::TTableItemsTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    mResults.mCountsMisses = true;
    mEffects = std::make_unique<TResourcePackage>(PKG_MINIGAME_TABLE_ITEMS, mServices.Textures());
    // ReadOptions must run before Restart, which builds the board from mGrid and mItems.
    ReadOptions(LevelOptions(root));
    Restart();
}

TTableItemsTask::~TTableItemsTask() = default;

void TTableItemsTask::ReadOptions(const TiXmlElement& options) {
    const TTableItemsLevel level = table_items::ReadLevel(options);
    mGrid = level.mGrid;
    mBackground = minigame::LoadPicture(mServices.Textures(), kFolder + level.mBackground);
    // The kept package is required only when the level has items to take pictures from.
    if (!level.mItems.empty() && !mServices.mKeptPackage)
        ThrowError("the table items need the package '%s'", PackageInfo(PKG_MINIGAME_TABLES).mName);
    for (const TTableItemsLevel::TItem& read : level.mItems) {
        TTableItem item;
        item.mGroup = read.mGroup;
        item.mPicture = mServices.mKeptPackage(PKG_MINIGAME_TABLES).Region(read.mRegion);
        item.mHitSize = item.mPicture.mWidth;
        mItems.push_back(item);
    }
}

void TTableItemsTask::Restart() {
    // The board copies mItems afresh, so each restart begins from the unplayed templates with a
    // new shuffle.
    mBoard = std::make_unique<TTableBoard>(mGrid, mItems);
    std::ostringstream places;
    // The board keeps the items in file order and shuffles only their positions, so the log lists
    // them in file order.
    for (const TTableItem& item : mBoard->Items())
        places << " " << item.mGroup << "@" << item.mX << "," << item.mY;
    LOG_DEBUG("table items '%s' laid out (group@centre in file order):%s", mName.c_str(),
              places.str().c_str());
}

bool TTableItemsTask::UpdateOwn(TFrameInput& input) {
    const bool running = mBoard->Update(input);
    // Each group dropped for another group's item counts as one miss.
    mResults.mMisses = mBoard->DroppedGroups();
    return running;
}

void TTableItemsTask::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mBackground.mSprite, 0, 0, kTableDepth);
    const d3d::TSprite& glow = mEffects->Region(minigame_table_items::kSelectGlow);
    const d3d::TSprite& rays = mEffects->Region(minigame_table_items::kSelectRays);
    for (const TTableItem& item : mBoard->Items()) {
        if (!item.mVisible)
            continue;
        const float x = static_cast<float>(item.mX), y = static_cast<float>(item.mY);
        d3d::TDrawParams picture;
        picture.mHAlign = picture.mVAlign = 1;
        // Alpha falls as the fade rises: a fade fraction of 0.25 draws the picture at 0.75.
        picture.SetAlpha(1.0f - item.mFade.Fraction());
        keeper.DrawSprite(item.mPicture, x, y, kItemDepth, picture);
        if (!item.mSelected)
            continue;
        // Both lights scale with the highlight, so they rise after a selection and die away as it
        // is lowered.
        const float s = item.mSelect.Fraction();
        d3d::TDrawParams light;
        light.mHAlign = light.mVAlign = 1;
        // Source alpha over one adds the lights onto whatever is behind them.
        light.mSrcBlend = d3d::BLEND_SRCALPHA;
        light.mDestBlend = d3d::BLEND_ONE;
        // The pulse moves the glow between half and all of the highlight: pulse 0 gives s / 2, and
        // pulse 1 gives s.
        light.SetAlpha(s * (item.mPulse.Fraction() + 1.0f) / 2.0f);
        keeper.DrawSprite(glow, x, y, kGlowDepth, light);
        light.SetAlpha(s);
        // One spin cycle turns the rays once.
        light.mAngle = item.mSpin.Fraction() * 2.0f * kPi;
        light.mScale = 1.2f;
        keeper.DrawSprite(rays, x, y, kRaysDepth, light);
    }
}

std::unique_ptr<TTask> CreateTableItemsTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TTableItemsTask>(root, name, GameMinigameServices());
}

} // namespace zel
