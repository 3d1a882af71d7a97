/*
 * Writes the log as an HTML table. Init names a file under logs/<computer> from the local time and
 * a monotonic counter, deletes old logs, opens the file and writes the header. Write formats each
 * entry, hands it to the line listener, applies the command-line filter, and appends a row with
 * times, the saved errno and escaped source details; it can also show a box for errors and
 * warnings. Close writes the footer and closes the file. Write does nothing before Init or after
 * Close. The state, the two mutexes and the listener live on the heap and are never freed.
 */
#include "log.h"

#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "crash_guard.h"
#include "error.h"
#include "message_box.h"
#include "os_fs.h"
#include "xml_config.h"

namespace tessel {
namespace log {

namespace {

// Limit for a formatted message and for a row: a longer message is dropped whole, a longer row is
// not written, and escaped text is cut.
constexpr size_t kEntryLimit = 10000;
constexpr int64_t kOldLogSeconds = 1209600; // 14 days

// Indexed by the level clamped to 0..3.
const char* const kLevelColours[] = {"#ff0000", "#ff8f00", "#8f8f8f", "#003f00"};

// Never destroyed: another thread may still log while the process shuts down.
std::mutex& FileLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

struct TLogState {
    FILE* mFile = nullptr;
    bool mOpen = false;
    bool mWriteDebug = false;
    bool mConsole = false;
    // Marks whether the switch was given; an empty filter still lets every entry through, because
    // an empty needle always matches.
    bool mFilterSet = false;
    std::string mFilter;
    bool mMessageBox = false;
    int64_t mStartTick = 0;
    int64_t mLastTick = 0;
    std::string mFileName;
};

// Held while the listener is called, so that clearing it waits for a call on another thread.
std::mutex& ListenerLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

TLineListener& Listener() {
    static TLineListener* listener = new TLineListener;
    return *listener;
}

TLogState& State() {
    static TLogState* state = new TLogState;
    return *state;
}

int64_t TickMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Cut to 15 characters. If the name cannot be read, the log folder becomes logs/ with an empty
// name.
std::string ComputerName() {
    char host[256] = {0};
    if (gethostname(host, sizeof(host) - 1) != 0)
        return std::string();
    std::string name(host);
    if (name.size() > 15)
        name.resize(15);
    // The name becomes a folder of the log path, which accepts only printable 7-bit characters.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 127 || c == '/' ||
            c == '\\')
            c = '_';
    return name;
}

std::string ExecutablePath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    // A failed read or a path longer than 260 characters gives an empty path in the header.
    if (n <= 0 || n > 260)
        return std::string();
    return std::string(buf, static_cast<size_t>(n));
}

// A plain case-insensitive substring search. Null text never matches.
bool ContainsNoCase(const char* text, const std::string& needle) {
    if (!text)
        return false;
    const size_t n = needle.size();
    for (const char* p = text; *p; ++p) {
        size_t i = 0;
        while (i < n && p[i] &&
               std::tolower(static_cast<unsigned char>(p[i])) ==
                   std::tolower(static_cast<unsigned char>(needle[i])))
            ++i;
        if (i == n)
            return true;
    }
    return n == 0;
}

// Only '<' is escaped. The output is capped at kEntryLimit characters, and the cut may fall inside
// an "&lt;".
std::string EscapeLessThan(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '<')
            out += "&lt;";
        else
            out += *p;
        if (out.size() > kEntryLimit) {
            out.resize(kEntryLimit);
            break;
        }
    }
    return out;
}

void WriteLocked(const char* text) {
    TLogState& s = State();
    std::lock_guard<std::mutex> guard(FileLock());
    if (!s.mFile)
        return;
    std::fputs(text, s.mFile);
    // Flushed on every write so the entries written so far survive a crash.
    std::fflush(s.mFile);
}

// Old logs go at start-up; any entry that cannot be removed is skipped, never fatal.
void DeleteOldLogs(const std::string& folder) {
    std::vector<TFileEntry> entries;
    // If the folder cannot be created or listed, nothing is deleted.
    try {
        TPathString full = BuildFullPath(folder.c_str(), RD_USER_HOME);
        fs::CreateDirectories(full.c_str());
        fs::ListFiles(folder.c_str(), entries, "*.html");
    } catch (const std::exception&) {
        return;
    }
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (const TFileEntry& e : entries) {
        if (e.mIsDirectory)
            continue;
        // Only files created more than 14 days ago are removed.
        if (now - fs::FileTimeToUnix(e.mCreationTime) <= kOldLogSeconds)
            continue;
        try {
            fs::DeleteFile((folder + "/" + e.mName.c_str()).c_str());
        } catch (const std::exception&) {
        }
    }
}

} // namespace

