/*
 * Loads the stage-list XML once at construction and keeps the document alive, so each entry's
 * element pointer stays valid. Each entry records the stage name, its element and its map place.
 * Lookup by name is linear, and a miss is fatal.
 */
#include "stage_list.h"

#include <tinyxml.h>

#include "game/packages/regions/map_places.h"

namespace zel {

namespace {
const char* const kPath = "levels/stages/game_stages_list.xml";
} // namespace

// Entries point into this document, so it must outlive mStages; declaring mDocument first makes it
// destroyed last.
TStageList::TStageList() : mDocument(std::make_unique<TiXmlDocument>()) {
    xml::LoadFile(kPath, RD_GAME_ROOT, *mDocument);
    mStages.reserve(30);
    xml::ReadingFile(kPath, [&] {
        const TiXmlElement* root = mDocument->FirstChildElement();
        if (!root)
            ThrowError("no root element");
        namespace places = regions::map_places;
        for (const TiXmlElement* e = root->FirstChildElement("stage"); e;
             e = e->NextSiblingElement("stage")) {
            TStageListEntry entry{xml::RequireAttribute(e, "file"), e};
            // The default place cycles with the list position: with kCount places, the stage at
            // index kCount gets place 0 again.
            entry.mPlace = static_cast<int>(mStages.size()) % places::kCount;
            if (const char* place = e->Attribute("place")) {
                // FindPlace answers kCount for a name it does not know, and that case is treated
                // as fatal below.
                entry.mPlace = places::FindPlace(place);
                if (entry.mPlace == places::kCount)
                    ThrowError("unknown map place '%s' of stage '%s'", place, entry.mName.c_str());
            }
            mStages.push_back(entry);
        }
        // A story starts at the first stage; without one the map would open on no location at all.
        if (mStages.empty())
            ThrowError("no 'stage' element: the story has no stage to start with");
    });
}

TStageList::~TStageList() = default;

int TStageList::StageIndex(const std::string& name) const {
    for (size_t i = 0; i < mStages.size(); ++i)
        if (mStages[i].mName == name)
            return static_cast<int>(i);
    ThrowError("Wrong level name %s", name.c_str());
}

// An index out of range, including a negative one, answers false rather than failing.
bool TStageList::HasMailMessages(int index) const {
    return index >= 0 && index < static_cast<int>(mStages.size()) &&
           mStages[static_cast<size_t>(index)].mElement->FirstChildElement("mail_message") != nullptr;
}

} // namespace zel
