// Drives the real game under Xvfb with seeded random input: clicks (often on the places where the
// menus, the map and the dialogs have their buttons), keys, the wheel, focus changes, Alt+Enter and
// window closes. The game must never crash or raise an error; with --memory-check its resident
// memory after the warm-up must grow by less than 5%. Memory growth is judged within one process, so
// the memory check's input leaves out what asks to quit (window closes, Escape, which asks in the main
// menu) and the runs last long; random clicks can still reach the main menu's Exit and confirm it.
//
//   veltrane_soak <game executable> --frames <n> [--seed <s>] [--memory-check] [--keep <folder>]
//
// Without --memory-check the frames are played in runs of kRunFrames, each from the next starting
// point of kEntries (the front end, stages with scenes and minigames, the office), with the game's
// cheats on; with it, in one run from the front end without cheats. A run that ends early (the random
// input confirmed Quit) is followed by another with the next seed and the same user data folder,
// until the frames are played. Every 250 frames a screenshot is taken;
// the screenshots also count the frames a run played (--keep keeps the last run's).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace stdfs = std::filesystem;

struct TOptions {
    std::string mGame;
    int mFrames = 2000;
    unsigned mSeed = 1;
    bool mMemoryCheck = false;
    std::string mKeep;
};

// Places worth clicking more often than chance would: menu buttons, the play menu, the map's bar and
// "Go there", dialog boxes and their OK buttons, the in-game menu, the office door and mailbox.
const int kHotSpots[][2] = {
    {777, 285}, {777, 365}, {777, 445}, {777, 525}, {250, 712}, {512, 292}, {512, 346}, {512, 400},
    {940, 646}, {231, 672}, {800, 672}, {60, 640},  {512, 348}, {512, 150}, {512, 450}, {430, 470},
    {600, 470}, {900, 350}, {960, 40},  {100, 700}, {512, 600}, {300, 300}, {700, 500}, {512, 700},
};

// Scan codes: Escape 1 (rarely: it leads out), Enter 28 and Space 57 (often: they move dialogs on), arrows,
// Backspace, Tab, a few letters, F9 to F12. With the game's cheats on, F12 (twice as often as the other
// function keys) ends the task at hand, so a run gets through its stage's scenes and minigames.
const int kKeys[] = {1,  28, 57, 57, 28, 57, 28, 200, 208, 203, 205, 14,
                     16, 30, 44, 67, 68, 87, 88, 88,  15,  57,  28};

// Where the runs without the memory check start, in turn: random clicks alone would take far too long
// to get from the front end to the later stages, their minigames and the office.
const char* const kEntries[] = {"",         "-stage 5", "-office",  "-stage 8",  "-stage 2", "-stage 10",
                                "-stage 6", "-stage 9", "-stage 4", "-stage 11", "-stage 7", "-stage 22"};
constexpr int kRunFrames = 1000;

// Frames between screenshots, which also count the frames a run played.
constexpr int kShotEvery = 250;

std::string RandomScript(std::mt19937& random, int frames, const std::string& shots, bool stay) {
    std::ostringstream s;
    std::uniform_int_distribution<int> x(0, 1023), y(0, 767), percent(0, 99);
    // Both splash screens cut short so that the run reaches the menus at once.
    s << "5 key down 57\n6 key up 57\n35 key down 57\n36 key up 57\n";
    // The first start asks for a name: one is typed and confirmed (harmless later).
    s << "60 char 83\n61 char 111\n62 char 97\n63 char 107\n64 key down 28\n65 key up 28\n";
    for (int f = 80; f < frames; ++f) {
        if (f % kShotEvery == 0)
            s << f << " screenshot " << shots << "shot_" << f << ".png\n";
        if (percent(random) >= 20)
            continue; // most frames bring no input, as with a player
        const int kind = std::uniform_int_distribution<int>(0, 999)(random);
        int px = x(random), py = y(random);
        if (percent(random) < 60) {
            const auto& spot = kHotSpots[random() % (sizeof(kHotSpots) / sizeof(kHotSpots[0]))];
            px = spot[0] + static_cast<int>(random() % 21) - 10;
            py = spot[1] + static_cast<int>(random() % 21) - 10;
        }
        if (kind < 400) {
            const char* button = percent(random) < 85 ? "left" : "right";
            s << f << " button " << button << " down " << px << " " << py << "\n";
            s << f + 1 << " button " << button << (percent(random) < 10 ? " double " : " up ") << px << " "
              << py << "\n";
        } else if (kind < 600) {
            s << f << " move " << px << " " << py << "\n";
        } else if (kind < 850) {
            const int key = kKeys[random() % (sizeof(kKeys) / sizeof(kKeys[0]))];
            if (stay && key == 1)
                continue;
            s << f << " key down " << key << "\n" << f + 1 << " key up " << key << "\n";
        } else if (kind < 920) {
            s << f << " wheel " << static_cast<int>(random() % 5) - 2 << " " << px << " " << py << "\n";
        } else if (kind < 960) {
            s << f << " char " << 65 + static_cast<int>(random() % 26) << "\n";
        } else if (kind < 975) {
            // An inactive window sleeps 0.4 s a frame: short absences keep the run quick.
            s << f << " focus lost\n" << f + 1 + static_cast<int>(random() % 2) << " focus gained\n";
        } else if (kind < 990) {
            // Alt+Enter: window and full screen in turn.
            s << f << " key down 56\n"
              << f << " key down 28\n"
              << f + 1 << " key up 28\n"
              << f + 1 << " key up 56\n";
        } else if (!stay) {
            s << f << " close\n";
        }
    }
    return s.str();
}

