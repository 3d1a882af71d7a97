// The game as a journey, under Xvfb on the demo data: a new player plays the first stage from the
// map with the mouse and arrives back on the map with the next stage open; the game is started again
// and continued; a stage left through the in-game menu resumes at its task; the last stage ends in the
// final screen; the office tutorial; a game killed right after a stage keeps a readable profile; and
// the command-line screens. Screenshots are kept with VELTRANE_KEEP_SCREENSHOTS=<folder>.
#include <signal.h>
#include <tinyxml.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/scene/items_drawing.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

const std::string kProfiles = "xdg/Brindle games/Veltrane_v7/profiles/";

// The first start of the game: both splash screens skipped, the first player named Ada, Play, and a
// new classic story. The map is up by frame 240.
std::string NewPlayerToMap() {
    std::string s = Key(5, 57) + Key(35, 57);
    int f = 100;
    for (char c : std::string("Ada"))
        s += std::to_string(f++) + " char " + std::to_string(static_cast<int>(c)) + "\n";
    return s + Key(110, 28) + Key(150, 57) + Click(190, 512, 292);
}
// A later start: splash screens skipped, Play, Continue (the map is up by frame 200).
std::string ContinueToMap() {
    return Key(5, 57) + Key(35, 57) + Key(100, 57) + Click(140, 512, 292);
}

// Speech goes by with a click on the sky of the scene and boxes close with Enter, every 15 frames.
std::string DialogFrom(int from, int until) {
    std::ostringstream s;
    for (int f = from; f < until; f += 15)
        s << Click(f, 512, 150) << Key(f + 5, 28);
    return s.str();
}

// The stages of the demo in play order, as its stage list names them.
std::vector<std::string> StageNames() {
    TiXmlDocument doc(VELTRANE_GAME_DIR "/levels/stages/game_stages_list.xml");
    std::vector<std::string> names;
    if (!doc.LoadFile() || !doc.RootElement())
        return names;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("stage"); e;
         e = e->NextSiblingElement("stage"))
        names.push_back(e->Attribute("file") ? e->Attribute("file") : "");
    return names;
}

// The map's line on arrival: n of all the demo's locations open.
std::string OpenLine(int n) {
    return "map: " + std::to_string(n) + " of " + std::to_string(StageNames().size()) + " locations open";
}

// A saved game of player 0, "Ada": the opened stages, the resume point (stage and task, or none), the
// stored hints, whether the office tutorial has run, and the timed (1) or relaxed (0) game.
void WriteGame(testing_support::TTempDir& dir, const std::vector<std::string>& opened,
               const std::string& stage, const std::string& task, int hints, int tutorialDone,
               int timed = 1) {
    dir.Write(kProfiles + "player_list.xml",
              "<profiles player_name=\"Ada\"><name_id name=\"Ada\" id=\"0\"/></profiles>");
    std::string p = "<root><player><mOpenedStages>";
    for (const std::string& name : opened)
        p += "<el><el val=\"" + name + "\"/></el>";
    p += "</mOpenedStages><mCurrentPlayingStage>";
    if (!stage.empty())
        p += "<el><x.mStageName val=\"" + stage +
             "\"/><x.mStageState.mCharName val=\"\"/>"
             "<x.mStageState.mTaskName val=\"" +
             task + "\"/></el>";
    p += "</mCurrentPlayingStage><mNumHints val=\"" + std::to_string(hints) + "\"/><mOpened val=\"0\"/>" +
         "<mOfficeButtonWasShow val=\"" + std::to_string(tutorialDone) + "\"/><mMapWasEntered val=\"1\"/>" +
         "<mTimeLimited val=\"" + std::to_string(timed) + "\"/>" + "</player></root>";
    dir.Write(kProfiles + "0.profile", p);
}

// The pixels of the level clock's amber digits in the scene's top right panel (none without a clock).
int ClockDigitPixels(const TImage& image) {
    int n = 0;
    for (int y = 8; y < 40; ++y)
        for (int x = 880; x < 1000; ++x) {
            const unsigned p = image.Pixel(x, y);
            n += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 90 && (p >> 8 & 0xFF) < 200 && (p & 0xFF) < 90;
        }
    return n;
}

