// The game as a player starts it, under Xvfb on the demo data: splash screens, the first player's
// name, the main menu, play through the play menu into the first stage and back, the quit question;
// the player choice, the credits, and a broken splash list. Screenshots are kept with
// VELTRANE_KEEP_SCREENSHOTS=<folder>.
#include <filesystem>
#include <sstream>

#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

const std::string kProfiles = "xdg/Brindle games/Veltrane_v7/profiles/";

// Space twice: each splash screen fades out as soon as it has faded in.
const char* const kSkipSplash = "5 key down 57\n6 key up 57\n35 key down 57\n36 key up 57\n";

std::string Typed(int frame, const std::string& text) {
    std::ostringstream s;
    for (char c : text)
        s << frame++ << " char " << static_cast<int>(c) << "\n";
    return s.str();
}
// The share of pixels that differ from their neighbour 8 to the left: a blank or flat picture scores
// close to 0.
double Detail(const TImage& image) {
    int varied = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 8; x < image.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * image.width + x) * 3, j = i - 24;
            varied += std::abs(int(image.rgb[i]) - int(image.rgb[j])) +
                          std::abs(int(image.rgb[i + 1]) - int(image.rgb[j + 1])) >
                      24;
        }
    return double(varied) / (double(image.width) * image.height);
}

class FrontEndTest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        ASSERT_TRUE(stdfs::exists(std::string(VELTRANE_GAME_DIR) + "/data/splash.xml"))
            << "no generated game data in " << VELTRANE_GAME_DIR;
    }
    int Play(const std::string& script, int frames) {
        return Run(VELTRANE_PATH, script, "-d_fixed_dt 0.05 -d_max_frames " + std::to_string(frames));
    }
    // The screenshot shows a picture, and is kept for looking at. The credits are soft clouds with a
    // little text: they need less detail than the menus.
    void Look(const std::string& name, double minDetail = 0.02) {
        TImage image;
        ASSERT_TRUE(ReadPng(Path(name), image)) << name;
        EXPECT_EQ(image.width, 1024);
        EXPECT_GT(Detail(image), minDetail) << name;
        if (const char* folder = std::getenv("VELTRANE_KEEP_SCREENSHOTS"))
            stdfs::copy_file(Path(name), std::string(folder) + "/" + name,
                             stdfs::copy_options::overwrite_existing);
    }
};

// Main menu places: Play (777, 285), Credits (777, 445); the choose-player line (250, 712). The play
// menu without a game in progress has New story: classic at (512, 292); with one, at (512, 346).
TEST_F(FrontEndTest, FirstStartAsksANameThenGoesToTheMapAndComesBackToTheMenu) {
    std::string script = kSkipSplash;
    script += Shot(90, "name_box.png") + Typed(100, "Ada") + Key(110, 28);
    script += Shot(140, "main_menu.png") + Key(150, 57) + Shot(180, "play_menu.png") + Click(190, 512, 292);
    // On the map: Escape goes back to the main menu.
    script += Key(260, 1);
    script += Shot(380, "back_in_menu.png") + Key(390, 1) + Key(420, 28);
    ASSERT_EQ(Play(script, 500), 0) << mLog;
    EXPECT_TRUE(
        InOrder({"no player yet: asking for a name", "splash screens done", "first player 'Ada' created",
                 "welcome line: 'Hello, Ada!'", "main menu: play (continue not offered)",
                 "main menu: handing over to the game", "stage chain: map shown", "map: leaving for ''",
                 "stage chain: leaving for the main menu", "main menu shown", "main menu: exit",
                 "asking are_you_sure_exit", "quit confirmed"}))
        << mLog;
    EXPECT_FALSE(Has("frame limit")) << mLog;
    EXPECT_TRUE(mDir.Exists(kProfiles + "0.profile"));
    EXPECT_NE(mDir.Read(kProfiles + "player_list.xml").find("name=\"Ada\""), std::string::npos);
    for (const char* shot : {"name_box.png", "main_menu.png", "play_menu.png", "back_in_menu.png"})
        Look(shot);

    // Again with the same user folder: Ada is greeted and her game can be continued.
    script = std::string(kSkipSplash) + Key(100, 57) + Shot(130, "play_menu_continue.png") +
             Click(140, 512, 346) + Shot(200, "new_game_question.png") + Key(210, 1) + Key(250, 1);
    ASSERT_EQ(Play(script, 300), 0) << mLog;
    EXPECT_FALSE(Has("no player yet")) << mLog;
    EXPECT_TRUE(InOrder({"welcome line: 'Hello, Ada!'", "main menu: play (continue offered)"})) << mLog;
    EXPECT_FALSE(Has("handing over")) << "a new game over Ada's asks first" << mLog;
    Look("play_menu_continue.png");
    Look("new_game_question.png");
}

