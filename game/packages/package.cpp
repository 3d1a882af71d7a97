/*
 * Loads named picture packages from a fixed table indexed by TPackageId. A package fetches its
 * textures through the cacher in list order, then reads exactly its region count of fixed-size
 * records from its packbin file. It checks each record and turns it into a sprite on one of those
 * textures. The Global package also reads a fixed list of extra files whole. Region and ExtraFile
 * refuse any index outside what was loaded.
 */
#include "package.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/packages/packbin_layout.h"
#include "tessel/common/timer.h"
#include "tessel/image/image.h"

namespace zel {

namespace {

// Indexed by TPackageId, so the entries must stay in the enum's order. Each region count must
// match the size of its packbin file, and a record's texture index counts into that entry's list.
// The Global entry's 496 regions and its texture order agree with kRegionCount and TTextureSlot in
// regions/global.h.
const TPackageInfo kPackages[PKG_COUNT] = {
    {"Global",
     496,
     {"atlases/buttons.mjp",
      "atlases/choose_stage.mjp",
      "atlases/choose_stage_gray.mjp",
      "atlases/dialog_frame.mjp",
      "atlases/game_stuff.mjp",
      "atlases/level_lights.mjp",
      "atlases/main_menu.mjp",
      "atlases/main_menu_fx.mjp",
      "atlases/map_animations.mjp",
      "atlases/map_windows.mjp",
      "atlases/other.mjp",
      "characters\\richard_marshal_tel.mjp",
      "fonts\\arial_button.mjp",
      "fonts\\arial_button_b1.mjp",
      "fonts\\arial_button_b2.mjp",
      "fonts\\bookman_dialog.mjp",
      "fonts\\breeze_dialog.mjp",
      "fonts\\candra_main_menu.mjp",
      "fonts\\clock_digits.mjp",
      "fonts\\ingame_button.mjp",
      "fonts\\notebook_article.mjp",
      "fonts\\object_count.mjp",
      "fonts\\object_count_num.mjp",
      "fonts\\object_name.mjp",
      "fonts\\title.mjp",
      "fonts\\title_b1.mjp",
      "fonts\\title_b2.mjp",
      "game\\menu\\back_city_light.mjp",
      "game\\menu\\dead_house\\dead_house_alpha.mjp",
      "game\\menu\\dead_house\\dead_house_fog.mjp",
      "game\\menu\\dead_house\\dead_house_light.mjp",
      "game\\menu\\map_background.jpg",
      "game\\menu\\map_bekground_sea.mjp",
      "game\\menu\\map_clouds.mjp",
      "game\\menu\\map_location_bar.mjp",
      "game\\menu\\sea_water.mjp",
      "gui\\frame\\dialog\\border_back.mjp",
      "main_menu\\menu_background_down.jpg",
      "main_menu\\menu_background_up.mjp",
      "main_menu\\menu_cloud.mjp",
      "main_menu\\menu_fog_down.mjp",
      "main_menu\\menu_fog_up.mjp",
      "main_menu\\menu_light.jpg",
      "main_menu\\menu_moon.mjp",
      "main_menu\\menu_star_sky_moon.jpg",
      "main_menu\\neon\\cat_on.png",
      "main_menu\\neon\\mouse_on.png",
      "minigames\\mosaic\\sun.jpg"}},
    {"ChoosePlayer", 13, {"atlases/buttons.mjp", "gui\\dialogs\\player_name\\profile_list.mjp"}},
    {"TheEnd", 1, {"game\\final_screen.jpg"}},
    {"OfficeMessageAfterGame", 1, {"minigames\\table_items\\table_minigame_back.jpg"}},
    {"Minigame_table_items",
     2,
     {"minigames\\table_items\\select_fx\\card_select_down.mjp",
      "minigames\\table_items\\select_fx\\card_select_up.mjp"}},
    {"MinigameStones",
     16,
     {"atlases/minigame_stones.mjp", "atlases/minigame_stones_light.mjp",
      "minigames\\stones\\spiders_no_light.jpg"}},
    {"PlummetsImages",
     43,
     {"atlases/minigame_scales_atlas.mjp", "minigames\\plummets\\libra_background.jpg"}},
    {"MinigameAnagram", 24, {"atlases/anagram_letters.mjp"}},
    {"MinigameDigitalLock",
     18,
     {"atlases/buttons.mjp", "minigames\\digital_lock\\office_box_scroll.mjp",
      "minigames\\digital_lock\\office_box_scrollshadow.mjp"}},
    {"RoomOffice",
     76,
     {"atlases/buttons.mjp", "atlases/notebook_video.mjp", "atlases/office_highlite.mjp",
      "atlases/office_mail.mjp", "atlases/office_mail_select.mjp", "atlases/office_small_elements.mjp",
      "minigames\\anagrams\\office_code.mjp", "minigames\\office\\letters_ghost.mjp",
      "minigames\\office\\letters_start.mjp", "minigames\\office\\mailbox\\mail_door.jpg",
      "minigames\\office\\mailbox\\mail_rear.jpg", "minigames\\office\\notebook\\key_back.mjp",
      "minigames\\office\\notebook\\notebook.jpg", "minigames\\office\\notebook\\scroll_barline.mjp",
      "minigames\\office\\office.jpg", "minigames\\office\\office_blur.jpg"}},
    {"MinigameTables", 92, {"atlases/minigame_table_items.mjp"}},
    {"Trophies", 14, {"atlases/trophies.mjp"}},
};

// Indexed by TGlobalExtraFile: credits at 0, the fifteen font files at 1 to 15 in the same order
// as the Global package's font page regions 1 to 15, and strings at 16, for 17 in all.
const char* const kGlobalExtraFiles[GEF_COUNT] = {
    "data\\localization\\credits.xml",
    "data\\gfx\\fonts\\bookman_dialog.fontbin",
    "data\\gfx\\fonts\\breeze_dialog.fontbin",
    "data\\gfx\\fonts\\candra_main_menu.fontbin",
    "data\\gfx\\fonts\\title.fontbin",
    "data\\gfx\\fonts\\title_b1.fontbin",
    "data\\gfx\\fonts\\title_b2.fontbin",
    "data\\gfx\\fonts\\arial_button.fontbin",
    "data\\gfx\\fonts\\arial_button_b1.fontbin",
    "data\\gfx\\fonts\\arial_button_b2.fontbin",
    "data\\gfx\\fonts\\ingame_button.fontbin",
    "data\\gfx\\fonts\\notebook_article.fontbin",
    "data\\gfx\\fonts\\object_name.fontbin",
    "data\\gfx\\fonts\\object_count.fontbin",
    "data\\gfx\\fonts\\object_count_num.fontbin",
    "data\\gfx\\fonts\\clock_digits.fontbin",
    "data\\localization\\strings.xml",
};

} // namespace

// The table is indexed directly, so the id must be below PKG_COUNT.
const TPackageInfo& PackageInfo(TPackageId id) {
    return kPackages[id];
}
// Indexed directly, so the index must be below GEF_COUNT.
const char* GlobalExtraFilePath(int index) {
    return kGlobalExtraFiles[index];
}

TResourcePackage::TResourcePackage(TPackageId id, d3d::TTextureCacher& cacher) : mInfo(kPackages[id]) {
    // Start time for the load-time log at the end.
    mStartTime = timer::Get();
    mTextures.reserve(mInfo.mTextures.size());
    // Textures are fetched in list order, so a position in mTextures is the texture index that a
    // record names.
    for (const char* path : mInfo.mTextures)
        mTextures.push_back(cacher.GetPackageTexture(path));

    // The file is named after the package, for example package_info/Trophies.packbin.
    const std::string file = std::string("package_info/") + mInfo.mName + ".packbin";
    TFileCloser f(fs::OpenFile(file.c_str(), RD_GAME_ROOT, OM_READ));
    // The file has no header, so its size alone gives the record count: the 14 regions of Trophies
    // need exactly 14 * 44 = 616 bytes, and any other size fails before anything is read.
    const uint64_t expected = static_cast<uint64_t>(mInfo.mRegionCount) * sizeof(TPackbinRecord);
    if (fs::FileSize(f.Get(), file.c_str()) != expected)
        ThrowError("Can't load resources for '%s'", mInfo.mName);
    std::vector<TPackbinRecord> records(static_cast<size_t>(mInfo.mRegionCount));
    // A short read still fails even when the size matched.
    if (std::fread(records.data(), sizeof(TPackbinRecord), records.size(), f.Get()) != records.size())
        ThrowError("fread failed");
    mRegions.reserve(records.size());
    for (const TPackbinRecord& r : records) {
        // An index outside the texture list would leave the region pointing nowhere; a region of zero
        // or negative size, or larger than a picture can be, is no picture but damage, and so is a
        // texture coordinate or trim that is not a number or lies beyond any picture.
        const float numbers[] = {r.mLeftU,    r.mTopV,    r.mUSpan,     r.mVSpan,
                                 r.mTrimLeft, r.mTrimTop, r.mTrimRight, r.mTrimBottom};
        // Written as not-less-or-equal so that a NaN, for which every comparison is false, also
        // counts as outside.
        const auto outside = [](float v) {
            return !(std::fabs(v) <= static_cast<float>(d3d::kMaxPictureSide));
        };
        // The texture index is unsigned, so one upper bound also covers a negative value written
        // into the file.
        if (r.mTextureIndex >= mTextures.size() || r.mWidth <= 0 || r.mHeight <= 0 ||
            r.mWidth > d3d::kMaxPictureSide || r.mHeight > d3d::kMaxPictureSide ||
            std::any_of(std::begin(numbers), std::end(numbers), outside))
            ThrowError("Can't load resources for '%s'", mInfo.mName);
        d3d::TSprite s;
        s.mWidth = r.mWidth;
        s.mHeight = r.mHeight;
        // The sprite takes its texture from the package's own list, at the record's index.
        s.mTexture = mTextures[r.mTextureIndex].Get();
        s.mLeftU = r.mLeftU;
        s.mTopV = r.mTopV;
        s.mUSpan = r.mUSpan;
        s.mVSpan = r.mVSpan;
        s.mTrimLeft = r.mTrimLeft;
        s.mTrimTop = r.mTrimTop;
        s.mTrimRight = r.mTrimRight;
        s.mTrimBottom = r.mTrimBottom;
        mRegions.push_back(s);
    }
    // Only Global fills mExtraFiles; for every other package the list stays empty and ExtraFile
    // throws for any index.
    if (id == PKG_GLOBAL) {
        mExtraFiles.resize(GEF_COUNT);
        for (int i = 0; i < GEF_COUNT; ++i)
            ReadWholeFile(kGlobalExtraFiles[i], mExtraFiles[static_cast<size_t>(i)]);
    }
    LOG_INFO("%s loading time: %.3f", mInfo.mName, timer::Get() - mStartTime);
}

TResourcePackage::~TResourcePackage() {
    LOG_INFO("package '%s' unloaded", mInfo.mName);
}

const d3d::TSprite& TResourcePackage::Region(int index) const {
    // Any index outside 0 to RegionCount() - 1 throws instead of reading past the list, and
    // RegionCount is the number of records read.
    if (index < 0 || index >= RegionCount())
        ThrowError("region %d of package '%s' does not exist", index, mInfo.mName);
    return mRegions[static_cast<size_t>(index)];
}

const TByteVector& TResourcePackage::ExtraFile(int index) const {
    // The index follows TGlobalExtraFile, so GEF_STRINGS gives the bytes of the strings file.
    if (index < 0 || index >= static_cast<int>(mExtraFiles.size()))
        ThrowError("package '%s' has no extra file %d", mInfo.mName, index);
    return mExtraFiles[static_cast<size_t>(index)];
}

} // namespace zel
