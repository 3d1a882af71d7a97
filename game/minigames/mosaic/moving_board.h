#pragma once
// The moving mosaic: pairs of pieces have changed places; the player swaps them back by dragging one
// onto the other or by clicking both.
#include <string>
#include <vector>

#include "game/minigames/mosaic/mosaic_board.h"

namespace zel {

class TMovingMosaicBoard : public TMosaicBoard {
public:
    static constexpr float kMoveTime = 0.5f;
    static constexpr int kRestDepth = -1000;
    static constexpr int kLiftedDepth = -2000;
    static constexpr uint32_t kSelectedColour = 0x80FFFFFFu;
    static constexpr uint32_t kMisplacedColour = 0xC8808080u;
    static constexpr uint32_t kOutlineColour = 0xFFEBAA3Au;

    struct TPiece {
        int mHomeX = 0;
        int mHomeY = 0;
        int mX = 0; // current position
        int mY = 0;
        int mMoveX = 0; // where a running move takes it, from the current position
        int mMoveY = 0;
        TTimeRamp mMove{kMoveTime, 0.0f, 0.0f};
        int mDragX = 0;
        int mDragY = 0;
        bool mSelected = false;
        int mDepth = kRestDepth;

        bool InPlace() const { return mX == mHomeX && mY == mHomeY; }
    };

    void Build() override;
    void MouseDown(int x, int y, bool left) override;
    void MouseUp(int x, int y, bool left) override;
    bool IsWhole() const override;
    std::string Describe() const override;

    // The piece at a point that is not moving, or -1.
    int PieceAt(int x, int y) const;
    // Moves the pieces' swaps on by dt, as drawing does every frame.
    void Animate(float dt);

    const std::vector<TPiece>& Pieces() const { return mPieces; }
    int Dragged() const { return mDragged; }
    int Selected() const { return mSelected; }

protected:
    void DrawPieces(d3d::TGeometryKeeper& keeper, float dt) override;
    void DrawGuides(d3d::TGeometryKeeper& keeper) override;
    void UpdatePlay(const TFrameInput& input) override;

private:
    void ClickPiece(int piece);
    void Exchange(int a, int b);
    void EndDrag();
    void AnimatePiece(TPiece& piece, float dt);
    bool PieceInPlace(int column, int row) const;

    std::vector<TPiece> mPieces;
    int mDragged = -1;
    int mPressX = 0;
    int mPressY = 0;
    bool mMouseDown = false;
    int mSelected = -1;
};

} // namespace zel
