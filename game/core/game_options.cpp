#include "game_options.h"

#include <tinyxml.h>

namespace zel {

TGameOptions ReadGameOptions(const TiXmlElement& root) {
    TGameOptions o;
    o.mMissClicksTolerateDuration = ParseFloat(xml::RequireAttribute(&root, "MissClicksTolerateDuration"));
    o.mMissClicksTolerateNum = ParseInt(xml::RequireAttribute(&root, "MissClicksTolerateNum"));
    o.mMissClicksPenaltyTime = ParseFloat(xml::RequireAttribute(&root, "MissClicksPenaltyTime"));
    const float distance = ParseFloat(xml::RequireAttribute(&root, "MissClicksBetweenDistanse"));
    o.mMissClicksBetweenDistanceSquared = distance * distance;
    o.mMissClicksBeFreeAfterPenalty = ParseInt(xml::RequireAttribute(&root, "MissClicksBeFreeAfterPenalty"));
    return o;
}

TGameOptions LoadGameOptions(const char* path) {
    TiXmlDocument doc;
    xml::LoadFile(path, RD_GAME_ROOT, doc);
    return ReadGameOptions(*doc.RootElement());
}

} // namespace zel