class ChainTest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        if (!IsSkipped() && !stdfs::exists(std::string(VELTRANE_GAME_DIR) + "/levels/stages/stage22.dia"))
            GTEST_SKIP() << "no generated game data in " << VELTRANE_GAME_DIR;
    }
    int Play(const std::string& script, int frames, const std::string& extra = "") {
        return Run(VELTRANE_PATH, script,
                   "-d_fixed_dt 0.05 -d_random_seed 7 -d_max_frames " + std::to_string(frames) + " " + extra);
    }
    // The player's profile (player 0) as an XML document.
    std::string Profile() const { return mDir.Read(kProfiles + "0.profile"); }
    // The value of a profile field: its "val", or the stage names of a list field joined by commas.
    static std::string Field(const std::string& profile, const char* name) {
        TiXmlDocument doc;
        doc.Parse(profile.c_str());
        const TiXmlElement* player =
            doc.RootElement() ? doc.RootElement()->FirstChildElement("player") : nullptr;
        const TiXmlElement* field = player ? player->FirstChildElement(name) : nullptr;
        if (!field)
            return "<none>";
        if (const char* val = field->Attribute("val"))
            return val;
        std::string list;
        for (const TiXmlElement* el = field->FirstChildElement("el"); el; el = el->NextSiblingElement("el")) {
            const TiXmlElement* value = el->FirstChildElement();
            const char* v = value ? value->Attribute("val") : nullptr;
            list += (list.empty() ? "" : ",") + std::string(v ? v : "?");
        }
        return list;
    }
    void Look(const std::string& name) {
        TImage image;
        ASSERT_TRUE(ReadPng(Path(name), image)) << name;
        EXPECT_EQ(image.width, 1024);
        if (const char* folder = std::getenv("VELTRANE_KEEP_SCREENSHOTS"))
            stdfs::copy_file(Path(name), std::string(folder) + "/" + name,
                             stdfs::copy_options::overwrite_existing);
    }
};

