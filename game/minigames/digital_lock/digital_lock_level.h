#pragma once
// What a digital lock level file holds, read without the game: the background's name and every
// lock's corner and code.
#include <string>
#include <vector>

class TiXmlElement;

namespace zel {

struct TDigitalLockLevel {
    struct TLock {
        int mX = 0; // the first wheel's top-left corner
        int mY = 0;
        std::string mCode; // one wheel per character
    };

    std::string mBackground; // relative to the minigames' picture folder
    std::vector<TLock> mLocks;
};

namespace digital_lock {

// More wheels than this would stand far off the screen: the file is broken.
constexpr size_t kMaxWheels = 32;
// Each lock is a row of wheels on the one screen.
constexpr size_t kMaxLocks = 32;

// Reads the level's "options" element, failing with the level's messages.
TDigitalLockLevel ReadLevel(const TiXmlElement& options);

} // namespace digital_lock
} // namespace zel
