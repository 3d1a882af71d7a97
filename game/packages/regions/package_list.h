/*
 * Gathers each resource package's name, region count and texture list into one constexpr table,
 * kPackages, so code can loop over every package instead of naming each namespace. Each row is
 * built by Describe, which takes the package's texture array by reference and so gets its length
 * from the array type rather than from a separate constant.
 */
#pragma once
// Every resource package with its region count and texture list, for code that walks them all.
#include "game/packages/regions/global.h"
#include "game/packages/regions/minigames.h"
#include "game/packages/regions/room_office.h"
#include "game/packages/regions/small_packages.h"

namespace zel {
namespace regions {

// One row of kPackages: mTextures points at the first of mTextureCount texture names.
struct TPackageDescription {
    const char* mName;
    int mRegionCount;
    const char* const* mTextures;
    int mTextureCount;
};

// N is deduced from the array argument, so a four-name texture list gives mTextureCount 4; a plain
// pointer cannot bind to this parameter, so the count cannot silently be lost.
template <size_t N>
constexpr TPackageDescription Describe(const char* name, int regions, const char* const (&textures)[N]) {
    return TPackageDescription{name, regions, textures, static_cast<int>(N)};
}

constexpr TPackageDescription kPackages[] = {
    Describe(global::kName, global::kRegionCount, global::kTextures),
    Describe(choose_player::kName, choose_player::kRegionCount, choose_player::kTextures),
    Describe(the_end::kName, the_end::kRegionCount, the_end::kTextures),
    Describe(office_message_after_game::kName, office_message_after_game::kRegionCount,
             office_message_after_game::kTextures),
    Describe(minigame_table_items::kName, minigame_table_items::kRegionCount,
             minigame_table_items::kTextures),
    Describe(minigame_stones::kName, minigame_stones::kRegionCount, minigame_stones::kTextures),
    Describe(plummets_images::kName, plummets_images::kRegionCount, plummets_images::kTextures),
    Describe(minigame_anagram::kName, minigame_anagram::kRegionCount, minigame_anagram::kTextures),
    Describe(minigame_digital_lock::kName, minigame_digital_lock::kRegionCount,
             minigame_digital_lock::kTextures),
    Describe(room_office::kName, room_office::kRegionCount, room_office::kTextures),
    Describe(minigame_tables::kName, minigame_tables::kRegionCount, minigame_tables::kTextures),
};

} // namespace regions
} // namespace zel
