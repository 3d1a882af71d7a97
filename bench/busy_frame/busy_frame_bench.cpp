// The processor time of a busy frame in the real game: the busiest hidden-object scene with its HUD,
// the busiest minigame and the main menu over its backdrop, each for a few thousand frames with a
// fixed frame time, at 1x, 4x and 16x their geometry (-d_sprite_copies), once without drawing
// (-render_disable: the game's update and the batcher only) and once drawing. The game measures its
// own thread's time (-d_frame_cpu), so other programs on the machine disturb the figures little.
// Needs a display: run it under xvfb-run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TScreen {
    const char* mName;
    const char* mProgram;
    std::string mSwitches;
    std::string mScript;
    int mFirstMeasured; // the screen is up and still from this frame on
};

struct TFigures {
    bool mOk = false;
    int mFrames = 0;
    double mDraws = 0.0;
    double mUpdateMs = 0.0;
    double mBatchingMs = 0.0;
    double mResidentMb = 0.0;
    double mTextureMb = 0.0;       // the largest frame's textures, with -d_texture_size
    double mLoadedTextureMb = 0.0; // every loaded texture at the end of the run
    double mKeptPictureMb = 0.0;   // decoded pictures kept in memory beside their textures
    double mWallSeconds = 0.0;
    double mCpuSeconds = 0.0; // the whole process, every thread
    double Total() const { return mUpdateMs + mBatchingMs; }
};

std::string Key(int frame, int code) {
    return std::to_string(frame) + " key down " + std::to_string(code) + "\n" + std::to_string(frame + 1) +
           " key up " + std::to_string(code) + "\n";
}

// The pointer wanders over the screen every few frames, so hover effects take part.
std::string Wander(int from, int to) {
    std::ostringstream s;
    for (int f = from, i = 0; f < to; f += 7, ++i)
        s << f << " move " << (97 + i * 131) % 1000 << " " << (61 + i * 89) % 740 << "\n";
    return s.str();
}

std::vector<TScreen> Screens(int frames) {
    std::vector<TScreen> screens;
    // Of the demo's levels, the hidden-object scene that costs most a frame and the minigame with the
    // most pieces of geometry (a -d_frame_cpu run over every level picked them); both play inside the
    // game object with their HUD.
    screens.push_back({"scene stage05_kitchen", "veltrane_scene_view",
                       "-d_scene levels/stages/stage05_kitchen.rata2lev", Wander(60, 60 + frames), 60});
    screens.push_back({"minigame stage05_tarot", "veltrane_scene_view",
                       "-d_scene levels/stages/stage05_tarot.rata2lev -d_random_seed 17",
                       Wander(60, 60 + frames), 60});
    // Two splash screens skipped with Space, the first player's name, then the menu.
    std::string menu = Key(5, 57) + Key(35, 57);
    for (int i = 0; i < 3; ++i)
        menu += std::to_string(100 + i) + " char " + std::to_string(static_cast<int>("Ada"[i])) + "\n";
    menu += Key(110, 28) + Wander(160, 160 + frames);
    screens.push_back({"main menu", "veltrane", "", menu, 160});
    return screens;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The game lives in the game folder, the test programs (the scene viewer) in a folder of their own.
std::string ProgramPath(const std::string& program) {
    return std::string(program == "veltrane" ? VELTRANE_GAME_DIR : VELTRANE_PROGRAMS_DIR) + "/" + program;
}

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// paced: without a fixed frame time, so the loop keeps to the display's refresh as a player's would.
TFigures Run(const std::string& dir, const TScreen& screen, int frames, int copies, bool draw,
             bool paced = false) {
    const std::string script = dir + "/script.txt";
    std::ofstream(script) << screen.mScript;
    std::ostringstream command;
    command << "cd '" << dir << "' && rm -rf xdg && XDG_DATA_HOME='" << dir << "/xdg' SDL_AUDIODRIVER=dummy '"
            << ProgramPath(screen.mProgram)
            << "' -d_no_message_box -log_to_stderr -d_input_script script.txt -d_texture_size "
            << (paced ? "" : "-d_fixed_dt 0.02 ") << "-d_max_frames " << screen.mFirstMeasured + frames
            << " -d_frame_cpu " << screen.mFirstMeasured << " -d_sprite_copies " << copies
            << (draw ? "" : " -render_disable") << " " << screen.mSwitches << " > out.txt 2> log.txt";
    TFigures f;
    const double cpuBefore = ChildrenCpuSeconds(), wallBefore = WallSeconds();
    const int status = std::system(command.str().c_str());
    f.mCpuSeconds = ChildrenCpuSeconds() - cpuBefore;
    f.mWallSeconds = WallSeconds() - wallBefore;
    const std::string log = ReadFile(dir + "/log.txt");
    std::smatch m;
    static const std::regex line(
        R"(frame cpu: (\d+) frames \(\d+ loading\), ([\d.]+) draws, update ([\d.]+) ms, )"
        R"(batching ([\d.]+) ms per frame, resident memory ([\d.]+) MB, )"
        R"(loaded textures ([\d.]+) MB, kept pictures ([\d.]+) MB)");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::regex_search(log, m, line)) {
        std::fprintf(stderr, "%s failed (status %d); its log:\n%s\n", screen.mName, status,
                     log.substr(log.size() > 3000 ? log.size() - 3000 : 0).c_str());
        return f;
    }
    f.mOk = true;
    f.mFrames = std::stoi(m[1]);
    f.mDraws = std::stod(m[2]);
    f.mUpdateMs = std::stod(m[3]);
    f.mBatchingMs = std::stod(m[4]);
    f.mResidentMb = std::stod(m[5]);
    f.mLoadedTextureMb = std::stod(m[6]);
    f.mKeptPictureMb = std::stod(m[7]);
    static const std::regex textures(R"(texture memory usage: ([\d.]+)Mb)");
    for (std::sregex_iterator i(log.begin(), log.end(), textures), end; i != end; ++i)
        f.mTextureMb = std::stod((*i)[1]);
    return f;
}

