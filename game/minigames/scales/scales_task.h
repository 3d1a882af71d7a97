#pragma once
// The scales minigame as a task: the level's bars, plummet types and stacks on the pictures of the
// "PlummetsImages" package; the board, and its drawing with the gantry of bars, the plummets, the
// beam that leans towards the heavier side and a board that tells what each plummet weighs.
#include <memory>

#include "game/common/screen.h"
#include "game/core/task.h"
#include "game/frontend/dialog_frame.h"
#include "game/minigames/common/minigame_services.h"
#include "game/minigames/scales/scales_board.h"
#include "game/packages/package.h"
#include "tessel/d3d/geometry_keeper.h"

class TiXmlElement;

namespace zel {

class TScalesTask : public TTask {
public:
    // Where the beam turns.
    static constexpr int kPivotX = kScreenCenterX;
    static constexpr int kPivotY = 330;

    TScalesTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TScalesTask() override;

    void Draw(const TFrameInput& input, bool active) override;
    // The starting stacks again; the bars and plummet types stay.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    TScalesBoard& Board() { return *mBoard; }

    // Where the top-left corner of the plummet in flight is, part way (0..1) along its path: up to
    // the bar, along it and down onto the new stack.
    static void FlightPoint(const TScalesBoard& board, float part, float& x, float& y);

private:
    void DrawBars(d3d::TGeometryKeeper& keeper);
    void DrawPlummets(d3d::TGeometryKeeper& keeper);
    void DrawBeam(d3d::TGeometryKeeper& keeper, float dt);
    void DrawLegend(d3d::TGeometryKeeper& keeper);

    TMinigameServices mServices;
    std::unique_ptr<TResourcePackage> mPackage;
    std::unique_ptr<TiXmlElement> mLevel;
    std::unique_ptr<TScalesBoard> mBoard;
    std::unique_ptr<TStretchFrame> mFrame;
};

std::unique_ptr<TTask> CreateScalesTask(const TiXmlElement& root, const char* name);

} // namespace zel
