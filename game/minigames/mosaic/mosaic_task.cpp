/*
 * Runs the mosaic minigame as a task. The options are read and their two pictures loaded once,
 * then Restart builds a board of the variant that MovableMosaic picks. Each frame UpdateOwn turns
 * button edges into MouseDown and MouseUp calls at the cursor, and the task ends when the board's
 * Update returns false.
 */
#include "mosaic_task.h"

#include <tinyxml.h>

#include "game/minigames/mosaic/mosaic_level.h"
#include "game/minigames/mosaic/moving_board.h"
#include "game/minigames/mosaic/turning_board.h"

namespace zel {

TMosaicTask::TMosaicTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    // Restart must follow ReadOptions, because it builds the board from mOptions; every other
    // method dereferences mBoard.
    ReadOptions(LevelOptions(root));
    Restart();
}

TMosaicTask::~TMosaicTask() = default;

void TMosaicTask::ReadOptions(const TiXmlElement& options) {
    const TMosaicLevel level = mosaic::ReadLevel(options);
    mOptions = level.mOptions;
    d3d::TTextureCacher& textures = mServices.Textures();
    mOptions.mBackground = minigame::LoadPicture(textures, kFolder + level.mBackground);
    mOptions.mCrop = minigame::LoadPicture(textures, kFolder + level.mCrop);
}

void TMosaicTask::Restart() {
    std::unique_ptr<TMosaicBoard> board;
    if (mOptions.mMovable)
        board = std::make_unique<TMovingMosaicBoard>();
    else
        board = std::make_unique<TTurningMosaicBoard>();
    // The board is still local here, so if Build throws on bad geometry, mBoard keeps its previous
    // board.
    board->SetOptions(mOptions);
    board->Build();
    mBoard = std::move(board);
    const TMosaicGeometry& g = mBoard->Geometry();
    LOG_DEBUG("mosaic '%s': %d x %d squares of %d from (%d,%d), %s (piece@%s):%s", mName.c_str(), g.mColumns,
              g.mRows, g.mPieceSize, g.mLeft, g.mTop, mOptions.mMovable ? "moved" : "turned",
              mOptions.mMovable ? "place" : "half turns", mBoard->Describe().c_str());
}

bool TMosaicTask::UpdateOwn(TFrameInput& input) {
    const int x = input.mCursorX, y = input.mCursorY;
    // The press is passed on before the release, so a press and release in the same frame still
    // reach the board in order.
    if (input.ButtonChanged(BTN_LEFT, true))
        mBoard->MouseDown(x, y, true);
    if (input.ButtonChanged(BTN_LEFT, false))
        mBoard->MouseUp(x, y, true);
    // Only the turning board uses the right button; the moving board returns early on it anyway.
    if (!mOptions.mMovable) {
        if (input.ButtonChanged(BTN_RIGHT, true))
            mBoard->MouseDown(x, y, false);
        if (input.ButtonChanged(BTN_RIGHT, false))
            mBoard->MouseUp(x, y, false);
    }
    return mBoard->Update(input);
}

void TMosaicTask::Draw(const TFrameInput& input, bool active) {
    if (active)
        mBoard->Draw(input, active);
}

std::unique_ptr<TTask> CreateMosaicTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TMosaicTask>(root, name, GameMinigameServices());
}

} // namespace zel
