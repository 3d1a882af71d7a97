#pragma once
// The places of the hidden-object scenes: each painter draws the back and middle layers, says where
// things stand and lie, how the place is lit and what stands in front.
#include "tools/contentgen/scene_builder.h"

namespace contentgen {
namespace places {

// Indoors.
TPlace Study(uint32_t seed);
TPlace Attic(uint32_t seed);
TPlace Gallery(uint32_t seed);
TPlace Kitchen(uint32_t seed);
TPlace ToyShop(uint32_t seed);
TPlace Lighthouse(uint32_t seed);
// Out of doors, or open to the sky.
TPlace Harbour(uint32_t seed);
TPlace Market(uint32_t seed);
TPlace Rooftops(uint32_t seed);
TPlace Warehouse(uint32_t seed);
TPlace Conservatory(uint32_t seed);
TPlace Observatory(uint32_t seed);

} // namespace places
} // namespace contentgen
