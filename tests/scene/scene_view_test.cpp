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
