#pragma once
// Synthesized sounds of the demo game: short effects built from a few recipes (bells, clicks,
// filtered noise) and music loops (a pad, a bass line and a bell melody in a minor key). Samples
// are mono floats in -1..1; the same recipe gives the same samples on every run.
#include <string>
#include <vector>

namespace contentgen {

constexpr int kSoundRate = 22050;

// An effect by recipe name: "<kind>" or "<kind>_<variant>" (variants change pitch and timing).
// Kinds: click, hover, deny, tick, whoosh_in, whoosh_out, bell, sparkle, found, fanfare, buzz,
// thud, glass, paper, clack, chord, slide. Unknown kinds throw.
std::vector<float> SynthEffect(const std::string& recipe);

// A seamless music loop, interleaved stereo at kSoundRate. 'mood' picks key, tempo and voices:
// "menu", "map", "scene", "dialog", "office", "finale".
std::vector<float> SynthMusic(const std::string& mood, double seconds);

} // namespace contentgen