// Places: "Go there" (940, 646), the left arrow (231, 672), the office button (60, 640); the in-game
// menu of a stage's dialog has Main menu at (512, 348); the play menu's Continue is at (512, 292).
TEST_F(ChainTest, FirstStagePlayedFromTheMapOpensTheNextAndTheGameContinuesThere) {
    std::ostringstream s;
    s << NewPlayerToMap() << Shot(250, "map_first.png") << Key(260, 57) << DialogFrom(290, 560);
    // The scene itself is not the point here: once its picture is taken, the cheat key ends it.
    s << Shot(640, "harbour.png") << Key(650, 88);
    const int end = 700;
    // The end of the stage's dialog, then the office tutorial's narration on the map.
    s << DialogFrom(end + 10, end + 50) << Shot(end + 95, "map_tutorial.png")
      << DialogFrom(end + 100, end + 250);
    // Into the spotlight onto the office button: the tutorial ends and leaves for the office; its door
    // leads back to the map, where the button works like any other.
    s << Click(end + 300, 60, 640) << Shot(end + 400, "office_from_tutorial.png")
      << Click(end + 420, 900, 350) << Shot(end + 500, "map_after_tutorial.png") << Click(end + 520, 60, 640);
    s << std::to_string(end + 640) << " close\n" << Key(end + 660, 28);
    ASSERT_EQ(Play(s.str(), end + 720, "-game_cheat"), 0) << mLog;
    EXPECT_TRUE(InOrder({"stage chain: map shown",
                         "map: 'stage01' selected",
                         "map: leaving for 'stage01'",
                         "stage chain: stage 'stage01' started",
                         "task 'harbour' started",
                         "task 'harbour' finished",
                         "stage chain: stage 'stage02' opened, hints ",
                         "stage chain: stage 'stage01' ended with result 0, profiles saved",
                         OpenLine(2) + ", arriving from a stage",
                         "map: 'stage01' selected",
                         "map: 'stage02' selected",
                         "map: office tutorial script ended",
                         "map: office button clicked in the tutorial",
                         "map: office tutorial done",
                         "map: leaving for 'OFFICE'",
                         "stage chain: office shown",
                         "office: left through the door",
                         "stage chain: office left",
                         "map: leaving for 'OFFICE'",
                         "stage chain: office shown",
                         "quit confirmed"}))
        << mLog;
    EXPECT_FALSE(Has("frame limit")) << mLog;
    // Three hints for the opened stage, at most six.
    const size_t at = mLog.find("stage 'stage02' opened, hints ");
    int before = -1, after = -1;
    ASSERT_EQ(std::sscanf(mLog.c_str() + at, "stage 'stage02' opened, hints %d -> %d", &before, &after), 2);
    EXPECT_EQ(after, std::min(before + 3, 6));
    const std::string profile = Profile();
    EXPECT_EQ(Field(profile, "mOpenedStages"), "stage01,stage02") << profile;
    EXPECT_EQ(Field(profile, "mCurrentPlayingStage"), "") << profile;
    EXPECT_EQ(Field(profile, "mNumHints"), std::to_string(after)) << profile;
    EXPECT_EQ(Field(profile, "mOfficeButtonWasShow"), "1") << profile;
    EXPECT_EQ(Field(profile, "mMapWasEntered"), "1") << profile;
    for (const char* shot :
         {"map_first.png", "map_tutorial.png", "office_from_tutorial.png", "map_after_tutorial.png"})
        Look(shot);
    // The classic game: the scene has its clock.
    TImage harbour;
    ASSERT_TRUE(ReadPng(Path("harbour.png"), harbour));
    EXPECT_GT(ClockDigitPixels(harbour), 50);

    // Started again: Continue lands on the map with the progress kept; no tutorial this time, so
    // Escape goes back to the main menu.
    const std::string script =
        ContinueToMap() + Shot(240, "map_continued.png") + Key(260, 1) + Key(320, 1) + Key(350, 28);
    ASSERT_EQ(Play(script, 420), 0) << mLog;
    EXPECT_TRUE(
        InOrder({"main menu: play (continue offered)", OpenLine(2), "stage chain: map shown",
                 "map: 'stage02' selected", "map: leaving for ''", "main menu shown", "quit confirmed"}))
        << mLog;
    EXPECT_FALSE(Has("arriving from a stage")) << mLog;
    EXPECT_FALSE(Has("office tutorial")) << mLog;
    EXPECT_EQ(Field(Profile(), "mOpenedStages"), "stage01,stage02");
    EXPECT_EQ(Field(Profile(), "mNumHints"), std::to_string(after));
    Look("map_continued.png");
}

TEST_F(ChainTest, StageLeftThroughTheMenuKeepsItsResumePointAndResumesAtItsTask) {
    // A relaxed game: no clock in the scenes.
    WriteGame(mDir, {"stage01", "stage02"}, "stage02", "study", 3, 1, 0);
    std::ostringstream s;
    // Stage 2 resumed after its study: straight into the in-game menu, Main menu, yes.
    s << ContinueToMap() << Key(230, 57) << Key(280, 1) << Click(310, 512, 348) << Key(340, 28);
    // Back on the map (stage 2 still selected): again, and through the dialog to the attic.
    s << Shot(380, "map_after_leaving.png") << Key(400, 57) << DialogFrom(430, 700) << Shot(700, "attic.png");
    ASSERT_EQ(Play(s.str(), 702), 0) << mLog;
    EXPECT_TRUE(
        InOrder({"stage chain: stage 'stage02' started, resumed after task 'study'", "in-game menu opened",
                 "stage chain: stage 'stage02' ended with result 1, profiles saved", OpenLine(2),
                 "map: 'stage02' selected",
                 "stage chain: stage 'stage02' started, resumed after task 'study'", "task 'attic' started"}))
        << mLog;
    EXPECT_FALSE(Has("opened, hints")) << mLog;
    EXPECT_FALSE(Has("arriving from a stage")) << mLog;
    EXPECT_FALSE(Has("task 'study' started")) << mLog;
    const std::string profile = Profile();
    EXPECT_EQ(Field(profile, "mOpenedStages"), "stage01,stage02") << profile;
    EXPECT_NE(profile.find("<x.mStageName val=\"stage02\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("<x.mStageState.mTaskName val=\"study\""), std::string::npos) << profile;
    EXPECT_EQ(Field(profile, "mNumHints"), "3") << profile;
    EXPECT_EQ(Field(profile, "mTimeLimited"), "0") << profile;
    Look("map_after_leaving.png");
    Look("attic.png");
    TImage attic;
    ASSERT_TRUE(ReadPng(Path("attic.png"), attic));
    EXPECT_EQ(ClockDigitPixels(attic), 0);
}

