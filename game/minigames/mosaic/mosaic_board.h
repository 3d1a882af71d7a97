#pragma once
// The mosaic board: a picture cut into square pieces on a background, some of them disturbed. Two
// variants share the geometry, the glow over the finished picture and the end on the next key or
// button press; they differ in how pieces are disturbed and put right (moving: pieces change places;
// turning: pieces are turned by quarter turns).
#include <vector>

#include "game/common/zel_base.h"
#include "game/minigames/common/minigame_picture.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

struct TMosaicOptions {
    bool mMovable = true;
    int mBackX = 0;
    int mBackY = 0;
    int mRows = 1;
    int mColumns = 1;
    float mRotateTime = 0.5f; // one quarter turn
    float mDifficulty = 0.0f; // per cent of the pieces disturbed
    int mSensitivity = 1;
    TMinigamePicture mBackground;
    TMinigamePicture mCrop; // the picture to restore
};

// Where the pieces lie: the crop picture centred on the background, cut into s x s squares.
struct TMosaicGeometry {
    int mRows = 1;
    int mColumns = 1;
    int mPieceSize = 0;
    int mPieces = 0;
    int mLeft = 0;
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;

    // Throws the geometry messages when the picture does not cut into squares.
    static TMosaicGeometry Compute(const TMosaicOptions& options);
    // The counts divide the picture's size: a count below one is a broken file, not a mosaic.
    static void CheckCounts(int rows, int columns);

    int HomeX(int piece) const { return mLeft + piece % mColumns * mPieceSize; }
    int HomeY(int piece) const { return mTop + piece / mColumns * mPieceSize; }
    // Inside the picture, its right and bottom edges included.
    bool Contains(int x, int y) const {
        return x >= mLeft && x <= mLeft + mWidth && y >= mTop && y <= mTop + mHeight;
    }
};

namespace mosaic {

// How many entries of the shuffled piece list are disturbed: Difficulty per cent of the pieces,
// with the hundredth taken in single precision so that whole products fall one short (50 on 16
// pieces gives 7).
int DisturbedCount(float difficulty, int pieces);

} // namespace mosaic

class TMosaicBoard {
public:
    static constexpr float kGlowTime = 4.0f;
    static constexpr int kBackgroundDepth = 500;
    static constexpr int kGlowDepth = 495;
    static constexpr int kGuideDepth = -1110;

    virtual ~TMosaicBoard();
    TMosaicBoard(const TMosaicBoard&) = delete;
    TMosaicBoard& operator=(const TMosaicBoard&) = delete;

    virtual void SetOptions(const TMosaicOptions& options);
    // Cuts the picture and disturbs the pieces.
    virtual void Build() = 0;
    // One frame: the solved test, the glow; false once the finished picture has been looked at and
    // a key or button pressed.
    virtual bool Update(const TFrameInput& input);
    virtual void Draw(const TFrameInput& input, bool active);
    virtual void MouseDown(int x, int y, bool left) = 0;
    virtual void MouseUp(int x, int y, bool left) = 0;

    // Every piece where it belongs and at rest.
    virtual bool IsWhole() const = 0;
    // One line per board for the debug log: where every piece stands.
    virtual std::string Describe() const = 0;

    bool Solved() const { return mSolved; }
    const TTimeRamp& Glow() const { return mGlow; }
    const TMosaicGeometry& Geometry() const { return mGeometry; }
    const TMosaicOptions& Options() const { return mOptions; }

protected:
    TMosaicBoard() = default;
    // Geometry and the pieces' pictures, in home order.
    void Cut();
    // Draws the pieces and moves their animations on by dt.
    virtual void DrawPieces(d3d::TGeometryKeeper& keeper, float dt) = 0;
    // The outline or grid that helps while the picture is not whole.
    virtual void DrawGuides(d3d::TGeometryKeeper& keeper) = 0;
    virtual void UpdatePlay(const TFrameInput& /*input*/) {}

    TMosaicOptions mOptions;
    TMosaicGeometry mGeometry;
    std::vector<d3d::TSprite> mPictures; // piece k's part of the crop picture
    bool mSolved = false;

private:
    void DrawGlow(d3d::TGeometryKeeper& keeper) const;

    TTimeRamp mGlow{kGlowTime, 0.0f, 0.0f};
    bool mCompleteSoundPlayed = false;
};

} // namespace zel
