// Start-up and scene-load time of the real game beside the time the plain libraries take to decode
// the same pictures. The game runs with its debug log on standard error; every line is stamped on
// arrival, which gives the moment a screen's first complete frame was flushed and the pictures
// loaded until then. Those pictures are then decoded in a loop with libjpeg-turbo and libpng (the
// yardstick), in this process, and both times are printed as a ratio of one run.
// Needs a display: run it under xvfb-run.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/startup/raw_decode.h"
#include "game/resources/level_texture_source.h"
#include "tessel/common/os_fs.h"
#include "tessel/image/image.h"

namespace {

struct TCase {
    const char* mName;
    const char* mProgram;
    std::string mSwitches;
    std::string mScript;
    // The load starts at the first line holding this text (empty: at the process start)...
    const char* mStartLine;
    // ...and its screen runs from the first line holding this text on.
    const char* mScreenLine;
};

struct TStampedLine {
    double mSeconds;
    double mCpuSeconds; // of the whole game process, every thread, at the line's arrival
    std::string mText;
};

struct TLoad {
    bool mOk = false;
    double mStart = 0.0;
    double mStartCpu = 0.0;
    double mShownCpu = 0.0;
    double mFlushed = 0.0; // the first complete frame of the screen was flushed to the driver
    double mShown = 0.0;   // the next frame's flush: the complete one has been presented by then
    int mFrames = 0;       // frames drawn from the load's start to the complete one
    std::vector<std::string> mPictures;
    double Seconds() const { return mShown - mStart; }
    double CpuSeconds() const { return mShownCpu - mStartCpu; }
};

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ThreadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// User plus system time of a process so far, from /proc (clock-tick resolution).
double ProcessCpu(pid_t pid) {
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) // fields 3 to 13: state ... cmajflt
        fields >> skip;
    double user = 0.0, system = 0.0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string LoadAverage() {
    const std::string s = ReadText("/proc/loadavg");
    return s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
}

// Space pressed every other frame: each splash screen ends as soon as the game lets it.
std::string SkipSplashes(int frames) {
    std::ostringstream s;
    for (int f = 2; f < frames; f += 2)
        s << f << " key down 57\n" << f + 1 << " key up 57\n";
    return s.str();
}

std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    // A long frame time so the splash fades take few frames: what is left is loading.
    cases.push_back({"start-up to the main menu", "veltrane", "-d_fixed_dt 0.3 -d_max_frames 160",
                     SkipSplashes(160), "", "splash screens done"});
    cases.push_back({"scene load stage05_kitchen", "veltrane_scene_view",
                     "-d_fixed_dt 0.02 -d_max_frames 60 -d_scene levels/stages/stage05_kitchen.rata2lev", "",
                     "parsing levels/stages/stage05_kitchen.rata2lev",
                     "parsing levels/stages/stage05_kitchen"});
    return cases;
}

// The game lives in the game folder, the test programs (the scene viewer) in a folder of their own.
std::string ProgramPath(const std::string& program) {
    return std::string(program == "veltrane" ? VELTRANE_GAME_DIR : VELTRANE_PROGRAMS_DIR) + "/" + program;
}

// Runs the program with its log on a pipe, stamping every line as it arrives.
bool RunStamped(const std::string& dir, const TCase& c, std::vector<TStampedLine>& lines) {
    std::ofstream(dir + "/script.txt") << c.mScript;
    std::ostringstream command;
    command << "cd '" << dir << "' && rm -rf xdg && XDG_DATA_HOME='" << dir
            << "/xdg' SDL_AUDIODRIVER=dummy exec '" << ProgramPath(c.mProgram)
            << "' -d_no_message_box -log_to_stderr -log_print_debug -d_geom_stat -d_input_script script.txt "
            << c.mSwitches << " 2>&1 >/dev/null";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl("/bin/sh", "sh", "-c", command.str().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* in = fdopen(pipeEnds[0], "r");
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&buffer, &capacity, in)) > 0)
        lines.push_back({Now() - start, ProcessCpu(child), std::string(buffer, static_cast<size_t>(length))});
    std::free(buffer);
    std::fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Has(const std::string& line, const char* text) {
    return line.find(text) != std::string::npos;
}

