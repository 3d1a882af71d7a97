#pragma once
#include <SDL2/SDL_scancode.h>

namespace tessel {
namespace platform {

// The DirectInput scan code of an SDL scancode; 0 for keys that have none.
int ToDirectInputCode(SDL_Scancode scancode);

} // namespace platform
} // namespace tessel
