// The demo minigames played to their end in the game under Xvfb: each level is started with "-stage" on
// its stage, the dialog before it goes by with keys, and the mouse plays it. A first short run with the
// same random seed reads the deal (cards, wheel digits, table layout) from the debug log; the second
// run plays it and keeps screenshots.
#include <tinyxml.h>

#include <map>
#include <regex>
#include <sstream>

#include "tests/e2e/e2e_fixture.h"

namespace {

// Frames of the dialog that leads to a task: Space for speech, Enter for boxes. The task has started
// by the end (the first run checks it).
constexpr int kDialogEnd = 420;

std::string Switches(const std::string& level, int frames) {
    return "-stage levels/stages/" + level +
           ".rata2lev -d_fixed_dt 0.05 -d_random_seed 17 -log_print_debug -d_max_frames " +
           std::to_string(frames);
}

class MinigameE2E : public E2ETest {
protected:
    // The first run: the dialog only; returns the text after "<prefix>" on its debug line.
    std::string Deal(const std::string& level, const std::string& task, const std::string& prefix) {
        EXPECT_EQ(Run(VELTRANE_PATH, DialogKeys(kDialogEnd), Switches(level, kDialogEnd + 10)), 0) << mLog;
        EXPECT_TRUE(Has("task '" + task + "' started")) << mLog;
        return TextAfter(prefix);
    }
    // The second run plays; the task must have finished.
    void Play(const std::string& level, const std::string& task, const std::string& moves, int last) {
        std::ostringstream shots;
        for (int f = kDialogEnd + 30; f <= last; f += 60)
            shots << f << " screenshot " << task << f << ".png\n";
        ASSERT_EQ(Run(VELTRANE_PATH, DialogKeys(kDialogEnd) + moves + shots.str(), Switches(level, last + 2)),
                  0)
            << mLog;
        EXPECT_TRUE(InOrder({"task '" + task + "' started", "task '" + task + "' finished"})) << mLog;
        EXPECT_FALSE(Has("failed")) << mLog;
        TImage shot;
        ASSERT_TRUE(ReadPng(Path(task + std::to_string(kDialogEnd + 30) + ".png"), shot));
        EXPECT_EQ(shot.width, 1024);
    }
};

TEST_F(MinigameE2E, CardsArePlayedPairByPair) {
    for (const auto& [level, task] :
         {std::pair<std::string, std::string>{"stage05_parlour", "parlour"}, {"stage05_tarot", "tarot"}}) {
        const std::string deal = Deal(level, task, "cards '" + task + "' dealt (face@cell corner):");
        // face -> cell corners
        std::map<int, std::vector<std::pair<int, int>>> faces;
        const std::regex cell("(\\d+)@(\\d+),(\\d+)");
        for (std::sregex_iterator i(deal.begin(), deal.end(), cell), end; i != end; ++i)
            faces[std::stoi((*i)[1])].push_back({std::stoi((*i)[2]), std::stoi((*i)[3])});
        ASSERT_FALSE(faces.empty()) << mLog;
        std::string moves;
        int frame = kDialogEnd + 20;
        for (const auto& [face, cells] : faces) {
            ASSERT_EQ(cells.size() % 2, 0u) << face;
            for (size_t k = 0; k < cells.size(); k += 2) {
                moves += Click(frame, cells[k].first + 30, cells[k].second + 30);
                moves += Click(frame + 10, cells[k + 1].first + 30, cells[k + 1].second + 30);
                frame += 40; // turn, pause and removal take 1.4 s
            }
        }
        Play(level, task, moves, frame + 60);
    }
}

TEST_F(MinigameE2E, LocksAreOpenedWithTheArrowsAndTheMouseWheel) {
    for (const auto& [level, task] :
         {std::pair<std::string, std::string>{"stage06_safe", "safe"}, {"stage06_vault", "vault"}}) {
        const std::string start = Deal(level, task, "digital lock '" + task + "' wheels start at:");
        std::vector<std::string> digits;
        const std::regex lock("\\[(\\d*)\\]");
        for (std::sregex_iterator i(start.begin(), start.end(), lock), end; i != end; ++i)
            digits.push_back((*i)[1]);
        TiXmlDocument doc;
        ASSERT_TRUE(
            doc.LoadFile(std::string(VELTRANE_GAME_DIR "/levels/stages/" + level + ".rata2lev").c_str()));
        const TiXmlElement* options = doc.RootElement()->FirstChildElement("options");
        std::string moves;
        int frame = kDialogEnd + 20;
        size_t n = 0;
        for (const TiXmlElement* l = options->FirstChildElement("lock"); l;
             l = l->NextSiblingElement("lock"), ++n) {
            ASSERT_LT(n, digits.size()) << mLog;
            const std::string code = l->Attribute("code");
            ASSERT_EQ(digits[n].size(), code.size()) << mLog;
            const int x0 = std::stoi(l->Attribute("pos_x")), y = std::stoi(l->Attribute("pos_y"));
            for (size_t i = 0; i < code.size(); ++i) {
                const int w = static_cast<int>(i);
                const int x = x0 + 85 * w + w * (w - 1);
                const int forward = (code[i] - digits[n][i] + 10) % 10;
                if (n % 2 == 0) {
                    // The up arrow, or the down arrow when that is shorter; clicks queue while it turns.
                    const bool up = forward <= 5;
                    for (int k = 0; k < (up ? forward : 10 - forward); ++k) {
                        moves += Click(frame, x + 34, up ? y + 24 : y + 48 + 146 + 24);
                        frame += 4;
                    }
                } else if (forward > 0) {
                    // The mouse wheel over the digit window: all the notches at once.
                    std::ostringstream s;
                    s << frame << " move " << x + 34 << " " << y + 120 << "\n"
                      << frame + 1 << " wheel " << forward << " " << x + 34 << " " << y + 120 << "\n";
                    moves += s.str();
                    frame += 4;
                }
                frame += 20;
            }
            frame += 30;
        }
        Play(level, task, moves, frame + 60);
    }
}

TEST_F(MinigameE2E, TablesAreClearedGroupByGroup) {
    for (const auto& [level, task] :
         {std::pair<std::string, std::string>{"stage07_desk", "desk"}, {"stage07_chest", "chest"}}) {
        const std::string layout =
            Deal(level, task, "table items '" + task + "' laid out (group@centre in file order):");
        std::map<int, std::vector<std::pair<int, int>>> groups;
        const std::regex item("(\\d+)@(\\d+),(\\d+)");
        for (std::sregex_iterator i(layout.begin(), layout.end(), item), end; i != end; ++i)
            groups[std::stoi((*i)[1])].push_back({std::stoi((*i)[2]), std::stoi((*i)[3])});
        ASSERT_FALSE(groups.empty()) << mLog;
        std::string moves;
        int frame = kDialogEnd + 20;
        for (const auto& [group, centres] : groups) {
            for (const auto& c : centres) {
                moves += Click(frame, c.first, c.second);
                frame += 6;
            }
            frame += 24; // the group fades away in 1 s
        }
        Play(level, task, moves, frame + 60);
    }
}

TEST_F(MinigameE2E, RestartedFromTheInGameMenuAndLeftThroughIt) {
    // Escape opens the menu over the cards; its second button restarts the level (a new deal), its
    // fourth leads to the leave box, which Enter answers with yes.
    std::ostringstream s;
    s << DialogKeys(kDialogEnd) << "440 key down 1\n441 key up 1\n"
      << "462 screenshot menu.png\n"
      << Click(465, 500, 290) << "500 key down 1\n501 key up 1\n"
      << Click(525, 500, 390) << "545 screenshot leave.png\n550 key down 28\n551 key up 28\n";
    ASSERT_EQ(Run(VELTRANE_PATH, s.str(), Switches("stage05_parlour", 600)), 0) << mLog;
    EXPECT_TRUE(InOrder({"cards 'parlour' dealt", "task 'parlour' started", "in-game menu opened",
                         "cards 'parlour' dealt", "in-game menu opened", "stage ended with result 1"}))
        << mLog;
    EXPECT_FALSE(Has("task 'parlour' finished")) << mLog;
}

} // namespace
