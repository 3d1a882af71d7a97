/*
 * Reads the miss-click penalty settings from the root element of an XML document into a
 * TGameOptions and throws when any attribute is missing; LoadGameOptions loads the file from the
 * game folder and hands its root to ReadGameOptions.
 */
#include "game_options.h"

#include <tinyxml.h>

#include <climits>

namespace zel {

namespace {

// Seconds of play; the clock shows a penalty's whole seconds as an int.
constexpr float kMaxSeconds = 100000.0f;

float SecondsAttribute(const TiXmlElement& root, const char* name) {
    const float seconds = ParseFloat(xml::RequireAttribute(&root, name));
    // The negated test also refuses NaN, which fails both comparisons; for example 12.5 passes,
    // while -1 and 100001 throw.
    if (!(seconds >= 0.0f && seconds <= kMaxSeconds))
        ThrowError("%s %g must be 0 to %g seconds", name, static_cast<double>(seconds),
                   static_cast<double>(kMaxSeconds));
    return seconds;
}

} // namespace

TGameOptions ReadGameOptions(const TiXmlElement& root) {
    TGameOptions o;
    o.mMissClicksTolerateDuration = SecondsAttribute(root, "MissClicksTolerateDuration");
    o.mMissClicksTolerateNum = xml::RequireIntWithin(&root, "MissClicksTolerateNum", 0, INT_MAX);
    o.mMissClicksPenaltyTime = SecondsAttribute(root, "MissClicksPenaltyTime");
    // The distance gets no range check and is squared here, so -5 and 5 both store 25.
    const float distance = ParseFloat(xml::RequireAttribute(&root, "MissClicksBetweenDistanse"));
    o.mMissClicksBetweenDistanceSquared = distance * distance;
    o.mMissClicksBeFreeAfterPenalty =
        xml::RequireIntWithin(&root, "MissClicksBeFreeAfterPenalty", 0, INT_MAX);
    return o;
}

TGameOptions LoadGameOptions(const char* path) {
    TiXmlDocument doc;
    xml::LoadFile(path, RD_GAME_ROOT, doc);
    return ReadGameOptions(*doc.RootElement());
}

} // namespace zel
