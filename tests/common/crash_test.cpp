/*
 * Runs the core probe as a separate process through the shell and checks what it leaves behind.
 * After a normal run that is a complete HTML log in the user folder; after a raised fault or an
 * uncaught exception it is exit code 1, a crash report, the apology on stderr and log rows already
 * on disk. RunProbe points the probe's user data at a fresh temporary folder, and OnlyLogText
 * reads the first .html log one folder below logs.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace stdfs = std::filesystem;

struct TRun {
    // Stays -1 when the process did not exit normally.
    int exitCode = -1;
    std::string userFolder;
};

// Runs the core probe with its user data folder inside a temporary folder.
TRun RunProbe(const testing_support::TTempDir& dir, const std::string& args) {
    // XDG_DATA_HOME moves the user data into the temporary folder, and stderr is captured to
    // stderr.txt there; every path is single-quoted because the user folder name holds a space.
    const std::string cmd = "XDG_DATA_HOME='" + dir.Path() + "' '" CORE_PROBE_PATH "' " + args + " 2>'" +
                            dir.Path() + "stderr.txt'";
    const int status = std::system(cmd.c_str());
    TRun run;
    // WEXITSTATUS only means something after a normal exit, so a death by signal maps to -1 and
    // fails the exit-code checks.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.userFolder = dir.Path() + "Brindle games/Veltrane_v7/";
    return run;
}

std::string OnlyLogText(const std::string& logs) {
    // Log files lie one subfolder deep; the first .html found is returned, or an empty string if
    // there is none.
    for (const auto& host : stdfs::directory_iterator(logs))
        if (host.is_directory())
            for (const auto& f : stdfs::directory_iterator(host.path()))
                if (f.path().extension() == ".html") {
                    std::ifstream in(f.path());
                    return std::string(std::istreambuf_iterator<char>(in), {});
                }
    return std::string();
}

TEST(CoreProgram, WritesAWellFormedLogIntoTheUserFolder) {
    testing_support::TTempDir dir;
    const TRun run = RunProbe(dir, "-log_print_debug");
    EXPECT_EQ(run.exitCode, 0);
    const std::string text = OnlyLogText(run.userFolder + "logs");
    // '<' is escaped as &lt; while '>' and '&' stay as written; 2 counts the program name and
    // -log_print_debug.
    EXPECT_NE(text.find("probe started with &lt;2> arguments & more"), std::string::npos) << text;
    EXPECT_NE(text.find("a debug row"), std::string::npos);
    // The 22 closing characters show the log was finished, not cut off.
    EXPECT_EQ(text.substr(text.size() - 22), "</table></body></html>");
}

TEST(CoreProgram, CrashGuardLeavesAReportAndExitsWithOne) {
    for (const char* how : {"-fault", "-throw_unhandled"}) {
        testing_support::TTempDir dir;
        const TRun run = RunProbe(dir, how);
        EXPECT_EQ(run.exitCode, 1) << how;
        const std::string report = dir.Read("Brindle games/Veltrane_v7/logs/core_probe.mdmp");
        // rfind at position 0 checks that the report starts with its header line.
        EXPECT_EQ(report.rfind("crash report\n", 0), 0u) << how;
        EXPECT_NE(report.find("backtrace:"), std::string::npos) << how;
        const std::string err = dir.Read("stderr.txt");
        EXPECT_NE(err.find("Sorry, the game encountered critical error.\r\nYou may send '" + run.userFolder +
                           "logs' folder to technical support as bug report."),
                  std::string::npos)
            << err;
        // Rows written before the fault are already on disk.
        EXPECT_NE(OnlyLogText(run.userFolder + "logs").find("a warning row"), std::string::npos) << how;
    }
}

} // namespace