TEST_F(ChainTest, CompletingAStageWhoseSuccessorIsOpenAddsNoHintsAndTheLastEndsInTheFinalScreen) {
    // Stage 1 resumed after its scene, with stage 2 open already: the left arrow picks stage 1.
    WriteGame(mDir, {"stage01", "stage02"}, "stage01", "harbour", 3, 1);
    std::ostringstream s;
    s << ContinueToMap() << Click(230, 231, 672) << Key(250, 57) << DialogFrom(280, 480)
      << Shot(520, "map_back.png") << Key(530, 1) << Key(570, 1) << Key(600, 28);
    ASSERT_EQ(Play(s.str(), 660), 0) << mLog;
    EXPECT_TRUE(InOrder({"map: 'stage01' selected",
                         "stage chain: stage 'stage01' started, resumed after task 'harbour'",
                         "stage chain: stage 'stage02' was open already, hints stay 3",
                         "stage chain: stage 'stage01' ended with result 0"}))
        << mLog;
    EXPECT_FALSE(Has("final screen")) << mLog;
    EXPECT_EQ(Field(Profile(), "mNumHints"), "3");
    EXPECT_EQ(Field(Profile(), "mCurrentPlayingStage"), "");
    Look("map_back.png");

    // Every stage open, the last one resumed after its scene: its end brings the final screen, and a
    // key brings the map back.
    std::vector<std::string> all;
    for (int i = 1; i <= 22; ++i)
        all.push_back(i < 10 ? "stage0" + std::to_string(i) : "stage" + std::to_string(i));
    WriteGame(mDir, all, "stage22", "lens", 2, 1);
    s.str("");
    // (Eight clicks take the rest of the last script; the final screen is up by frame 430 and leaves
    // on any press.)
    s << ContinueToMap() << Shot(220, "map_all_open.png") << Key(240, 57) << DialogFrom(270, 390)
      << Shot(450, "final.png") << Key(470, 57) << Shot(550, "map_after_final.png") << Key(570, 1)
      << Key(610, 1) << Key(640, 28);
    ASSERT_EQ(Play(s.str(), 700), 0) << mLog;
    EXPECT_TRUE(
        InOrder({"map: 22 of 22 locations open", "map: 'stage22' selected",
                 "stage chain: stage 'stage22' started, resumed after task 'lens'",
                 "stage chain: stage 'stage22' ended with result 0", "map: 22 of 22 locations open",
                 "final screen shown", "final screen: leaving", "map: leaving for ''", "quit confirmed"}))
        << mLog;
    EXPECT_EQ(Field(Profile(), "mNumHints"), "2");
    for (const char* shot : {"map_all_open.png", "final.png", "map_after_final.png"})
        Look(shot);
}

// The brightness of a screenshot, 0 (black) to 255.
double Brightness(const TImage& image) {
    double sum = 0;
    for (unsigned char v : image.rgb)
        sum += v;
    return sum / static_cast<double>(image.rgb.size());
}

