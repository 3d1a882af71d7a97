#pragma once
// The memory cards minigame as a task: the level's options and pictures, the board and its drawing.
#include <memory>
#include <vector>

#include "game/core/task.h"
#include "game/frontend/dialog_frame.h"
#include "game/minigames/cards/cards_board.h"
#include "game/minigames/common/minigame_picture.h"
#include "game/minigames/common/minigame_services.h"

class TiXmlElement;

namespace zel {

class TCardsTask : public TTask {
public:
    // Pictures are looked up below this folder.
    static constexpr const char* kFolder = "textures/minigames/cards/";

    TCardsTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TCardsTask() override;

    void Draw(const TFrameInput& input, bool active) override;
    // Deals a new board from the same options.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    TCardsBoard& Board() { return *mBoard; }
    const TCardsLayout& Layout() const { return mLayout; }

private:
    void ReadOptions(const TiXmlElement& options);

    TMinigameServices mServices;
    int mBackX = 0;
    int mBackY = 0;
    TCardsLayout mLayout;
    TMinigamePicture mCardBack;
    TMinigamePicture mBackground;
    TMinigamePicture mCardBody;
    std::vector<TMinigamePicture> mFaces; // entry 0 is the card back
    std::vector<int> mPairs;              // pairs of faces 1..F
    std::unique_ptr<TCardsBoard> mBoard;
    TDialogFrame mFrame;
};

std::unique_ptr<TTask> CreateCardsTask(const TiXmlElement& root, const char* name);

} // namespace zel
