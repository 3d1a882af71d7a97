// The demo texts of the front end fit where the screens draw them: captions inside their buttons,
// the welcome line with the longest name a player can type inside its frame, the title inside its
// texture, and every credits block inside the credits square.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "game/localization/game_strings.h"
#include "game/packages/package.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/small_packages.h"
#include "game/resources/font.h"
#include "tessel/common/tixml.h"
#include "tests/content/game_folder.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace zel;
namespace global = regions::global;
using Slot = loc::TLocString* loc::TGameLocStrings::*;

class FrontEndFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        tessel::fs::SetPathsForTesting((std::string(content_test::GameDir()) + "/").c_str(),
                                       mUser.Path().c_str());
        mGlobal = std::make_unique<TResourcePackage>(PKG_GLOBAL, *mContext.mCacher);
        mChoose = std::make_unique<TResourcePackage>(PKG_CHOOSE_PLAYER, *mContext.mCacher);
        mHolder =
            std::make_unique<loc::TLocalizationDataHolder>(mBinding.Entries(), loc::TGameLocBinding::kCount);
    }
    // A font by its file's place among the extra files and its page region.
    TFont Font(int file, int page) {
        return LoadFont(mGlobal->ExtraFile(GEF_FIRST_FONT + file), mGlobal->Region(page), "font");
    }
    TFont Candra() { return Font(2, global::kFontPageCandraMainMenu); }
    TFont Breeze() { return Font(1, global::kFontPageBreezeDialog); }
    TFont Title() { return Font(3, global::kFontPageTitle); }
    TFont Arial() { return Font(6, global::kFontPageArialButton); }
    TFont Ingame() { return Font(9, global::kFontPageIngameButton); }

    // The widest line of a text (a backslash breaks lines).
    static float Width(const TFont& font, const std::wstring& text) {
        float widest = 0.0f;
        size_t start = 0;
        while (true) {
            const size_t end = std::min(text.find(L'\\', start), text.size());
            widest = std::max(widest, TextWidth(font, text.c_str() + start, text.c_str() + end, 1.0f, 0.0f));
            if (end == text.size())
                return widest;
            start = end + 1;
        }
    }
    const std::wstring& Text(Slot slot) const { return (mStrings.*slot)->mText; }

    testing_support::TTempDir mUser;
    testing_support::TFakeRenderContext mContext;
    loc::TGameLocStrings mStrings;
    loc::TGameLocBinding mBinding{mStrings};
    std::unique_ptr<TResourcePackage> mGlobal;
    std::unique_ptr<TResourcePackage> mChoose;
    std::unique_ptr<loc::TLocalizationDataHolder> mHolder;
};

TEST_F(FrontEndFitTest, CaptionsFitTheirButtons) {
    using S = loc::TGameLocStrings;
    const TFont arial = Arial();
    const struct {
        int images;
        std::vector<Slot> slots;
    } groups[] = {
        {global::kFadeButton0,
         {&S::button_ok, &S::button_cancel, &S::button_select, &S::button_delete, &S::play_menu_cancel}},
        {global::kWideButton0,
         {&S::play_menu_continue_classic, &S::play_menu_continue_relax, &S::play_menu_classic_mode,
          &S::play_menu_relax_mode, &S::choose_profile_button_create_new_player}},
    };
    for (const auto& group : groups) {
        const d3d::TSprite& button = mGlobal->Region(group.images);
        for (Slot slot : group.slots) {
            EXPECT_LE(Width(arial, Text(slot)), button.mWidth - 24.0f) << tessel::WideToUtf8(Text(slot));
            EXPECT_LE(arial.mLineHeight, button.mHeight);
        }
    }
    // Three of them stand in a row 165 pixels apart in the player choice; New player starts 40 pixels
    // into its 560-wide dialog.
    EXPECT_LE(mGlobal->Region(global::kFadeButton0).mWidth, 160);
    EXPECT_LE(40 + mGlobal->Region(global::kWideButton0).mWidth, 560 - 20);
    // The play menu steps 72 pixels between its buttons.
    EXPECT_LE(mGlobal->Region(global::kWideButton0).mHeight, 72 - 8);
}

