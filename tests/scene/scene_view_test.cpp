// The demo scenes in the real game object under Xvfb: each starts and draws its scene and HUD, a sign
// scene is played to its end with the mouse, and the HUD on the longest texts matches its approved
// screenshot.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/e2e_fixture.h"
#include "tests/scene/demo_scene.h"
#include "tests/scene/demo_scenes.h"
#include "tools/writers/image_encoders.h"

namespace {

// The mean brightness of a rectangle of a screenshot.
double Brightness(const TImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned p = image.Pixel(x, y);
            sum += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.0;
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

TEST_F(E2ETest, DemoScenesDrawTheirItemsAndHud) {
    for (const char* level : scene_test::kDemoScenes) {
        SCOPED_TRACE(level);
        const std::string shot = Path(std::string(level) + ".png");
        const std::string script = "10 move 500 300\n80 screenshot " + shot + "\n";
        ASSERT_EQ(Run(SCENE_VIEW_PATH, script,
                      std::string("-d_fixed_dt 0.0166 -d_max_frames 90 -d_scene levels/stages/") + level +
                          ".rata2lev"),
                  0)
            << mLog;
        EXPECT_FALSE(Has("[ERROR]")) << mLog;
        TImage image;
        ASSERT_TRUE(ReadPng(shot, image));
        ASSERT_EQ(image.width, 1024);
        // The HUD's panels stand at the right edge once slid in; the scene fills the rest.
        EXPECT_GT(Brightness(image, 880, 620, 1000, 740), 20.0);
        EXPECT_GT(Brightness(image, 0, 0, 840, 768), 15.0);
    }
}

// The sign scene keeps its places (no shuffling). The clicks and traces come from the scene built as
// the game builds it: each point of a sign is clicked where the real hit test finds it, the sign is
// traced from its first point, and the points are marked and the found items fly before the next.
TEST_F(E2ETest, SignSceneIsPlayedToItsEndWithTheMouse) {
    tessel::fs::SetPathsForTesting(VELTRANE_GAME_DIR "/", VELTRANE_GAME_DIR "/");
    zel::TPlayer player;
    zel::SetCurrentPlayer(&player);
    scene_test::TDemoScene scene("stage04_signs");
    zel::TLevelState& level = scene.Level();
    std::string script;
    int frame = 10;
    const auto line = [&](const std::string& text) { script += std::to_string(frame) + " " + text + "\n"; };
    int signs = 0;
    while (level.CurrentSign() < level.SignCount()) {
        ++signs;
        while (!level.SearchableItems().empty()) {
            const int item = level.SearchableItems().front();
            int x = 0, y = 0;
            ASSERT_TRUE(scene_test::ReachablePoint(level, item, x, y));
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            line("move " + at);
            frame += 2;
            line("button left down " + at);
            line("button left up " + at);
            frame += 5;
            level.Update(scene_test::TTestFrame(x, y, true).mInput);
        }
        // The last click may already have started the trace from its point: follow the direction.
        for (int guard = 0; level.TracedCount() < static_cast<int>(level.CurrentSignPoints().size());
             ++guard) {
            ASSERT_LT(guard, 20);
            int x = 0, y = 0;
            ASSERT_TRUE(scene_test::ReachablePoint(level, level.TracePoint(level.TracedCount()), x, y, true));
            line("move " + std::to_string(x) + " " + std::to_string(y));
            frame += 5;
            level.Update(scene_test::TTestFrame(x, y, false).mInput);
        }
        line("move 500 60");
        // Wait as long as the scene took to mark the points and land the found items, and a little more.
        const int sign = level.CurrentSign();
        int waited = 0;
        while (waited < 1200 && level.CurrentSign() == sign) {
            level.Update(scene_test::TTestFrame(500, 60, false).mInput);
            ++waited;
        }
        frame += waited + 30;
    }
    zel::SetCurrentPlayer(nullptr);
    EXPECT_GE(signs, 3);
    line("screenshot " + Path("end.png"));
    ASSERT_EQ(Run(SCENE_VIEW_PATH, script,
                  "-d_fixed_dt 0.0166 -d_max_frames " + std::to_string(frame + 5) +
                      " -d_scene levels/stages/stage04_signs.rata2lev"),
              0)
        << mLog;
    EXPECT_TRUE(Has("scene view: level played to its end")) << mLog;
}

// The HUD strip of a sign scene with the longest sign name, the counter, the goal caption, the hint
// dial and the clock's tooltip, against the approved picture (VELTRANE_APPROVE_SCREENSHOTS=1 stores
// the new one after a deliberate change; look at it first).
TEST_F(E2ETest, HudOnTheLongestTextsMatchesTheApprovedScreenshot) {
    const int hudLeft = 846;
    const std::string shot = Path("hud.png");
    const std::string script = DialogKeys(300) + "320 move 949 20\n400 screenshot " + shot + "\n";
    ASSERT_EQ(Run(VELTRANE_PATH, script,
                  "-stage levels/stages/stage04_constellations.rata2lev -d_fixed_dt 0.05 -d_random_seed 7 "
                  "-d_max_frames 402"),
              0)
        << mLog;
    EXPECT_TRUE(Has("task 'constellations' started")) << mLog;
    TImage actual;
    ASSERT_TRUE(ReadPng(shot, actual));
    ASSERT_EQ(actual.width, 1024);
    std::vector<unsigned char> strip;
    for (int y = 0; y < actual.height; ++y)
        strip.insert(strip.end(), actual.rgb.begin() + (static_cast<size_t>(y) * 1024 + hudLeft) * 3,
                     actual.rgb.begin() + (static_cast<size_t>(y) + 1) * 1024 * 3);
    const int width = 1024 - hudLeft;
    if (std::getenv("VELTRANE_APPROVE_SCREENSHOTS")) {
        const tools::TByteVector png =
            tools::EncodePng(strip.data(), width, actual.height, tools::TPngColour::Rgb, 8);
        std::ofstream(HUD_REFERENCE, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    TImage reference;
    ASSERT_TRUE(ReadPng(HUD_REFERENCE, reference));
    ASSERT_EQ(reference.width, width);
    ASSERT_EQ(reference.height, actual.height);
    // Compared inside the panels only (they are opaque there), so the scene's art may change.
    // Software rasterisers may differ by a step of rounding; anything more is a change of picture.
    const int panels[][4] = {{872, 8, 1020, 410}, {872, 422, 1020, 578}, {872, 604, 1020, 762}};
    int differing = 0;
    for (const auto& r : panels)
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0] - hudLeft; x < r[2] - hudLeft; ++x)
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (static_cast<size_t>(y) * width + x) * 3 + k;
                    if (std::abs(int(strip[i]) - int(reference.rgb[i])) > 6)
                        ++differing;
                }
    EXPECT_LE(differing, 200) << "channels differing by more than 6 levels";
}

// A hint spent with F1 in the harbour scene: the dial, which took the player's count when the HUD had
// slid in, shows one hint fewer and flashes the change; its window on the screen changes with it.
TEST_F(E2ETest, HintDialCountsDownWhenAHintIsUsed) {
    const std::string before = Path("hint_before.png"), after = Path("hint_after.png");
    const std::string script = DialogKeys(300) + "300 wait 600 task 'harbour' started\n330 screenshot " +
                               before + "\n" + Key(331, 59) + "340 screenshot " + after + "\n";
    ASSERT_EQ(Run(VELTRANE_PATH, script,
                  "-stage levels/stages/stage01_harbour.rata2lev -d_fixed_dt 0.05 -d_random_seed 3 "
                  "-d_max_frames 700"),
              0)
        << mLog;
    const size_t at = mLog.find("hint dial: ");
    ASSERT_NE(at, std::string::npos) << mLog;
    const int stored = std::atoi(mLog.c_str() + at + 11);
    ASSERT_GT(stored, 0) << mLog;
    const std::string left = std::to_string(stored - 1);
    EXPECT_TRUE(Has("hint used: " + left + " left")) << mLog;
    EXPECT_TRUE(Has("hint dial: " + left + " stored (-1)")) << mLog;
    TImage a, b;
    ASSERT_TRUE(ReadPng(before, a));
    ASSERT_TRUE(ReadPng(after, b));
    // The count's window and the change rising above it, left of the dial.
    int differing = 0;
    for (int y = 520; y < 680; ++y)
        for (int x = 895; x < 950; ++x)
            differing += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 40);
}

} // namespace
