// Localized strings: binding, named lookup, layout attributes, fallbacks and fatal errors.
#include <gtest/gtest.h>

#include <cstring>

#include "game/localization/game_strings.h"
#include "game/localization/localization.h"
#include "tests/saveload/log_capture.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace zel::loc;
using testing_support::ErrorOf;
using testing_support::TLogCapture;
using testing_support::TTestRoots;

namespace {

// The rows logged for an unknown id and for a missing bound id must contain this exact text.
const char* const kReloadSig = "void __thiscall loc::TLocalizationDataHolder::Reload(const char *,struct "
                               "loc::TLocBindingStringNameArray)";

class LocalizationTest : public ::testing::Test {
protected:
    // Without the declaration the XML library hands the bytes of the texts over unchecked.
    void WriteStrings(const std::string& children, bool declared = true) const {
        // The children land on the third line of the file, after the declaration (or a blank line)
        // and the opening tag.
        mRoots.Dir().Write("game/data/localization/strings.xml",
                           std::string(declared ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "\n") +
                               "<strings>\n" + children + "</strings>\n");
    }
    // The error a load of the file raises.
    std::string LoadError() {
        // The holder is built and destroyed inside ErrorOf, so only the error of loading is kept.
        return ErrorOf([&] { TLocalizationDataHolder holder(mTable, 3); });
    }

