// The game executable under Xvfb on the generated demo data: a scene played to its end with the mouse,
// a clock running out, the quit confirmation, the cheat sequence and command-line errors.
#include <sstream>

#include "tests/e2e/e2e_fixture.h"
#include "tests/scene/demo_scene.h"

namespace {

const char* const kLevel = "levels/stages/stage01_harbour.rata2lev";

// Where a click finds each listed item of the demo level once it may be searched for, from the level
// built as the game builds it with its pictures from the level texture pack.
std::vector<std::pair<int, int>> ListedPoints(const std::string& level) {
    tessel::fs::SetPathsForTesting(VELTRANE_GAME_DIR "/", VELTRANE_GAME_DIR "/");
    zel::TPlayer player;
    zel::SetCurrentPlayer(&player);
    scene_test::TDemoScene scene(level);
    const std::vector<std::pair<int, int>> points = scene_test::ListedClickPoints(scene.Level());
    zel::SetCurrentPlayer(nullptr);
    return points;
}

TEST_F(E2ETest, DemoSceneStartedFromTheCommandLineIsPlayedToItsEndWithTheMouse) {
    const std::vector<std::pair<int, int>> points = ListedPoints("stage01_harbour");
    ASSERT_GE(points.size(), 15u);
    std::ostringstream script;
    script << DialogKeys(300);
    // Sweeps over every listed item, one click each 0.6 s (slower than the miss-click penalty counts);
    // an item not on the list yet is a harmless miss and is found in a later sweep.
    int frame = 320;
    for (int sweep = 0; sweep < 3; ++sweep)
        for (const auto& [x, y] : points) {
            script << frame << " button left down " << x << " " << y << "\n"
                   << frame + 1 << " button left up " << x << " " << y << "\n";
            frame += 12;
        }
    // Pictures along the way: one of them catches the completion box before a later click closes it.
    const int last = frame + 60;
    for (int f = 320; f <= last; f += 20)
        script << f << " screenshot shot" << f << ".png\n";
    const int code = Run(VELTRANE_PATH, script.str(),
                         std::string("-stage ") + kLevel +
                             " -d_fixed_dt 0.05 -d_random_seed 7 -d_max_frames " + std::to_string(last + 2));
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(InOrder({"task 'harbour' started", "task 'harbour' finished"})) << mLog;
    EXPECT_FALSE(Has("failed")) << mLog;
    // The completion box: its gold frame runs along y 193 where the scene has the night sky.
    int withBox = 0;
    for (int f = 320; f <= last; f += 20) {
        TImage shot;
        ASSERT_TRUE(ReadPng(Path("shot" + std::to_string(f) + ".png"), shot));
        const unsigned p = shot.Pixel(400, 193);
        withBox += (p >> 16 & 0xFF) > 140 && (p >> 8 & 0xFF) > 110 && (p & 0xFF) < 130;
    }
    EXPECT_GT(withBox, 0);
}

TEST_F(E2ETest, AudioDeviceGoneDuringASceneLeavesTheGamePlayingSilently) {
    // The device goes away while the scene's dialog runs; the scene is then played on, and its sounds
    // still start and end by the clock.
    const std::vector<std::pair<int, int>> points = ListedPoints("stage01_harbour");
    ASSERT_FALSE(points.empty());
    std::ostringstream script;
    script << DialogKeys(300);
    int frame = 320;
    for (const auto& [x, y] : points) {
        script << frame << " button left down " << x << " " << y << "\n"
               << frame + 1 << " button left up " << x << " " << y << "\n";
        frame += 12;
    }
    const int code = Run(VELTRANE_PATH, script.str(),
                         std::string("-stage ") + kLevel +
                             " -d_fixed_dt 0.05 -d_random_seed 7 -log_print_debug -d_simulate_audio_loss 60"
                             " -d_max_frames " +
                             std::to_string(frame + 2));
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(InOrder({"simulating audio device loss at frame 60",
                         "the audio device is gone: the game goes on without sound", "playing sound"}))
        << mLog;
    EXPECT_EQ(Count("the audio device is gone"), 1) << mLog;
    EXPECT_FALSE(Has("exception thrown")) << mLog;
}

TEST_F(E2ETest, IdleTimedSceneRunsOutAndTheMenuOpensInTimeoutMode) {
    // The scene's clock has 180 s; with the longest frame time the game allows it runs out after 600 frames.
    const int code =
        Run(VELTRANE_PATH, DialogKeys(150) + "1100 screenshot menu.png\n",
            std::string("-stage ") + kLevel + " -d_fixed_dt 0.3 -d_random_seed 7 -d_max_frames 1102");
    ASSERT_EQ(code, 0) << mLog;
    EXPECT_TRUE(InOrder({"task 'harbour' started", "task 'harbour' failed: the level clock ran out",
                         "in-game menu opened in timeout mode"}))
        << mLog;
}

TEST_F(E2ETest, ClosingTheWindowAsksAndOnlyYesEndsTheGame) {
    const char* script = "40 close\n"
                         "70 key down 1\n"
                         "71 key up 1\n"
                         "100 close\n"
                         "130 key down 28\n"
                         "131 key up 28\n";
    const int code = Run(VELTRANE_PATH, script, "-d_fixed_dt 0.05 -d_max_frames 400");
    EXPECT_EQ(code, 0) << mLog;
    EXPECT_TRUE(
        InOrder({"asking are_you_sure_exit", "quit refused", "asking are_you_sure_exit", "quit confirmed"}))
        << mLog;
    EXPECT_FALSE(Has("frame limit of 400 frames reached")) << mLog;
}

TEST_F(E2ETest, CheatSequenceTogglesCheatModeOnlyWhenTypedInOrder) {
    const auto typed = [](std::vector<int> codes) {
        std::ostringstream s;
        int f = 20;
        for (int code : codes) {
            s << f << " key down " << code << "\n" << f + 1 << " key up " << code << "\n";
            f += 3;
        }
        return s.str();
    };
    ASSERT_EQ(Run(VELTRANE_PATH, typed({16, 22, 23, 47, 30, 38}), "-d_fixed_dt 0.05 -d_max_frames 60"), 0)
        << mLog;
    EXPECT_TRUE(Has("cheat mode on")) << mLog;
    ASSERT_EQ(Run(VELTRANE_PATH, typed({16, 22, 23, 45, 47, 30, 38}), "-d_fixed_dt 0.05 -d_max_frames 60"), 0)
        << mLog;
    EXPECT_FALSE(Has("cheat mode")) << mLog;
}

TEST_F(E2ETest, BadStageSwitchesEndWithTheirMessages) {
    struct Case {
        const char* value;
        const char* message;
    } cases[] = {
        {"levels/stages/stage01harbour.rata2lev",
         "can't find seperator '_' in filename 'stage01harbour.rata2lev'"},
        {"levels/stages/stage01.txt",
         "invalid command line sub-option for -stage ('levels/stages/stage01.txt')"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(VELTRANE_PATH, "", std::string("-stage ") + c.value + " -d_max_frames 30"), 1)
            << c.value;
        EXPECT_TRUE(Has(c.message)) << mLog;
    }
}

} // namespace
