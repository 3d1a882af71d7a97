#pragma once
// The order of the story's stages: "levels/stages/game_stages_list.xml".
#include <memory>
#include <string>
#include <vector>

#include "game/common/zel_base.h"

class TiXmlDocument;
class TiXmlElement;

namespace zel {

struct TStageListEntry {
    std::string mName;                      // also the script's name under "levels/stages/"
    const TiXmlElement* mElement = nullptr; // its "mail_message" and "internet_article" children
    // Where it is on the city map (regions::map_places): its "place" attribute; a stage without one
    // takes the place of its list position.
    int mPlace = 0;
};

class TStageList {
public:
    TStageList();
    ~TStageList();
    const std::vector<TStageListEntry>& Stages() const { return mStages; }
    // The position of a stage in the list; a name that is not there is fatal.
    int StageIndex(const std::string& name) const;
    bool HasMailMessages(int index) const;

private:
    std::unique_ptr<TiXmlDocument> mDocument;
    std::vector<TStageListEntry> mStages;
};

} // namespace zel
