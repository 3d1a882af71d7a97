#pragma once
// The engine's only exception type and the helpers that raise it.
#include <exception>
#include <memory>
#include <string>

namespace tessel {

class TError : public std::exception {
public:
    // Logs itself at error level (and raises the error box unless errors are expected).
    explicit TError(const char* message);
    const char* what() const noexcept override { return mMessage->c_str(); }

private:
    std::shared_ptr<const std::string> mMessage;
};

// Formats the message printf-style and throws TError with it.
[[noreturn]] void ThrowError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf into a std::string; used where a message is built before it is thrown or logged.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While one of these lives, raised errors are logged but raise no message box.
class TExpectedErrorsScope {
public:
    TExpectedErrorsScope();
    ~TExpectedErrorsScope();
    TExpectedErrorsScope(const TExpectedErrorsScope&) = delete;
    TExpectedErrorsScope& operator=(const TExpectedErrorsScope&) = delete;

private:
    bool mOld;
};

bool AreErrorsExpected();

} // namespace tessel
