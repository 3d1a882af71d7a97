#pragma once
// Errors raised on a helper thread that does work ahead for the main thread.

namespace tessel {

// While one of these lives on a thread, errors raised on that thread are neither logged nor reported:
// for work a helper thread does ahead that the main thread repeats, and reports, when it fails.
class TSilentErrorsScope {
public:
    TSilentErrorsScope();
    ~TSilentErrorsScope();
    TSilentErrorsScope(const TSilentErrorsScope&) = delete;
    TSilentErrorsScope& operator=(const TSilentErrorsScope&) = delete;

private:
    bool mOld;
};

} // namespace tessel
