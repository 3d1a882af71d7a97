/*
 * Tests the user configuration layer: which of the game's default userconfig.xml and the player's
 * copy is loaded, how getters fall back from the user document to the default one, how bad values
 * and bad files are logged instead of raising boxes, and how saving replaces the file. It also
 * tests how the command line is tokenized and queried. Each ConfigTest starts with a cleared
 * command line and cleared config documents, and with the default file written to the game root.
 * TTestRoots supplies the game and user folders, and TLogCapture collects the log text that the
 * checks search.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"
#include "tests/saveload/log_capture.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using testing_support::TTestRoots;
namespace stdfs = std::filesystem;

namespace {

// The default document has integer fullscreen and cursor flags, a volume of 0.5 inside 0..1, and a
// tag that lets each test tell which document a value came from.
const char* kDefault =
    "<config fullscreen=\"1\" music_volume=\"0.5\" is_custom_cursor=\"1\" tag=\"default\"/>";
// The player's copy holds music_volume and is_custom_cursor text that cannot parse as their types,
// so getters for those fall back to kDefault's values, while fullscreen and tag are read from
// here.
const char* kUser = "<config fullscreen=\"0\" music_volume=\"1.5x\" is_custom_cursor=\"1.5\" tag=\"user\"/>";

class ConfigTest : public ::testing::Test {
protected:
    // Clears process-wide switches and documents before rewriting the default file, so state from
    // an earlier test or loop pass cannot leak in; UserCopyRulesByModificationTime calls SetUp
    // again on each pass for this reason.
    void SetUp() override {
        cmdline::Clear();
        config::ResetDocuments();
        mRoots.Dir().Write("game/userconfig.xml", kDefault);
    }
    // Leaves no switches or loaded documents behind for later tests in the same process.
    void TearDown() override {
        cmdline::Clear();
        config::ResetDocuments();
    }
    // Sets a file's modification time relative to now.
    void Age(const std::string& relative, int seconds) {
        // The path is joined under the temporary root, so callers pass it with its game/ or user/
        // prefix, as Dir().Write takes it.
        const auto path = stdfs::path(mRoots.Dir().Path()) / relative;
        // Sets the time to now minus the given seconds, so a larger value means an older file:
        // user 10 and game 100 makes the user copy the newer one.
        stdfs::last_write_time(path, stdfs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
    TTestRoots mRoots;
    testing_support::TLogCapture mLog{mRoots};
};

TEST_F(ConfigTest, UserCopyRulesByModificationTime) {
    // Each case fixes whether a user copy exists, the ages of both files in seconds and whether
    // the force switch is given, and names the tag expected after reload.
    struct Case {
        const char* name;
        bool userExists;
        int userAge, gameAge;
        bool force;
        const char* expectedTag;
    } cases[] = {
        {"missing user copy", false, 0, 0, false, "default"},
        {"older user copy", true, 100, 10, false, "default"},
        {"newer user copy", true, 10, 100, false, "user"},
        {"forced copy", true, 10, 100, true, "default"},
    };
    // The cases share one fixture, so each pass restores the default file and clears the user copy
    // that the previous pass saved.
    for (const Case& c : cases) {
        SetUp();
        // std::filesystem::remove returns false rather than throwing when the file is absent, so
        // this also works on the first pass.
        std::filesystem::remove(mRoots.User() + "userconfig.xml");
        if (c.userExists) {
            mRoots.Dir().Write("user/userconfig.xml", kUser);
            // The age is set after writing, since writing resets the modification time to now.
            Age("user/userconfig.xml", c.userAge);
        }
        Age("game/userconfig.xml", c.gameAge);
        // argv[1] is only seen when argc is 2, so one array serves both forced and unforced
        // passes.
        const char* argv[] = {"veltrane", "-config_force_copy"};
        cmdline::Set(c.force ? 2 : 1, argv);
        config::ReloadUserConfig();
        // Traced: user 100 s old and game 10 s old makes the default newer, so it wins; user 10
        // and game 100 keeps the user copy unless -config_force_copy is set, which picks the
        // default.
        EXPECT_STREQ(config::GetString("tag"), c.expectedTag) << c.name;
        // A copy is saved to the user folder, so the next start finds it.
        EXPECT_NE(mRoots.Dir().Read("user/userconfig.xml").find(std::string("tag=\"") + c.expectedTag),
                  std::string::npos)
            << c.name;
    }
}

TEST_F(ConfigTest, BrokenUserFileFallsBackToDefaultsWithoutOverwritingIt) {
    // The text lacks its closing '/>', so it cannot parse.
    mRoots.Dir().Write("user/userconfig.xml", "<config tag=\"user\"");
    Age("game/userconfig.xml", 100);
    // The user copy is newer than the 100 s old default, yet unparsable: the default values are
    // used and the broken file stays byte for byte as written.
    config::ReloadUserConfig();
    EXPECT_STREQ(config::GetString("tag"), "default");
    EXPECT_EQ(mRoots.Dir().Read("user/userconfig.xml"), "<config tag=\"user\"");
}

TEST_F(ConfigTest, DeeplyNestedUserFileFallsBackToDefaultsWithoutAsking) {
    std::string nested = "<config tag=\"user\">";
    // 50000 open elements pass the 256-level nesting bound, so the load fails with both log lines
    // below.
    for (int i = 0; i < 50000; ++i)
        nested += "<a>";
    mRoots.Dir().Write("user/userconfig.xml", nested);
    Age("game/userconfig.xml", 100);
    config::ReloadUserConfig();
    EXPECT_STREQ(config::GetString("tag"), "default");
    EXPECT_TRUE(mLog.Has("can't load userconfig from userdir: can't load file 'userconfig.xml'"));
    EXPECT_TRUE(mLog.Has("xml: elements nested deeper than 256 levels at line 1"));
    // No recorded box shows the fallback is only logged, never shown to the player.
    EXPECT_TRUE(testing_support::TLogCapture::Boxes().empty());
}

// Only the player's own file can hold such values, and nothing in the game mends them.
TEST_F(ConfigTest, UserValuesTheGameCannotUseGiveTheDefaultsWithALogLine) {
    // Every value fails for music_volume as a float in 0..1, being not a number, infinite, beyond
    // float range, outside 0..1, not numeric, empty or a megabyte of digits; all but "2" also fail
    // as an int for window_width.
    const std::string cases[] = {"nan", "-nan", "inf", "-1e39", "1e39",
                                 "2",   "-0.5", "abc", "",      std::string(1 << 20, '9')};
    // The default is made older so that the user copy written in each pass is the one loaded.
    Age("game/userconfig.xml", 100);
    // The log text accumulates across passes, so the expected count of 'cannot be loaded' lines
    // grows by one each pass.
    size_t lines = 0;
    for (const std::string& value : cases) {
        // Only the first 20 characters go into the trace so the megabyte case does not flood the
        // output.
        SCOPED_TRACE(value.substr(0, 20));
        // Dropped before each reload so the document from the previous pass is not reused.
        config::ResetDocuments();
        mRoots.Dir().Write("user/userconfig.xml", "<config music_volume=\"" + value + "\" window_width=\"" +
                                                      value + "\" tag=\"user\"/>");
        config::ReloadUserConfig();
        // The file itself must load, with the user copy's tag, for the fallback checks below to
        // mean anything.
        ASSERT_STREQ(config::GetString("tag"), "user");
        // The unusable user value yields the default document's 0.5, not a value clamped from the
        // bad text.
        EXPECT_FLOAT_EQ(config::GetFloat("music_volume", 0.0f, 1.0f), 0.5f);
        const std::string text = mLog.Text();
        size_t told = 0;
        // Counts every occurrence, advancing one character past each match.
        for (size_t at = text.find("'music_volume' cannot be loaded"); at != std::string::npos;
             at = text.find("'music_volume' cannot be loaded", at + 1))
            ++told;
        // Exactly one new line per pass: one log line for each bad value read.
        EXPECT_EQ(told, ++lines);
        if (value != "2") { // an int, just not a volume
            // UserInt returns its own fallback when the user value is not an integer; -7 is in no
            // file, so it can only come from that fallback.
            EXPECT_EQ(config::UserInt("window_width", -7), -7);
        }
    }
    EXPECT_TRUE(testing_support::TLogCapture::Boxes().empty());
    // Valid values afterwards load normally, so nothing from the failed passes sticks;
    // window_height is in neither file and gets the fallback.
    mRoots.Dir().Write("user/userconfig.xml", "<config music_volume=\"0.75\" window_width=\"1280\"/>");
    config::ResetDocuments();
    config::ReloadUserConfig();
    EXPECT_FLOAT_EQ(config::GetFloat("music_volume", 0.0f, 1.0f), 0.75f);
    EXPECT_EQ(config::UserInt("window_width", -7), 1280);
    EXPECT_EQ(config::UserInt("window_height", -7), -7);
}

TEST_F(ConfigTest, GettersFallBackToTheDefaultDocument) {
    mRoots.Dir().Write("user/userconfig.xml", kUser);
    Age("game/userconfig.xml", 100);
    config::ReloadUserConfig();
    // fullscreen parses in the user copy, so its 0 wins over the default's 1.
    EXPECT_EQ(config::GetInt("fullscreen"), 0);
    EXPECT_EQ(config::GetInt("is_custom_cursor"), 1); // "1.5" is no integer: the default's value
    EXPECT_FLOAT_EQ(config::GetFloat("music_volume"), 0.5f);
    // SetInt changes the value the next GetInt returns.
    config::SetInt("fullscreen", 1);
    EXPECT_EQ(config::GetInt("fullscreen"), 1);
    // HasKey returns null for a key in neither document and the stored text once SetString has
    // added it.
    EXPECT_EQ(config::HasKey("allow_only_one_instance_of_application"), nullptr);
    config::SetString("allow_only_one_instance_of_application", "0");
    EXPECT_STREQ(config::HasKey("allow_only_one_instance_of_application"), "0");
    try {
        // A key missing from both documents throws rather than giving zero, and the message names
        // the element and its position.
        config::GetInt("no_such_key");
        FAIL() << "expected an error";
    } catch (const TError& e) {
        EXPECT_STREQ(e.what(), "can't find attribute 'no_such_key' in element 'config' at line 1 col 1");
    }
}

TEST_F(ConfigTest, SaveReplacesTheFileWholeOrNotAtAll) {
    // A leading three-byte mark and extra attributes check that saving rewrites only the changed
    // value.
    mRoots.Dir().Write("user/userconfig.xml", "\xEF\xBB\xBF<config fullscreen=\"0\" a=\"1\" b=\"2\"/>");
    Age("game/userconfig.xml", 100);
    config::ReloadUserConfig();
    config::SetInt("fullscreen", 1);
    config::SaveUserConfig();
    const std::string saved = mRoots.Dir().Read("user/userconfig.xml");
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");                                // the mark is kept
    EXPECT_NE(saved.find("fullscreen=\"1\" a=\"1\" b=\"2\""), std::string::npos); // attribute order kept
    // The .tmp name is the save's temporary file, and it must be gone after a successful save.
    EXPECT_FALSE(mRoots.Dir().Exists("user/userconfig.xml.tmp"));

    // A temporary file that cannot be written leaves the saved configuration as it was.
    stdfs::create_directories(mRoots.User() + "userconfig.xml.tmp");
    // A folder occupies the temporary name, so writing the temporary file fails.
    config::SetInt("fullscreen", 0);
    EXPECT_THROW(config::SaveUserConfig(), TError);
    // The failed save throws and leaves the file equal to the first save.
    EXPECT_EQ(mRoots.Dir().Read("user/userconfig.xml"), saved);
}

// Cases cover quoted spaces, mixed whitespace, a dropped empty quote, backslash escapes only
// before a quote or backslash ('\n' stays as two characters), tab and newline inside quotes turned
// into spaces, and quotes inside a word joining its parts.
TEST(CommandLine, TokenizerQuotesAndBackslashes) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    } cases[] = {
        {"-stage \"levels/my stage.dia\"", {"-stage", "levels/my stage.dia"}},
        {"  -a\t\r\n-b  ", {"-a", "-b"}},
        {"\"\" -x", {"-x"}},
        {"say\\\"hi\\\" c:\\\\dir \\n", {"say\"hi\"", "c:\\dir", "\\n"}},
        {"\"a\tb\nc\"", {"a b c"}},
        {"ab\"cd ef\"gh", {"abcd efgh"}},
    };
    for (const Case& c : cases) {
        // Tokenize puts a placeholder program name first, where argv[0] would be, so every
        // expected list starts with it.
        std::vector<std::string> expected{"<unknown_program_name>"};
        expected.insert(expected.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(cmdline::Tokenize(c.text), expected) << c.text;
    }
}

TEST(CommandLine, SwitchesAndValues) {
    TTestRoots roots;
    // The file mixes a quoted value, a '/' prefix and an upper-case name, so each form of switch
    // is checked.
    roots.Dir().Write("game/cmd_line.txt", "-stage \"levels/a b.dia\" /d_fps -D_WIRE -log_filter");
    // With no arguments, the switches come only from game/cmd_line.txt.
    cmdline::Set(0, nullptr);
    cmdline::LoadFromFileIfPresent();
    // A switch's value is the next token, with its quotes already removed.
    EXPECT_STREQ(cmdline::GetSwitchValue("stage"), "levels/a b.dia");
    EXPECT_TRUE(cmdline::HasSwitch("d_fps"));
    EXPECT_FALSE(cmdline::HasSwitch("d_wire")); // names are case-sensitive
    EXPECT_TRUE(cmdline::HasSwitch("log_filter"));
    EXPECT_EQ(cmdline::GetSwitchValue("log_filter"), nullptr); // the last argument has no value
    // Names match whole, so a prefix of 'stage' is no switch.
    EXPECT_FALSE(cmdline::HasSwitch("stag"));
    // Clears the global switches, since this test has no fixture TearDown.
    cmdline::Clear();
}

} // namespace