TEST_F(FrontEndTest, PlayerChoiceListsSevenPlayersCreatesAnotherAndTheCreditsEndOnAKey) {
    std::string list = "<profiles player_name=\"Inspector Wilhelmina\">";
    const char* names[] = {"Ada",   "Bartholomew",         "Cleo", "Dmitri", "Evangeline",
                           "Felix", "Inspector Wilhelmina"};
    for (int i = 0; i < 7; ++i)
        list += "<name_id name=\"" + std::string(names[i]) + "\" id=\"" + std::to_string(i) + "\"/>";
    mDir.Write(kProfiles + "player_list.xml", list + "</profiles>");
    for (int i = 0; i < 7; ++i)
        mDir.Write(kProfiles + std::to_string(i) + ".profile", "<root><player/></root>");

    std::string script = kSkipSplash;
    script += Click(100, 250, 712) + Shot(130, "player_choice.png");
    // New player: the longest name the field takes, then OK.
    script +=
        Click(140, 480, 226) + Typed(170, std::string(60, 'W')) + Shot(240, "new_player.png") + Key(250, 28);
    script += Click(300, 777, 445) + Shot(400, "credits.png") + Key(420, 57) + Shot(470, "after_credits.png");
    ASSERT_EQ(Play(script, 480), 0) << mLog;
    EXPECT_TRUE(InOrder({"main menu: choose player", "player '", "created", "main menu: credits",
                         "credits: leaving", "credits closed", "main menu shown"}))
        << mLog;
    // The new player is current: eight in the list, greeted by the menu.
    const std::string saved = mDir.Read(kProfiles + "player_list.xml");
    EXPECT_NE(saved.find("player_name=\"WWW"), std::string::npos) << saved;
    EXPECT_TRUE(mDir.Exists(kProfiles + "7.profile"));
    EXPECT_TRUE(Has("welcome line: 'Hello, WWW")) << mLog;
    for (const char* shot : {"player_choice.png", "new_player.png", "after_credits.png"})
        Look(shot);
    Look("credits.png", 0.002);
}

TEST_F(FrontEndTest, BrokenSplashListEndsStartUpWithItsMessage) {
    // A game folder of its own: the program beside links to the demo data, with a broken splash list.
    const std::string game = Path("game/");
    stdfs::create_directories(game + "data");
    stdfs::copy_file(VELTRANE_PATH, game + "veltrane");
    for (const auto& entry : stdfs::directory_iterator(VELTRANE_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != "veltrane" && name != "data")
            stdfs::create_symlink(entry.path(), game + name);
    }
    for (const auto& entry : stdfs::directory_iterator(std::string(VELTRANE_GAME_DIR) + "/data"))
        if (entry.path().filename() != "splash.xml")
            stdfs::create_symlink(entry.path(), game + "data/" + entry.path().filename().string());
    mDir.Write("game/data/splash.xml", "<splash fade_time=\"0.5\" show_time=\"1\"><screen file=\"x\"");
    EXPECT_EQ(Run((game + "veltrane").c_str(), "", "-d_max_frames 30"), 1) << mLog;
    EXPECT_TRUE(Has("TSplashSystem: can't parse 'data/splash.xml':")) << mLog;
}

} // namespace