void Init(bool console, bool writeDebug) {
    TLogState& s = State();
    // The box starts off; callers turn it on through SetMessageBoxFlag.
    s.mMessageBox = false;
    const char* filter = cmdline::GetSwitchValue("log_filter");
    s.mFilterSet = filter != nullptr;
    s.mFilter = filter ? filter : "";
    s.mConsole = console;
    s.mWriteDebug = writeDebug;
    // A second Init closes the previous file before opening a new one.
    if (s.mFile) {
        std::lock_guard<std::mutex> guard(FileLock());
        std::fclose(s.mFile);
        s.mFile = nullptr;
    }
    s.mOpen = false;

    const std::string computer = ComputerName();
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    timespec mono;
    clock_gettime(CLOCK_MONOTONIC, &mono);
    // Monotonic nanoseconds keep file names apart when two runs start in the same millisecond.
    const long long unique = static_cast<long long>(mono.tv_sec) * 1000000000LL + mono.tv_nsec;
    const std::string folder = "logs/" + computer;
    s.mFileName = Format("%s/%04i-%02i-%02i %02ih%02im '%02i'%03i(%lld).html", folder.c_str(),
                         local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000), unique);

    DeleteOldLogs(folder);
    try {
        s.mFile = fs::OpenFile(s.mFileName.c_str(), RD_USER_HOME, OM_APPEND);
    } catch (const std::exception&) {
        // Without a file, WriteLocked does nothing, but mOpen is still set, so the listener, the
        // console and the boxes keep working.
        s.mFile = nullptr;
        s.mFileName.clear();
    }
    WriteLocked("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>"
                "<body bgcolor=white>\r\n");
    WriteLocked(Format("image name: %s\\%s<br/>\r\n", computer.c_str(), ExecutablePath().c_str()).c_str());
    WriteLocked(Format("OS Info: %s<br/>\r\n", GetOsInfoText()).c_str());
    // Both ticks start here, so the first row's dt counts from Init.
    s.mStartTick = s.mLastTick = TickMs();
    WriteLocked(
        "<table bgcolor=#D8E8D8 border=1 cellspacing=0 bordercolor=black width=100%>\r\n<tr><td "
        "width=60%><font color=black>message</font></td><td>time</td> <td>dt</td><td>line</td><td>source "
        "file</td><td>GLErr</td><td>func sig</td></tr>\r\n");
    s.mOpen = true;
}

void Write(int level, int line, const char* sourceFile, const char* signature, const char* format, ...) {
    TLogState& s = State();
    // Debug-level entries are dropped unless Init enabled them.
    if ((level >= LL_DEBUG && !s.mWriteDebug) || !s.mOpen)
        return;
    // errno is read before any other call can change it and is shown in the GLErr column.
    const int lastError = errno;
    char message[kEntryLimit];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    if (n < 0 || static_cast<size_t>(n) >= sizeof(message))
        return;
    if (!sourceFile)
        sourceFile = "";
    // A compiler cache may hand the compiler source paths relative to a build folder inside the
    // source tree; the log names files from the tree's root either way.
    while (std::strncmp(sourceFile, "../", 3) == 0)
        sourceFile += 3;
    if (!signature)
        signature = "";

    {
        // Every message reaches the listener, including those the filter then hides.
        std::lock_guard<std::mutex> guard(ListenerLock());
        if (Listener())
            Listener()(message);
    }
    // An entry is hidden only when a filter is set and it matches neither the message nor the
    // source path.
    const bool filtered =
        s.mFilterSet && !ContainsNoCase(message, s.mFilter) && !ContainsNoCase(sourceFile, s.mFilter);
    const std::string escaped = EscapeLessThan(message);
    if (!filtered) {
        // Only messages shorter than 9999 characters are echoed to the console.
        if (s.mConsole && n < 9999) {
            std::fprintf(stderr, "%s\n", message);
            std::fflush(stderr);
        }
        const int64_t now = TickMs();
        const int colour = level < 0 ? 0 : (level > 3 ? 3 : level);
        // The source and signature columns are escaped too: template signatures would become tags.
        const std::string row =
            Format("<tr><td><font color=%s>%s</font><td>%u<td>%u<td>%d<td>%s<td>%d<td>%s</tr>\r\n",
                   kLevelColours[colour], escaped.c_str(), static_cast<unsigned>(now - s.mStartTick),
                   static_cast<unsigned>(now - s.mLastTick), line, EscapeLessThan(sourceFile).c_str(),
                   lastError, EscapeLessThan(signature).c_str());
        // Only written rows move mLastTick, so dt is the time since the previous unfiltered entry.
        s.mLastTick = now;
        if (row.size() < kEntryLimit)
            WriteLocked(row.c_str());
    }
    // The box is shown for errors and warnings even when the filter hides the row.
    if ((level == LL_ERROR || level == LL_WARNING) && s.mMessageBox) {
        const std::string box =
            Format("%s\n\nline: %d, file: %s\nfunction: %s", escaped.c_str(), line, sourceFile, signature);
        ui::ShowMessageBox(level == LL_ERROR ? "LOGGING: error message." : "LOGGING: warning message.",
                           box.c_str(), ui::MB_RETRY_CANCEL);
    }
}

void Close() {
    TLogState& s = State();
    // mOpen is cleared first so that later Writes stop; the footer is then written before the file
    // closes.
    s.mOpen = false;
    WriteLocked("</table></body></html>");
    std::lock_guard<std::mutex> guard(FileLock());
    if (s.mFile) {
        std::fclose(s.mFile);
        s.mFile = nullptr;
    }
}

void SetLineListener(TLineListener listener) {
    std::lock_guard<std::mutex> guard(ListenerLock());
    Listener() = std::move(listener);
}

bool IsOpen() {
    return State().mOpen;
}
const char* CurrentFileName() {
    return State().mFileName.c_str();
}
bool GetMessageBoxFlag() {
    return State().mMessageBox;
}
// TError switches this flag around its own Write and then restores the old value.
void SetMessageBoxFlag(bool on) {
    State().mMessageBox = on;
}

} // namespace log
} // namespace tessel
