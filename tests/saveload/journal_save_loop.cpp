// Saves a player's journal through the game's own save path in an endless loop, for the kill test:
// journal_save_loop <user data folder>. Each save adds one dialog line "l<n>" (n counting from 1) to the
// journal of player 0, and once the save has returned the program prints "0 <n>". It runs until killed.
#include <cstdio>
#include <string>

#include "game/core/journal.h"
#include "tessel/common/os_fs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <user data folder>\n", argv[0]);
        return 2;
    }
    const std::string user = std::string(argv[1]) + "/";
    tessel::fs::SetPathsForTesting(user.c_str(), user.c_str());
    zel::TJournal journal = zel::journal::Load(0);
    if (journal.mStages.empty())
        journal.mStages.push_back(zel::TJournalStage{"stage01", {}});
    std::vector<zel::TJournalLine>& lines = journal.mStages[0].mLines;
    for (;;) {
        lines.push_back(zel::TJournalLine{L"Richard", L"l" + std::to_wstring(lines.size() + 1)});
        zel::journal::Save(0, journal);
        std::printf("0 %zu\n", lines.size());
        std::fflush(stdout);
    }
}