std::string LoadAverage() {
    std::string s = ReadFile("/proc/loadavg");
    return s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
}

} // namespace

int main(int argc, char** argv) {
    int frames = 2000;
    bool pacedOnly = false; // only the player's run: frames a second, processor use and memory
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--frames" && i + 1 < argc)
            frames = std::max(10, std::atoi(argv[i + 1]));
        pacedOnly = pacedOnly || std::string(argv[i]) == "--paced-only";
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"\n");
        return 2;
    }
    char pattern[] = "/tmp/busy_frame_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::perror("mkdtemp");
        return 2;
    }
    std::printf("busy frame: %d measured frames a run, processor time of the game's thread per frame\n",
                frames);
    std::printf("load average at start: %s\n\n", LoadAverage().c_str());
    std::printf("%-24s %-6s %-7s %9s %10s %10s %10s %8s\n", "screen", "copies", "drawing", "draws",
                "update ms", "batch ms", "sum ms", "vs 1x");
    bool ok = true;
    for (const TScreen& screen : Screens(frames)) {
        if (pacedOnly)
            break;
        for (const bool draw : {false, true}) {
            double base = 0.0;
            for (const int copies : {1, 4, 16}) {
                // Drawing 16 copies of a full screen is slow on a software rasteriser; the mean of
                // fewer frames says the same.
                const TFigures f = Run(dir, screen, draw ? std::max(50, frames / 10) : frames, copies, draw);
                if (!f.mOk) {
                    ok = false;
                    continue;
                }
                if (copies == 1)
                    base = f.Total();
                std::printf("%-24s %-6d %-7s %9.0f %10.4f %10.4f %10.4f %7.2fx\n", screen.mName, copies,
                            draw ? "yes" : "no", f.mDraws, f.mUpdateMs, f.mBatchingMs, f.Total(),
                            base > 0.0 ? f.Total() / base : 0.0);
                std::fflush(stdout);
            }
        }
    }
    // A player's run of the busiest scene: no fixed frame time, so the loop keeps to the refresh.
    const TScreen scene = Screens(frames).front(); // a copy: the list is a temporary
    const int pacedFrames = 300;
    const TFigures paced = Run(dir, scene, pacedFrames, 1, true, true);
    if (paced.mOk) {
        const double seconds = paced.mWallSeconds;
        std::printf("\n%s without a fixed frame time, %d frames after loading:\n", scene.mName, pacedFrames);
        std::printf("  frames a second %.1f (the display refreshes 60 times a second under Xvfb)\n",
                    (scene.mFirstMeasured + pacedFrames) / seconds);
        std::printf("  processor use %.2f of one core (whole process with loading, %.2f s over %.2f s)\n",
                    paced.mCpuSeconds / seconds, paced.mCpuSeconds, seconds);
        std::printf("  resident memory %.1f MB beside %.1f MB of textures drawn in a frame (%.2fx)\n",
                    paced.mResidentMb, paced.mTextureMb,
                    paced.mTextureMb > 0.0 ? paced.mResidentMb / paced.mTextureMb : 0.0);
        const double decoded = paced.mLoadedTextureMb + paced.mKeptPictureMb;
        std::printf("  the scene's decoded pictures: %.1f MB of loaded textures and %.1f MB kept for pixel "
                    "reads, %.1f MB together; resident memory is %.2fx that\n",
                    paced.mLoadedTextureMb, paced.mKeptPictureMb, decoded,
                    decoded > 0.0 ? paced.mResidentMb / decoded : 0.0);
    } else {
        ok = false;
    }
    std::printf("\nload average at end: %s\n", LoadAverage().c_str());
    std::system((std::string("rm -rf '") + dir + "'").c_str());
    return ok ? 0 : 1;
}
