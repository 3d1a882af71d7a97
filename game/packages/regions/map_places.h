#pragma once
// The places of the city map a stage can be at: the key a stage of "levels/stages/game_stages_list.xml"
// names in its "place" attribute, and the point of the city picture where the place's marker stands.
// The game names a place with the localized "map_place_<key>" text; the content generator draws the
// place's medallion and the house at its point.
#include <cstring>

namespace zel {
namespace regions {
namespace map_places {

enum TPlace {
    kCurseEstate,
    kOfficeStoreHouse,
    kOfficeStoreHouseNow,
    kAnticShop,
    kTheatre,
    kFactory,
    kDinnerHall,
    kCircus1,
    kCircus2,
    kMuseum,
    kJournalistHouse,
    kRichardRoom,
    kCount
};

struct TPlaceInfo {
    const char* mKey;
    int mMarkerX;
    int mMarkerY;
};

constexpr TPlaceInfo kPlaces[kCount] = {
    {"curse_estate", 66, 168},
    {"office_store_house", 950, 432},
    {"office_store_house_now", 900, 432},
    {"antic_shop", 420, 236},
    {"theatre", 288, 222},
    {"factory", 976, 250},
    {"dinner_hall", 712, 250},
    {"circus1", 838, 256},
    {"circus2", 862, 256},
    {"museum", 480, 206},
    {"journalist_house", 162, 224},
    {"richard_room", 588, 140},
};

// The place of that key, or kCount when there is none.
inline TPlace FindPlace(const char* key) {
    for (int i = 0; i < kCount; ++i)
        if (std::strcmp(kPlaces[i].mKey, key) == 0)
            return static_cast<TPlace>(i);
    return kCount;
}

} // namespace map_places
} // namespace regions
} // namespace zel
