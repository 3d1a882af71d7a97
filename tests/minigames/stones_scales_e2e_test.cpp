// The demo stones and scales puzzles played to their end in the game under Xvfb: each level is started
// with "-stage" on its stage, the dialog before it goes by with keys, and the mouse plays the solution
// that the tests' solvers compute from the level file and the package's picture sizes. The
// screenshots are kept in VELTRANE_KEEP_SCREENSHOTS when that is set.
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "game/minigames/scales/scales_board.h"
#include "game/minigames/stones/stones_graph.h"
#include "game/packages/packbin_layout.h"
#include "game/packages/regions/minigames.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/minigames/scales_solver.h"
#include "tests/minigames/stones_solver.h"

namespace {

namespace stdfs = std::filesystem;

// The dialog before the task goes by with Space for speech and Enter for boxes.
constexpr int kDialogEnd = 420;

// One line of the input script the run replays: the frame, a space, the event and a newline, so
// Line(450, "move 10 20") gives "450 move 10 20\n".
std::string Line(int frame, const std::string& event) {
    return std::to_string(frame) + " " + event + "\n";
}

// Coordinates with a leading space, ready to be appended to an event name: "move" + At(5, 7) is
// "move 5 7".
std::string At(int x, int y) {
    return " " + std::to_string(x) + " " + std::to_string(y);
}

// The regions of a package as its ".packbin" in the game folder lists them.
std::vector<zel::TPackbinRecord> Regions(const char* package) {
    // Records are read whole and in file order, so index k of the result is region k of the
    // package; the callers' region-count assertions are what keep their indexing by region
    // constants in range.
    std::vector<zel::TPackbinRecord> records;
    FILE* f =
        std::fopen((std::string(VELTRANE_GAME_DIR "/package_info/") + package + ".packbin").c_str(), "rb");
    // A missing file gives an empty list, which the callers' count assertion then reports before
    // anything is indexed.
    if (!f)
        return records;
    zel::TPackbinRecord r;
    // Only complete records are taken; fread returns 0 on a short tail, and that ends the loop.
    while (std::fread(&r, sizeof r, 1, f) == 1)
        records.push_back(r);
    std::fclose(f);
    return records;
}

// The level is named without folder or extension; the result is LoadFile's, false when the file is
// missing or does not parse.
bool LoadLevel(const std::string& level, TiXmlDocument& doc) {
    return doc.LoadFile((std::string(VELTRANE_GAME_DIR "/levels/stages/") + level + ".rata2lev").c_str());
}

// Play runs the game once per level and checks its log; Keep checks one screenshot the script
// asked for, so it can only be called after Play.
class StonesScalesE2E : public E2ETest {
protected:
    // Plays the level with the moves; the task must start and finish, and nothing may fail.
    void Play(const std::string& level, const std::string& task, const std::string& moves, int last) {
        // The frame numbers in every script are spaced for the fixed 0.05 step given here, and
        // -d_max_frames is set two past 'last', the latest frame the caller needs.
        const std::string switches = "-stage levels/stages/" + level +
                                     ".rata2lev -d_fixed_dt 0.05 -log_print_debug -d_max_frames " +
                                     std::to_string(last + 2);
        // The dialog keys go first; every scripted event starts at kDialogEnd + 20 or later, so no
        // click lands while the dialog is still up.
        ASSERT_EQ(Run(VELTRANE_PATH, DialogKeys(kDialogEnd) + moves, switches), 0) << mLog;
        // Both log lines must appear, start before finish; the task name must be the one the level
        // gives, e.g. "well".
        EXPECT_TRUE(InOrder({"task '" + task + "' started", "task '" + task + "' finished"})) << mLog;
        // Any "failed" anywhere in the log fails the level, even when the task finished.
        EXPECT_FALSE(Has("failed")) << mLog;
    }
    // A screenshot that is missing or not 1024 wide fails here; with VELTRANE_KEEP_SCREENSHOTS
    // set, the file is copied there under its own name, replacing an older copy.
    void Keep(const std::string& name) {
        TImage image;
        ASSERT_TRUE(ReadPng(Path(name), image)) << name;
        EXPECT_EQ(image.width, 1024);
        if (const char* folder = std::getenv("VELTRANE_KEEP_SCREENSHOTS"))
            stdfs::copy_file(Path(name), std::string(folder) + "/" + name,
                             stdfs::copy_options::overwrite_existing);
    }
};

TEST_F(StonesScalesE2E, StonesAreDraggedUntilTheThreadsCrossOnTheCrystals) {
    namespace minigame_stones = zel::regions::minigame_stones;
    // The count is checked first so that kFixedStone and kMovableStone0 + k below index inside the
    // table.
    const auto regions = Regions("MinigameStones");
    ASSERT_EQ(regions.size(), static_cast<size_t>(minigame_stones::kRegionCount));
    zel::TStoneSizes sizes;
    // The solver gets the same picture sizes as the game, so its picks and drops use the same
    // stone boxes.
    sizes.mFixedWidth = regions[minigame_stones::kFixedStone].mWidth;
    sizes.mFixedHeight = regions[minigame_stones::kFixedStone].mHeight;
    for (int k = 0; k < minigame_stones::kMovableStoneCount; ++k) {
        sizes.mMovableWidth[static_cast<size_t>(k)] =
            regions[static_cast<size_t>(minigame_stones::kMovableStone0 + k)].mWidth;
        sizes.mMovableHeight[static_cast<size_t>(k)] =
            regions[static_cast<size_t>(minigame_stones::kMovableStone0 + k)].mHeight;
    }
    // Each level is paired with the task name its log lines carry.
    for (const auto& [level, task] :
         {std::pair<std::string, std::string>{"stage10_well", "well"}, {"stage10_star", "star"}}) {
        TiXmlDocument doc;
        ASSERT_TRUE(LoadLevel(level, doc)) << level;
        stones_solver::TStonesSolver solver(zel::stones::ReadGraph(*doc.RootElement()), sizes);
        ASSERT_TRUE(solver.Solve()) << level;
        const auto drags = solver.Drags();
        ASSERT_FALSE(drags.empty()) << level;
        // The start screenshot comes 20 frames after the dialog, and the first drag 10 frames
        // after that.
        std::string moves = Line(kDialogEnd + 20, "screenshot " + task + "_start.png");
        int frame = kDialogEnd + 30;
        for (size_t i = 0; i < drags.size(); ++i) {
            const stones_solver::TDrag& d = drags[i];
            // The pointer is moved onto the stone one frame before the press, so the press lands
            // on it.
            moves += Line(frame, "move" + At(d.mFromX, d.mFromY));
            moves += Line(frame + 1, "button left down" + At(d.mFromX, d.mFromY));
            // The stone is carried over in eight steps.
            for (int k = 1; k <= 8; ++k)
                moves += Line(frame + 1 + k, "move" + At(d.mFromX + (d.mToX - d.mFromX) * k / 8,
                                                         d.mFromY + (d.mToY - d.mFromY) * k / 8));
            // The first drag's screenshot at frame + 6 falls on step 5 of 8, with the stone still
            // in the air.
            if (i == 0)
                moves += Line(frame + 6, "screenshot " + task + "_drag.png");
            // Step 8, at frame + 9, is already on the target; the steps between are truncated,
            // e.g. from (300, 400) to (500, 600) step 4 is (400, 500).
            moves += Line(frame + 10, "button left up" + At(d.mToX, d.mToY));
            // 16 frames per drag leave six quiet frames after each release before the next press.
            frame += 16;
        }
        // Solved: every crystal lit while the end runs for two seconds.
        moves += Line(frame + 10, "screenshot " + task + "_solved.png");
        // The run goes on 50 frames past the solved screenshot, room for the end to run and the
        // task to report itself finished.
        Play(level, task, moves, frame + 60);
        // The screenshots exist only once Play has run.
        for (const char* shot : {"_start.png", "_drag.png", "_solved.png"})
            Keep(task + shot);
    }
}

TEST_F(StonesScalesE2E, PlummetsAreMovedUntilThePansWeighTheSame) {
    namespace plummets_images = zel::regions::plummets_images;
    // As for the stones, the count check keeps the kPlummet0 + type.mImage lookups inside the
    // table.
    const auto regions = Regions("PlummetsImages");
    ASSERT_EQ(regions.size(), static_cast<size_t>(plummets_images::kRegionCount));
    for (const auto& [level, task] :
         {std::pair<std::string, std::string>{"stage11_counter", "counter"}, {"stage11_assay", "assay"}}) {
        TiXmlDocument doc;
        ASSERT_TRUE(LoadLevel(level, doc)) << level;
        zel::TScalesLevel description = zel::scales::ReadBarsAndTypes(*doc.RootElement());
        // Each plummet type takes the size of its picture, so the board computes the same plummet
        // boxes the game draws and hit-tests.
        for (zel::TPlummetType& type : description.mTypes) {
            type.mWidth = regions[static_cast<size_t>(plummets_images::kPlummet0 + type.mImage)].mWidth;
            type.mHeight = regions[static_cast<size_t>(plummets_images::kPlummet0 + type.mImage)].mHeight;
        }
        // A board of the test's own is played alongside the script to know where the top plummet
        // of each peg lies before every move.
        zel::TScalesBoard board(description);
        std::vector<scales_solver::TMove> solution;
        // Solve fills the list with (from, to) peg pairs.
        ASSERT_TRUE(scales_solver::Solve(board, solution)) << level;
        // Same timings as the stones: start screenshot at kDialogEnd + 20, first move 10 frames
        // later.
        std::string moves = Line(kDialogEnd + 20, "screenshot " + task + "_start.png");
        int frame = kDialogEnd + 30;
        for (size_t i = 0; i < solution.size(); ++i) {
            const auto [from, to] = solution[i];
            // The source peg's top is read from the board as it stands after the earlier moves.
            const auto& top = board.Pegs()[static_cast<size_t>(from)].mStack.back();
            const int x = static_cast<int>(top.mX) + top.mWidth / 2,
                      y = static_cast<int>(top.mY) + top.mHeight / 2;
            // A press and a release on the top plummet's centre, on two frames, select it.
            moves +=
                Line(frame, "button left down" + At(x, y)) + Line(frame + 1, "button left up" + At(x, y));
            if (i == 0)
                moves += Line(frame + 3, "screenshot " + task + "_selected.png");
            // The second click, over the target peg and above its top, comes four frames after the
            // first.
            const int tx = zel::TScalesBoard::ColumnX(to) + 40;
            const int ty = static_cast<int>(board.Pegs()[static_cast<size_t>(to)].mTop) - 20;
            moves += Line(frame + 5, "button left down" + At(tx, ty)) +
                     Line(frame + 6, "button left up" + At(tx, ty));
            // Taken five frames after the target click, this screenshot shows the first plummet on
            // its way.
            if (i == 0)
                moves += Line(frame + 10, "screenshot " + task + "_moving.png");
            // Moving only now keeps 'top' on the plummet that was clicked; the next move then sees
            // the new stacks.
            board.Move(from, to);
            frame += 20; // the move takes half a second
        }
        moves += Line(frame + 10, "screenshot " + task + "_balanced.png");
        // The run goes on 40 frames past the balanced screenshot.
        Play(level, task, moves, frame + 50);
        for (const char* shot : {"_start.png", "_selected.png", "_moving.png", "_balanced.png"})
            Keep(task + shot);
    }
}

} // namespace
