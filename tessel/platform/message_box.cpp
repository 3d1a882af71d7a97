/*
 * Shows the engine's message boxes as SDL message boxes and installs that as the engine's handler
 * only when an X11 or Wayland display is named in the environment. Each box kind selects an SDL
 * icon flag and one or two buttons. The button ids are the engine's answer values, so the id SDL
 * reports casts straight back to an answer.
 */
#include <SDL2/SDL.h>
#include <cstdlib>

#include "tessel/common/message_box.h"
#include "tessel/platform/platform.h"

namespace tessel {
namespace platform {

namespace {

ui::TMessageBoxAnswer ShowSdlMessageBox(const char* title, const char* text, ui::TMessageBoxKind kind) {
    // There are two slots for the two-button kinds, and count tells SDL how many are filled;
    // one-button kinds leave the second slot zeroed and unread.
    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 1;
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    switch (kind) {
    case ui::MB_ERROR_ICON:
        flags = SDL_MESSAGEBOX_ERROR;
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      ui::MBA_OK, "OK"};
        break;
    case ui::MB_RETRY_CANCEL:
        flags = SDL_MESSAGEBOX_WARNING;
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ui::MBA_RETRY, "Retry"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ui::MBA_CANCEL, "Cancel"};
        count = 2;
        break;
    case ui::MB_YES_NO:
        flags = SDL_MESSAGEBOX_INFORMATION;
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ui::MBA_YES, "Yes"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ui::MBA_NO, "No"};
        count = 2;
        break;
    case ui::MB_INFO:
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      ui::MBA_OK, "OK"};
        break;
    }
    const SDL_MessageBoxData data = {flags,   nullptr, title ? title : "", text ? text : "", count,
                                     buttons, nullptr};
    int pressed = -1;
    // A failed call and a negative button id both fall back to the answer that a dismissed box
    // means.
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) {
        // No box could be shown: answer as a closed box would.
        return kind == ui::MB_RETRY_CANCEL ? ui::MBA_CANCEL : kind == ui::MB_YES_NO ? ui::MBA_NO : ui::MBA_OK;
    }
    return static_cast<ui::TMessageBoxAnswer>(pressed);
}

} // namespace

void InstallMessageBoxHandler() {
    // A variable that is set but empty counts as no display, so nothing is installed then and the
    // current handler stays.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland))
        ui::SetMessageBoxHandler(ShowSdlMessageBox);
}

} // namespace platform
} // namespace tessel
