/*
 * Tests the HTML log: the file name's shape and header, escaping and colours of rows, the debug
 * switch and -log_filter, the box raised for an unexpected error, and the removal of old logs on
 * opening. Message boxes go to RecordBox, which records title and text and answers cancel.
 * TearDown closes the log and restores the handler and command line, so each test calls log::Init
 * itself before writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/message_box.h"
#include "tessel/common/xml_config.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using testing_support::TTestRoots;
namespace stdfs = std::filesystem;

namespace {

// Filled by RecordBox as 'title|text' and cleared in SetUp.
std::vector<std::string> gBoxes;
ui::TMessageBoxAnswer RecordBox(const char* title, const char* text, ui::TMessageBoxKind) {
    gBoxes.push_back(std::string(title) + "|" + text);
    // Answers cancel to every box so no test waits on input.
    return ui::MBA_CANCEL;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBoxes.clear();
        ui::SetMessageBoxHandler(RecordBox);
    }
    void TearDown() override {
        log::Close();
        ui::SetMessageBoxHandler(nullptr);
        cmdline::Clear();
    }
    // The log name is relative to the user folder, so it is read below user/.
    std::string Contents() { return mRoots.Dir().Read(std::string("user/") + log::CurrentFileName()); }
    TTestRoots mRoots;
};

TEST_F(LogTest, HeaderRowsAndEscaping) {
    cmdline::Clear();
    // With the second argument false, LOG_DEBUG rows are not written, as the hidden-row check
    // below shows.
    log::Init(false, false);
    const std::string name = log::CurrentFileName();
    // The regex fixes the name's shape: one subfolder under logs, a date, time fields, a number in
    // parentheses and .html.
    EXPECT_TRUE(std::regex_match(
        name, std::regex(R"(logs/[^/]*/\d{4}-\d\d-\d\d \d\dh\d\dm '\d\d'\d{3}\(\d+\)\.html)")))
        << name;
    LOG_INFO("a <b> & c");
    LOG_DEBUG("hidden debug row");
    LOG_WARNING("careful");
    log::Close();
    const std::string text = Contents();
    EXPECT_EQ(text.rfind("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" "
                         "/></head><body bgcolor=white>\r\nimage name: ",
                         0),
              0u);
    EXPECT_NE(text.find("<br/>\r\nOS Info: OS Linux"), std::string::npos);
    EXPECT_NE(
        text.find("<table bgcolor=#D8E8D8 border=1 cellspacing=0 bordercolor=black width=100%>\r\n<tr><td "
                  "width=60%><font color=black>message</font></td>"),
        std::string::npos);
    // An info row holds the escaped message, three numeric cells, the source file, a possibly
    // negative number and an empty cell.
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(
            R"(<tr><td><font color=#8f8f8f>a &lt;b> & c</font><td>\d+<td>\d+<td>\d+<td>tests/common/log_test\.cpp<td>-?\d+<td></tr>\r\n)")))
        << text;
    // Warnings carry the signature, with its template brackets escaped.
    EXPECT_NE(text.find("<font color=#ff8f00>careful</font>"), std::string::npos);
    // The warning row ends with the calling function's signature.
    EXPECT_NE(text.find("LogTest_HeaderRowsAndEscaping_Test::TestBody()</tr>"), std::string::npos);
    EXPECT_EQ(text.find("hidden debug row"), std::string::npos);
    // Close writes the closing tags; 22 is their length.
    EXPECT_EQ(text.substr(text.size() - 22), "</table></body></html>");
    EXPECT_TRUE(gBoxes.empty()); // plain warnings raise no box
}

TEST_F(LogTest, DebugSwitchFilterAndErrorBoxes) {
    // Under -log_filter KEEP the debug row is written and the info row is not, as checked after
    // Close.
    const char* argv[] = {"veltrane", "-log_filter", "KEEP"};
    cmdline::Set(3, argv);
    log::Init(false, true);
    LOG_DEBUG("debug row to keep");
    LOG_INFO("info row dropped by the filter");
    try {
        // An error thrown outside a TExpectedErrorsScope raises one box, and it is caught here so
        // the test goes on.
        ThrowError("raised %d", 7);
    } catch (const TError&) {
    }
    {
        // Errors thrown inside the scope raise no box, so only the first error is recorded below.
        TExpectedErrorsScope expected;
        try {
            ThrowError("expected failure");
        } catch (const TError&) {
        }
    }
    log::Close();
    const std::string text = Contents();
    EXPECT_NE(text.find("debug row to keep"), std::string::npos);
    EXPECT_EQ(text.find("info row dropped"), std::string::npos);
    EXPECT_EQ(text.find("exception thrown: raised 7"), std::string::npos); // filtered out of the file...
    ASSERT_EQ(gBoxes.size(), 1u); // ...but the unexpected one is shown
    // The box text starts with the error and then the line and file of the throw inside error.cpp.
    EXPECT_EQ(
        gBoxes[0].rfind(
            "LOGGING: error message.|exception thrown: raised 7\n\nline: 22, file: common/error.cpp", 0),
        0u)
        << gBoxes[0];
}

TEST_F(LogTest, OldLogsAreRemovedAfterFourteenDaysAndOddEntriesSkipped) {
    log::Init(false, false);
    // Opened once only to learn the log folder, and closed before the files there are aged.
    const std::string folder = stdfs::path(log::CurrentFileName()).parent_path().string();
    log::Close();
    // Writes a one-byte file in the log folder with its time set the given number of days back.
    const auto age = [&](const std::string& name, int days) {
        const std::string path = mRoots.Dir().Write("user/" + folder + "/" + name, "x");
        stdfs::last_write_time(path, stdfs::file_time_type::clock::now() - std::chrono::hours(24 * days));
    };
    age("thirteen.html", 13);
    age("fifteen.html", 15);
    age("old.txt", 30);
    stdfs::create_directories(mRoots.User() + folder + "/folder.html"); // not a file: skipped, not fatal
    // Opening the log sweeps the folder: .html files older than fourteen days go, so fifteen.html
    // is removed, thirteen.html stays and old.txt stays whatever its age.
    log::Init(false, false);
    EXPECT_TRUE(log::IsOpen());
    EXPECT_TRUE(mRoots.Dir().Exists("user/" + folder + "/thirteen.html"));
    EXPECT_FALSE(mRoots.Dir().Exists("user/" + folder + "/fifteen.html"));
    EXPECT_TRUE(mRoots.Dir().Exists("user/" + folder + "/old.txt"));
}

} // namespace
