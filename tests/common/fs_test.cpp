/*
 * Tests the file system layer. BuildFullPath joins a path to a root with either separator and
 * refuses control bytes, eight-bit bytes and overlong paths; OpenFile creates missing folders when
 * writing and names the file in read errors. ListFiles filters by mask and MoveFile replaces its
 * target, while NormalizePathKey and RootOfPath fold and classify paths and InitPaths checks the
 * application name. ErrorOf turns a thrown error into its text, so each case compares whole
 * messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tessel/common/error.h"
#include "tessel/common/os_fs.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using testing_support::TTestRoots;

namespace {

using testing_support::ErrorOf;

TEST(BuildFullPath, RefusesControlAndEightBitBytes) {
    TTestRoots roots;
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"levels/a\tb.xml", "BuildFullPath(levels/a\tb.xml) failed due invalid symbols in path (0x9"},
        {"levels/\x80.xml", "BuildFullPath(levels/\x80.xml) failed due invalid symbols in path (0x80"},
        {"caf\xc3\xa9.png", "BuildFullPath(caf\xc3\xa9.png) failed due invalid symbols in path (0xc3"},
    };
    // Each message names the first refused byte in hex: a tab, a byte of 0x80, and the first byte
    // of a multi-byte sequence, so any non-ASCII name is refused.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { BuildFullPath(c.path, RD_GAME_ROOT); }), c.expected) << c.path;
}

TEST(BuildFullPath, BothSeparatorsNameTheSameFileInEachRoot) {
    TTestRoots roots;
    // Backslashes become forward slashes under each root; RD_CURRENT prefixes './', and
    // RD_SYSTEM_ROOT keeps the path as given.
    EXPECT_STREQ(BuildFullPath("a\\b/c.txt", RD_GAME_ROOT).c_str(), (roots.Game() + "a/b/c.txt").c_str());
    EXPECT_STREQ(BuildFullPath("a/b\\c.txt", RD_USER_HOME).c_str(), (roots.User() + "a/b/c.txt").c_str());
    EXPECT_STREQ(BuildFullPath("x.txt", RD_CURRENT).c_str(), "./x.txt");
    EXPECT_STREQ(BuildFullPath("/abs/x.txt", RD_SYSTEM_ROOT).c_str(), "/abs/x.txt");
    // A 300-character path is refused with 'append overflow' rather than cut short.
    EXPECT_EQ(ErrorOf([] { BuildFullPath(std::string(300, 'a').c_str(), RD_SYSTEM_ROOT); }),
              "append overflow");
}

TEST(OpenFile, WritingTwoLevelsDeepCreatesTheFoldersAndReadErrorsNameTheFile) {
    TTestRoots roots;
    {
        // TFileCloser closes the file when the block ends, so the bytes are on disk before the
        // read below.
        TFileCloser f(fs::OpenFile("profiles/deep/1.profile", RD_USER_HOME, OM_WRITE));
        fs::WriteBytes(f.Get(), "abc", 3);
    }
    EXPECT_EQ(roots.Dir().Read("user/profiles/deep/1.profile"), "abc");
    // Backslash separators find the same file.
    EXPECT_TRUE(fs::FileExists(RD_USER_HOME, "profiles\\deep\\1.profile"));
    EXPECT_FALSE(fs::FileExists(RD_USER_HOME, "profiles/deep")); // a folder is no file

    const std::string full = roots.Game() + "sounds/missing.ogg";
    // The message gives the full fopen path and mode, then the relative name with its root and
    // purpose.
    EXPECT_EQ(ErrorOf([] { fs::OpenFile("sounds/missing.ogg", RD_GAME_ROOT, OM_READ); }),
              "fopen(" + full +
                  ", rb) failed\n can't open file sounds/missing.ogg(in game root directory, for reading)");
}

TEST(ListFiles, MatchesTheMaskAndMovesReplaceTheTarget) {
    TTestRoots roots;
    roots.Dir().Write("user/logs/a.html", "1");
    roots.Dir().Write("user/logs/b.html", "22");
    roots.Dir().Write("user/logs/c.txt", "3");
    std::vector<TFileEntry> entries;
    // The mask keeps only the two .html files; ListFiles' order is not relied on, hence the sort.
    fs::ListFiles("logs", entries, "*.html");
    std::vector<std::string> names;
    for (const TFileEntry& e : entries)
        names.push_back(e.mName.c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.html", "b.html"}));
    entries.clear();
    // A missing folder gives an empty list, not an error.
    fs::ListFiles("no_such_folder", entries, "*.html");
    EXPECT_TRUE(entries.empty());

    // The move overwrites the existing target: a.html then holds b's '22' and b.html is gone.
    fs::MoveFile("logs/b.html", "logs/a.html", RD_USER_HOME);
    EXPECT_EQ(roots.Dir().Read("user/logs/a.html"), "22");
    EXPECT_FALSE(roots.Dir().Exists("user/logs/b.html"));
}

TEST(NormalizePathKey, Table) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Textures\\\\Menu//Back.JPG/", "textures/menu/back.jpg"},
        {"a/\\/b", "a/b"},
        {"levels/stage01.dia", "levels/stage01.dia"},
        {"\xc3\x84/X", "\xc3\x84/x"}, // only A-Z change case
        {"", ""},
        {"\\", ""},
    };
    // Only A-Z are lower-cased, backslashes become slashes, runs of separators merge and a
    // trailing one is dropped, so a lone backslash becomes empty.
    for (const Case& c : cases)
        EXPECT_EQ(fs::NormalizePathKey(c.in), c.out) << c.in;
}

TEST(RootOfPath, Table) {
    struct Case {
        const char* in;
        TRootDir root;
    } cases[] = {
        {"C:\\games\\x.dia", RD_SYSTEM_ROOT},        {"x:", RD_SYSTEM_ROOT},
        {"/home/a/x.dia", RD_SYSTEM_ROOT},           {"\\share\\x.dia", RD_SYSTEM_ROOT},
        {"levels/stages/stage01.dia", RD_GAME_ROOT}, {"x", RD_GAME_ROOT},
    };
    // A leading drive letter with a colon, slash or backslash marks a system path; anything else
    // is relative to the game root.
    for (const Case& c : cases)
        EXPECT_EQ(fs::RootOfPath(c.in), c.root) << c.in;
}

TEST(InitPaths, RefusesInvalidApplicationNames) {
    // The message quotes the bad character and its code, 32 for a space.
    EXPECT_EQ(ErrorOf([] { fs::InitPaths("Veltrane v7"); }), "invalid character ' '(32) in 'Veltrane v7'");
}

} // namespace
