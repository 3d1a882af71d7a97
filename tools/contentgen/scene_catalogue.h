#pragma once
// The things the hidden-object scenes are filled with: colour-emoji glyphs with a key (the picture's
// file name, which is the object key of the level files) and the name the list shows.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

struct TObjectKind {
    const char* mKey;
    const char* mName;
    uint32_t mCode;
};

// The kind with this key; an unknown key stops the generator.
const TObjectKind& ObjectKind(const std::string& key);
// The kinds of a comma-separated list of keys ("anchor,rope,crab").
std::vector<const TObjectKind*> ObjectKinds(const std::string& keys);

} // namespace contentgen
