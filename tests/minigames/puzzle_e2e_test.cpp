// The demo mosaics and anagrams solved in the game under Xvfb: each level is started with "-stage" on
// its stage and a fixed random seed, a first short run reads the disturbed board or the mixed words
// from the debug log, and the second run puts them right with the mouse and keeps screenshots (in
// $VELTRANE_E2E_SHOTS when that names a folder, to look at them).
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "tests/e2e/e2e_fixture.h"

namespace {

// Frames of the dialog that leads to a task: Space for speech, Enter for boxes.
constexpr int kDialogEnd = 420;

std::string Switches(const std::string& level, int frames) {
    return "-stage levels/stages/" + level +
           ".rata2lev -d_fixed_dt 0.05 -d_random_seed 23 -log_print_debug -d_max_frames " +
           std::to_string(frames);
}

class PuzzleE2E : public E2ETest {
protected:
    // The first run: the dialog only; returns the text after 'prefix' on its debug line.
    std::string Deal(const std::string& level, const std::string& task, const std::string& prefix) {
        EXPECT_EQ(Run(VELTRANE_PATH, DialogKeys(kDialogEnd), Switches(level, kDialogEnd + 10)), 0) << mLog;
        EXPECT_TRUE(Has("task '" + task + "' started")) << mLog;
        return TextAfter(prefix);
    }
    std::string ShotPath(const std::string& name) const {
        const char* keep = std::getenv("VELTRANE_E2E_SHOTS");
        return keep && *keep ? std::string(keep) + "/" + name : Path(name);
    }
    // The second run plays; the task must have finished. 'shots' are extra frames to keep.
    void Play(const std::string& level, const std::string& task, const std::string& moves, int last,
              const std::vector<int>& shots) {
        std::ostringstream s;
        for (int f = kDialogEnd + 30; f <= last; f += 60)
            s << f << " screenshot " << ShotPath(task + std::to_string(f) + ".png") << "\n";
        for (int f : shots)
            s << f << " screenshot " << ShotPath(task + std::to_string(f) + ".png") << "\n";
        ASSERT_EQ(Run(VELTRANE_PATH, DialogKeys(kDialogEnd) + moves + s.str(), Switches(level, last + 2)), 0)
            << mLog;
        EXPECT_TRUE(InOrder({"task '" + task + "' started", "task '" + task + "' finished"})) << mLog;
        EXPECT_FALSE(Has("failed")) << mLog;
        TImage shot;
        ASSERT_TRUE(ReadPng(ShotPath(task + std::to_string(kDialogEnd + 30) + ".png"), shot));
        EXPECT_EQ(shot.width, 1024);
    }
};

struct TBoardLine {
    int mColumns = 0, mRows = 0, mSize = 0, mLeft = 0, mTop = 0;
    std::vector<std::string> mPieces; // the text after "k@"
};

TBoardLine ParseBoard(const std::string& line) {
    TBoardLine b;
    std::smatch m;
    if (std::regex_search(line, m,
                          std::regex("(\\d+) x (\\d+) squares of (\\d+) from \\((\\d+),(\\d+)\\)"))) {
        b.mColumns = std::stoi(m[1]);
        b.mRows = std::stoi(m[2]);
        b.mSize = std::stoi(m[3]);
        b.mLeft = std::stoi(m[4]);
        b.mTop = std::stoi(m[5]);
    }
    const std::string pieces = line.substr(line.find("):") + 2);
    const std::regex piece(" (\\d+)@(\\S+)");
    for (std::sregex_iterator i(pieces.begin(), pieces.end(), piece), end; i != end; ++i)
        b.mPieces.push_back((*i)[2]);
    return b;
}

TEST_F(PuzzleE2E, ThePaintingIsPutTogetherByDragsAndPairsOfClicks) {
    const TBoardLine board = ParseBoard(Deal("stage08_painting", "painting", "mosaic 'painting': "));
    ASSERT_EQ(board.mPieces.size(), 20u) << mLog;
    // Where each piece stands now, and which piece stands on each place.
    std::vector<std::pair<int, int>> at;
    std::map<std::pair<int, int>, int> on;
    for (size_t k = 0; k < board.mPieces.size(); ++k) {
        const std::string& p = board.mPieces[k];
        at.push_back({std::stoi(p.substr(0, p.find(','))), std::stoi(p.substr(p.find(',') + 1))});
        on[at.back()] = static_cast<int>(k);
    }
    const int s = board.mSize;
    std::string moves;
    int frame = kDialogEnd + 20, swaps = 0;
    for (int k = 0; k < static_cast<int>(at.size()); ++k) {
        const std::pair<int, int> home{board.mLeft + k % board.mColumns * s,
                                       board.mTop + k / board.mColumns * s};
        if (at[static_cast<size_t>(k)] == home)
            continue;
        const std::pair<int, int> from = at[static_cast<size_t>(k)];
        if (swaps++ % 2 == 0)
            moves +=
                Drag(frame, from.first + s / 2, from.second + s / 2, home.first + s / 3, home.second + s / 3);
        else
            moves += Click(frame, from.first + 20, from.second + 20) +
                     Click(frame + 6, home.first + s - 20, home.second + s - 20);
        const int other = on[home];
        std::swap(at[static_cast<size_t>(k)], at[static_cast<size_t>(other)]);
        on[at[static_cast<size_t>(k)]] = k;
        on[at[static_cast<size_t>(other)]] = other;
        frame += 20; // the pieces travel for half a second
    }
    EXPECT_EQ(swaps, 5);
    // The glow runs four seconds; a key after it ends the game.
    const int glow = frame + 30;
    frame += 100;
    std::ostringstream end;
    end << frame << " key down 57\n" << frame + 1 << " key up 57\n";
    Play("stage08_painting", "painting", moves + end.str(), frame + 60, {kDialogEnd + 26, glow});
    // The completion sound ("MosaicCompleteSound") plays before the end.
    EXPECT_TRUE(InOrder({"task 'painting' started", "'fanfare_2.wav'", "task 'painting' finished"})) << mLog;
}

TEST_F(PuzzleE2E, TheChartIsSetUprightWithBothButtons) {
    const TBoardLine board = ParseBoard(Deal("stage08_chart", "chart", "mosaic 'chart': "));
    ASSERT_EQ(board.mPieces.size(), 16u) << mLog;
    const int s = board.mSize;
    std::string moves;
    int frame = kDialogEnd + 20, turned = 0;
    for (size_t k = 0; k < board.mPieces.size(); ++k) {
        const double r = std::stod(board.mPieces[k]);
        const int x = board.mLeft + static_cast<int>(k) % board.mColumns * s + s / 2;
        const int y = board.mTop + static_cast<int>(k) / board.mColumns * s + s / 2;
        if (r == 0.5) {
            moves += Click(frame, x, y, "right"); // a quarter back
        } else if (r == 1.0) {
            moves += Click(frame, x, y) + Click(frame + 3, x, y); // the second turn waits for the first
        } else if (r == 1.5) {
            moves += Click(frame, x, y);
        } else {
            continue;
        }
        ++turned;
        frame += 8;
    }
    EXPECT_EQ(turned, 9);
    const int glow = frame + 40;
    frame += 110;
    const std::string end = Click(frame, 450, 740);
    Play("stage08_chart", "chart", moves + end, frame + 60, {kDialogEnd + 24, glow});
}

struct TWordLine {
    std::string mTarget, mLetters;
    int mX = 0, mY = 0;
};

std::vector<TWordLine> ParseWords(const std::string& line) {
    std::vector<TWordLine> words;
    const std::regex word("\\[([^|\\]]*)\\|([^|\\]]*)\\|(-?\\d+),(-?\\d+)\\]");
    for (std::sregex_iterator i(line.begin(), line.end(), word), end; i != end; ++i)
        words.push_back({(*i)[1], (*i)[2], std::stoi((*i)[3]), std::stoi((*i)[4])});
    return words;
}

// Selection sort of every word with clicks on the letters' centres; returns the frame after the last.
int SortWords(std::vector<TWordLine> words, int cellWidth, int frame, std::string& moves, int& swaps) {
    for (TWordLine& w : words)
        for (size_t i = 0; i < w.mTarget.size(); ++i) {
            if (w.mLetters[i] == w.mTarget[i])
                continue;
            const size_t j = w.mLetters.find(w.mTarget[i], i + 1);
            EXPECT_NE(j, std::string::npos);
            moves += Click(frame, w.mX + static_cast<int>(i) * cellWidth, w.mY) +
                     Click(frame + 4, w.mX + static_cast<int>(j) * cellWidth, w.mY);
            std::swap(w.mLetters[i], w.mLetters[j]);
            ++swaps;
            frame += 16; // the arc and the highlights' fading
        }
    return frame;
}

TEST_F(PuzzleE2E, TheAnagramsAreSolvedLetterByLetter) {
    for (const auto& [level, task, words] :
         {std::tuple<std::string, std::string, size_t>{"stage09_signboard", "signboard", 5},
          {"stage09_tide", "tide", 5}}) {
        const std::vector<TWordLine> mixed = ParseWords(Deal(level, task, "anagram '" + task + "' (id "));
        ASSERT_EQ(mixed.size(), words) << mLog;
        std::string moves;
        int swaps = 0;
        const int start = kDialogEnd + 20;
        int frame = SortWords(mixed, 54, start, moves, swaps);
        EXPECT_GT(swaps, 3) << mLog;
        const int reveal = frame + 12;
        frame += 40; // the reveal takes a second
        moves += Click(frame, 430, 720);
        Play(level, task, moves, frame + 60, {start + 6, reveal});
        EXPECT_TRUE(InOrder(
            {"task '" + task + "' started", "anagram '" + task + "' solved", "task '" + task + "' finished"}))
            << mLog;
    }
}

} // namespace
