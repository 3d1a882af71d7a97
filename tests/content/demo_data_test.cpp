// The generated demo data set: every file the game opens before its main menu exists and loads
// through the game's own readers and layouts.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "game/localization/game_strings.h"
#include "game/packages/package.h"
#include "game/packages/packbin_layout.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/minigames.h"
#include "game/packages/regions/room_office.h"
#include "game/packages/regions/small_packages.h"
#include "game/resources/font.h"
#include "game/resources/fontbin_layout.h"
#include "game/resources/level_texture_source.h"
#include "tessel/common/error.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/tixml.h"
#include "tests/content/game_folder.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/temp_dir.h"
#include "tools/contentgen/textures.h"

namespace content_test {

// Opens the path below GameDir in binary mode and, when 'found' is given, reports whether the
// stream opened; a missing file yields an empty vector, while an existing empty file yields an
// empty vector with 'found' true. The whole stream is read through rdbuf into a string and then
// copied byte for byte into the result.
std::vector<uint8_t> ReadGameFile(const std::string& relative, bool* found) {
    std::ifstream in(std::string(GameDir()) + "/" + relative, std::ios::binary);
    if (found)
        *found = static_cast<bool>(in);
    if (!in)
        return {};
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The package list names a texture by its listed path; contentgen::TextureFilePath turns that into
// the file name below "textures/". A missing file records a non-fatal failure and returns a
// default image, so the calling test keeps checking the other textures and regions.
tessel::d3d::TImageRoundedToPow2 DecodeTexture(const std::string& listedPath) {
    const std::string path = contentgen::TextureFilePath(listedPath);
    bool found = false;
    const std::vector<uint8_t> bytes = ReadGameFile("textures/" + path, &found);
    tessel::d3d::TImageRoundedToPow2 image;
    if (!found) {
        ADD_FAILURE() << "missing texture textures/" << path;
        return image;
    }
    tessel::d3d::image::LoadByPath(path.c_str(), bytes.data(), bytes.size(), image);
    return image;
}

} // namespace content_test

namespace {

using namespace content_test;
namespace regions = zel::regions;

// A region table must be exactly one TPackbinRecord per region. On a size mismatch only the
// EXPECTs fail, and the division below still keeps only whole records, so a file one and a half
// records long gives one record.
std::vector<zel::TPackbinRecord> ReadPackbin(const char* name, int regions) {
    bool found = false;
    const auto bytes = ReadGameFile(std::string("package_info/") + name + ".packbin", &found);
    EXPECT_TRUE(found) << name;
    EXPECT_EQ(bytes.size(), sizeof(zel::TPackbinRecord) * regions) << name;
    std::vector<zel::TPackbinRecord> records(bytes.size() / sizeof(zel::TPackbinRecord));
    // The copy is skipped for an empty vector because data() may then be null, and memcpy with a
    // null pointer is undefined even for zero bytes.
    if (!records.empty())
        std::memcpy(records.data(), bytes.data(), records.size() * sizeof(zel::TPackbinRecord));
    return records;
}

// Every package loads through the game's package loader with its exact region count, every texture
// of every package decodes through the texture cache, every region lies inside the picture of its
// texture (not in the power-of-two padding), and every font loads through the game's font loader
// with its page.
TEST(DemoData, PackagesAndFontsLoadThroughTheGameLoaders) {
    // The temporary user folder takes anything the game writes. Setting the paths must come before
    // any package is built, because the loaders resolve their files through these roots.
    testing_support::TTempDir user;
    tessel::fs::SetPathsForTesting((std::string(GameDir()) + "/").c_str(), user.Path().c_str());
    // The fake render context supplies the texture cacher that every TResourcePackage below loads
    // through.
    testing_support::TFakeRenderContext context;
    // Keyed by package id, so a repeated id collapses into one entry, and the size check below
    // then fails.
    const std::map<zel::TPackageId, int> assigned = {
        {zel::PKG_GLOBAL, regions::global::kRegionCount},
        {zel::PKG_CHOOSE_PLAYER, regions::choose_player::kRegionCount},
        {zel::PKG_THE_END, regions::the_end::kRegionCount},
        {zel::PKG_OFFICE_MESSAGE_AFTER_GAME, regions::office_message_after_game::kRegionCount},
        {zel::PKG_MINIGAME_TABLE_ITEMS, regions::minigame_table_items::kRegionCount},
        {zel::PKG_MINIGAME_STONES, regions::minigame_stones::kRegionCount},
        {zel::PKG_PLUMMETS_IMAGES, regions::plummets_images::kRegionCount},
        {zel::PKG_MINIGAME_ANAGRAM, regions::minigame_anagram::kRegionCount},
        {zel::PKG_MINIGAME_DIGITAL_LOCK, regions::minigame_digital_lock::kRegionCount},
        {zel::PKG_ROOM_OFFICE, regions::room_office::kRegionCount},
        {zel::PKG_MINIGAME_TABLES, regions::minigame_tables::kRegionCount},
        {zel::PKG_TROPHIES, regions::trophies::kRegionCount},
    };
    // A package added to the game without a line here makes the count differ from PKG_COUNT.
    ASSERT_EQ(assigned.size(), static_cast<size_t>(zel::PKG_COUNT));
    for (const auto& [id, regionCount] : assigned) {
        const zel::TPackageInfo& info = zel::PackageInfo(id);
        SCOPED_TRACE(info.mName);
        // Cross-checks the region constants the code indexes with against the count the loader is
        // told to read.
        EXPECT_EQ(regionCount, info.mRegionCount); // the region tables name the package's regions
        zel::TResourcePackage package(id, *context.mCacher);
        // ASSERT rather than EXPECT, so the region loop below never runs against a table of the
        // wrong length.
        ASSERT_EQ(package.RegionCount(), info.mRegionCount);
        // Every texture in the list decodes, whether or not any region refers to it.
        for (const char* path : info.mTextures) {
            const tessel::d3d::TImageRoundedToPow2 image = DecodeTexture(path);
            // The renderer warns when both sides of a texture pass 1024.
            EXPECT_TRUE(image.mWidth <= 1024 || image.mHeight <= 1024) << path;
        }
        // The raw records give each region's texture index, which is needed to decode the texture
        // for that region's size check.
        const auto records = ReadPackbin(info.mName, info.mRegionCount);
        for (int i = 0; i < package.RegionCount(); ++i) {
            const tessel::d3d::TSprite& region = package.Region(i);
            ASSERT_NE(region.mTexture, nullptr);
            // The cache may hold a texture unloaded, so it is loaded on demand before its state is
            // checked.
            if (!region.mTexture->IsLoaded())
                region.mTexture->Load();
            EXPECT_TRUE(region.mTexture->IsLoaded()) << region.mTexture->GetKey().mPath.c_str();
            // The texture is decoded again to learn both its padded size (mWidth, mHeight) and the
            // size of the picture inside it (mPictureWidth, mPictureHeight).
            const tessel::d3d::TImageRoundedToPow2 image =
                DecodeTexture(info.mTextures[records[i].mTextureIndex]);
            EXPECT_GT(region.mWidth, 0) << "region " << i;
            EXPECT_GT(region.mHeight, 0) << "region " << i;
            // UVs are fractions of the padded size. For example, mLeftU 0.5 in a texture padded to
            // 64 wide gives x = 32.
            const float x = region.mLeftU * image.mWidth, y = region.mTopV * image.mHeight;
            // Each span times the padded size must give back the region's pixel size to within
            // 0.01.
            EXPECT_NEAR(region.mUSpan * image.mWidth, region.mWidth, 0.01) << "region " << i;
            EXPECT_NEAR(region.mVSpan * image.mHeight, region.mHeight, 0.01) << "region " << i;
            // The right and bottom edges must stay inside the picture. For example, a 640 by 480
            // picture padded to 1024 by 512 lets a region at x 0 be 640 wide but not 700, because
            // that would reach into the padding.
            EXPECT_LE(x + region.mWidth, image.mPictureWidth + 0.01f) << "region " << i;
            EXPECT_LE(y + region.mHeight, image.mPictureHeight + 0.01f) << "region " << i;
        }
        // Only the Global package carries the font files, so the other packages stop here.
        if (id != zel::PKG_GLOBAL)
            continue;
        // Font file i of the extra files has its page in region 1 + i.
        for (int i = 0; i < 15; ++i) {
            // Fifteen fonts follow GEF_FIRST_FONT among the extra files, which matches the fifteen
            // cases of FontsLoadWithTheirPages.
            const char* name = zel::GlobalExtraFilePath(zel::GEF_FIRST_FONT + i);
            SCOPED_TRACE(name);
            const zel::TFont font =
                zel::LoadFont(package.ExtraFile(zel::GEF_FIRST_FONT + i), package.Region(1 + i), name);
            // Each loaded font falls back to '?' for characters it lacks and uses 'B' as its
            // reference glyph.
            EXPECT_EQ(font.mFallback.mCode, u'?');
            EXPECT_EQ(font.mReference.mCode, u'B');
            EXPECT_GT(font.mLineHeight, 0);
            EXPECT_GT(font.mReference.mSprite.mHeight, 0);
        }
    }
}

// Screen-imposed shapes of Global regions.
TEST(DemoData, GlobalRegionsHaveTheShapesTheScreensNeed) {
    namespace g = regions::global;
    // The size is asserted before any indexing, so each rec[...] below stays inside the vector.
    const auto rec = ReadPackbin("Global", g::kRegionCount);
    ASSERT_EQ(static_cast<int>(rec.size()), g::kRegionCount);
    // Pictures that are cut into sub-regions sit at texel (0, 0).
    for (int region : {g::kMenuBackdropLower, g::kMenuBackdropUpper, g::kMenuFogLower, g::kMenuFogUpper,
                       g::kFoundRay0, g::kFoundRay0 + 1, g::kFoundRay0 + 2})
        EXPECT_TRUE(rec[region].mLeftU == 0.0f && rec[region].mTopV == 0.0f) << region;
    // These are the exact sizes, and the bounds, that the menu and HUD screens draw these regions
    // at.
    EXPECT_EQ(rec[g::kMenuSky].mWidth, 1024);
    EXPECT_EQ(rec[g::kMenuSky].mHeight, 768);
    EXPECT_EQ(rec[g::kMenuClouds].mWidth, 1024);
    EXPECT_EQ(rec[g::kMenuFogLower].mWidth, 512);
    EXPECT_EQ(rec[g::kMenuFogUpper].mWidth, 512);
    EXPECT_GE(rec[g::kMenuBackdropLower].mWidth, 1024);
    EXPECT_GE(rec[g::kMenuBackdropLower].mHeight, 303);
    EXPECT_LE(rec[g::kMenuBackdropUpper].mHeight, 308);
    EXPECT_GE(rec[g::kMenuBackdropUpper].mHeight, 221);
    EXPECT_EQ(rec[g::kHudDiffDivider].mHeight, 768);
    // The cursor hot spot must lie inside the cursor picture on both axes.
    EXPECT_EQ(rec[g::kCursor].mWidth > g::kCursorHotSpotX && rec[g::kCursor].mHeight > g::kCursorHotSpotY,
              true);
    // Buttons of one widget share a size across their four states.
    for (int first : {g::kFadeButton0, g::kWideButton0, g::kCheckBoxOff0, g::kCheckBoxOn0})
        for (int s = 1; s < g::kButtonStates; ++s) {
            // Every state from 1 up to kButtonStates - 1 must match state 0 of the same widget.
            EXPECT_EQ(rec[first + s].mWidth, rec[first].mWidth);
            EXPECT_EQ(rec[first + s].mHeight, rec[first].mHeight);
        }
}

// Pairs a fontbin file name with the Global region that holds its glyph page.
struct TFontCase {
    const char* mName;
    int mPageRegion;
};

// Every font file: the layout the loader reads, the glyphs the game relies on, and every glyph
// picture inside its page region.
TEST(DemoData, FontsLoadWithTheirPages) {
    namespace g = regions::global;
    const TFontCase fonts[] = {
        {"bookman_dialog", g::kFontPageBookmanDialog},
        {"breeze_dialog", g::kFontPageBreezeDialog},
        {"candra_main_menu", g::kFontPageCandraMainMenu},
        {"title", g::kFontPageTitle},
        {"title_b1", g::kFontPageTitleB1},
        {"title_b2", g::kFontPageTitleB2},
        {"arial_button", g::kFontPageArialButton},
        {"arial_button_b1", g::kFontPageArialButtonB1},
        {"arial_button_b2", g::kFontPageArialButtonB2},
        {"ingame_button", g::kFontPageIngameButton},
        {"notebook_article", g::kFontPageNotebookArticle},
        {"object_name", g::kFontPageObjectName},
        {"object_count", g::kFontPageObjectCount},
        {"object_count_num", g::kFontPageObjectCountNum},
        {"clock_digits", g::kFontPageClockDigits},
    };
    // The page sizes come from the raw region records, so the glyphs are checked against the table
    // as it was written.
    const auto regions = ReadPackbin("Global", g::kRegionCount);
    ASSERT_EQ(static_cast<int>(regions.size()), g::kRegionCount);
    // The characters of every text the fonts draw from the strings file.
    TiXmlDocument strings;
    // A missing strings file reads as empty. Its parsed text supplies the set of characters that
    // every text-drawing font must have.
    const auto stringBytes = ReadGameFile("data/localization/strings.xml");
    tessel::xml::ParseString(strings, std::string(stringBytes.begin(), stringBytes.end()).c_str());
    std::set<uint16_t> textChars;
    // Every 't' attribute is collected as wide characters; a backslash is skipped because it
    // breaks a line and is never drawn.
    for (const TiXmlElement* e = strings.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        for (wchar_t c : tessel::Utf8ToWide(e->Attribute("t")))
            if (c != L'\\')
                textChars.insert(static_cast<uint16_t>(c));

    for (const TFontCase& font : fonts) {
        SCOPED_TRACE(font.mName);
        bool found = false;
        const auto bytes = ReadGameFile(std::string("data/gfx/fonts/") + font.mName + ".fontbin", &found);
        ASSERT_TRUE(found);
        // The fontbin layout is a 4-byte glyph count, then count records of 16 bytes each, then 8
        // trailing bytes. For example, count 5 needs 4 + 80 + 8 = 92 bytes.
        ASSERT_GE(bytes.size(), 4u);
        uint32_t count = 0;
        std::memcpy(&count, bytes.data(), 4);
        ASSERT_GE(bytes.size(), 4 + 16ull * count + 8);
        // This copy reads each TFontbinGlyph as one 16-byte record.
        std::vector<zel::TFontbinGlyph> glyphs(count);
        std::memcpy(glyphs.data(), bytes.data() + 4, 16ull * count);
        int32_t lineHeight = 0;
        // The line height is the second word of the trailer, at 8 + 16 * count. With count 5 that
        // is byte 88.
        std::memcpy(&lineHeight, bytes.data() + 8 + 16ull * count, 4);
        EXPECT_GT(lineHeight, 0);
        // Glyph coordinates are relative to the page, so the page must sit at texel (0, 0) for the
        // width and height comparisons below to hold.
        const zel::TPackbinRecord& page = regions[font.mPageRegion];
        EXPECT_EQ(page.mLeftU, 0.0f);
        EXPECT_EQ(page.mTopV, 0.0f);
        std::map<uint16_t, zel::TFontbinGlyph> byCode;
        for (const auto& gl : glyphs) {
            // A repeated code keeps its last record in the map, but every record still gets the
            // bounds checks.
            byCode[gl.mCode] = gl;
            EXPECT_GE(gl.mWidth, 0);
            EXPECT_GE(gl.mHeight, 0);
            EXPECT_LE(gl.mX + gl.mWidth, page.mWidth) << gl.mCode;
            EXPECT_LE(gl.mY + gl.mHeight, page.mHeight) << gl.mCode;
        }
        // These three glyphs are required in every font and must have a visible picture.
        for (uint16_t must : {'?', 'B', '8'}) {
            ASSERT_TRUE(byCode.count(must)) << static_cast<char>(must);
            EXPECT_GT(byCode[must].mWidth, 0);
            EXPECT_GT(byCode[must].mHeight, 0);
        }
        // The two digit-only fonts must hold '0' to '9', and they skip the check of the text
        // characters.
        const bool digitsOnly =
            std::string(font.mName) == "clock_digits" || std::string(font.mName) == "object_count_num";
        if (digitsOnly) {
            for (uint16_t c = '0'; c <= '9'; ++c)
                EXPECT_TRUE(byCode.count(c)) << c;
            continue;
        }
        // Any character used in the strings file that a text font lacks fails here and is reported
        // by its code.
        for (uint16_t c : textChars)
            EXPECT_TRUE(byCode.count(c)) << "character " << c << " of the texts";
    }
}

// The strings load through the game's own holder with every bound text present and well formed.
TEST(DemoData, StringsLoadThroughTheGameHolder) {
    testing_support::TTempDir user;
    tessel::fs::SetPathsForTesting((std::string(GameDir()) + "/").c_str(), user.Path().c_str());
    // The binding ties each slot of TGameLocStrings to a string id, and the holder fills those
    // slots from the localization data.
    zel::loc::TGameLocStrings slots;
    zel::loc::TGameLocBinding binding(slots);
    zel::loc::TLocalizationDataHolder holder(binding.Entries(), zel::loc::TGameLocBinding::kCount);
    // Pins the number of bound strings, so adding or removing a binding calls for updating this
    // check.
    EXPECT_EQ(zel::loc::TGameLocBinding::kCount, 67);
    for (int i = 0; i < zel::loc::TGameLocBinding::kCount; ++i) {
        const auto& entry = binding.Entries()[i];
        // A slot whose text equals its own id counts as a missing string, as the failure message
        // reports.
        ASSERT_NE(*entry.mSlot, nullptr) << entry.mId;
        EXPECT_NE((*entry.mSlot)->mText, tessel::Utf8ToWide(entry.mId)) << entry.mId << " is missing";
    }
    EXPECT_EQ(slots.lang->mText, L"en");
    // The congratulation text is limited to 19 characters.
    EXPECT_LE(slots.win_congratulation->mText.size(), 19u);
    // These texts are format strings: two must take an integer and the welcome line must take a
    // string.
    zel::loc::CheckIntFormat(slots.game_clicks_penalty->mText, "game_clicks_penalty");
    zel::loc::CheckIntFormat(slots.game_gui_items_left->mText, "game_gui_items_left");
    zel::loc::CheckFormat(slots.main_menu_welcome->mText, "main_menu_welcome", L's');
    // The after-game office messages are looked up by name with the suffixes 1 to 3.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(holder.FindNamed(tessel::Format("_office_message_after_game_%d", i).c_str()), nullptr);

    // The content texts the stage list names.
    TiXmlDocument stages;
    tessel::xml::LoadFile("levels/stages/game_stages_list.xml", tessel::RD_GAME_ROOT, stages);
    int stageCount = 0, codes = 0;
    for (const TiXmlElement* s = stages.RootElement()->FirstChildElement("stage"); s;
         s = s->NextSiblingElement("stage")) {
        ++stageCount;
        // Each stage must name its file.
        tessel::xml::RequireAttribute(s, "file");
        for (const TiXmlElement* a = s->FirstChildElement("internet_article"); a;
             a = a->NextSiblingElement("internet_article")) {
            const std::string name = tessel::xml::RequireAttribute(a, "name");
            // Each internet article needs both a header text and a body text under its name.
            EXPECT_NE(holder.FindNamed(("_article_header__" + name).c_str()), nullptr) << name;
            EXPECT_NE(holder.FindNamed(("_article__" + name).c_str()), nullptr) << name;
        }
        for (const TiXmlElement* m = s->FirstChildElement("mail_message"); m;
             m = m->NextSiblingElement("mail_message")) {
            const std::string name = tessel::xml::RequireAttribute(m, "name");
            EXPECT_NE(holder.FindNamed(("_mail_" + name).c_str()), nullptr) << name;
            if (m->Attribute("message_box")) {
                // A mail that shows a message box needs a second text, ending in "_box".
                EXPECT_NE(holder.FindNamed(("_mail_" + name + "_box").c_str()), nullptr) << name;
            }
            // Image indexes run from 0 to 4.
            const int index = tessel::ParseInt(tessel::xml::RequireAttribute(m, "imageindex"));
            EXPECT_TRUE(index >= 0 && index <= 4);
            // has_code counts only when present and nonzero. Across all stages, exactly one mail
            // may carry a code.
            if (m->Attribute("has_code") && tessel::ParseInt(m->Attribute("has_code")) != 0)
                ++codes;
        }
    }
    // The stage list must hold at least two stages.
    EXPECT_GE(stageCount, 2);
    EXPECT_EQ(codes, 1);
}

// The XML files read at start-up, with the attributes their readers require.
TEST(DemoData, StartUpXmlFilesCarryTheirAttributes) {
    testing_support::TTempDir user;
    tessel::fs::SetPathsForTesting((std::string(GameDir()) + "/").c_str(), user.Path().c_str());
    // Names a start-up XML file, the child elements to check, and the attributes each of those
    // elements must carry.
    struct TXmlCase {
        const char* mPath;
        const char* mChild; // null: attributes of the root (or of the first child for the config)
        std::vector<const char*> mAttributes;
    };
    const TXmlCase cases[] = {
        {"userconfig.xml",
         nullptr,
         {"fullscreen", "is_custom_cursor", "music_volume", "ordinary_volume", "path_to_level_images_root"}},
        {"data/game_options.xml",
         nullptr,
         {"MissClicksTolerateDuration", "MissClicksTolerateNum", "MissClicksPenaltyTime",
          "MissClicksBetweenDistanse", "MissClicksBeFreeAfterPenalty"}},
        {"levels/characters.xml",
         "char",
         {"appear", "name", "appear_time", "disappear_time", "image", "x", "y", "dialog_x", "dialog_y",
          "is_tail_left"}},
        {"data/localization/credits.xml", "cred_block", {"title"}},
        {"data/splash.xml", "screen", {"file", "dx", "dy"}},
    };
    for (const TXmlCase& c : cases) {
        SCOPED_TRACE(c.mPath);
        TiXmlDocument doc;
        tessel::xml::LoadFile(c.mPath, tessel::RD_GAME_ROOT, doc);
        const TiXmlElement* root = doc.RootElement();
        ASSERT_NE(root, nullptr);
        int elements = 0;
        // With a child name, the loop visits every sibling element of that name. With none, it
        // visits only the root, because the step sets e to null.
        for (const TiXmlElement* e = c.mChild ? root->FirstChildElement(c.mChild) : root; e;
             e = c.mChild ? e->NextSiblingElement(c.mChild) : nullptr) {
            ++elements;
            for (const char* a : c.mAttributes)
                tessel::xml::RequireAttribute(e, a);
        }
        // Each file must yield at least one element that was checked.
        EXPECT_GT(elements, 0);
    }
    TiXmlDocument config;
    tessel::xml::LoadFile("userconfig.xml", tessel::RD_GAME_ROOT, config);
    EXPECT_STREQ(config.RootElement()->Attribute("path_to_level_images_root"), "");

    // Portraits and splash pictures exist and decode.
    TiXmlDocument characters;
    tessel::xml::LoadFile("levels/characters.xml", tessel::RD_GAME_ROOT, characters);
    for (const TiXmlElement* c = characters.RootElement()->FirstChildElement("char"); c;
         c = c->NextSiblingElement("char"))
        EXPECT_FALSE(DecodeTexture(std::string("characters/") + c->Attribute("image") + ".mjp").Empty());
    TiXmlDocument splash;
    tessel::xml::LoadFile("data/splash.xml", tessel::RD_GAME_ROOT, splash);
    // Both timings are required attributes of the root and must parse as floats; the parsed values
    // themselves are not used.
    tessel::ParseFloat(tessel::xml::RequireAttribute(splash.RootElement(), "fade_time"));
    tessel::ParseFloat(tessel::xml::RequireAttribute(splash.RootElement(), "show_time"));
    for (const TiXmlElement* s = splash.RootElement()->FirstChildElement("screen"); s;
         s = s->NextSiblingElement("screen")) {
        // A splash 'file' names a PNG below the game root without its extension.
        const std::string path = std::string(s->Attribute("file")) + ".png";
        const auto bytes = ReadGameFile(path);
        ASSERT_FALSE(bytes.empty()) << path;
        tessel::d3d::TImageRoundedToPow2 image;
        tessel::d3d::image::LoadPng(bytes.data(), bytes.size(), image);
        EXPECT_GT(image.mPictureWidth, 0);
    }
}

// The level texture pack opens through the game's pack reader and its pictures decode.
TEST(DemoData, LevelPackOpensAndItsPicturesDecode) {
    testing_support::TTempDir user;
    tessel::fs::SetPathsForTesting((std::string(GameDir()) + "/").c_str(), user.Path().c_str());
    zel::TLevelTexturePack pack("");
    // The reader must find the pack and at least one entry in it.
    ASSERT_TRUE(pack.HasPack());
    EXPECT_GT(pack.EntryCount(), 0u);
    // A known level picture is looked up inside the pack, then decoded from the returned byte
    // range.
    const zel::TByteRange bytes = pack.FindImage("harbour/back.mjp");
    ASSERT_NE(bytes.mData, nullptr);
    tessel::d3d::TImageRoundedToPow2 image;
    tessel::d3d::image::LoadMjp(bytes.mData, bytes.mSize, image);
    EXPECT_EQ(image.mPictureWidth, 1024);
    EXPECT_EQ(image.mPictureHeight, 768);
}

} // namespace
