/*
 * TError writes its message to the log as it is built, unless the thread is inside a silent scope.
 * The error box is raised only when no expected-errors scope is active, and the log's own box flag
 * is restored afterwards. ThrowError and Format share VFormat. The two scope classes save the old
 * flag and restore it, so they can be nested.
 */
#include "error.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "log.h"
#include "silent_errors.h"

namespace tessel {

namespace {
bool gErrorsExpected = false;
// Thread-local, so silencing applies only to the thread that opened the scope; the expected flag
// above is shared by the whole process.
thread_local bool gSilentThread = false;

// The first call measures the output using a copy, because vsnprintf consumes the va_list. For
// example, "%d" with 42 gives n = 2 and a 3-byte buffer. An empty result or a format error gives
// an empty string.
std::string VFormat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}
} // namespace

// A null message is stored as an empty string.
TError::TError(const char* message) : mMessage(std::make_shared<const std::string>(message ? message : "")) {
    if (gSilentThread)
        return;
    const bool old = log::GetMessageBoxFlag();
    log::SetMessageBoxFlag(!gErrorsExpected);
    log::Write(log::LL_ERROR, 22, "common/error.cpp", "TError::TError(const char *)", "exception thrown: %s",
               mMessage->c_str());
    log::SetMessageBoxFlag(old);
}

void ThrowError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    throw TError(text.c_str());
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    return text;
}

TExpectedErrorsScope::TExpectedErrorsScope() : mOld(gErrorsExpected) {
    gErrorsExpected = true;
}
TExpectedErrorsScope::~TExpectedErrorsScope() {
    gErrorsExpected = mOld;
}
TSilentErrorsScope::TSilentErrorsScope() : mOld(gSilentThread) {
    gSilentThread = true;
}
TSilentErrorsScope::~TSilentErrorsScope() {
    gSilentThread = mOld;
}

bool AreErrorsExpected() {
    return gErrorsExpected;
}

} // namespace tessel