TEST_F(FrontEndFitTest, MainMenuTextsFitTheirFramesAtTheLongestName) {
    using S = loc::TGameLocStrings;
    const TFont candra = Candra();
    // The four buttons stand in a frame 270 wide.
    for (Slot slot : {&S::main_menu_button_play_game, &S::main_menu_button_options,
                      &S::main_menu_button_credits, &S::main_menu_exit})
        EXPECT_LE(Width(candra, Text(slot)), 250.0f) << tessel::WideToUtf8(Text(slot));
    // The choose-player button and the welcome line share a frame 385 wide.
    EXPECT_LE(Width(Ingame(), Text(&S::main_menu_button_choose_player)), 300.0f);
    // The name box takes characters while the name is narrower than 230 pixels in this font: the
    // longest name is one more widest character past that.
    std::wstring longest;
    while (Width(candra, longest) < 230.0f)
        longest += L'W';
    std::wstring welcome = Text(&S::main_menu_welcome);
    welcome.replace(welcome.find(L"%s"), 2, longest);
    EXPECT_LE(Width(candra, welcome), 385.0f - 16.0f) << tessel::WideToUtf8(welcome);
    // The title is drawn into a 512-wide texture.
    EXPECT_LE(Width(Title(), Text(&S::main_menu_logo_text)), 500.0f);
}

TEST_F(FrontEndFitTest, DialogTitlesAndTheNameFitTheirPlaces) {
    using S = loc::TGameLocStrings;
    const TFont candra = Candra();
    EXPECT_LE(Width(candra, Text(&S::choose_profile_choose_profile)), 520.0f);
    EXPECT_LE(Width(candra, Text(&S::enter_your_name)), 520.0f);
    // The longest name in the field: the writing box runs from 70 to 376 pixels into the picture and
    // the name starts at 70; the font the field draws with is the dialog font.
    const TFont breeze = Breeze();
    std::wstring longest;
    while (Width(candra, longest) < 230.0f)
        longest += L'W';
    EXPECT_LE(70.0f + Width(breeze, longest + L'W'),
              mChoose->Region(regions::choose_player::kNameField).mWidth - 8.0f);
    // A name in the player list stays inside its row.
    EXPECT_LE(Width(breeze, longest + L'W'),
              mChoose->Region(regions::choose_player::kListBackground).mWidth - 20.0f);
}

TEST_F(FrontEndFitTest, EveryCreditsBlockFitsTheCreditsSquare) {
    const TByteVector& file = mGlobal->ExtraFile(GEF_CREDITS);
    TiXmlDocument doc;
    const std::string text(file.begin(), file.end());
    tessel::xml::ParseString(doc, text.c_str());
    const TFont title = Candra(), lines = Breeze();
    int blocks = 0;
    for (const TiXmlElement* b = doc.RootElement()->FirstChildElement("cred_block"); b;
         b = b->NextSiblingElement("cred_block"), ++blocks) {
        const std::wstring heading = tessel::Utf8ToWide(tessel::xml::RequireAttribute(b, "title"));
        EXPECT_LE(Width(title, heading), 490.0f) << tessel::WideToUtf8(heading);
        int n = 0;
        for (const TiXmlElement* l = b->FirstChildElement("line"); l;
             l = l->NextSiblingElement("line"), ++n) {
            const std::wstring line = tessel::Utf8ToWide(tessel::xml::RequireAttribute(l, "text"));
            EXPECT_LE(Width(lines, line), 490.0f) << tessel::WideToUtf8(line);
        }
        // The lines start under the title and end inside the 512-pixel square.
        const int first = 301 - (35 * n + 45) / 2;
        EXPECT_GE(first, 50 + title.mLineHeight) << tessel::WideToUtf8(heading);
        EXPECT_LE(first + 35 * n, 512 - 10) << tessel::WideToUtf8(heading);
    }
    EXPECT_GE(blocks, 2);
}

} // namespace
