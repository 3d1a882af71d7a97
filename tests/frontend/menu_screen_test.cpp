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

} // namespace

TEST_F(E2ETest, InGameMenuChoosesAndReopens) {
    if (!HasGameData())
        GTEST_SKIP() << "no generated game data in " << MENU_SCREEN_DATA;
    const std::string shot = Path("menu.png");
    // Frame 20: the panel rests (1 s at 0.05 s a frame). Frame 25: click the second button (restart).
    const std::string script = "20 move 500 300\n"
                               "22 screenshot " +
                               shot +
                               "\n"
                               "25 move 500 290\n"
                               "25 button left down 500 290\n"
                               "26 button left up 500 290\n";
    const int code = Run(MENU_SCREEN_PATH, script, "-d_max_frames 60 -d_fixed_dt 0.05");
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(Has("in-game menu result 1")) << mLog;
    TImage image;
    ASSERT_TRUE(ReadPng(shot, image));
    EXPECT_EQ(image.width, 1024);
    EXPECT_GT(Detail(image), 0.02);
    Keep(shot, "ingame_menu.png");
}

TEST_F(E2ETest, InGameMenuTimeoutModeShowsTheMessageFirst) {
    if (!HasGameData())
        GTEST_SKIP() << "no generated game data in " << MENU_SCREEN_DATA;
    const std::string box = Path("box.png"), menu = Path("menu.png");
    // Enter answers the message box; after it has gone the menu drops in; Escape continues.
    const std::string script = "15 screenshot " + box +
                               "\n"
                               "16 key down 28\n17 key up 28\n"
                               "45 screenshot " +
                               menu +
                               "\n"
                               "46 key down 1\n47 key up 1\n";
    const int code = Run(MENU_SCREEN_PATH, script, "-d_max_frames 70 -d_fixed_dt 0.05 -menu_timeout");
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(Has("in-game menu result 0")) << mLog;
    TImage image;
    ASSERT_TRUE(ReadPng(box, image));
    EXPECT_GT(Detail(image), 0.02);
    ASSERT_TRUE(ReadPng(menu, image));
    Keep(box, "ingame_menu_timeout_box.png");
    Keep(menu, "ingame_menu_timeout.png");
}

TEST_F(E2ETest, InGameMenuOpensTheOptionsDialog) {
    if (!HasGameData())
        GTEST_SKIP() << "no generated game data in " << MENU_SCREEN_DATA;
    const std::string shot = Path("options.png");
    // Options at frame 25; its dialog rests by frame 40; Escape cancels it, a second Escape continues.
    const std::string script = "25 move 500 340\n"
                               "25 button left down 500 340\n"
                               "26 button left up 500 340\n"
                               "42 screenshot " +
                               shot +
                               "\n"
                               "43 key down 1\n44 key up 1\n"
                               "60 key down 1\n61 key up 1\n";
    const int code = Run(MENU_SCREEN_PATH, script, "-d_max_frames 80 -d_fixed_dt 0.05");
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(Has("in-game menu result 0")) << mLog;
    TImage image;
    ASSERT_TRUE(ReadPng(shot, image));
    EXPECT_GT(Detail(image), 0.02);
    Keep(shot, "options_dialog.png");
}