int DrawsOf(const std::string& line) {
    return std::atoi(line.c_str() + line.find("game_draws: ") + std::strlen("game_draws: "));
}

// The screen's first complete frame: the first frame after the screen starts that draws as much
// as the screen's last frame in the log (the loop draws loading frames while pictures are missing).
TLoad FindLoad(const TCase& c, const std::vector<TStampedLine>& lines) {
    TLoad load;
    size_t i = 0;
    if (*c.mStartLine) {
        while (i < lines.size() && !Has(lines[i].mText, c.mStartLine))
            ++i;
        if (i == lines.size())
            return load;
        load.mStart = lines[i].mSeconds;
        load.mStartCpu = lines[i].mCpuSeconds;
    }
    const size_t from = i;
    size_t screen = from;
    while (screen < lines.size() && !Has(lines[screen].mText, c.mScreenLine))
        ++screen;
    std::vector<size_t> frames; // the frame lines after the screen started
    std::vector<size_t> pictures;
    for (size_t j = from; j < lines.size(); ++j) {
        if (Has(lines[j].mText, "loading texture '"))
            pictures.push_back(j);
        else if (Has(lines[j].mText, "game_draws: ") && j > screen)
            frames.push_back(j);
    }
    if (frames.size() < 2)
        return load;
    const int steady = DrawsOf(lines[frames.back()].mText);
    for (size_t f = 0; f + 1 < frames.size(); ++f) {
        if (DrawsOf(lines[frames[f]].mText) < steady)
            continue;
        load.mOk = true;
        load.mFlushed = lines[frames[f]].mSeconds;
        load.mShown = lines[frames[f + 1]].mSeconds;
        load.mShownCpu = lines[frames[f + 1]].mCpuSeconds;
        for (size_t p : pictures) {
            if (p > frames[f])
                break;
            const std::string& text = lines[p].mText;
            const size_t open = text.find('\'') + 1;
            load.mPictures.push_back(text.substr(open, text.rfind('\'') - open));
        }
        for (size_t j = from; j <= frames[f]; ++j)
            load.mFrames += Has(lines[j].mText, "game_draws: ") ? 1 : 0;
        return load;
    }
    return load;
}

struct TPicture {
    std::string mPath;
    std::vector<uint8_t> mBytes;
};

// The pictures' bytes as the game reads them: loose files, or entries of the level pack.
bool ReadPictures(const std::vector<std::string>& paths, const zel::TLevelTexturePack& pack,
                  std::vector<TPicture>& out) {
    for (const std::string& path : paths) {
        TPicture picture;
        picture.mPath = path;
        if (strncasecmp(path.c_str(), zel::kLevelPackKeyPrefix, zel::kLevelPackKeyPrefixLength) == 0) {
            const zel::TByteRange range = pack.FindImage(path.c_str() + zel::kLevelPackKeyPrefixLength);
            if (!range.mData) {
                std::fprintf(stderr, "'%s' is not in the level pack\n", path.c_str());
                return false;
            }
            picture.mBytes.assign(range.mData, range.mData + range.mSize);
        } else {
            const std::string text = ReadText(std::string(VELTRANE_GAME_DIR) + "/" + path);
            if (text.empty()) {
                std::fprintf(stderr, "can't read '%s'\n", path.c_str());
                return false;
            }
            picture.mBytes.assign(text.begin(), text.end());
        }
        out.push_back(std::move(picture));
    }
    return true;
}

struct TDecodeTime {
    bool mOk = false;
    double mWall = 0.0;
    double mCpu = 0.0;
};

// The median pass of decoding every picture once, with the plain libraries or (ours) with the
// game's own decoders, which also pad the picture and put its channels in the texture's order.
TDecodeTime DecodeLoop(const std::vector<TPicture>& pictures, int passes, bool ours) {
    bench::TRawBuffers buffers;
    tessel::d3d::TImageRoundedToPow2 image;
    std::vector<double> walls, cpus;
    TDecodeTime t;
    for (int pass = 0; pass < passes; ++pass) {
        const double wall = Now(), cpu = ThreadCpu();
        for (const TPicture& p : pictures) {
            if (ours) {
                try {
                    tessel::d3d::image::LoadByPath(p.mPath.c_str(), p.mBytes.data(), p.mBytes.size(), image);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "the game's decoder fails on '%s': %s\n", p.mPath.c_str(), e.what());
                    return t;
                }
            } else if (!bench::RawDecode(p.mPath.c_str(), p.mBytes.data(), p.mBytes.size(), buffers)) {
                std::fprintf(stderr, "the plain libraries can't decode '%s'\n", p.mPath.c_str());
                return t;
            }
        }
        walls.push_back(Now() - wall);
        cpus.push_back(ThreadCpu() - cpu);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    t.mOk = true;
    t.mWall = walls[walls.size() / 2];
    t.mCpu = cpus[cpus.size() / 2];
    return t;
}

