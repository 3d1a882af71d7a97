/*
 * Installs one handler for five fatal signals and another for std::terminate, and both end in
 * ReportAndExit. Install copies the path and the message into static buffers and sets up an
 * alternate signal stack, so the handler needs no allocation and still runs after a stack
 * overflow. ReportAndExit writes a plain-text report using only open, write and static buffers,
 * shows the message box, and ends the process with _exit(1).
 */
#include "crash_guard.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <initializer_list>

#include "message_box.h"

namespace tessel {
namespace crash {

namespace {

// Prepared at install time: the handler must not allocate.
char gDumpPath[1024];
// snprintf cuts a message that does not fit and always ends it with a terminator.
char gMessage[1400];
char gAltStack[64 * 1024];
// Set on the first entry; a second fault or signal during the report exits at once with code 1.
volatile sig_atomic_t gInHandler = 0;

// write may accept only part of the text, so it loops; an error or a zero-length write stops it.
void WriteText(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Digits are filled from the end of the buffer. For example, 255 in base 16 gives "ff", and 0
// gives "0" because the do-while runs once.
void WriteNumber(int fd, unsigned long long value, int base) {
    char buf[32];
    int i = sizeof(buf) - 1;
    buf[i] = 0;
    do {
        const int digit = static_cast<int>(value % static_cast<unsigned>(base));
        buf[--i] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= static_cast<unsigned>(base);
    } while (value && i > 0);
    WriteText(fd, buf + i);
}

[[noreturn]] void ReportAndExit(int sig, const void* address, const char* reason) {
    if (gInHandler)
        _exit(1);
    gInHandler = 1;
    // Truncating means each crash replaces the previous report.
    const int fd = open(gDumpPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteText(fd, "crash report\nreason: ");
        WriteText(fd, reason);
        WriteText(fd, "\nsignal: ");
        WriteNumber(fd, static_cast<unsigned long long>(sig), 10);
        WriteText(fd, "\naddress: 0x");
        WriteNumber(fd, reinterpret_cast<unsigned long long>(address), 16);
        WriteText(fd, "\ntime: ");
        // Written as raw seconds because the handler uses no time formatting.
        WriteNumber(fd, static_cast<unsigned long long>(time(nullptr)), 10);
        WriteText(fd, " (seconds since 1970, UTC)\nbacktrace:\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        // Writes the symbol lines straight to the descriptor, without building strings in memory.
        backtrace_symbols_fd(frames, n, fd);
        close(fd);
    }
    ui::ShowMessageBox("Error", gMessage, ui::MB_ERROR_ICON);
    _exit(1);
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "segmentation fault";
    case SIGBUS:
        return "bus error";
    case SIGFPE:
        return "arithmetic exception";
    case SIGILL:
        return "illegal instruction";
    case SIGABRT:
        return "abort";
    default:
        return "fatal signal";
    }
}

void OnSignal(int sig, siginfo_t* info, void*) {
    // The fault address is taken only when siginfo is present.
    ReportAndExit(sig, info ? info->si_addr : nullptr, SignalName(sig));
}

void OnTerminate() {
    // Signal 0 in the report marks a terminate rather than a signal.
    ReportAndExit(0, nullptr, "unhandled exception (std::terminate)");
}

} // namespace

void Install(const char* dumpPath, const char* logsFolder) {
    std::snprintf(gDumpPath, sizeof(gDumpPath), "%s", dumpPath);
    std::snprintf(
        gMessage, sizeof(gMessage),
        "Sorry, the game encountered critical error.\r\nYou may send '%s' folder to technical support as "
        "bug report.",
        logsFolder);
    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = sizeof(gAltStack);
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = OnSignal;
    // SA_ONSTACK runs the handler on the stack set up above.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &sa, nullptr);
    std::set_terminate(OnTerminate);
}

} // namespace crash
} // namespace tessel
