// Profiles and journals saved by the real save path survive the program being killed at any moment:
// after each SIGKILL the profiles load, and every player holds the state of its last finished save or of
// the save that was cut off; so does the journal kept beside a profile.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/core/journal.h"
#include "game/core/player_profiles.h"
#include "tessel/common/error.h"
#include "tests/support/temp_dir.h"

namespace {

struct TKilledRun {
    int mAcknowledged[3] = {0, 0, 0}; // the last save each player finished, as the program said
    int mAckCount = 0;
};

// Starts the save loop, lets it finish 'saves' saves and then a random moment more, and kills it.
TKilledRun RunAndKill(const char* program, const std::string& userFolder, int saves, int extraMicroseconds) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl(program, program, userFolder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    TKilledRun run;
    FILE* in = fdopen(fds[0], "r");
    int player = 0;
    int count = 0;
    while (run.mAckCount < saves && std::fscanf(in, "%d %d", &player, &count) == 2) {
        run.mAcknowledged[player] = count;
        ++run.mAckCount;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicroseconds));
    kill(pid, SIGKILL);
    // Saves acknowledged before the kill landed still count.
    while (std::fscanf(in, "%d %d", &player, &count) == 2)
        run.mAcknowledged[player] = count;
    fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save loop ended by itself";
    return run;
}

TEST(ProfileKill, EverySaveIsWholeAfterSigkillAtRandomMoments) {
    testing_support::TTestRoots roots;
    tessel::TExpectedErrorsScope quiet;
    const std::string user = roots.User();
    std::mt19937 random(20261213);
    int before[3] = {0, 0, 0};
    int insideCommit = 0;
    const wchar_t* const names[] = {L"Ann", L"Bo", L"Cy"};
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Mostly right inside a save; now and then while the program starts or loads.
        const int saves = static_cast<int>(random() % 4);
        const TKilledRun run =
            RunAndKill(PROFILE_SAVE_LOOP_PATH, user, saves, static_cast<int>(random() % 3000));
        // A temporary file left behind: the kill landed while a file was being written.
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(user + "profiles", none))
            if (entry.path().extension() == ".tmp") {
                ++insideCommit;
                break;
            }
        zel::TGameProfiles profiles;
        for (int p = 0; p < 3; ++p) {
            if (!profiles.SelectExistingPlayer(names[p])) {
                // Only a very first run cut off before its players were all added may lack one.
                ASSERT_EQ(before[p] + run.mAcknowledged[p], 0) << "player " << p << " lost";
                continue;
            }
            const std::vector<std::string>& stages = profiles.GetCurrentPlayer().mOpenedStages;
            const int loaded = static_cast<int>(stages.size());
            const int acknowledged = std::max(before[p], run.mAcknowledged[p]);
            EXPECT_TRUE(loaded == acknowledged || loaded == acknowledged + 1)
                << "player " << p << ": loaded " << loaded << ", last finished save " << acknowledged;
            for (int i = 0; i < loaded; ++i)
                ASSERT_EQ(stages[static_cast<size_t>(i)], "g" + std::to_string(i + 1));
            before[p] = loaded;
        }
    }
    std::printf("%d of 200 kills landed while a profile file was being written\n", insideCommit);
    // Nothing was ever found unreadable and set aside.
    for (const auto& entry : std::filesystem::directory_iterator(user + "profiles"))
        EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
}

TEST(JournalKill, EveryJournalSaveIsWholeAfterSigkillAtRandomMoments) {
    testing_support::TTestRoots roots;
    tessel::TExpectedErrorsScope quiet;
    const std::string user = roots.User();
    std::mt19937 random(20261214);
    int before = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const TKilledRun run = RunAndKill(JOURNAL_SAVE_LOOP_PATH, user, static_cast<int>(random() % 4),
                                          static_cast<int>(random() % 3000));
        const zel::TJournal journal = zel::journal::Load(0);
        const int loaded = journal.mStages.empty() ? 0 : static_cast<int>(journal.mStages[0].mLines.size());
        const int acknowledged = std::max(before, run.mAcknowledged[0]);
        EXPECT_TRUE(loaded == acknowledged || loaded == acknowledged + 1)
            << "loaded " << loaded << ", last finished save " << acknowledged;
        for (int i = 0; i < loaded; ++i)
            ASSERT_EQ(journal.mStages[0].mLines[static_cast<size_t>(i)].mText, L"l" + std::to_wstring(i + 1));
        before = loaded;
    }
    for (const auto& entry : std::filesystem::directory_iterator(user + "profiles"))
        EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
}

} // namespace