TEST_F(ChainTest, StagePickedWhileTheMapFadesInStartsOnlyOnceTheScreenIsBlack) {
    WriteGame(mDir, {"stage01", "stage02"}, "", "", 3, 1);
    // Space at once, while the map still rises out of black; a picture of every frame after it.
    std::ostringstream s;
    // (The map comes at frame 151.)
    s << ContinueToMap() << Key(153, 57);
    for (int f = 150; f < 200; ++f)
        s << Shot(f, "f" + std::to_string(f) + ".png");
    ASSERT_EQ(Play(s.str(), 201), 0) << mLog;
    const size_t started = mLog.find("stage chain: stage 'stage02' started");
    ASSERT_NE(started, std::string::npos) << mLog;
    EXPECT_EQ(mLog.find("stage chain: stage 'stage02' started", started + 1), std::string::npos)
        << "started twice";
    // The last picture before the stage's start (the frame that loads the stage is replaced by a loading
    // frame, so the fully black one is never presented; the fade is linear, so one frame before it the
    // screen keeps a tenth of its light).
    const size_t shot = mLog.rfind("screenshot of frame ", started);
    ASSERT_NE(shot, std::string::npos);
    const int frame = std::atoi(mLog.c_str() + shot + 20);
    // The map first came out of black although the stage was picked at once, then went back into it,
    // and the stage started only once the screen was dark.
    TImage image;
    double brightest = 0;
    for (int f = 151; f <= frame; ++f) {
        ASSERT_TRUE(ReadPng(Path("f" + std::to_string(f) + ".png"), image)) << f << mLog;
        brightest = std::max(brightest, Brightness(image));
    }
    ASSERT_TRUE(ReadPng(Path("f" + std::to_string(frame) + ".png"), image));
    EXPECT_GT(brightest, 20.0) << "the map never showed";
    EXPECT_LT(Brightness(image), 0.15 * brightest) << "frame " << frame;
    EXPECT_TRUE(InOrder({"map: leaving for 'stage02'", "stage chain: stage 'stage02' picked"})) << mLog;
}

