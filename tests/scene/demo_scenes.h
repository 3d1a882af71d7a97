#pragma once
// The hidden-object scenes of the demo game (levels/stages/<name>.rata2lev), two of each play type.
namespace scene_test {

constexpr const char* kDemoScenes[] = {
    "stage01_harbour", "stage02_study",          "stage02_attic",      "stage03_gallery",
    "stage04_signs",   "stage04_constellations", "stage05_warehouse",  "stage05_kitchen",
    "stage06_toyshop", "stage06_conservatory",   "stage07_lighthouse", "stage07_market",
};

// The story's levels that return to a place as another view, hour or arrangement of it.
constexpr const char* kStoryScenes[] = {
    "stage12_quay",   "stage13_keeper", "stage15_stalls", "stage16_crates",
    "stage17_pantry", "stage19_roof",   "stage22_pier",
};

} // namespace scene_test
