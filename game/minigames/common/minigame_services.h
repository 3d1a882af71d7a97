#pragma once
// What a minigame takes from the game around it: the texture cache, the packages that stay loaded
// for the whole game, the cheat switch. The running game answers through its global resource set;
// tests build their own.
#include <functional>
#include <vector>

#include "game/common/zel_base.h"
#include "game/packages/package.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

struct TMinigameServices {
    d3d::TTextureCacher* mTextures = nullptr;
    // A package loaded the first time it is asked for and kept until the game ends.
    std::function<const TResourcePackage&(TPackageId)> mKeptPackage;
    // Whether the developer cheats are on now (the game object toggles them while a task runs).
    std::function<bool()> mCheatMode;

    d3d::TTextureCacher& Textures() const;
};

// The services of the running game (empty without its global resource set).
TMinigameServices GameMinigameServices();

namespace minigame {

// A C library random number in 0..n-1 (n >= 1).
int RandomBelow(int n);

// The standard uniform shuffle over the C library's random numbers (the game seeds them once).
template <typename T> void Shuffle(std::vector<T>& items) {
    for (size_t i = 1; i < items.size(); ++i) {
        const size_t j = static_cast<size_t>(RandomBelow(static_cast<int>(i + 1)));
        std::swap(items[i], items[j]);
    }
}

} // namespace minigame
} // namespace zel