// Where the time goes: every log line that follows a gap of 10 ms or more, up to the complete frame,
// with the wall and processor time of the process at its arrival.
void PrintTimeline(const std::vector<TStampedLine>& lines, const TLoad& load) {
    double previous = 0.0;
    for (const TStampedLine& line : lines) {
        if (line.mSeconds > load.mShown)
            break;
        if (line.mSeconds - previous >= 0.01)
            std::printf("  %8.1f ms (+%6.1f) cpu %7.1f ms  %s", line.mSeconds * 1e3,
                        (line.mSeconds - previous) * 1e3, line.mCpuSeconds * 1e3, line.mText.c_str());
        previous = line.mSeconds;
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int runs = 3;
    bool timeline = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[i + 1]));
        timeline = timeline || std::string(argv[i]) == "--timeline";
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"\n");
        return 2;
    }
    char pattern[] = "/tmp/startup_bench_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::perror("mkdtemp");
        return 2;
    }
    tessel::fs::SetPathsForTesting((std::string(VELTRANE_GAME_DIR) + "/").c_str(),
                                   (std::string(dir) + "/").c_str());
    const zel::TLevelTexturePack pack("");

    std::printf("load times of the game beside plain libjpeg-turbo + libpng decoding of the same pictures\n");
    std::printf("(median of %d runs of the game; the decode loop's median pass; wall time)\n", runs);
    std::printf("load average at start: %s\n\n", LoadAverage().c_str());
    std::printf("%-28s %8s %6s %9s %9s %10s %10s %10s %10s %10s\n", "load", "pictures", "frames", "game ms",
                "decode ms", "wall ratio", "game cpu", "decode cpu", "cpu ratio", "ours cpu");
    bool ok = true;
    for (const TCase& c : Cases()) {
        std::vector<double> seconds, cpuSeconds;
        TLoad last;
        for (int r = 0; r < runs; ++r) {
            std::vector<TStampedLine> lines;
            const bool exited = RunStamped(dir, c, lines);
            const TLoad load = FindLoad(c, lines);
            if (!exited || !load.mOk) {
                std::fprintf(stderr, "%s: %s\n", c.mName,
                             exited ? "no complete frame of the screen found in the log"
                                    : "the program failed");
                ok = false;
                break;
            }
            seconds.push_back(load.Seconds());
            cpuSeconds.push_back(load.CpuSeconds());
            last = load;
            if (timeline && r == 0)
                PrintTimeline(lines, load);
        }
        if (seconds.empty())
            continue;
        std::vector<TPicture> pictures;
        if (!ReadPictures(last.mPictures, pack, pictures)) {
            ok = false;
            continue;
        }
        const TDecodeTime decode = DecodeLoop(pictures, 7, false);
        const TDecodeTime ours = DecodeLoop(pictures, 7, true);
        if (!decode.mOk || !ours.mOk) {
            ok = false;
            continue;
        }
        const double game = Median(seconds), gameCpu = Median(cpuSeconds);
        std::printf("%-28s %8zu %6d %9.1f %9.1f %9.2fx %10.1f %10.1f %9.2fx %10.1f\n", c.mName,
                    pictures.size(), last.mFrames, game * 1e3, decode.mWall * 1e3, game / decode.mWall,
                    gameCpu * 1e3, decode.mCpu * 1e3, gameCpu / decode.mCpu, ours.mCpu * 1e3);
        std::fflush(stdout);
    }
    std::printf("\nload average at end: %s\n", LoadAverage().c_str());
    std::system((std::string("rm -rf '") + dir + "'").c_str());
    return ok ? 0 : 1;
}
