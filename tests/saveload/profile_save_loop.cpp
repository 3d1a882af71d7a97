// Saves the players' profiles through the game's own save path in an endless loop, for the kill
// test: profile_save_loop <user data folder>. Three players take turns; each save appends one
// entry "g<n>" to the player's opened stages (n counting from 1), and once Save has returned the
// program prints "<player> <n>" on standard output. It runs until it is killed.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "game/core/player_profiles.h"
#include "tessel/common/error.h"
#include "tessel/common/os_fs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <user data folder>\n", argv[0]);
        return 2;
    }
    const std::string user = std::string(argv[1]) + "/";
    tessel::fs::SetPathsForTesting(user.c_str(), user.c_str());
    const wchar_t* const names[] = {L"Ann", L"Bo", L"Cy"};
    try {
        zel::TGameProfiles profiles;
        for (const wchar_t* name : names)
            if (!profiles.SelectExistingPlayer(name))
                profiles.AddPlayer(name);
        for (int turn = 0;; turn = (turn + 1) % 3) {
            if (!profiles.SelectExistingPlayer(names[turn]))
                throw std::runtime_error("a player is missing from the list");
            std::vector<std::string>& stages = profiles.GetCurrentPlayer().mOpenedStages;
            stages.push_back("g" + std::to_string(stages.size() + 1));
            profiles.Save();
            std::printf("%d %zu\n", turn, stages.size());
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
