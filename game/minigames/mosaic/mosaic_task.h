#pragma once
// The mosaic minigame as a task: the level's options and pictures, and a board of the level's
// variant that the mouse plays.
#include <memory>

#include "game/core/task.h"
#include "game/minigames/common/minigame_services.h"
#include "game/minigames/mosaic/mosaic_board.h"

class TiXmlElement;

namespace zel {

class TMosaicTask : public TTask {
public:
    // Pictures are looked up below this folder.
    static constexpr const char* kFolder = "textures/minigames/mosaic/";

    TMosaicTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TMosaicTask() override;

    void Draw(const TFrameInput& input, bool active) override;
    // A new board of the same variant with new disturbances.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    TMosaicBoard& Board() { return *mBoard; }
    const TMosaicOptions& Options() const { return mOptions; }

private:
    void ReadOptions(const TiXmlElement& options);

    TMinigameServices mServices;
    TMosaicOptions mOptions;
    std::unique_ptr<TMosaicBoard> mBoard;
};

std::unique_ptr<TTask> CreateMosaicTask(const TiXmlElement& root, const char* name);

} // namespace zel
