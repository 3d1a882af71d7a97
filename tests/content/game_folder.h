#pragma once
// Reading the generated game folder in the content checks.
#include <string>
#include <vector>

#include "tessel/image/image.h"

namespace content_test {

inline const char* GameDir() {
    return VELTRANE_GAME_DIR;
}

// The whole file, or an empty vector with 'found' false.
std::vector<uint8_t> ReadGameFile(const std::string& relative, bool* found = nullptr);
// Decodes a texture of a package list entry (the game's lower-case path below "textures/").
tessel::d3d::TImageRoundedToPow2 DecodeTexture(const std::string& listedPath);

} // namespace content_test
