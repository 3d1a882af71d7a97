/*
 * Shows a message box through the installed handler unless none is set or the stderr switch is on;
 * then it prints the title and text to standard error. Both settings are atomics, so they can be
 * changed while another thread shows a box.
 */
#include "message_box.h"

#include <atomic>
#include <cstdio>

namespace tessel {
namespace ui {

namespace {
std::atomic<TMessageBoxHandler> gHandler{nullptr};
std::atomic<bool> gToStderr{false};
} // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler) {
    gHandler = handler;
}
void SetMessageBoxesToStderr(bool on) {
    gToStderr = on;
}

TMessageBoxAnswer ShowMessageBox(const char* title, const char* text, TMessageBoxKind kind) {
    const TMessageBoxHandler handler = gHandler.load();
    if (handler && !gToStderr.load())
        return handler(title, text, kind);
    std::fprintf(stderr, "[message box] %s: %s\n", title ? title : "", text ? text : "");
    std::fflush(stderr);
    // Without a real box, the answer is the declining choice: cancel for retry/cancel, no for
    // yes/no, otherwise OK.
    switch (kind) {
    case MB_RETRY_CANCEL:
        return MBA_CANCEL;
    case MB_YES_NO:
        return MBA_NO;
    default:
        return MBA_OK;
    }
}

} // namespace ui
} // namespace tessel
