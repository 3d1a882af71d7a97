// The case journal and the Trophies screen under Xvfb on the demo data: the lines a new player reads in
// the first stage are in the journal after the game is started again, a damaged journal file never stops
// the game, and both screens match their approved screenshots (VELTRANE_APPROVE_SCREENSHOTS=1 stores new
// ones; every run leaves its pictures in build/tests/e2e/screens/).
#include <cmath>
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

const std::string kUserProfiles = "xdg/Brindle games/Veltrane_v7/profiles/";
// Places: the map's Journal button above "Go there"; the main menu's Trophies button above Quit.
const int kMapJournal[2] = {940, 577};
const int kMenuTrophies[2] = {777, 525};

class JournalE2ETest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        if (!IsSkipped() && !stdfs::exists(std::string(VELTRANE_GAME_DIR) + "/levels/stages/stage01.dia"))
            GTEST_SKIP() << "no generated game data in " << VELTRANE_GAME_DIR;
    }
    int Play(const std::string& script, int frames) {
        return Run(VELTRANE_PATH, script,
                   "-d_fixed_dt 0.05 -d_random_seed 7 -d_max_frames " + std::to_string(frames));
    }
    void WritePlayer(const std::string& journal) {
        mDir.Write(kUserProfiles + "player_list.xml",
                   "<profiles player_name=\"Ada\"><name_id name=\"Ada\" id=\"0\"/></profiles>");
        mDir.Write(kUserProfiles + "0.profile", "<root><player><mMapWasEntered val=\"1\"/></player></root>");
        mDir.Write(kUserProfiles + "0.journal.xml", journal);
    }
    // The shot against the approved one, where nothing behind the dialog moves: the dialog's own area.
    void ExpectApproved(const std::string& name, int x0, int y0, int x1, int y1) {
        const std::string shot = Path("shot.png");
        ASSERT_TRUE(stdfs::exists(shot)) << mLog;
        const std::string kept = KeepScreenshot(shot, name, SCREENS_OUTPUT_DIR, SCREENS_REFERENCE_DIR);
        const std::string reference = std::string(SCREENS_REFERENCE_DIR) + "/" + name + ".png";
        TImage actual, approved;
        ASSERT_TRUE(ReadPng(shot, actual));
        ASSERT_TRUE(ReadPng(reference, approved)) << reference;
        ASSERT_EQ(actual.width, approved.width);
        int differing = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3 + k;
                    differing += std::abs(int(actual.rgb[i]) - int(approved.rgb[i])) > 6;
                }
        EXPECT_LE(differing, 200) << name << ": the new picture is " << kept;
    }
};

// Splash screens skipped, Play, Continue: the map is up by frame 200.
std::string ContinueToMap() {
    return Key(5, 57) + Key(35, 57) + Key(100, 57) + Click(140, 512, 292);
}

TEST_F(JournalE2ETest, LinesReadInTheFirstStageAreInTheJournalAfterARestart) {
    // A new player, a new classic story, the first stage from the map: its dialog up to the first scene.
    std::string s = Key(5, 57) + Key(35, 57);
    int f = 100;
    for (char c : std::string("Ada"))
        s += std::to_string(f++) + " char " + std::to_string(static_cast<int>(c)) + "\n";
    s += Key(110, 28) + Key(150, 57) + Click(190, 512, 292) + Key(260, 57);
    for (int frame = 290; frame < 560; frame += 15)
        s += Click(frame, 512, 150) + Key(frame + 5, 28);
    s += "600 close\n" + Key(620, 28);
    ASSERT_EQ(Play(s, 700), 0) << mLog;
    ASSERT_TRUE(InOrder({"journal: a new story in classic mode", "stage chain: stage 'stage01' started",
                         "task 'harbour' started", "quit confirmed"}))
        << mLog;
    ASSERT_TRUE(mDir.Exists(kUserProfiles + "0.journal.xml"));

    // Started again: the journal from the map holds the lines and the task of the first stage.
    ASSERT_EQ(Play(ContinueToMap() + Click(260, kMapJournal[0], kMapJournal[1]) + Shot(300, "shot.png") +
                       Key(310, 1) + "340 close\n" + Key(360, 28),
                   420),
              0)
        << mLog;
    const std::string shown = TextAfter("journal shown: ");
    int lines = 0, cases = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "%d lines of %d cases", &lines, &cases), 2) << mLog;
    EXPECT_GE(lines, 3);
    EXPECT_EQ(cases, 1);
    EXPECT_TRUE(InOrder({"journal: 'profiles/0.journal.xml' read", "map: journal opened", "journal shown: "}))
        << mLog;
    ExpectApproved("journal", 122, 32, 902, 736);
}

TEST_F(JournalE2ETest, TheTrophiesScreenShowsEarnedAndOpenTrophies) {
    WritePlayer(
        "<journal version=\"1\"><progress reached=\"3\" of=\"22\" classic=\"1\" skipped_puzzle=\"0\"/>"
        "<trophy name=\"sharp_eye\"/><trophy name=\"city_lights\"/><trophy name=\"lantern_ending\"/>"
        "</journal>");
    ASSERT_EQ(Play(Key(5, 57) + Key(35, 57) + Click(120, kMenuTrophies[0], kMenuTrophies[1]) +
                       Shot(160, "shot.png") + Key(170, 1) + "200 close\n" + Key(220, 28),
                   280),
              0)
        << mLog;
    EXPECT_TRUE(InOrder({"main menu: trophies", "trophies shown: 3 of 14 earned"})) << mLog;
    ExpectApproved("trophies", 122, 32, 902, 736);
}

TEST_F(JournalE2ETest, ADamagedJournalNeverStopsTheGame) {
    WritePlayer("<journal version=\"1\"><progress reached=\"999\"");
    ASSERT_EQ(Play(ContinueToMap() + Click(260, kMapJournal[0], kMapJournal[1]) + Key(300, 1) +
                       "330 close\n" + Key(350, 28),
                   420),
              0)
        << mLog;
    EXPECT_TRUE(InOrder({"journal: 'profiles/0.journal.xml' is damaged", "map: journal opened",
                         "journal shown: 0 lines of 0 cases", "quit confirmed"}))
        << mLog;
    EXPECT_TRUE(mDir.Exists(kUserProfiles + "0.journal.xml.bad"));
}

} // namespace
