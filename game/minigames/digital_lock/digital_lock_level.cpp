/*
 * Reads a digital lock level: the background's name from the options element, then each "lock"
 * child in document order with its corner and code string. It throws once a lock beyond kMaxLocks
 * appears or a code is longer than kMaxWheels characters.
 */
#include "digital_lock_level.h"

#include <tinyxml.h>

#include <utility>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"

namespace zel {
namespace digital_lock {

TDigitalLockLevel ReadLevel(const TiXmlElement& options) {
    TDigitalLockLevel level;
    level.mBackground = xml::RequireAttribute(&options, "Background");
    for (const TiXmlElement* lock = options.FirstChildElement("lock"); lock;
         lock = lock->NextSiblingElement("lock")) {
        // Tested before the push, so exactly kMaxLocks locks are accepted and the next one throws.
        if (level.mLocks.size() == kMaxLocks)
            ThrowError("more than %d locks", static_cast<int>(kMaxLocks));
        TDigitalLockLevel::TLock read;
        read.mX = minigame::CoordinateAttribute(*lock, "pos_x");
        read.mY = minigame::CoordinateAttribute(*lock, "pos_y");
        read.mCode = xml::RequireAttribute(lock, "code");
        // Only the code's length is checked here; TCodeLock turns each character into a digit
        // later.
        if (read.mCode.size() > kMaxWheels)
            ThrowError("a lock's code has %d digits, at most %d", static_cast<int>(read.mCode.size()),
                       static_cast<int>(kMaxWheels));
        level.mLocks.push_back(std::move(read));
    }
    return level;
}

} // namespace digital_lock
} // namespace zel
