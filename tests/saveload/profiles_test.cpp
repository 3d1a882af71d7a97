// The profile system: the player list, profile files, selection, ids, deletion and safe saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/core/player_profiles.h"
#include "log_capture.h"
#include "tessel/saveload/profile_files.h"

using namespace tessel;
using testing_support::TLogCapture;
using testing_support::TTestRoots;
using zel::TGameProfiles;
using zel::TPlayer;
namespace stdfs = std::filesystem;

namespace {

// Function signatures written as the log writes them: the first '<' is escaped, the '>' is not.
// Rows are searched for them to see which method logged.
const char* const kSelectSig =
    "bool __thiscall TPlayerProfilesSystem&lt;struct zel::TPlayer,struct "
    "zel::TReadFromMem,struct zel::TWriteToVec>::SelectExistingPlayer(const wchar_t *)";
const char* const kSaveSig = "void __thiscall TPlayerProfilesSystem&lt;struct zel::TPlayer,struct "
                             "zel::TReadFromMem,struct zel::TWriteToVec>::Save(void) const";
const char* const kCtorSig =
    "__thiscall TPlayerProfilesSystem&lt;struct zel::TPlayer,struct "
    "zel::TReadFromMem,struct zel::TWriteToVec>::TPlayerProfilesSystem(void) throw()";

class ProfilesTest : public ::testing::Test {
protected:
    std::string Read(const std::string& relative) const { return mRoots.Dir().Read("user/" + relative); }
    bool Exists(const std::string& relative) const { return mRoots.Dir().Exists("user/" + relative); }
    void Write(const std::string& relative, const std::string& text) const {
        mRoots.Dir().Write("user/" + relative, text);
    }
    // The absolute path, for direct std::filesystem calls.
    std::string Full(const std::string& relative) const { return mRoots.User() + relative; }
    // A list of players named "P<id>" with the given ids; the first is current.
    void WriteList(const std::vector<int>& ids) const {
        // With no ids, the list still names "P0" as current even though no entry carries that
        // name.
        std::string text = "<profiles player_name=\"P" + std::to_string(ids.empty() ? 0 : ids[0]) + "\">";
        for (int id : ids)
            text += "<name_id name=\"P" + std::to_string(id) + "\" id=\"" + std::to_string(id) + "\"/>";
        Write("profiles/player_list.xml", text + "</profiles>");
    }
    static std::wstring Name(int id) { return L"P" + std::to_wstring(id); }

