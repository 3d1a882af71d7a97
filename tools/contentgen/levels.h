#pragma once
// The demo game's hidden-object scenes: one level per play type, their items data pairs and the item
// pictures they add to the level texture pack.
#include "tools/contentgen/generator.h"
#include "tools/writers/level_pack_writer.h"

namespace contentgen {

void WriteDemoLevels(TGenerator& gen, tools::TLevelPackWriter& pack);

} // namespace contentgen
