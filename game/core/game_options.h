#pragma once
// "data/game_options.xml": the miss-click penalty settings of the hidden-object scenes.
#include "game/common/zel_base.h"

class TiXmlElement;

namespace zel {

struct TGameOptions {
    float mMissClicksTolerateDuration = 0.0f;
    int mMissClicksTolerateNum = 0;
    float mMissClicksPenaltyTime = 0.0f;
    float mMissClicksBetweenDistanceSquared = 0.0f; // kept squared
    int mMissClicksBeFreeAfterPenalty = 0;
};

// Every attribute is required.
TGameOptions ReadGameOptions(const TiXmlElement& root);
TGameOptions LoadGameOptions(const char* path = "data/game_options.xml");

} // namespace zel
