#pragma once
// The table items minigame as a task: the level's grid, groups and item pictures, the board and its
// drawing with the selection's glow and rays.
#include <memory>
#include <string>
#include <vector>

#include "game/core/task.h"
#include "game/minigames/common/minigame_picture.h"
#include "game/minigames/common/minigame_services.h"
#include "game/minigames/table_items/table_board.h"
#include "game/packages/package.h"

class TiXmlElement;

namespace zel {

class TTableItemsTask : public TTask {
public:
    // The background is looked up below this folder.
    static constexpr const char* kFolder = "textures/minigames/";

    TTableItemsTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TTableItemsTask() override;

    void Draw(const TFrameInput& input, bool active) override;
    // Every item back on the table in a new shuffled order.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    TTableBoard& Board() { return *mBoard; }
    const TTableGrid& Grid() const { return mGrid; }

private:
    void ReadOptions(const TiXmlElement& options);

    TMinigameServices mServices;
    std::unique_ptr<TResourcePackage> mEffects;
    TMinigamePicture mBackground;
    TTableGrid mGrid;
    std::vector<TTableItem> mItems;
    std::unique_ptr<TTableBoard> mBoard;
};

std::unique_ptr<TTask> CreateTableItemsTask(const TiXmlElement& root, const char* name);

} // namespace zel
