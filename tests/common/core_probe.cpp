// Starts the engine core as the game does (folders, crash guard, log) and then either ends
// normally or faults, so tests can look at the log and the crash report it leaves.
#include <csignal>
#include <cstring>
#include <string>

#include "tessel/common/crash_guard.h"
#include "tessel/common/log.h"
#include "tessel/common/message_box.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/xml_config.h"

using namespace tessel;

int main(int argc, char** argv) {
    ui::SetMessageBoxesToStderr(true);
    fs::InitPaths("Veltrane_v7");
    const std::string logs = std::string(fs::UserFolder()) + "logs";
    fs::CreateDirectories(logs.c_str());
    crash::Install((logs + "/core_probe.mdmp").c_str(), logs.c_str());
    cmdline::Set(argc, argv);
    log::Init(false, cmdline::HasSwitch("log_print_debug"));
    LOG_INFO("probe started with <%d> arguments & more", argc);
    LOG_WARNING("a warning row");
    LOG_DEBUG("a debug row");
    // The fault is raised, not made by writing through a null pointer: the sanitizer build would stop
    // at such a write before the crash guard could see it.
    if (cmdline::HasSwitch("fault"))
        std::raise(SIGSEGV);
    if (cmdline::HasSwitch("throw_unhandled"))
        throw 42;
    log::Close();
    return 0;
}
