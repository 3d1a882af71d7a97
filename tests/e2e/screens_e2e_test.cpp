// The story's screens against approved screenshots: a dialog line of each character, the narration box,
// the city map, the office with a letter and an article, the final picture. A change of their art is
// seen here and approved on purpose: every run leaves its screenshots in build/tests/e2e/screens/;
// look at them and store them with VELTRANE_APPROVE_SCREENSHOTS=1.
//
// Only the parts a screen's art owns are compared: a dialog's portrait and the top band of its bubble
// (the scene behind and the line's words belong to the story), the letter's paper around its words.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

// A compared area: a rectangle, or the ellipse inscribed in it.
struct TArea {
    int x0, y0, x1, y1;
    bool ellipse;
};

struct TScreenCase {
    const char* name;
    std::string switches;
    std::string script; // screenshots "shot.png"
    std::vector<TArea> areas;
};

// The portrait's oval and gilt frame of a character standing at x (its picture is 300 x 420 and
// stands on the bottom edge), and the band along the top of its bubble at (bx, by), name plate included.
std::vector<TArea> SpeakerAreas(int x, int bx, int by) {
    return {{x + 28, 348 + 46, x + 272, 348 + 380, true}, {bx, by - 24, bx + 642, by + 18, false}};
}

const std::vector<TArea> kWholeScreen = {{0, 0, 1024, 768, false}};

// Input-script lines for a dialog: wait for the n-th command of the running script to start, press
// Space, take the screenshot. Stamps after a wait count from the frame it ended in, so they only grow.
struct TDialogScript {
    std::string mText;
    int mFrame = 0;
    TDialogScript& WaitFor(int command, const char* name) {
        mText += std::to_string(mFrame) + " wait 400 command " + std::to_string(command) + " '" + name +
                 "' starts\n";
        return *this;
    }
    TDialogScript& Space() {
        mText +=
            std::to_string(mFrame + 20) + " key down 57\n" + std::to_string(mFrame + 21) + " key up 57\n";
        mFrame += 22;
        return *this;
    }
    // 40 frames after the wait: the bubble has grown and its words are written.
    std::string Shot() const { return mText + std::to_string(mFrame + 40) + " screenshot shot.png\n"; }
};

const char* const kDialogRun = "-d_fixed_dt 0.05 -d_random_seed 7 -log_print_debug -d_max_frames ";

std::vector<TScreenCase> Cases() {
    const std::string stage1 = std::string(kDialogRun) + "500 -stage 1";
    // Stage 1: narration (command 4), Richard (6), Edna (8); stage 2: Captain Brandt (2); stage 2's
    // attic: Madame Orsolya (10); stage 3: Theo (3).
    TDialogScript richard;
    richard.WaitFor(4, "h").Space().WaitFor(6, "v");
    TDialogScript edna = richard;
    edna.Space().WaitFor(8, "v");
    TDialogScript brandt;
    brandt.WaitFor(0, "h").Space().WaitFor(2, "v");
    return {
        {"narration", stage1, TDialogScript().WaitFor(4, "h").Shot(), {{230, 592, 872, 768, false}}},
        {"richard", stage1, richard.Shot(), SpeakerAreas(20, 330, 300)},
        {"edna", stage1, edna.Shot(), SpeakerAreas(684, 40, 300)},
        {"brandt", std::string(kDialogRun) + "500 -stage 2", brandt.Shot(), SpeakerAreas(20, 330, 300)},
        {"orsolya", std::string(kDialogRun) + "400 -stage levels/stages/stage02_attic.rata2lev",
         TDialogScript().WaitFor(10, "v").Shot(), SpeakerAreas(684, 40, 300)},
        {"theo", std::string(kDialogRun) + "400 -stage 3", TDialogScript().WaitFor(3, "v").Shot(),
         SpeakerAreas(20, 330, 300)},
        // A new player's first map, every location opened with the cheat key, the second one selected.
        {"map", "-d_fixed_dt 0.05 -d_random_seed 7 -game_cheat -d_max_frames 330",
         "5 key down 57\n6 key up 57\n35 key down 57\n36 key up 57\n100 char 65\n101 char 100\n102 char 97\n"
         "110 key down 28\n111 key up 28\n150 key down 57\n151 key up 57\n190 button left down 512 292\n"
         "191 button left up 512 292\n260 key down 88\n261 key up 88\n290 move 1000 20\n320 screenshot "
         "shot.png\n",
         kWholeScreen},
        {"office", "-d_fixed_dt 0.02 -office -d_max_frames 40", "10 move 500 300\n30 screenshot shot.png\n",
         kWholeScreen},
        // The letter's paper and frame, not its words.
        {"letter",
         "-d_fixed_dt 0.02 -office -d_max_frames 210",
         "10 move 1000 700\n40 button left down 870 410\n41 button left up 870 410\n"
         "110 button left down 440 330\n111 button left up 440 330\n200 move 1000 700\n"
         "205 screenshot shot.png\n",
         {{0, 0, 1024, 100, false}, {0, 0, 270, 768, false}, {830, 0, 1024, 768, false}}},
        {"article", "-d_fixed_dt 0.02 -office -d_max_frames 720",
         "10 move 1000 700\n570 button left down 740 520\n571 button left up 740 520\n"
         "650 button left down 410 266\n651 button left up 410 266\n700 move 1000 700\n705 screenshot "
         "shot.png\n",
         kWholeScreen},
        {"final", "-final -d_fixed_dt 0.05 -d_max_frames 60", "50 screenshot shot.png\n", kWholeScreen},
    };
}

class ScreensTest : public E2ETest, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(ScreensTest, MatchesTheApprovedScreenshot) {
    const TScreenCase& c = GetParam();
    ASSERT_EQ(Run(VELTRANE_PATH, c.script, c.switches), 0) << mLog;
    const std::string shot = Path("shot.png");
    const std::string reference = std::string(SCREENS_REFERENCE_DIR) + "/" + c.name + ".png";
    ASSERT_TRUE(stdfs::exists(shot)) << mLog;
    // Every run leaves its pictures in the build folder to be looked at.
    const std::string kept = KeepScreenshot(shot, c.name, SCREENS_OUTPUT_DIR, SCREENS_REFERENCE_DIR);
    TImage actual, approved;
    ASSERT_TRUE(ReadPng(shot, actual));
    ASSERT_TRUE(ReadPng(reference, approved)) << reference;
    ASSERT_EQ(actual.width, approved.width);
    ASSERT_EQ(actual.height, approved.height);
    // Software rasterisers may differ by a step of rounding; anything more is a change of picture.
    int compared = 0, differing = 0;
    for (const TArea& a : c.areas)
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                if (a.ellipse) {
                    const double dx = (x + 0.5 - (a.x0 + a.x1) / 2.0) / ((a.x1 - a.x0) / 2.0);
                    const double dy = (y + 0.5 - (a.y0 + a.y1) / 2.0) / ((a.y1 - a.y0) / 2.0);
                    if (dx * dx + dy * dy > 1.0)
                        continue;
                }
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3 + k;
                    ++compared;
                    if (std::abs(int(actual.rgb[i]) - int(approved.rgb[i])) > 6)
                        ++differing;
                }
            }
    ASSERT_GT(compared, 0);
    EXPECT_LE(differing, 200) << c.name << ": channels differing by more than 6 levels; the new picture is "
                              << kept;
}

INSTANTIATE_TEST_SUITE_P(Story, ScreensTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TScreenCase>& info) { return info.param.name; });

} // namespace
