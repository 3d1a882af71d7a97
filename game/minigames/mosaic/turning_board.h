#pragma once
// The turning mosaic: some pieces are turned by quarter turns; the left button turns a piece
// clockwise, the right button counter-clockwise, and turns asked for while one runs follow in turn.
#include <deque>
#include <string>
#include <vector>

#include "game/minigames/mosaic/mosaic_board.h"

namespace zel {

class TTurningMosaicBoard : public TMosaicBoard {
public:
    static constexpr int kRestDepth = -1000;
    static constexpr uint32_t kGridColour = 0x40CCCCCCu;

    struct TPiece {
        int mX = 0; // home
        int mY = 0;
        float mTurn = 0.0f;      // in half turns: 0, 0.5, 1, 1.5 or 2
        int mDirection = 1;      // +1 clockwise, -1 counter-clockwise
        TTimeRamp mRamp;         // one quarter turn
        std::deque<bool> mQueue; // waiting requests: true = clockwise

        bool Upright() const { return mTurn == 0.0f || mTurn == 2.0f; }
    };

    void Build() override;
    void MouseDown(int x, int y, bool left) override;
    void MouseUp(int x, int y, bool left) override;
    bool IsWhole() const override;
    std::string Describe() const override;

    int PieceAt(int x, int y) const;
    // A quarter turn of a piece, queued when it is turning.
    void RequestTurn(int piece, bool clockwise);
    // Moves the turns on by dt, as drawing does every frame.
    void Animate(float dt);

    const std::vector<TPiece>& Pieces() const { return mPieces; }

protected:
    void DrawPieces(d3d::TGeometryKeeper& keeper, float dt) override;
    void DrawGuides(d3d::TGeometryKeeper& keeper) override;

private:
    void StartTurn(TPiece& piece, bool clockwise);
    void AnimatePiece(TPiece& piece, float dt);

    std::vector<TPiece> mPieces;
    int mPressedLeft = -1;
    int mPressedRight = -1;
};

} // namespace zel
