// The game executable as a desktop program under Xvfb: Print Screen saves the game's picture, and a
// controller moves the cursor and clicks.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

const std::string kUser = "xdg/Brindle games/Veltrane_v7/";
const char* const kSkipSplash = "5 key down 57\n6 key up 57\n35 key down 57\n36 key up 57\n";

class DesktopE2ETest : public E2ETest {
protected:
    // The only PNG file in a folder of the test's folder; empty when there is not exactly one.
    std::string OnlyPng(const std::string& folder) const {
        std::string found;
        int count = 0;
        if (!stdfs::is_directory(Path(folder)))
            return "";
        for (const auto& entry : stdfs::directory_iterator(Path(folder)))
            if (entry.path().extension() == ".png") {
                found = entry.path().string();
                ++count;
            }
        return count == 1 ? found : "";
    }
};

TEST_F(DesktopE2ETest, PrintScreenSavesTheGamePictureWithoutBarsInThePicturesFolder) {
    struct TCase {
        const char* name;
        const char* config;      // the user's settings
        const char* environment; // before the program
        const char* folder;      // where the picture lands
        int barX, barY;          // where the game's picture sits in the back buffer
    };
    const TCase cases[] = {
        {"window", "fullscreen=\"0\"", "env XDG_PICTURES_DIR=$PWD/pictures", "pictures/Veltrane", 0, 0},
        // The 1280x1024 screen letterboxed: the game's picture sits at (128, 128).
        {"letterbox", "fullscreen=\"1\" letterbox_videomode=\"enable\"", "env XDG_PICTURES_DIR=$PWD/pictures",
         "pictures/Veltrane", 128, 128},
        // No pictures folder anywhere: the user data folder takes the pictures.
        {"fallback", "fullscreen=\"0\"", "env -u XDG_PICTURES_DIR HOME=$PWD/home XDG_CONFIG_HOME=$PWD/home/c",
         "xdg/Brindle games/Veltrane_v7/screenshots", 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        stdfs::remove_all(Path("pictures"));
        stdfs::remove_all(Path("xdg"));
        mDir.Write(kUser + "userconfig.xml",
                   std::string("<?xml version=\"1.0\" ?>\n<config ") + c.config +
                       " is_custom_cursor=\"1\" music_volume=\"0.8\" ordinary_volume=\"1\" "
                       "path_to_level_images_root=\"\" />\n");
        const std::string program = std::string(c.environment) + " " + VELTRANE_PATH;
        ASSERT_EQ(Run(program.c_str(),
                      "20 key down 183\n20 screenshot whole.png\n21 key up 183\n30 screenshot notice.png\n",
                      "-final -d_fixed_dt 0.05 -d_max_frames 40"),
                  0)
            << mLog;
        EXPECT_TRUE(Has("screenshot saved to")) << mLog;
        EXPECT_FALSE(Has("final screen: leaving")) << "Print Screen is not a key for the screens\n" << mLog;
        const std::string saved = OnlyPng(c.folder);
        ASSERT_FALSE(saved.empty()) << mLog;
        TImage shot;
        TImage whole;
        ASSERT_TRUE(ReadPng(saved, shot));
        ASSERT_TRUE(ReadPng(Path("whole.png"), whole));
        ASSERT_EQ(shot.width, 1024);
        ASSERT_EQ(shot.height, 768);
        // The same frame as the scripted screenshot, cut to the game's picture.
        int different = 0;
        for (int y = 0; y < 768; y += 3)
            for (int x = 0; x < 1024; x += 3)
                different += shot.Pixel(x, y) != whole.Pixel(x + c.barX, y + c.barY);
        EXPECT_EQ(different, 0);
        // The notice names the file at the bottom of the screen: bright text over the dark harbour water.
        TImage notice;
        ASSERT_TRUE(ReadPng(Path("notice.png"), notice));
        int bright = 0;
        for (int y = 720; y < 760; ++y)
            for (int x = 20; x < 400; ++x)
                bright +=
                    (notice.Pixel(x + c.barX, y + c.barY) & 0xFF) > 200 && (shot.Pixel(x, y) & 0xFF) < 150;
        EXPECT_GT(bright, 200);
    }
}

TEST_F(DesktopE2ETest, ControllerMovesTheCursorOntoCreditsAndClicksIt) {
    mDir.Write(kUser + "profiles/player_list.xml",
               "<profiles player_name=\"Ada\"><name_id name=\"Ada\" id=\"0\"/></profiles>");
    mDir.Write(kUser + "profiles/0.profile", "<root><player/></root>");
    // A at the start, left of the menu, clicks nothing; ten frames of the stick carry the cursor right
    // onto Credits (777, 445), where A opens the credits; B leaves them like Escape.
    const std::string script = std::string(kSkipSplash) +
                               "100 move 560 445\n101 pad button a down\n102 pad button a up\n"
                               "105 pad axis leftx 32767\n115 pad axis leftx 0\n"
                               "120 pad button a down\n121 pad button a up\n"
                               "200 pad button b down\n201 pad button b up\n";
    ASSERT_EQ(Run(VELTRANE_PATH, script, "-d_fixed_dt 0.05 -d_max_frames 260"), 0) << mLog;
    EXPECT_TRUE(InOrder({"main menu shown", "main menu: credits", "credits: leaving", "main menu shown"}))
        << mLog;
    EXPECT_EQ(mLog.find("main menu: credits"), mLog.rfind("main menu: credits")) << mLog;
}

// Every screen draws the same 1024x768 game picture whatever the window or screen: the picture is only
// scaled when it is shown. Each case runs the same scripts; the game's picture in its back buffer (in
// the middle of a letterboxed screen's) is compared with the plain 1024x768 window's.
TEST_F(DesktopE2ETest, EveryWindowSizeDrawsTheSameGamePicture) {
    struct TSize {
        const char* name;
        const char* screen; // Xvfb's screen
        const char* config; // the user's settings
    };
    const TSize sizes[] = {
        {"1024x768", "1280x1024", "fullscreen=\"0\" window_width=\"1024\" window_height=\"768\""},
        {"1280x960", "1280x1024", "fullscreen=\"0\" window_width=\"1280\" window_height=\"960\""},
        {"1600x900", "1920x1080", "fullscreen=\"0\" window_width=\"1600\" window_height=\"900\""},
        {"full screen 1920x1080", "1920x1080", "fullscreen=\"1\""},
    };
    struct TScreen {
        const char* shots;
        std::string switches;
        std::string script;
    };
    // The main menu and the map, a scene and a minigame (F12 passes their dialogs), and the office.
    const std::string skipDialog = Key(30, 88) + Key(50, 88);
    const TScreen screens[] = {
        {"menu.png map.png", "-d_max_frames 180",
         std::string(kSkipSplash) + Shot(70, "menu.png") + Key(75, 57) + Click(105, 512, 292) +
             Shot(175, "map.png")},
        {"scene.png", "-stage levels/stages/stage02_study.rata2lev -d_max_frames 105",
         skipDialog + Shot(100, "scene.png")},
        {"minigame.png", "-stage levels/stages/stage07_desk.rata2lev -d_max_frames 105",
         skipDialog + Shot(100, "minigame.png")},
        {"office.png", "-office -d_max_frames 45", Shot(40, "office.png")},
    };
    std::map<std::string, TImage> reference;
    for (const TSize& size : sizes) {
        SCOPED_TRACE(size.name);
        mXvfb = XvfbCommand(size.screen);
        for (const TScreen& screen : screens) {
            SCOPED_TRACE(screen.switches);
            stdfs::remove_all(Path("xdg"));
            mDir.Write(kUser + "userconfig.xml",
                       std::string("<?xml version=\"1.0\" ?>\n<config ") + size.config +
                           " is_custom_cursor=\"1\" music_volume=\"0.8\" "
                           "ordinary_volume=\"1\" path_to_level_images_root=\"\" />\n");
            mDir.Write(kUser + "profiles/player_list.xml",
                       "<profiles player_name=\"Ada\"><name_id name=\"Ada\" id=\"0\"/></profiles>");
            mDir.Write(kUser + "profiles/0.profile", "<root><player/></root>");
            ASSERT_EQ(
                Run(VELTRANE_PATH, screen.script, "-d_fixed_dt 0.05 -d_random_seed 7 " + screen.switches), 0)
                << mLog;
            std::istringstream names(screen.shots);
            for (std::string name; names >> name;) {
                TImage shot;
                ASSERT_TRUE(ReadPng(Path(name), shot)) << name;
                ASSERT_GE(shot.width, 1024);
                ASSERT_GE(shot.height, 768);
                if (!reference.count(name)) {
                    reference[name] = shot;
                    continue;
                }
                const TImage& expected = reference[name];
                const int barX = (shot.width - 1024) / 2, barY = (shot.height - 768) / 2;
                int different = 0;
                for (int y = 0; y < 768; y += 2)
                    for (int x = 0; x < 1024; x += 2)
                        different += shot.Pixel(x + barX, y + barY) != expected.Pixel(x, y);
                // A stretched or cropped picture differs almost everywhere; the menu's sparks may start
                // a frame apart when the machine is busy, which touches well under 1%.
                EXPECT_LT(different, 1966) << name << ": " << different << " of 196608 pixels differ";
            }
        }
    }
}

} // namespace
