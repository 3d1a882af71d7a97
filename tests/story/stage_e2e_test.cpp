// A demo stage played by the real game object from its script to its end, driven by an input script.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

bool GameFileExists(const std::string& relative) {
    return std::ifstream(std::string(VELTRANE_GAME_DIR) + "/" + relative).good();
}

// Space dismisses speech, Enter closes boxes, F12 skips dialog and (in cheat mode) ends a scene.
std::string PlayerScript() {
    std::ostringstream script;
    for (int frame = 5; frame < 2400; frame += 15) {
        script << frame << " key down 57\n" << frame + 1 << " key up 57\n";
        script << frame + 5 << " key down 28\n" << frame + 6 << " key up 28\n";
        if (frame % 90 == 50)
            script << frame + 10 << " key down 88\n" << frame + 11 << " key up 88\n";
    }
    return script.str();
}

TEST_F(E2ETest, DemoStagesPlayThroughDialogsFadesAndTasksToTheirEnd) {
    for (const char* file : {"levels/stages/stage01_harbour.rata2lev", "levels/stages/stage04.dia"})
        ASSERT_TRUE(GameFileExists(file)) << file << " is not in the game folder";
    for (int stage = 1; stage <= 4; ++stage) {
        const std::string number = std::to_string(stage);
        const int code = Run(STAGE_PLAY_PATH, PlayerScript(),
                             "-game_cheat -d_fixed_dt 0.05 -d_max_frames 2500 -d_stage " + number);
        ASSERT_EQ(code, 0) << mLog;
        EXPECT_TRUE(InOrder({"stage play: '" + number + "' loaded", "stage play: stage ended with result 0"}))
            << "stage " << number << "\n"
            << mLog;
    }
}

TEST_F(E2ETest, NarrationBoxStandsOverTheSceneBehindTheDialog) {
    ASSERT_TRUE(GameFileExists("levels/stages/stage01_harbour.rata2lev"))
        << "no demo scenes in the game folder";
    // Stage 1 fades to dark, shows its first scene, fades back and narrates: by frame 60 the box is open.
    const int code =
        Run(STAGE_PLAY_PATH, "60 screenshot shot.png\n", "-d_fixed_dt 0.05 -d_max_frames 62 -d_stage 1");
    ASSERT_EQ(code, 0) << mLog;
    TImage shot;
    ASSERT_TRUE(ReadPng(Path("shot.png"), shot));
    ASSERT_EQ(shot.width, 1024);
    auto near = [](unsigned a, unsigned b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4)
                return false;
        return true;
    };
    // The narration box's fill, inside its frame at (230, 592).
    EXPECT_TRUE(near(shot.Pixel(500, 720), 0xCDBC9D)) << std::hex << shot.Pixel(500, 720);
    EXPECT_TRUE(near(shot.Pixel(300, 700), 0xCDBC9D)) << std::hex << shot.Pixel(300, 700);
    // Above it the scene shows.
    EXPECT_FALSE(near(shot.Pixel(500, 300), 0xCDBC9D));
}

} // namespace
