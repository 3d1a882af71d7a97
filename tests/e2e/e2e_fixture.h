#pragma once
// Runs a program of the engine under Xvfb with an input script, keeping its log and screenshots.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReadPng;
using testing_support::TImage;

// The command prefix that runs a program on a display of its own with a screen of the given size
// ("1280x1024"); runs of parallel tests never share a display.
inline std::string XvfbCommand(const std::string& screen) {
    return "bash '" VELTRANE_XVFB_SCRIPT "' --screen " + screen + "x24 ";
}
const std::string kXvfb = XvfbCommand("1280x1024");

// Input-script lines (see the README's input-script format); each press lasts one frame.
inline std::string Key(int frame, int code) {
    return std::to_string(frame) + " key down " + std::to_string(code) + "\n" + std::to_string(frame + 1) +
           " key up " + std::to_string(code) + "\n";
}
inline std::string Click(int frame, int x, int y, const std::string& button = "left") {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " button " + button + " down" + at + std::to_string(frame + 1) +
           " button " + button + " up" + at;
}
// Presses on one point, moves in three steps and releases on the other (five frames).
inline std::string Drag(int frame, int x0, int y0, int x1, int y1) {
    std::string s =
        std::to_string(frame) + " button left down " + std::to_string(x0) + " " + std::to_string(y0) + "\n";
    for (int k = 1; k <= 3; ++k)
        s += std::to_string(frame + k) + " move " + std::to_string(x0 + (x1 - x0) * k / 4) + " " +
             std::to_string(y0 + (y1 - y0) * k / 4) + "\n";
    return s + std::to_string(frame + 4) + " button left up " + std::to_string(x1) + " " +
           std::to_string(y1) + "\n";
}
inline std::string Shot(int frame, const std::string& path) {
    return std::to_string(frame) + " screenshot " + path + "\n";
}
// Lets a dialog go by until the frame: Space for speech and Enter for boxes, every 15 frames.
inline std::string DialogKeys(int until) {
    std::string s;
    for (int f = 5; f < until; f += 15)
        s += Key(f, 57) + Key(f + 5, 28);
    return s;
}

// Keeps a run's screenshot as "<outputDir>/<name>.png" to be looked at, and with
// VELTRANE_APPROVE_SCREENSHOTS=1 stores it as the approved "<referenceDir>/<name>.png". Returns the path
// kept.
inline std::string KeepScreenshot(const std::string& shot, const std::string& name, const char* outputDir,
                                  const char* referenceDir) {
    namespace stdfs = std::filesystem;
    const std::string kept = std::string(outputDir) + "/" + name + ".png";
    stdfs::create_directories(outputDir);
    stdfs::copy_file(shot, kept, stdfs::copy_options::overwrite_existing);
    if (std::getenv("VELTRANE_APPROVE_SCREENSHOTS"))
        stdfs::copy_file(shot, std::string(referenceDir) + "/" + name + ".png",
                         stdfs::copy_options::overwrite_existing);
    return kept;
}

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

class E2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v Xvfb >/dev/null 2>&1"), 0) << "Xvfb is not installed";
    }
    std::string Path(const std::string& name) const { return mDir.Path() + name; }
    std::string Environment() const {
        return "cd '" + mDir.Path() + "' && XDG_DATA_HOME='" + mDir.Path() + "xdg' SDL_AUDIODRIVER=dummy ";
    }
    // Runs the program with a script; returns its exit code and keeps its log in mLog.
    int Run(const char* program, const std::string& script, const std::string& switches) {
        mDir.Write("script.txt", script);
        const std::string command = Environment() + mXvfb + program +
                                    " -d_no_message_box -log_to_stderr -d_input_script script.txt " +
                                    switches + " > out.txt 2> log.txt";
        const int code = ExitCodeOf(std::system(command.c_str()));
        mLog = mDir.Read("log.txt");
        return code;
    }
    // True when the texts appear in this order (not necessarily next to each other).
    bool InOrder(const std::vector<std::string>& lines) const {
        std::size_t at = 0;
        for (const std::string& line : lines) {
            at = mLog.find(line, at);
            if (at == std::string::npos)
                return false;
            at += line.size();
        }
        return true;
    }
    bool Has(const std::string& text) const { return mLog.find(text) != std::string::npos; }
    int Count(const std::string& text) const {
        int count = 0;
        for (std::size_t at = mLog.find(text); at != std::string::npos; at = mLog.find(text, at + 1))
            ++count;
        return count;
    }
    // The rest of the first log line that holds 'prefix', after it; empty when no line does.
    std::string TextAfter(const std::string& prefix) const {
        const size_t at = mLog.find(prefix);
        if (at == std::string::npos)
            return "";
        const size_t end = mLog.find('\n', at);
        return mLog.substr(at + prefix.size(),
                           end == std::string::npos ? std::string::npos : end - at - prefix.size());
    }
    // Runs a scene program, screenshots its fifth frame and compares it with an approved picture
    // (VELTRANE_APPROVE_SCREENSHOTS=1 stores the new one instead).
    void CompareWithReference(const char* program, const char* referencePath);

    testing_support::TTempDir mDir;
    std::string mLog;
    // The display runs take: a test may give Xvfb a screen of another size.
    std::string mXvfb = kXvfb;
};

} // namespace
