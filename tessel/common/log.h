#pragma once
// The run's HTML log: one file per run in the user data folder, one table row per entry.
#include <functional>

namespace tessel {
namespace log {

enum TLogLevel { LL_ERROR = 0, LL_WARNING = 1, LL_INFO = 2, LL_DEBUG = 3 };

// Opens the log (closing a previous one first). Never throws: without a file the run is silent.
void Init(bool console, bool writeDebug);
void Write(int level, int line, const char* sourceFile, const char* signature, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void Close();

bool IsOpen();

// Hears the message of every entry the log takes (whatever its filter), from any thread, while set;
// an unattended run waits on it for the game's own account of where it is. Empty to stop.
using TLineListener = std::function<void(const char* message)>;
void SetLineListener(TLineListener listener);

// Path of the open log file relative to the user data folder (empty when none).
const char* CurrentFileName();

// While set, error and warning entries also raise a message box (only a raised TError sets it).
bool GetMessageBoxFlag();
void SetMessageBoxFlag(bool on);

} // namespace log
} // namespace tessel

#define TS_LOG_AT(level, sig, ...) ::tessel::log::Write(level, __LINE__, __FILE__, sig, __VA_ARGS__)
#define LOG_ERROR(...) TS_LOG_AT(::tessel::log::LL_ERROR, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_WARNING(...) TS_LOG_AT(::tessel::log::LL_WARNING, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_INFO(...) TS_LOG_AT(::tessel::log::LL_INFO, "", __VA_ARGS__)
#define LOG_DEBUG(...) TS_LOG_AT(::tessel::log::LL_DEBUG, "", __VA_ARGS__)
// Variants for entries that are specified to carry their function's signature.
#define LOG_INFO_SIG(...) TS_LOG_AT(::tessel::log::LL_INFO, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_DEBUG_SIG(...) TS_LOG_AT(::tessel::log::LL_DEBUG, __PRETTY_FUNCTION__, __VA_ARGS__)
