#pragma once
// Message boxes. The platform layer installs a real one; without it (or with the developer
// switch d_no_message_box) every box is written to standard error and returns at once.

namespace tessel {
namespace ui {

enum TMessageBoxKind { MB_ERROR_ICON, MB_RETRY_CANCEL, MB_YES_NO, MB_INFO };
enum TMessageBoxAnswer { MBA_OK, MBA_RETRY, MBA_CANCEL, MBA_YES, MBA_NO };

using TMessageBoxHandler = TMessageBoxAnswer (*)(const char* title, const char* text, TMessageBoxKind kind);

void SetMessageBoxHandler(TMessageBoxHandler handler);
// Routes every box to standard error (the switch d_no_message_box).
void SetMessageBoxesToStderr(bool on);
TMessageBoxAnswer ShowMessageBox(const char* title, const char* text, TMessageBoxKind kind);

} // namespace ui
} // namespace tessel
