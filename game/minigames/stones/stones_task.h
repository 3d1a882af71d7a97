#pragma once
// The stones minigame as a task: the level's graph on the stone floor of the "MinigameStones" package,
// the board and its drawing (light, fireflies, links, stones with their shadows and glow, crystals,
// crossing markers and their sparks).
#include <memory>

#include "game/core/task.h"
#include "game/minigames/common/minigame_services.h"
#include "game/minigames/stones/stones_board.h"
#include "game/packages/package.h"
#include "tessel/d3d/geometry_keeper.h"

class TiXmlElement;

namespace zel {

class TStonesTask : public TTask {
public:
    TStonesTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TStonesTask() override;

    void Draw(const TFrameInput& input, bool active) override;
    // The stones back where the level lays them.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    TStonesBoard& Board() { return *mBoard; }
    const TStoneSizes& Sizes() const { return mSizes; }

private:
    void DrawLight(d3d::TGeometryKeeper& keeper, float dt);
    void DrawLinks(d3d::TGeometryKeeper& keeper);
    void DrawStones(d3d::TGeometryKeeper& keeper);
    void DrawMarkers(d3d::TGeometryKeeper& keeper);

    TMinigameServices mServices;
    std::unique_ptr<TResourcePackage> mPackage;
    std::unique_ptr<TiXmlElement> mLevel;
    TStoneSizes mSizes;
    std::unique_ptr<TStonesBoard> mBoard;
    TTimeRamp mLight{1.0f, 0.0f, 1.0f};
};

std::unique_ptr<TTask> CreateStonesTask(const TiXmlElement& root, const char* name);

} // namespace zel
