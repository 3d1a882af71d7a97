/*
 * Starts the game: sets up user paths and the logs folder, installs the crash handler, reads the
 * command line, log, timer and config, then runs the main loop once and shuts the core down again.
 * RunMainLoop first checks for another running instance, then builds the device manager, main
 * loop, render context, window and service provider, wires them together, runs the loop and
 * destroys them in the reverse order of their dependencies. Any std::exception reaching
 * StartMainLoop is shown in a message box and gives exit code 1.
 */
#include <atomic>
#include <climits>
#include <string>
#include <unistd.h>

#include "tessel/common/crash_guard.h"
#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/message_box.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/timer.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/engine/render_context.h"
#include "tessel/main_loop/automation.h"
#include "tessel/main_loop/game_interface.h"
#include "tessel/main_loop/game_service_provider.h"
#include "tessel/main_loop/main_loop.h"
#include "tessel/main_loop/run_once.h"
#include "tessel/platform/platform.h"

namespace tessel {

namespace {

// The window the single-instance watcher brings to the front; null until the window exists.
std::atomic<system::IActivationTarget*> gActivationWindow{nullptr};

// Takes the base name after the last slash of the /proc/self/exe link, or a fixed name when the
// link cannot be read; the dump file is named after it.
std::string ExecutableFileName() {
    char path[300] = {0};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink returns -1 on failure and writes no terminating zero, so one byte of the buffer is
    // kept spare for the zero set below.
    if (n <= 0)
        return "veltrane";
    path[n] = 0;
    const std::string full(path);
    const std::size_t slash = full.rfind('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

// Clears the watcher's window when the window goes, whatever way the loop ends.
struct TActivationWindowScope {
    explicit TActivationWindowScope(system::IActivationTarget* target) { gActivationWindow = target; }
    ~TActivationWindowScope() { gActivationWindow = nullptr; }
};

// Returns 1 when another instance is already running, and 0 once the loop has ended.
int RunMainLoop(const TStartParams& params) {
    if (config::HasKey("allow_only_one_instance_of_application")) {
        bool alreadyRunning = false;
        // The watcher gets the address of the global, not a window, because the window is only set
        // when the activation scope opens below.
        const bool result = system::CheckIfAlreadyRunningAndNotifyOrLock(params.applicationName,
                                                                         alreadyRunning, &gActivationWindow);
        if (alreadyRunning) {
            LOG_INFO("CheckIfAlreadyRunningAndNotifyOrLock result(%d): already run, exiting.",
                     result ? 1 : 0);
            return 1;
        }
    }

    TAutomation automation = TAutomation::FromCommandLine();
    const std::unique_ptr<TInputRecorder> recorder = TInputRecorder::FromCommandLine();
    // The script's waits hear the log until the loop is over (before the automation goes).
    struct TListenerScope {
        ~TListenerScope() { log::SetLineListener(nullptr); }
    } listenerScope;
    if (automation.WaitsForLog())
        log::SetLineListener([&automation](const char* message) { automation.OnLogLine(message); });

    // The loop and render context keep references to the device, so it is created first and reset
    // last.
    auto device = std::make_unique<d3d::TD3DResourceManager>(platform::CreateRenderDevice());
    auto loop = std::make_unique<TMainLoop>(*device);
    auto render = std::make_unique<TRenderContext>(*device, platform::CreateBatchDevice(*device));
    // The second core decodes the next pictures while the loading slices upload and draw.
    render->Cacher().EnableDecodeAhead();
    loop->SetTextureLoading(render.get());
    loop->SetBatcher(render.get());
    loop->SetPacing(true);
    loop->SetTextureCache(&render->Cacher());
    loop->SetGeometryKeeper(&render->Keeper());
    d3d::TVideoMode wanted;
    params.gameFactory->GetVideoMode(wanted, device->GetDesktopMode());
    LOG_INFO("wanted video mode %dx%d, fullscreen = %d", wanted.width, wanted.height,
             wanted.fullscreen ? 1 : 0);

    std::unique_ptr<IPlatformWindow> window =
        platform::CreateGameWindow(params.windowTitle, config::HasKey("disable_global_shortcuts") != nullptr);
    // The reference is taken before the window is moved into the provider; it stays valid until
    // provider.reset().
    IPlatformWindow& windowRef = *window;
    auto provider = std::make_unique<TGameServiceProvider>(std::move(window), params.windowTitle, wanted,
                                                           params.gameFactory->CreateAudio());
    {
        // The scope closes before provider.reset(), so the watcher's pointer is null before the
        // window is destroyed.
        TActivationWindowScope activation(&windowRef);
        if (automation.IsActive()) {
            provider->SetAutomation(&automation);
            loop->SetAutomation(&automation);
        }
        provider->SetRecorder(recorder.get());
        provider->PrimeFrameInput();
        provider->SetGameFactory(params.gameFactory);
        loop->Run(windowRef, *provider);
    }
    // Teardown order: the provider, which owns the window, then the render context, loop and
    // device, then the platform.
    provider.reset();
    render.reset();
    loop.reset();
    device.reset();
    platform::Shutdown();
    return 0;
}

void CoreShutdown() {
    config::ResetDocuments();
    log::Close();
    cmdline::Clear();
}

} // namespace

int StartMainLoop(const TStartParams& params) {
    const std::string exeName = ExecutableFileName();
    std::string logsFolder;
    std::string dumpPath;
    // A failure here is reported before the crash handler is installed and ends the start with 1.
    try {
        fs::InitPaths(params.applicationName);
        logsFolder = std::string(fs::UserFolder()) + "logs";
        // For example, an executable named "game" gives the dump path logsFolder + "/game.mdmp".
        dumpPath = logsFolder + "/" + exeName + ".mdmp";
        fs::CreateDirectories(logsFolder.c_str());
    } catch (const std::exception& e) {
        ui::ShowMessageBox("error", e.what(), ui::MB_ERROR_ICON);
        return 1;
    }
    crash::Install(dumpPath.c_str(), logsFolder.c_str());
    platform::InstallMessageBoxHandler();

    int exitCode = 0;
    try {
        cmdline::Set(params.argc, params.argv);
        // Paths are set up again once the command line has been set.
        fs::InitPaths(params.applicationName);
        cmdline::LoadFromFileIfPresent();
        if (cmdline::HasSwitch("d_no_message_box"))
            ui::SetMessageBoxesToStderr(true);
        log::Init(cmdline::HasSwitch("log_to_stderr"), cmdline::HasSwitch("log_print_debug"));
        timer::Init();
        config::ResetDocuments();
        config::ReloadUserConfig();
        try {
            exitCode = RunMainLoop(params);
        } catch (...) {
            CoreShutdown();
            throw;
        }
        CoreShutdown();
    } catch (const std::exception& e) {
        ui::ShowMessageBox("error", e.what(), ui::MB_ERROR_ICON);
        return 1;
    }
    return exitCode;
}

} // namespace tessel
