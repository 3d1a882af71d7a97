/*
 * Builds the task described by a level file from its root element's "game_type" attribute, looking
 * the type up in a fixed table of type names and creator functions. The six "by_" types share
 * CreatePlayLevelTask; each minigame type has its own creator, which gets the root element and the
 * task name.
 */
#include <tinyxml.h>

#include <cstring>

#include "game/core/task.h"
#include "game/minigames/anagram/anagram_task.h"
#include "game/minigames/cards/cards_task.h"
#include "game/minigames/digital_lock/digital_lock_task.h"
#include "game/minigames/mosaic/mosaic_task.h"
#include "game/minigames/scales/scales_task.h"
#include "game/minigames/stones/stones_task.h"
#include "game/minigames/table_items/table_items_task.h"
#include "game/scene/play_level_task.h"
#include "game/story/office_task.h"

namespace zel {

namespace {

// One row: the game_type value and the function that builds its task from the root element and the
// task name.
struct TGameTypeEntry {
    const char* mType;
    std::unique_ptr<TTask> (*mCreate)(const TiXmlElement& root, const char* name);
};

// The task classes built so far; the minigames and "minigame_office" join this table as their
// classes are written.
const TGameTypeEntry kGameTypes[] = {
    {"by_icon", CreatePlayLevelTask},
    {"by_name", CreatePlayLevelTask},
    {"by_class", CreatePlayLevelTask},
    {"by_diff", CreatePlayLevelTask},
    {"by_sign_name", CreatePlayLevelTask},
    {"by_sign_type", CreatePlayLevelTask},
    {"minigame_cards", CreateCardsTask},
    {"minigame_mosaic", CreateMosaicTask},
    {"minigame_anagram", CreateAnagramTask},
    {"minigame_items_table", CreateTableItemsTask},
    {"minigame_digitallock", CreateDigitalLockTask},
    {"minigame_office", CreateOfficeTask},
    {"minigame_stones", CreateStonesTask},
    {"minigame_scales", CreateScalesTask},
};

} // namespace

std::unique_ptr<TTask> CreateTaskByGameType(const TiXmlElement& root, const char* name) {
    const char* type = xml::RequireAttribute(&root, "game_type");
    // Exact, case-sensitive match; the first matching row wins, and rows without a creator are
    // skipped.
    for (const TGameTypeEntry& e : kGameTypes)
        if (e.mCreate && std::strcmp(e.mType, type) == 0)
            return e.mCreate(root, name);
    // A type not in the table is fatal, with the type named in the message.
    ThrowError("unknown game type '%s'", type);
}

} // namespace zel