TEST_F(ChainTest, GameKilledRightAfterAStageKeepsTheProfileOfBeforeOrAfterIt) {
    WriteGame(mDir, {"stage01"}, "stage01", "harbour", 3, 1);
    // Stage 1 resumed after its scene: a few clicks end it. The game runs in the background and is
    // killed the moment it logs the opened stage, just before and while it saves.
    mDir.Write("script.txt", ContinueToMap() + Key(230, 57) + DialogFrom(260, 600));
    const std::string command =
        Environment() + kXvfb +
        "sh -c 'echo $$ > game.pid; exec " VELTRANE_PATH
        " -log_to_stderr -d_no_message_box -d_input_script script.txt -d_fixed_dt 0.05"
        " -d_random_seed 7 -d_max_frames 2000 > out.txt 2> log.txt' &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    pid_t game = 0;
    bool killed = false;
    // A bounded wait for the game to get there (not a measure of anything).
    for (int i = 0; i < 6000 && !killed; ++i) {
        if (game == 0 && mDir.Exists("game.pid"))
            game = static_cast<pid_t>(std::atoi(mDir.Read("game.pid").c_str()));
        if (game > 0 && mDir.Exists("log.txt") &&
            mDir.Read("log.txt").find("stage chain: stage 'stage02' opened") != std::string::npos) {
            killed = ::kill(game, SIGKILL) == 0;
            break;
        }
        if (game > 0 && ::kill(game, 0) != 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(killed) << mDir.Read("log.txt");
    for (int i = 0; i < 600 && ::kill(game, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mLog = mDir.Read("log.txt");
    EXPECT_FALSE(Has("frame limit")) << mLog;

    // Whole, and either the game before the stage's end or after it.
    const std::string profile = Profile();
    const std::string opened = Field(profile, "mOpenedStages");
    if (opened == "stage01") {
        EXPECT_NE(profile.find("<x.mStageName val=\"stage01\""), std::string::npos) << profile;
        EXPECT_EQ(Field(profile, "mNumHints"), "3") << profile;
    } else {
        EXPECT_EQ(opened, "stage01,stage02") << profile;
        EXPECT_EQ(Field(profile, "mCurrentPlayingStage"), "") << profile;
        EXPECT_EQ(Field(profile, "mNumHints"), "6") << profile;
    }
    // The next start reads it without complaint.
    ASSERT_EQ(Play(ContinueToMap() + std::to_string(240) + " close\n" + Key(260, 28), 320), 0) << mLog;
    EXPECT_TRUE(Has(opened == "stage01" ? OpenLine(1) : OpenLine(2))) << mLog;
    EXPECT_FALSE(Has("corruped")) << mLog;
    EXPECT_FALSE(Has("Can't load user profile")) << mLog;
}

TEST_F(ChainTest, CheatKeysOpenEveryLocationAndLightEveryWindow) {
    WriteGame(mDir, {"stage01"}, "", "", 3, 1);
    // F12: every location for this visit; F10: every window, which plays the all-lit narration.
    const std::string script = ContinueToMap() + Key(200, 88) + Shot(230, "map_cheat_open.png") +
                               Key(240, 68) + Shot(285, "map_all_lit.png") + Click(300, 512, 100) +
                               Click(340, 512, 100) + Shot(400, "map_dark_again.png") + Key(410, 1) +
                               Key(450, 1) + Key(480, 28);
    ASSERT_EQ(Play(script, 540, "-game_cheat"), 0) << mLog;
    EXPECT_TRUE(InOrder({OpenLine(1), "map: every location opened for this visit", "map: every window lit",
                         "map: the all-lit script has ended, the city goes dark", "map: leaving for ''"}))
        << mLog;
    // The player's progress is not changed by the cheat, and the city is dark again.
    EXPECT_EQ(Field(Profile(), "mOpenedStages"), "stage01");
    EXPECT_EQ(Field(Profile(), "mMapWindowsLight"), "");
    for (const char* shot : {"map_cheat_open.png", "map_all_lit.png", "map_dark_again.png"})
        Look(shot);
}

TEST_F(ChainTest, CommandLineScreens) {
    // The final screen on its own: a key ends it, and the program.
    ASSERT_EQ(Run(VELTRANE_PATH, Shot(30, "final_alone.png") + Key(40, 57),
                  "-final -d_fixed_dt 0.05 -d_max_frames 200"),
              0)
        << mLog;
    EXPECT_TRUE(InOrder({"final screen shown", "final screen: leaving"})) << mLog;
    EXPECT_FALSE(Has("frame limit")) << mLog;
    Look("final_alone.png");
    // A congratulation of twenty characters does not fit the final screen: a game folder of its own,
    // linking the demo data but for its texts.
    const std::string game = Path("game/");
    stdfs::create_directories(game + "data/localization");
    stdfs::copy_file(VELTRANE_PATH, game + "veltrane");
    const std::string data = std::string(VELTRANE_GAME_DIR) + "/data";
    for (const auto& entry : stdfs::directory_iterator(VELTRANE_GAME_DIR))
        if (entry.path().filename() != "veltrane" && entry.path().filename() != "data")
            stdfs::create_symlink(entry.path(), game + entry.path().filename().string());
    for (const auto& entry : stdfs::directory_iterator(data))
        if (entry.path().filename() != "localization")
            stdfs::create_symlink(entry.path(), game + "data/" + entry.path().filename().string());
    stdfs::copy_file(data + "/localization/credits.xml", game + "data/localization/credits.xml");
    std::string strings;
    {
        std::ifstream in(data + "/localization/strings.xml", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        strings = ss.str();
    }
    const std::string key = "<win_congratulation t=\"";
    const size_t at = strings.find(key);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + key.size();
    strings.replace(from, strings.find('"', from) - from, "Case closed at last!");
    mDir.Write("game/data/localization/strings.xml", strings);
    EXPECT_EQ(Run((game + "veltrane").c_str(), "", "-final -d_max_frames 30"), 1) << mLog;
    EXPECT_TRUE(Has("Size of Wining string(20) must be no longer, that 19")) << mLog;

    // Every script of the story loads, the alternative last one among them, and the last stage then runs.
    EXPECT_EQ(Run(VELTRANE_PATH, "", "-game_all_stages -d_max_frames 30"), 0) << mLog;
    EXPECT_TRUE(InOrder(
        {"all stages: 'levels/stages/stage22_2.dia' loaded", "all stages: 'levels/stages/office.dia' loaded",
         "all stages: 'levels/stages/minigames.dia' loaded", "all stages: 'levels/stages/stage01.dia' loaded",
         "all stages: 'levels/stages/stage22.dia' loaded", "frame limit"}))
        << mLog;
    EXPECT_FALSE(Has("exception thrown")) << mLog;
}

} // namespace
