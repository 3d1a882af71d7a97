#pragma once
// What a scales level holds: the bars that join the pegs, the plummet types and the starting stacks.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

class TiXmlElement;

namespace zel {

constexpr int kScalesPegs = 6; // 0..2 left, 3..5 right

struct TPlummetType {
    std::string mName;
    int mMass = 0;
    int mImage = 0; // index into the plummet pictures
    int mWidth = 0; // of its picture
    int mHeight = 0;
};

struct TScalesBar {
    int mHeight = 0; // above the pegs' base
    std::array<bool, kScalesPegs> mJoins{};
};

// Stacks of type indices per peg, bottom first.
using TScalesStacks = std::array<std::vector<int>, kScalesPegs>;

struct TScalesLevel {
    std::vector<TScalesBar> mBars;
    std::vector<TPlummetType> mTypes;
    TScalesStacks mStacks;
};

namespace scales {

// The plummet pictures a level may name.
constexpr int kImageCount = 8;
// Far more than the pegs of one screen can show.
constexpr size_t kMaxBars = 32;
constexpr size_t kMaxTypes = 64;
constexpr size_t kMaxPlummets = 256;

// Reads "links" and "weight_types" below the level's root (picture sizes are left at 0).
TScalesLevel ReadBarsAndTypes(const TiXmlElement& root);
// Reads the starting stacks of "weights": the texts of "pos_l1" to "pos_r3", type names bottom first.
TScalesStacks ReadStacks(const TiXmlElement& root, const std::vector<TPlummetType>& types);

} // namespace scales
} // namespace zel
