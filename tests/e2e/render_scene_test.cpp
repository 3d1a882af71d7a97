// Draws the renderer's test scene under Xvfb and compares the screenshot with the approved one.
// Run with VELTRANE_APPROVE_SCREENSHOTS=1 to store a new reference after looking at it.
#include <cstdio>
#include <filesystem>

#include "tests/e2e/e2e_fixture.h"

TEST_F(E2ETest, RenderSceneMatchesTheApprovedScreenshot) {
    CompareWithReference(RENDER_SCENE_PATH, RENDER_SCENE_REFERENCE);
}

TEST_F(E2ETest, TextInGeneratedFontsMatchesTheApprovedScreenshot) {
    CompareWithReference(TEXT_SCENE_PATH, TEXT_SCENE_REFERENCE);
    EXPECT_TRUE(Has("text scene: ")) << mLog;
}

void E2ETest::CompareWithReference(const char* program, const char* referencePath) {
    const std::string shot = Path("scene.png");
    const int code = Run(program, "4 screenshot " + shot + "\n", "-d_max_frames 6 -d_fixed_dt 0.02");
    ASSERT_EQ(code, 0) << mLog;
    if (std::getenv("VELTRANE_APPROVE_SCREENSHOTS"))
        std::filesystem::copy_file(shot, referencePath, std::filesystem::copy_options::overwrite_existing);
    TImage actual, reference;
    ASSERT_TRUE(ReadPng(shot, actual));
    ASSERT_TRUE(ReadPng(referencePath, reference));
    ASSERT_EQ(actual.width, reference.width);
    ASSERT_EQ(actual.height, reference.height);
    // Software rasterisers may differ by a step of rounding; anything more is a change of picture.
    int differing = 0;
    for (size_t i = 0; i < actual.rgb.size(); ++i)
        if (std::abs(int(actual.rgb[i]) - int(reference.rgb[i])) > 6)
            ++differing;
    EXPECT_LE(differing, 200) << "channels differing by more than 6 levels";
}
