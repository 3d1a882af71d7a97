// The in-game menu with the real data under Xvfb: a click's result reaches the log, and the screenshots
// of both modes are kept for looking at (VELTRANE_KEEP_SCREENSHOTS=<folder> copies them there).
#include <cstdio>
#include <filesystem>

#include "tests/e2e/e2e_fixture.h"

namespace {

bool HasGameData() {
    return std::filesystem::exists(std::string(MENU_SCREEN_DATA) + "/package_info/Global.packbin");
}

void Keep(const std::string& shot, const char* name) {
    if (const char* folder = std::getenv("VELTRANE_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(shot, std::string(folder) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// The share of pixels that are neither near-black nor the same as the pixel 8 to the left: a blank or
// flat picture scores close to 0.
double Detail(const TImage& image) {
    int varied = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 8; x < image.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * image.width + x) * 3, j = i - 24;
            if (std::abs(int(image.rgb[i]) - int(image.rgb[j])) +
                    std::abs(int(image.rgb[i + 1]) - int(image.rgb[j + 1])) >
                24)
                ++varied;
        }
    return double(varied) / (double(image.width) * image.height);
}

class MenuScreenTest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        ASSERT_TRUE(HasGameData()) << "no generated game data in " << MENU_SCREEN_DATA;
    }
    // Runs the menu program with the script; "@name" in it stands for a screenshot's path. Checks that
    // the choice was logged and that every screenshot shows a picture, and keeps them.
    void RunMenu(std::string script, const std::string& switches, int result,
                 const std::vector<std::string>& shots) {
        for (const std::string& name : shots)
            script.replace(script.find("@" + name), name.size() + 1, Path(name));
        const int code = Run(MENU_SCREEN_PATH, script, "-d_fixed_dt 0.05 " + switches);
        ASSERT_EQ(code, 0) << mLog;
        EXPECT_TRUE(Has("in-game menu result " + std::to_string(result))) << mLog;
        for (const std::string& name : shots) {
            TImage image;
            ASSERT_TRUE(ReadPng(Path(name), image)) << name;
            EXPECT_EQ(image.width, 1024);
            EXPECT_GT(Detail(image), 0.02) << name;
            Keep(Path(name), name.c_str());
        }
    }
};

} // namespace

// Frame 20: the panel rests (1 s at 0.05 s a frame). Frame 25: a click on the second button (restart).
TEST_F(MenuScreenTest, ChoosesAndReopens) {
    RunMenu("20 move 500 300\n22 screenshot @ingame_menu.png\n"
            "25 move 500 290\n25 button left down 500 290\n26 button left up 500 290\n",
            "-d_max_frames 60", 1, {"ingame_menu.png"});
}

// Enter answers the "time is up" box; after it has gone the menu drops in; Escape continues.
TEST_F(MenuScreenTest, TimeoutModeShowsTheMessageFirst) {
    RunMenu("15 screenshot @timeout_box.png\n16 key down 28\n17 key up 28\n"
            "45 screenshot @timeout_menu.png\n46 key down 1\n47 key up 1\n",
            "-d_max_frames 70 -menu_timeout", 0, {"timeout_box.png", "timeout_menu.png"});
}

// Options at frame 25; its dialog rests by frame 40; Escape cancels it, a second Escape continues.
TEST_F(MenuScreenTest, OpensTheOptionsDialog) {
    RunMenu("25 move 500 340\n25 button left down 500 340\n26 button left up 500 340\n"
            "42 screenshot @options_dialog.png\n43 key down 1\n44 key up 1\n60 key down 1\n61 key up 1\n",
            "-d_max_frames 80", 0, {"options_dialog.png"});
}
