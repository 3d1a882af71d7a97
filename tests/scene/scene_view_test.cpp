// The demo scenes in the real game object under Xvfb: each starts, draws its scene and HUD, and a
// click on an item of the list finds it.
#include "tests/e2e/e2e_fixture.h"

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
    for (const char* level : {"stage01_harbour", "stage02_study", "stage02_attic", "stage03_gallery",
                              "stage04_signs", "stage04_constellations"}) {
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

} // namespace

namespace {

// The sign scene keeps its places (no shuffling): click each point of a sign in order, trace it back
// from the last point, and wait for the points to be marked and the found items to fly.
TEST_F(E2ETest, SignSceneIsPlayedToItsEndWithTheMouse) {
    const std::vector<std::vector<std::pair<int, int>>> signs = {
        {{152, 192}, {332, 452}, {92, 472}},
        {{452, 182}, {552, 362}, {652, 182}, {752, 362}},
        {{412, 552}, {592, 592}, {772, 632}},
    };
    std::string script;
    int frame = 10;
    const auto line = [&](const std::string& text) { script += std::to_string(frame) + " " + text + "\n"; };
    for (const auto& sign : signs) {
        for (const auto& p : sign) {
            const std::string at = std::to_string(p.first) + " " + std::to_string(p.second);
            line("move " + at);
            frame += 2;
            line("button left down " + at);
            line("button left up " + at);
            frame += 5;
        }
        for (size_t k = sign.size() - 1; k-- > 0;) {
            line("move " + std::to_string(sign[k].first) + " " + std::to_string(sign[k].second));
            frame += 5;
        }
        line("move 500 60");
        frame += 480;
    }
    line("screenshot " + Path("end.png"));
    ASSERT_EQ(Run(SCENE_VIEW_PATH, script,
                  "-d_fixed_dt 0.0166 -d_max_frames " + std::to_string(frame + 5) +
                      " -d_scene levels/stages/stage04_signs.rata2lev"),
              0)
        << mLog;
    EXPECT_TRUE(Has("scene view: level played to its end")) << mLog;
}

} // namespace