long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

struct TRunResult {
    int mExitCode = 0;
    int mFramesPlayed = 0;
    std::vector<long> mResident; // samples in kB, every 100 ms of the run
    std::string mLog;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TRunResult RunOnce(const TOptions& options, const testing_support::TTempDir& dir, unsigned seed, int frames,
                   const std::string& entry) {
    std::mt19937 random(seed);
    const std::string shots = dir.Path() + "shots/";
    // The screenshots count this run's frames: those of an earlier, longer run must not.
    stdfs::remove_all(shots);
    stdfs::create_directories(shots);
    dir.Write("script.txt", RandomScript(random, frames, shots, options.mMemoryCheck));
    stdfs::remove(dir.Path() + "pid");
    const std::string command =
        "cd '" + dir.Path() + "' && XDG_DATA_HOME='" + dir.Path() + "xdg' SDL_AUDIODRIVER=dummy " +
        "bash '" VELTRANE_XVFB_SCRIPT "' sh -c 'echo $$ > pid; exec \"" + options.mGame + "\" " + entry +
        " -d_no_message_box -log_to_stderr -d_input_script script.txt -d_fixed_dt 0.02 -d_random_seed " +
        std::to_string(seed) + " -d_max_frames " + std::to_string(frames) + "' > out.txt 2> log.txt";
    const pid_t shell = fork();
    if (shell == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    TRunResult result;
    pid_t game = 0;
    int status = 0;
    while (waitpid(shell, &status, WNOHANG) == 0) {
        if (game == 0) {
            std::ifstream in(dir.Path() + "pid");
            in >> game;
        }
        if (game > 0) {
            const long kb = ResidentKb(game);
            if (kb > 0)
                result.mResident.push_back(kb);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    result.mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.mLog = ReadText(dir.Path() + "log.txt");
    if (result.mLog.find("frame limit of") != std::string::npos) {
        result.mFramesPlayed = frames;
    } else {
        for (int f = kShotEvery; f < frames; f += kShotEvery)
            if (stdfs::exists(shots + "shot_" + std::to_string(f) + ".png"))
                result.mFramesPlayed = f;
    }
    return result;
}

// Lines of the log that tell of an error: a raised error, a crash report, a sanitizer report.
std::vector<std::string> ErrorLines(const std::string& log) {
    static const char* const kSigns[] = {
        "LOGGING: error message.", "[message box] Error",  "ERROR: AddressSanitizer",
        "runtime error:",          "ERROR: LeakSanitizer", "terminate called"};
    std::vector<std::string> found;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        for (const char* sign : kSigns)
            if (line.find(sign) != std::string::npos)
                found.push_back(line);
    return found;
}

// What the run reached, from the log: how often each screen was entered and which tasks (scenes,
// minigames, the office) started, so a soak shows how far its random input went.
std::string ScreensReached(const std::string& log) {
    static const std::pair<const char*, const char*> kScreens[] = {{"main menu", "main menu: "},
                                                                   {"map", "stage chain: map shown"},
                                                                   {"stage", "stage chain: stage '"},
                                                                   {"in-game menu", "in-game menu opened"},
                                                                   {"office", "office built in"},
                                                                   {"credits", "main menu: credits"},
                                                                   {"quit box", "asking are_you_sure_exit"}};
    std::ostringstream out;
    for (const auto& [name, marker] : kScreens) {
        int count = 0;
        for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
            ++count;
        out << name << " " << count << ", ";
    }
    std::set<std::string> tasks;
    const std::string started = "task '";
    for (std::size_t at = log.find(started); at != std::string::npos; at = log.find(started, at + 1)) {
        const std::size_t end = log.find("' started", at + started.size());
        const std::size_t line = log.find('\n', at);
        if (end != std::string::npos && end < line)
            tasks.insert(log.substr(at + started.size(), end - at - started.size()));
    }
    out << "tasks started:";
    for (const std::string& task : tasks)
        out << " " << task;
    return out.str();
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
    if (argc < 2)
        return false;
    options.mGame = stdfs::absolute(argv[1]).string();
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            options.mFrames = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            options.mSeed = static_cast<unsigned>(std::atol(argv[++i]));
        else if (a == "--keep" && i + 1 < argc)
            options.mKeep = argv[++i];
        else if (a == "--memory-check")
            options.mMemoryCheck = true;
        else
            return false;
    }
    return options.mFrames > 0;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s <game> --frames <n> [--seed <s>] [--memory-check] [--keep <folder>]\n",
                     argv[0]);
        return 2;
    }
    const testing_support::TTempDir dir;
    int played = 0;
    int failures = 0;
    TRunResult longest;
    for (unsigned run = 0; played < options.mFrames && run < 200; ++run) {
        const int left = options.mFrames - played;
        const int frames = options.mMemoryCheck ? left : std::min(left, kRunFrames);
        const std::string entry =
            options.mMemoryCheck ? "" : std::string(kEntries[run % std::size(kEntries)]) + " -game_cheat";
        TRunResult result = RunOnce(options, dir, options.mSeed + run, frames, entry);
        std::vector<std::string> errors = ErrorLines(result.mLog);
        const std::string crashReport = dir.Path() + "xdg/Brindle games/Veltrane_v7/logs/veltrane.mdmp";
        if (stdfs::exists(crashReport))
            errors.push_back("crash report: " + ReadText(crashReport));
        std::printf(
            "run %u (seed %u, '%s'): %d of %d frames, exit code %d, %zu error lines, %zu memory samples\n",
            run, options.mSeed + run, entry.c_str(), result.mFramesPlayed, frames, result.mExitCode,
            errors.size(), result.mResident.size());
        std::printf("  reached: %s\n", ScreensReached(result.mLog).c_str());
        if (result.mExitCode != 0 || !errors.empty()) {
            for (const std::string& line : errors)
                std::printf("  %s\n", line.c_str());
            const std::string kept = dir.Path() + "failed_run_" + std::to_string(run) + ".txt";
            stdfs::copy_file(dir.Path() + "script.txt", kept, stdfs::copy_options::overwrite_existing);
            std::printf(
                "  log tail:\n%s\n",
                result.mLog.substr(result.mLog.size() > 3000 ? result.mLog.size() - 3000 : 0).c_str());
            ++failures;
            if (!options.mKeep.empty())
                stdfs::copy_file(kept, options.mKeep + "/failed_run_" + std::to_string(run) + ".txt",
                                 stdfs::copy_options::overwrite_existing);
            break;
        }
        // A run cut short before its first screenshot still played: count what cannot be less.
        played += std::max(result.mFramesPlayed, std::min(frames, 100));
        if (result.mResident.size() > longest.mResident.size())
            longest = std::move(result);
    }
    if (!options.mKeep.empty())
        for (const auto& shot : stdfs::directory_iterator(dir.Path() + "shots"))
            stdfs::copy_file(shot.path(), options.mKeep + "/" + shot.path().filename().string(),
                             stdfs::copy_options::overwrite_existing);
    std::printf("%d frames played\n", played);
    if (options.mMemoryCheck && failures == 0) {
        // Warm-up: the first third of the longest run (every screen's data has been met by then).
        const std::vector<long>& rss = longest.mResident;
        if (rss.size() < 30) {
            std::printf("memory: too few samples (%zu) to judge\n", rss.size());
            return 1;
        }
        const long warm = *std::max_element(rss.begin(), rss.begin() + static_cast<long>(rss.size() / 3));
        const long last = *std::max_element(rss.end() - static_cast<long>(rss.size() / 10), rss.end());
        const double growth = 100.0 * (static_cast<double>(last) - warm) / warm;
        std::printf("memory: %ld kB after warm-up, %ld kB at the end: %+.1f%%\n", warm, last, growth);
        if (growth >= 5.0)
            return 1;
    }
    return failures == 0 ? 0 : 1;
}