    // Null until a holder loads the file and fills the slots through the table's pointers.
    TLocString* mPaused = nullptr;
    TLocString* mTitle = nullptr;
    TLocString* mItemsLeft = nullptr;
    // Three entries, matching the count of 3 passed to every holder here.
    const TLocBindingStringName mTable[3] = {
        {"game_paused", &mPaused}, {"main_menu_title", &mTitle}, {"game_gui_items_left", &mItemsLeft}};
    TTestRoots mRoots;
    // Takes mRoots, so it must be declared after it to be constructed from an initialised object.
    TLogCapture mLog{mRoots};
};

TEST_F(LocalizationTest, BoundAndNamedTextsWithTheirLayout) {
    // game_paused and _mail_first occur twice, game_pasued is a misspelt id, and main_menu_title
    // is absent.
    WriteStrings("  <game_paused t=\"Pause\" scale=\"0.5\"/>\n"
                 "  <_mail_first t=\"Dear \xc3\xa9mile,\\yours\" dx=\"-3.5\" dy=\"12\"/>\n"
                 "  <game_pasued t=\"typo\"/>\n"
                 "  <game_gui_items_left t=\"Items: %d\" scale=\"1.2\"/>\n"
                 "  <_mail_first t=\"second copy\"/>\n"
                 "  <game_paused t=\"Paused\"/>\n"
                 "  <_anagram_cat t=\"tac\"/>\n");
    TLocalizationDataHolder holder(mTable, 3);

    // A later element of a bound id replaces the earlier one.
    ASSERT_NE(mPaused, nullptr);
    EXPECT_EQ(mPaused->mText, L"Paused");
    // The later game_paused element replaced the earlier one whole: its scale of 0.5 is gone and
    // the default of 1.0 is back.
    EXPECT_EQ(mPaused->mScale, 1.0);
    ASSERT_NE(mItemsLeft, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(mItemsLeft->mScale), 1.2f);
    // Offsets default to 0 when the element gives none.
    EXPECT_EQ(mItemsLeft->mDx, 0.0);
    EXPECT_EQ(mItemsLeft->mDy, 0.0);

    // Named texts: a repeated id is found at its first place.
    const TLocString* mail = GetLocString("_mail_first");
    // The backslash is kept as written, and the offsets below come from the first _mail_first, not
    // the second.
    EXPECT_EQ(mail->mText, L"Dear \u00e9mile,\\yours");
    EXPECT_EQ(mail->mDx, -3.5);
    EXPECT_EQ(mail->mDy, 12.0);
    // Lookup takes the whole id; a prefix of it finds nothing.
    EXPECT_EQ(GetLocString(std::string("_anagram_") + "cat")->mText, L"tac");
    EXPECT_EQ(holder.FindNamed("_anagram_ca"), nullptr);
    EXPECT_EQ(holder.FindNamed("game_paused"), nullptr); // bound texts are not named

    // A misspelt id is only logged; a bound id the file lacks shows the id itself.
    const std::string unknown =
        mLog.Row("unknown string-id 'game_pasued' in 'data/localization/strings.xml'");
    EXPECT_NE(unknown.find(kReloadSig), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("#ff8f00"), std::string::npos) << unknown;
    ASSERT_NE(mTitle, nullptr);
    // A bound id absent from the file gets its own id as text, with the default scale.
    EXPECT_EQ(mTitle->mText, L"main_menu_title");
    EXPECT_EQ(mTitle->mScale, 1.0);
    const std::string missing =
        mLog.Row("string for string-id='main_menu_title' not found in 'data/localization/strings.xml'");
    EXPECT_NE(missing.find(kReloadSig), std::string::npos) << missing;
    // A bound id the file does hold logs no missing row.
    EXPECT_FALSE(mLog.Has("string-id='game_paused'"));
}

TEST_F(LocalizationTest, ReloadStartsFromScratch) {
    WriteStrings("<game_paused t=\"one\"/><_a t=\"a\"/>");
    TLocalizationDataHolder holder(mTable, 3);
    EXPECT_EQ(mPaused->mText, L"one");
    WriteStrings("<main_menu_title t=\"Title\"/><_b t=\"b\"/>");
    // Reload reads the file again with the same table.
    holder.Reload(kStringsPath, TLocBindingStringNameArray{mTable, 3});
    // game_paused is no longer in the file, so its slot falls back to its id, and the named text
    // _a is gone.
    EXPECT_EQ(mPaused->mText, L"game_paused");
    EXPECT_EQ(mTitle->mText, L"Title");
    EXPECT_EQ(holder.FindNamed("_a"), nullptr);
    EXPECT_EQ(GetLocString("_b")->mText, L"b");
}

TEST_F(LocalizationTest, MissingNamedTextIsFatal) {
    WriteStrings("<_article__x t=\"x\"/>");
    {
        TLocalizationDataHolder holder(mTable, 3);
        // A named id the file lacks throws rather than falling back to its id as a bound one does.
        EXPECT_EQ(ErrorOf([] { GetLocString("_article__y"); }),
                  "Localization string for _article__y not found");
    }
    // Once the holder is destroyed, even an id the file held throws TError.
    EXPECT_THROW(GetLocString("_article__x"), TError); // the holder is gone
}

TEST_F(LocalizationTest, DamagedFilesAreFatal) {
    struct TCase {
        std::string children;
        std::string error; // the start of the error text
        bool declared = true;
    };
    const TCase cases[] = {
        {"<game_paused scale=\"2\"/>", "can't find attribute 't' in element 'game_paused' at line 3"},
        {"<_x t=\"x\" scale=\"big\"/>", "can't convert 'big' to float"},
        {"<game_paused t=\"x\" dy=\"1px\"/>", "can't convert '1px' to float"},
        {"<game_paused t=\"x\" dx=\"3e30\"/>", "dx 3e+30 of 'game_paused' must be -10000 to 10000"},
        {"<_x t=\"x\" dy=\"-20000\"/>", "dy -20000 of '_x' must be -10000 to 10000"},
        {"<game_paused t=\"x\" scale=\"1e30\"/>",
         "scale 1e+30 of 'game_paused' must be above 0 and at most 10"},
        {"<game_paused t=\"x\" scale=\"0\"/>", "scale 0 of 'game_paused' must be above 0 and at most 10"},
        {"<game_paused t=\"x\" scale=\"-2\"/>", "scale -2 of 'game_paused' must be above 0 and at most 10"},
        {"<_x t=\"cut \xc3\"/>", "invalid utf-8 string, trailing invalid chars", false},
        {"<_x t=\"\xf0\x9f\x98\x80\"/>",
         "can't convert string from UTF-8 to wide char (may be surrogate character or  "
         "it's not UTF-8, but one-byte encoding?"},
        {"<_x t=\"x\">", "can't load file 'data/localization/strings.xml'"},
        {std::string("<_") + std::string(300, 'y') + " t=\"x\"/>", "append overflow"},
    };
    for (const TCase& c : cases) {
        WriteStrings(c.children, c.declared);
        const std::string error = LoadError();
        // Only the start of the error is compared.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.children << "\n" << error;
    }
    // Unbound, misspelt texts are skipped before anything is read from them.
    WriteStrings("<pause t=\"x\" scale=\"big\"/><other/>");
    EXPECT_EQ(LoadError(), "(no error)");
}

TEST(LocFormatTest, NumberFormatsNeedExactlyOnePercentD) {
    const struct {
        const wchar_t* text;
        bool ok;
    } cases[] = {
        {L"Items left: %d", true},  {L"%d", true},        {L"%d items, hurry", true},
        {L"Items left: %s", false}, {L"%d of %d", false}, {L"no number", false},
        {L"ends with %", false},    {L"100%% %d", false}, {L"", false},
    };
    // The roots and the log capture stay in place while the checks run.
    TTestRoots roots;
    TLogCapture logCapture(roots);
    for (const auto& c : cases) {
        // Exactly one %d and no other conversion passes; "%%" also counts against the text, so
        // "100%% %d" is refused, as is an empty text.
        EXPECT_EQ(ErrorOf([&] { CheckIntFormat(c.text, "game_gui_items_left"); }),
                  c.ok ? "(no error)" : "illformed format format string 'game_gui_items_left'");
    }
    // CheckFormat takes the conversion letter it requires, so 's' rejects a %d.
    EXPECT_NO_THROW(CheckFormat(L"Welcome, %s!", "main_menu_welcome", L's'));
    EXPECT_THROW(CheckFormat(L"Welcome, %d!", "main_menu_welcome", L's'), TError);
}

TEST_F(LocalizationTest, GameTableBindsEverySlotInOrder) {
    TGameLocStrings slots;
    const TGameLocBinding binding(slots);
    // 67 entries, in the order the spot checks below pin.
    ASSERT_EQ(TGameLocBinding::kCount, 67);
    const TLocBindingStringName* e = binding.Entries();
    EXPECT_STREQ(e[0].mId, "lang");
    EXPECT_STREQ(e[24].mId, "game_clicks_penalty");
    EXPECT_STREQ(e[41].mId, "game_window_title");
    EXPECT_STREQ(e[66].mId, "all_articles_header");
    EXPECT_EQ(e[0].mSlot, &slots.lang);
    EXPECT_EQ(e[66].mSlot, &slots.all_articles_header);

    // Only two ids are in the file, so every other slot falls back to its id, as tootip_hint
    // shows.
    WriteStrings("<lang t=\"en\"/><game_window_title t=\"Veltrane Chronicle\"/>");
    TLocalizationDataHolder holder(binding.Entries(), TGameLocBinding::kCount);
    EXPECT_EQ(slots.lang->mText, L"en");
    EXPECT_EQ(slots.game_window_title->mText, L"Veltrane Chronicle");
    EXPECT_EQ(slots.tootip_hint->mText, L"tootip_hint");
    // After loading, every one of the 67 slots points at a string.
    for (int i = 0; i < TGameLocBinding::kCount; ++i)
        ASSERT_NE(*e[i].mSlot, nullptr) << e[i].mId;
}

} // namespace
