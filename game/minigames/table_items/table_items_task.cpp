#include "table_items_task.h"

#include <tinyxml.h>

#include <cstring>
#include <sstream>

#include "game/framework/draw_context.h"
#include "game/packages/regions/minigames.h"
#include "game/packages/regions/small_packages.h"
#include "tessel/d3d/render_state.h"

namespace zel {

namespace {

namespace tb = regions::minigame_tables;
namespace fx = regions::minigame_table_items;

constexpr float kPi = 3.14159265f;

int IntAttribute(const TiXmlElement& e, const char* name) {
    return ParseInt(xml::RequireAttribute(&e, name));
}

} // namespace

int TTableItemsTask::ItemRegion(const std::string& file) {
    const size_t prefix = std::strlen(kItemPrefix);
    if (file.compare(0, prefix, kItemPrefix) != 0)
        ThrowError("expectected image with name stating with '%s', but got '%s'", kItemPrefix, file.c_str());
    const std::string name = file.substr(prefix);
    for (int i = 0; i < tb::kRegionCount; ++i)
        if (name == tb::kItemNames[i])
            return i;
    ThrowError("item name '%s' not found", file.c_str());
}

TTableItemsTask::TTableItemsTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    mEffects = std::make_unique<TResourcePackage>(PKG_MINIGAME_TABLE_ITEMS, mServices.Textures());
    ReadOptions(LevelOptions(root));
    Restart();
}

TTableItemsTask::~TTableItemsTask() = default;

void TTableItemsTask::ReadOptions(const TiXmlElement& options) {
    mGrid.mOriginX = IntAttribute(options, "BackPosX");
    mGrid.mOriginY = IntAttribute(options, "BackPosY");
    const int top = IntAttribute(options, "TopMargin");
    const int left = IntAttribute(options, "LeftMargin");
    const int bottom = IntAttribute(options, "BottomMargin");
    const int right = IntAttribute(options, "RightMargin");
    const int rows = IntAttribute(options, "RowsSize");
    const int columns = IntAttribute(options, "ColSize");
    // The cell size divides by both counts.
    if (rows < 1 || columns < 1)
        ThrowError("RowsSize %d and ColSize %d must be at least 1", rows, columns);
    mGrid.mColumns = columns;
    mGrid.mCellWidth = (right - left) / columns;
    mGrid.mCellHeight = (bottom - top) / rows;
    mBackground = minigame::LoadChildPicture(mServices.Textures(), options, "Background", kFolder);

    int group = 0;
    for (const TiXmlElement* g = options.FirstChildElement("group"); g;
         g = g->NextSiblingElement("group"), ++group)
        for (const TiXmlElement* i = g->FirstChildElement("item"); i; i = i->NextSiblingElement("item")) {
            const int region = ItemRegion(xml::RequireAttribute(i, "file"));
            if (!mServices.mKeptPackage)
                ThrowError("the table items need the package '%s'", PackageInfo(PKG_MINIGAME_TABLES).mName);
            TTableItem item;
            item.mGroup = group;
            item.mPicture = mServices.mKeptPackage(PKG_MINIGAME_TABLES).Region(region);
            item.mHitSize = item.mPicture.mWidth;
            mItems.push_back(item);
        }
    const long long cells = static_cast<long long>(rows) * columns;
    if (static_cast<long long>(mItems.size()) != cells)
        ThrowError("items count(%d) must be ColsSize(%d)*RowsSize(%d)", static_cast<int>(mItems.size()),
                   columns, rows);
}

void TTableItemsTask::Restart() {
    mBoard = std::make_unique<TTableBoard>(mGrid, mItems);
    std::ostringstream places;
    for (const TTableItem& item : mBoard->Items())
        places << " " << item.mGroup << "@" << item.mX << "," << item.mY;
    LOG_DEBUG("table items '%s' laid out (group@centre in file order):%s", mName.c_str(),
              places.str().c_str());
}

bool TTableItemsTask::UpdateOwn(TFrameInput& input) {
    return mBoard->Update(input);
}

void TTableItemsTask::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mBackground.mSprite, 0, 0, 5000);
    const d3d::TSprite& glow = mEffects->Region(fx::kSelectGlow);
    const d3d::TSprite& rays = mEffects->Region(fx::kSelectRays);
    for (const TTableItem& item : mBoard->Items()) {
        if (!item.mVisible)
            continue;
        const float x = static_cast<float>(item.mX), y = static_cast<float>(item.mY);
        d3d::TDrawParams picture;
        picture.mHAlign = picture.mVAlign = 1;
        picture.SetAlpha(1.0f - item.mFade.Fraction());
        keeper.DrawSprite(item.mPicture, x, y, 1000, picture);
        if (!item.mSelected)
            continue;
        const float s = item.mSelect.Fraction();
        d3d::TDrawParams light;
        light.mHAlign = light.mVAlign = 1;
        light.mSrcBlend = d3d::BLEND_SRCALPHA;
        light.mDestBlend = d3d::BLEND_ONE;
        light.SetAlpha(s * (item.mPulse.Fraction() + 1.0f) / 2.0f);
        keeper.DrawSprite(glow, x, y, 995, light);
        light.SetAlpha(s);
        light.mAngle = item.mSpin.Fraction() * 2.0f * kPi;
        light.mScale = 1.2f;
        keeper.DrawSprite(rays, x, y, 1005, light);
    }
}

std::unique_ptr<TTask> CreateTableItemsTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TTableItemsTask>(root, name, GameMinigameServices());
}

} // namespace zel
