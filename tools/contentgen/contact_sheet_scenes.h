#pragma once
// The contact sheet's scenes mode (see contact_sheet.cpp).
#include <string>

namespace contentgen {

// Every hidden-object scene of the game folder on one sheet 'out', its searchable items outlined;
// with a folder, each scene also at full size as "<level>.png" in it.
void DrawSceneSheet(const std::string& game, const std::string& out, const std::string& fullDir);

} // namespace contentgen
