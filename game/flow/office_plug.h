#pragma once
// Where the office joins the stage chain and the map: the office room in screen mode.
#include <memory>

#include "game/core/game_screen.h"

namespace zel {

namespace office_plug {

// Whether the map's office button opens the office.
[[nodiscard]] bool IsAvailable();
// The office room as a screen (done, back to the map, once the player left it); the fade starts clearing.
std::unique_ptr<TGameScreen> CreateOffice();

} // namespace office_plug
} // namespace zel