    const TPlayer mDefaults{zel::TFirstStage{"stage01", true}};
    TTestRoots mRoots;
    TLogCapture mLog{mRoots};
};

// A player that differs from the defaults in many fields, so a comparison with == notices any
// field lost on save or load.
TPlayer Progress(int hints, const char* stage) {
    TPlayer p(zel::TFirstStage{"stage01", true});
    p.mNumHints = hints;
    p.mOpenedStages.push_back(stage);
    p.mCurrentPlayingStage.Set(zel::TPlayingStage{stage, zel::TStageState{"inspector", "find_1"}});
    p.mOfficeState.LocksState = {1, 1, 0};
    p.mAnagramMinigameState = {2};
    p.mMapWindowsLight = {5, 6};
    p.mGameOptionMusic = 0.5f;
    return p;
}

TEST_F(ProfilesTest, PlayersAndProgressSurviveARestart) {
    // Holds an accented letter, '&', '<', '>' and quotes, so the list's escaping and encoding are
    // exercised.
    const std::wstring unicodeName = L"Zo\u00e9 & <Kai> \"K\u00f6nig\"";
    {
        TGameProfiles profiles(mDefaults);
        // With no players, the index is -1 and the current player is the defaults.
        EXPECT_EQ(profiles.GetCurrentIndex(), -1);
        EXPECT_TRUE(profiles.GetCurrentPlayer() == mDefaults);
        profiles.AddPlayer(L"Anna");
        profiles.GetCurrentPlayer() = Progress(2, "stage03");
        profiles.Save();
        profiles.AddPlayer(unicodeName.c_str());
        // A new player starts from the defaults, not from the previous player's progress.
        EXPECT_TRUE(profiles.GetCurrentPlayer() == mDefaults);
        profiles.GetCurrentPlayer() = Progress(5, "stage07");
        // Cleared, so an empty playing stage also makes a round trip.
        profiles.GetCurrentPlayer().mCurrentPlayingStage.Reset();
        profiles.Save();
    }
    EXPECT_FALSE(Exists("profiles/player_list.xml.tmp"));
    EXPECT_FALSE(Exists("profiles/1.profile.tmp"));
    // rfind from position 0 can only match at the start, so this pins the list's beginning: the
    // current player's name, then the first entry with the library's indentation.
    const std::string list = Read("profiles/player_list.xml");
    // The XML library quotes a value holding '"' with apostrophes.
    EXPECT_EQ(
        list.rfind("<profiles player_name='Zo\xc3\xa9 &amp; &lt;Kai&gt; &quot;K\xc3\xb6nig&quot;'>\n    "
                   "<name_id name=\"Anna\" id=\"0\" />\n",
                   0),
        0u)
        << list;

    // The player added last was current when saved, so it is current again after the restart.
    TGameProfiles again(mDefaults);
    ASSERT_EQ(again.GetEntries().size(), 2u);
    EXPECT_EQ(again.GetCurrentIndex(), 1);
    EXPECT_EQ(again.GetCurrentName(), unicodeName);
    TPlayer expected = Progress(5, "stage07");
    expected.mCurrentPlayingStage.Reset();
    EXPECT_TRUE(again.GetCurrentPlayer() == expected);
    ASSERT_TRUE(again.SelectExistingPlayer(L"Anna"));
    EXPECT_TRUE(again.GetCurrentPlayer() == Progress(2, "stage03"));
    // Ids follow the order of creation, starting at 0.
    EXPECT_EQ(again.GetEntries()[0].mId, 0);
    EXPECT_EQ(again.GetEntries()[1].mId, 1);
    // Selecting saves the list with the new current player.
    EXPECT_NE(Read("profiles/player_list.xml").find("player_name=\"Anna\""), std::string::npos);
    EXPECT_FALSE(mLog.Has("Can't"));
}

// A single bad value rejects the whole profile.
TEST_F(ProfilesTest, NonNumericHintsLoadAsDefaultsAndTheProfileIsKeptAside) {
    WriteList({0});
    const std::string broken =
        "<root><player><mNumHints val=\"many\"/><mMapWasEntered val=\"1\"/></player></root>";
    Write("profiles/0.profile", broken);
    TGameProfiles profiles(mDefaults);
    EXPECT_EQ(profiles.GetCurrentIndex(), 0);
    // mMapWasEntered was valid, yet the defaults are loaded as a whole.
    EXPECT_TRUE(profiles.GetCurrentPlayer() == mDefaults);
    const std::string row =
        mLog.Row("Can't load user profile(can't convert 'many' to integer), using default");
    // The row names SelectExistingPlayer as the method that logged, even though only the
    // constructor was called here.
    EXPECT_NE(row.find(kSelectSig), std::string::npos) << row;
    EXPECT_NE(row.find("tessel/saveload/player_profile.h"), std::string::npos) << row;
    // The damaged file is moved aside unchanged, so the next save cannot overwrite it.
    EXPECT_FALSE(Exists("profiles/0.profile"));
    EXPECT_EQ(Read("profiles/0.profile.bad"), broken);
    // Saving now writes fresh defaults without touching the kept copy.
    profiles.Save();
    EXPECT_EQ(Read("profiles/0.profile.bad"), broken);
    EXPECT_TRUE(Exists("profiles/0.profile"));
}

// Nested as deep as a damaged disk or a hostile file may make it: far past what a parser that recurses
// once per level can take on its stack.
std::string DeeplyNested(const std::string& outer) {
    // Only the outer element is closed. The text ends with 50000 <a> elements still open, and it
    // must be rejected without running out of stack.
    std::string text = "<" + outer + ">";
    for (int i = 0; i < 50000; ++i)
        text += "<a>";
    return text + "</" + outer + ">";
}

TEST_F(ProfilesTest, DamagedProfilesLoadAsDefaultsWithoutAskingAndAreKeptAside) {
    // In order: a non-numeric integer, a NaN float, a value below the float range, deep nesting
    // inside one field, and deep nesting over the whole file.
    const std::string cases[] = {
        "<root><player><mNumHints val=\"many\"/></player></root>",
        "<root><player><mGameOptionMusic val=\"nan\"/></player></root>",
        "<root><player><mGameOptionSound val=\"-1e39\"/></player></root>",
        "<root><player><mNumHints val=\"1\"/>" + DeeplyNested("mOpenedStages") + "</player></root>",
        DeeplyNested("root"),
    };
    // The log is not cleared between cases, so the count of rows grows by one with each case.
    size_t logged = 0;
    for (const std::string& broken : cases) {
        SCOPED_TRACE(broken.substr(0, 80));
        // Each case starts from an empty profiles folder.
        stdfs::remove_all(Full("profiles"));
        TLogCapture::Boxes().clear();
        WriteList({0});
        Write("profiles/0.profile", broken);
        TGameProfiles profiles(mDefaults);
        EXPECT_EQ(profiles.GetCurrentIndex(), 0);
        EXPECT_TRUE(profiles.GetCurrentPlayer() == mDefaults);
        // One line per damaged profile, each short enough for the log to keep.
        const std::string text = mLog.Text();
        size_t rows = 0;
        for (size_t at = text.find("Can't load user profile("); at != std::string::npos;
             at = text.find("Can't load user profile(", at + 1))
            ++rows;
        EXPECT_EQ(rows, ++logged);
        // A damaged profile is only logged: no message box is raised.
        EXPECT_TRUE(TLogCapture::Boxes().empty()) << TLogCapture::Boxes().front();
        EXPECT_EQ(Read("profiles/0.profile.bad"), broken);
    }
}

TEST_F(ProfilesTest, MissingProfileLoadsAsDefaults) {
    // The list names id 4, but no 4.profile exists.
    WriteList({4});
    TGameProfiles profiles(mDefaults);
    EXPECT_EQ(profiles.GetCurrentIndex(), 0);
    EXPECT_TRUE(profiles.GetCurrentPlayer() == mDefaults);
    EXPECT_TRUE(mLog.Has("Can't load user profile("));
    // With no file there is nothing to keep aside.
    EXPECT_FALSE(Exists("profiles/4.profile.bad"));
}

TEST_F(ProfilesTest, NewPlayersTakeTheSmallestFreeId) {
    struct TCase {
        std::vector<int> listed;
        std::vector<int> leftOnDisk; // profile files without a list entry
        int expected;
    };
    // An id is taken if it is listed or if a profile file has it. {0, 1, 3} gives 2; the same list
    // with 2.profile left on disk gives 4. An empty list gives 0, and an unsorted {3, 1} gives 0.
    const TCase cases[] = {
        {{0, 1, 3}, {}, 2}, {{0, 1, 2}, {}, 3},  {{}, {}, 0},
        {{3, 1}, {}, 0},    {{0, 1, 3}, {2}, 4}, // a profile left on disk is never taken over
    };
    for (const TCase& c : cases) {
        stdfs::remove_all(Full("profiles"));
        WriteList(c.listed);
        for (int id : c.listed)
            Write("profiles/" + std::to_string(id) + ".profile", "<root><player/></root>");
        for (int id : c.leftOnDisk)
            Write("profiles/" + std::to_string(id) + ".profile",
                  "<root><player><mNumHints val=\"1\"/></player></root>");
        TGameProfiles profiles(mDefaults);
        profiles.AddPlayer(L"New");
        // The new player is appended and becomes current, so its index equals the number of
        // players listed before.
        ASSERT_EQ(profiles.GetCurrentIndex(), int(c.listed.size()));
        EXPECT_EQ(profiles.GetEntries().back().mId, c.expected);
        EXPECT_TRUE(Exists("profiles/" + std::to_string(c.expected) + ".profile"));
    }
}

TEST_F(ProfilesTest, NamesAreComparedExactly) {
    TGameProfiles profiles(mDefaults);
    profiles.AddPlayer(L"Anna");
    profiles.GetCurrentPlayer().mNumHints = 1;
    profiles.Save();
    EXPECT_FALSE(profiles.SelectExistingPlayer(L"anna"));
    EXPECT_FALSE(profiles.SelectExistingPlayer(L"ANNA"));
    EXPECT_FALSE(profiles.SelectExistingPlayer(L"Anna "));
    EXPECT_EQ(profiles.GetCurrentIndex(), 0);
    profiles.AddPlayer(L"anna");
    ASSERT_EQ(profiles.GetEntries().size(), 2u);
    EXPECT_EQ(profiles.GetEntries()[1].mId, 1);
    // 4 is what mDefaults holds, so "anna" started from the defaults and not from Anna's 1.
    EXPECT_EQ(profiles.GetCurrentPlayer().mNumHints, 4);
    // Adding an existing name selects it instead of creating it again.
    profiles.AddPlayer(L"Anna");
    EXPECT_EQ(profiles.GetEntries().size(), 2u);
    EXPECT_EQ(profiles.GetCurrentIndex(), 0);
    EXPECT_EQ(profiles.GetCurrentPlayer().mNumHints, 1);
}

TEST_F(ProfilesTest, DeletingEntriesKeepsTheRightPlayerCurrent) {
    // Players P0..P3 with hints equal to their id; the test names the current index before deleting.
    struct TCase {
        int current, deleted;
        int newIndex;
        int newHints; // the progress in memory afterwards (-1: defaults)
    };
    // For example {3, 3, 2, 2}: P3 is current and deleted, and P2, now last at index 2, becomes
    // current with its own two hints. In {1, 1, 1, 2}, P2 slides into index 1 and its file is
    // loaded.
    const TCase cases[] = {
        {2, 0, 1, 2}, // before the current one: the same player stays current
        {2, 3, 2, 2}, // after it: nothing changes
        {3, 3, 2, 2}, // the last, current: the new last entry becomes current with its own progress
        {1, 1, 1, 2}, // the current one in the middle: the next entry takes its place, loaded
        {1, 7, 1, 1}, // outside the list: ignored
        {1, -1, 1, 1},
    };
    for (const TCase& c : cases) {
        stdfs::remove_all(Full("profiles"));
        {
            TGameProfiles setup(mDefaults);
            // Each player is saved with hints equal to its id, so the hints show whose file was
            // loaded.
            for (int id = 0; id < 4; ++id) {
                setup.AddPlayer(Name(id).c_str());
                setup.GetCurrentPlayer().mNumHints = id;
                setup.Save();
            }
        }
        // A fresh instance, so the state comes only from disk.
        TGameProfiles profiles(mDefaults);
        ASSERT_TRUE(profiles.SelectExistingPlayer(Name(c.current).c_str()));
        profiles.DeletePlayer(c.deleted);
        EXPECT_EQ(profiles.GetCurrentIndex(), c.newIndex) << c.current << " " << c.deleted;
        EXPECT_EQ(profiles.GetCurrentPlayer().mNumHints, c.newHints) << c.current << " " << c.deleted;
        // The list on disk agrees, and no profile file was removed.
        TGameProfiles reread(mDefaults);
        EXPECT_EQ(reread.GetEntries().size(), profiles.GetEntries().size());
        EXPECT_EQ(reread.GetCurrentIndex(), c.newIndex);
        // Deleting a player never removes its profile file.
        for (int id = 0; id < 4; ++id)
            EXPECT_TRUE(Exists("profiles/" + std::to_string(id) + ".profile"));
    }
}

TEST_F(ProfilesTest, DeletedPlayersProgressNeverLandsInAnotherProfile) {
    TGameProfiles profiles(mDefaults);
    profiles.AddPlayer(L"A");
    profiles.GetCurrentPlayer() = Progress(1, "stageA");
    profiles.Save();
    profiles.AddPlayer(L"B");
    profiles.GetCurrentPlayer() = Progress(3, "stageB");
    profiles.Save();
    ASSERT_TRUE(profiles.SelectExistingPlayer(L"A"));
    // Unsaved progress of the player about to be deleted.
    profiles.GetCurrentPlayer().mNumHints = 6; // unsaved progress of the player about to go
    profiles.DeletePlayer(0);
    ASSERT_EQ(profiles.GetCurrentIndex(), 0);
    EXPECT_EQ(profiles.GetCurrentName(), std::wstring(L"B"));
    // B's progress is loaded from its file, not carried over from A's unsaved memory.
    EXPECT_TRUE(profiles.GetCurrentPlayer() == Progress(3, "stageB"));
    profiles.Save(); // as the options dialog or the end of a stage would
    TGameProfiles reread(mDefaults);
    EXPECT_TRUE(reread.GetCurrentPlayer() == Progress(3, "stageB"));
    EXPECT_NE(Read("profiles/0.profile").find("stageA"), std::string::npos); // A's file stays as it was

    // Deleting the only player leaves nobody current and the defaults in memory.
    reread.DeletePlayer(0);
    // With nobody left, the index is -1 and the name is null.
    EXPECT_EQ(reread.GetCurrentIndex(), -1);
    EXPECT_EQ(reread.GetCurrentName(), nullptr);
    EXPECT_TRUE(reread.GetCurrentPlayer() == mDefaults);
    reread.Save();
    // Saving with nobody current leaves B's file untouched.
    EXPECT_NE(Read("profiles/1.profile").find("stageB"), std::string::npos);
}

TEST_F(ProfilesTest, BrokenListGivesAnEmptyListAndIsKeptAside) {
    // In order: cut short, no player_name, a non-numeric id, an entry without a name, bad UTF-8,
    // empty, deep nesting as the root, and deep nesting inside an entry.
    const std::string cases[] = {
        "<profiles player_name=\"A\"><name_id name=\"A\" id=\"0\"/>", // cut short
        "<profiles><name_id name=\"A\" id=\"0\"/></profiles>",        // no player_name
        "<profiles player_name=\"A\"><name_id name=\"A\" id=\"zero\"/></profiles>",
        "<profiles player_name=\"A\"><name_id id=\"0\"/></profiles>",
        "<profiles player_name=\"\xff\"/>", // bad UTF-8
        "",
        DeeplyNested("profiles"),
        "<profiles player_name=\"A\">" + DeeplyNested("name_id") + "</profiles>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        stdfs::remove_all(Full("profiles"));
        TLogCapture::Boxes().clear();
        Write("profiles/player_list.xml", text);
        // A profile left behind without a list entry.
        Write("profiles/0.profile", "<root><player><mNumHints val=\"1\"/></player></root>");
        TGameProfiles profiles(mDefaults);
        EXPECT_EQ(profiles.GetCurrentIndex(), -1) << text;
        EXPECT_TRUE(profiles.GetEntries().empty()) << text;
        EXPECT_TRUE(profiles.GetCurrentPlayer() == mDefaults);
        // The row is matched verbatim, spelling included.
        const std::string row = mLog.Row("'profiles/player_list.xml' is corruped (");
        EXPECT_NE(row.find(kCtorSig), std::string::npos) << row;
        EXPECT_NE(row.find("#ff8f00"), std::string::npos) << row; // a warning
        EXPECT_FALSE(Exists("profiles/player_list.xml"));
        EXPECT_EQ(Read("profiles/player_list.xml.bad"), text);
        EXPECT_TRUE(TLogCapture::Boxes().empty()) << TLogCapture::Boxes().front();
        // A new player neither reuses the orphaned profile nor drops the kept list.
        profiles.AddPlayer(L"Z");
        // 0.profile is still on disk, so id 0 is taken and the new player gets 1.
        EXPECT_EQ(profiles.GetEntries()[0].mId, 1) << text;
        EXPECT_NE(Read("profiles/0.profile").find("val=\"1\""), std::string::npos);
        EXPECT_EQ(Read("profiles/player_list.xml.bad"), text);
    }
}

TEST_F(ProfilesTest, AListOfAnyRootNameIsRead) {
    // The root name is not checked and unknown elements are skipped. The id "0x10" reads as 16.
    Write("profiles/player_list.xml", "<whatever player_name=\"\"><name_id id=\"5\" "
                                      "name=\"X\"/><other/><name_id name=\"Y\" id=\"0x10\"/></whatever>");
    TGameProfiles profiles(mDefaults);
    ASSERT_EQ(profiles.GetEntries().size(), 2u);
    EXPECT_EQ(profiles.GetEntries()[0].mId, 5);
    EXPECT_EQ(profiles.GetEntries()[1].mId, 16);
    EXPECT_EQ(profiles.GetEntries()[1].mName, L"Y");
    // An empty player_name matches no entry, so nobody is current.
    EXPECT_EQ(profiles.GetCurrentIndex(), -1);
    EXPECT_FALSE(mLog.Has("corruped"));
}

// A save that cannot create its temporary file (as in a folder the process may not write) is
// logged, and the files of the last good save stay as they were.
TEST_F(ProfilesTest, UnwritableSaveIsLoggedAndKeepsTheOldFiles) {
    TGameProfiles profiles(mDefaults);
    profiles.AddPlayer(L"Anna");
    profiles.GetCurrentPlayer() = Progress(2, "stage03");
    profiles.Save();
    const std::string oldList = Read("profiles/player_list.xml");
    const std::string oldProfile = Read("profiles/0.profile");
    // A directory is created in place of each temporary path, so opening that temporary file for
    // writing fails.
    for (const char* blocked : {"profiles/player_list.xml.tmp", "profiles/0.profile.tmp"}) {
        stdfs::create_directories(Full(blocked));
        // Adding Bert changes the list, so the list must be written too.
        profiles.AddPlayer(L"Bert"); // changes the list
        profiles.SelectExistingPlayer(L"Anna");
        profiles.GetCurrentPlayer() = Progress(6, "stage09");
        profiles.Save();
        const std::string row = mLog.Row("Can't save user profile(");
        EXPECT_NE(row.find(kSaveSig), std::string::npos) << row;
        EXPECT_NE(row.find(std::string("can't open file ") + blocked), std::string::npos) << row;
        // In both rounds the profile keeps its old bytes, so a failure on the list's temporary
        // file also leaves the profile unwritten.
        EXPECT_EQ(Read("profiles/0.profile"), oldProfile);
        // The list is compared only in the first round. In the second, the list may already have
        // been replaced.
        if (std::string(blocked) == "profiles/player_list.xml.tmp") {
            EXPECT_EQ(Read("profiles/player_list.xml"), oldList);
        }
        // Restores the first good state, so the next round starts from the same files.
        stdfs::remove_all(Full(blocked));
        profiles.DeletePlayer(1);
        profiles.GetCurrentPlayer() = Progress(2, "stage03");
        profiles.Save();
    }
}

// A write that fails part way (here: a full disk) leaves the previous profile whole and readable.
TEST_F(ProfilesTest, FailedWriteLeavesThePreviousProfileReadable) {
    // On Linux, writes to /dev/full fail with no space left.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    {
        TGameProfiles profiles(mDefaults);
        profiles.AddPlayer(L"Anna");
        profiles.GetCurrentPlayer() = Progress(2, "stage03");
        profiles.Save();
        // The temporary file points at /dev/full, so the write fails when fflush pushes the
        // buffered data out.
        stdfs::create_symlink("/dev/full", Full("profiles/0.profile.tmp"));
        profiles.GetCurrentPlayer() = Progress(6, "stage09");
        profiles.Save();
        const std::string row = mLog.Row("Can't save user profile(");
        EXPECT_NE(row.find("fflush(profiles/0.profile.tmp) failed"), std::string::npos) << row;
        EXPECT_NE(row.find(kSaveSig), std::string::npos) << row;
        // The failed copy is removed, link and all.
        EXPECT_FALSE(stdfs::is_symlink(Full("profiles/0.profile.tmp"))); // the broken copy is cleaned up
    }
    TGameProfiles reread(mDefaults);
    EXPECT_TRUE(reread.GetCurrentPlayer() == Progress(2, "stage03"));
    // The previous file is loaded without complaint.
    EXPECT_FALSE(mLog.Has("Can't load user profile"));
}

TEST_F(ProfilesTest, NewGameKeepsOptionsAndSaveProfilesUsesTheGameProfiles) {
    TGameProfiles profiles(mDefaults);
    profiles.AddPlayer(L"Anna");
    profiles.GetCurrentPlayer() = Progress(2, "stage03");
    // A new game with argument 0 resets progress, keeps the options such as music, and stores the
    // argument as mTimeLimited.
    profiles.Reset(0);
    TPlayer expected = mDefaults;
    expected.mTimeLimited = 0;
    expected.mGameOptionMusic = 0.5f;
    EXPECT_TRUE(profiles.GetCurrentPlayer() == expected);

    zel::SetGameProfiles(&profiles);
    zel::SaveProfiles();
    zel::SetGameProfiles(nullptr);
    // With no profiles attached, SaveProfiles returns without writing.
    zel::SaveProfiles(); // without profiles: nothing to do
    TGameProfiles reread(mDefaults);
    EXPECT_TRUE(reread.GetCurrentPlayer() == expected);
}

} // namespace
