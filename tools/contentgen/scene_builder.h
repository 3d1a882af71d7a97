#pragma once
// Composes one hidden-object scene: a place (its back and middle layers, the surfaces things stand
// on, its lamps and the pieces of its front layer) filled with decoys and the searchable items.
// Every thing gets a depth from where it stands, the items are placed so that enough of each stays
// in sight, shadows and light are baked into the pictures, and the items data pair and the pictures
// are written.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scene_catalogue.h"
#include "tools/writers/items_data_writer.h"
#include "tools/writers/level_pack_writer.h"

namespace contentgen {

// Things stand on a surface: their bottom edge on y, anywhere between x0 and x1.
struct TSurface {
    double mX0, mX1, mY;
    std::string mKinds = std::string(); // decoys of its own (comma-separated keys), else the scene's
};

// Things lie scattered in an area (their bottom edge between y0 and y1); a wall area puts them
// behind everything that stands in the room.
struct TArea {
    double mX0, mY0, mX1, mY1;
    bool mLying = false; // turned any way, as if dropped
    bool mWall = false;
    std::string mKinds = std::string(); // decoys of its own (comma-separated keys), else the scene's
    double mWeight = 1.0;               // how much of the clutter it draws
};

struct TLamp {
    double mX, mY, mRadius;
    TColour mColour;
};

// The light of a place: an ambient level, lamps that brighten around them and a vignette.
struct TLighting {
    TColour mAmbient{0.62, 0.60, 0.66, 1.0};
    std::vector<TLamp> mLamps;
    double mVignette = 0.5;

    // The multiplier of each colour channel at a screen point (never above 1).
    TColour At(double x, double y) const;
    // Multiplies a picture standing at (x, y) on screen by the light, pixel by pixel.
    void Apply(TPicture& picture, int x, int y) const;
};

// A piece of the front layer: drawn in front of everything; clicks on it are swallowed when it
// absorbs them.
struct TFrontPiece {
    TPicture mPicture;
    int mX = 0, mY = 0;
    bool mAbsorbing = false;
};

// A place: what the scene's painter draws and where things can go.
struct TPlace {
    TPicture mBack;
    std::vector<TSurface> mSurfaces;
    std::vector<TArea> mAreas;
    TLighting mLight;
    std::vector<TFrontPiece> mFront;
    double mHorizon = 550.0;   // where the floor meets the far wall (the painted finish's depth)
    std::vector<uint8_t> mSky; // 1 where the open sky shows (SkyMask), empty indoors
};

// A thing of 'size' pixels (a photograph's longest side, an emoji's square) turned by 'angle'
// (radians), mirrored when asked, cut to its visible outline; a painted thing may come in variants.
TPicture ObjectPicture(const TObjectKind& kind, int size, double angle, bool mirrored, int variant = 0);

// The rules of one scene.
struct TSceneRules {
    int mPlayRight = 840;     // searchable items keep left of this (the HUD is on the right)
    double mMinVisible = 0.6; // share of an item's pixels that nothing covers
    // A photograph's size in pixels is mScale * centimetres^0.6 (small things stay findable, big ones
    // do not fill the room) at the middle of the room, smaller at the back and larger at the front.
    double mScale = 11.0;
    int mMinItemSize = 24; // searchable items' sizes in pixels
    int mMaxItemSize = 120;
    int mMinDecoySize = 16; // decoys' sizes
    int mMaxDecoySize = 190;
    // How much of a decoy's box other things may already fill where it goes (no heaps).
    double mMaxDecoyOverlap = 0.3;
    // Rectangles (x0, y0, x1, y1) searchable items keep out of: where the HUD lies over the picture.
    std::vector<std::array<double, 4>> mKeepOut;
    bool mKeepOutDecoys = false; // decoys keep out of them too (nothing to compare under the HUD)
    // Rectangles decoys keep out of: where the things of a sign go.
    std::vector<std::array<double, 4>> mClear;
    int mSceneRight = 1024; // every thing keeps left of this (a differences scene shows its left half)
};

class TSceneBuilder {
public:
    TSceneBuilder(TGenerator& gen, tools::TLevelPackWriter& pack, std::set<std::string>& added,
                  std::string folder, TPlace place, uint32_t seed, TSceneRules rules = TSceneRules());

    // 'count' decoys drawn from the kinds (comma-separated keys, in turn, shuffled) or from a place's
    // own kinds, spread over the surfaces and areas.
    void AddDecoys(int count, const std::string& kinds);
    // A decoy at a given place (its centre).
    void AddDecoyAt(const TObjectKind& kind, int size, double cx, double cy, double angle, double z);
    // Kinds the decoys leave out (the searchable items' kinds: a second anchor would confuse).
    void Reserve(const std::vector<const TObjectKind*>& kinds);
    // A searchable item with its key (the picture's file name) somewhere on the surfaces or areas; a
    // member of a group carries the group's name and size.
    void AddItem(const std::string& key, const TObjectKind& kind, const std::string& group = std::string(),
                 int groupSize = 0);
    // Whether a decoy of this kind could be taken for one of the listed things: the same class, or a word
    // of its key or name in a listed thing's key or name.
    bool LooksListed(const TObjectKind& kind) const;
    // A searchable item centred near a point (signs), moved a little if something covers too much; of
    // its size where it is when 'size' is 0.
    void AddItemAt(const std::string& key, const TObjectKind& kind, int size, double cx, double cy);
    // How a difference of a differences scene shows: the thing is in one picture only, it has another
    // colour in one, a part of it is missing in one, it stands a little aside or faces the other way in
    // one, or (a painted clock) one of its numbers is another.
    enum class TChange { kWhole, kColour, kPart, kMoved, kTurned, kNumber };
    // A difference: the listed thing is drawn in one picture only; for the other changes, the thing it
    // changes ("<key>_under") lies under it in both (where a moved or turned thing left it, the listed
    // picture covers it with the room behind).
    void AddDifference(const std::string& key, const TObjectKind& kind, TChange change);
    // A bonus-hint cheese.
    void AddCheese();

    // Bakes shadows and light, writes the pictures into the pack and "levels/data/<file>".
    void Write(const std::string& file);

private:
    struct TThing {
        std::string mName; // picture name in the pack
        TPicture mPicture;
        int mX = 0, mY = 0; // top-left on screen
        double mZ = 0.0;    // larger is nearer the viewer
        bool mListed = false;
        bool mFront = false;
        bool mAbsorbing = false;
        bool mStanding = false;  // stands on a surface (contact shadow)
        bool mOwnShadow = false; // its shadow is in its picture (it goes when the thing is found)
        std::string mGroup;
        int mGroupSize = 0;
        int mCovers = -1;      // the thing (an index) whose place this one paints over with the room behind
        bool mWriting = false; // painted with writing on it (a mirror would turn it round)
    };
    // How Position last drew its thing (a difference draws it again another way).
    struct TDrawn {
        int mSize = 0;
        double mAngle = 0.0;
        bool mMirrored = false;
    };
    // Where a thing goes: a surface (index) or an area (index - surface count).
    int PickPlace();
    // Whether a place is an area of the floor (things lie there).
    bool OnTheFloor(int place) const;
    const TObjectKind& NextDecoyKind(const std::string& kinds);
    double AngleFor(int place, const TObjectKind& kind);
    // Puts a thing of this kind somewhere on the place, at the size it has there; false when it cannot
    // fit there.
    bool Position(TThing& thing, const TObjectKind& kind, int place, bool forItem, double angle);
    // Its size in pixels where its bottom edge is at baseY.
    int SizeAt(const TObjectKind& kind, double baseY, bool forItem);
    // Share of the thing's box that other things (not the front layer) already fill.
    double Crowding(const TThing& thing) const;
    // Gives a thing its shadow in its own picture.
    void KeepOwnShadow(TThing& thing) const;
    // Share of a thing's opaque pixels that nothing nearer covers.
    double Visible(size_t index) const;
    // A pixel of the thing, as near its middle as can be, that a click hits: it and its neighbours are
    // opaque and nothing nearer covers them.
    bool ClickPoint(size_t index, int& x, int& y) const;
    bool Fits(size_t index) const;
    // A searchable thing is a photograph; its kind and its like are no decoys.
    void ReserveItem(const std::string& key, const TObjectKind& kind);
    // Whether a searchable thing at its place stays on the playable part of the screen.
    bool InPlay(const TThing& thing) const;
    // Whether two things have opaque pixels in one place.
    static bool Overlap(const TThing& a, const TThing& b);
    // Whether a thing would stand on a moved or turned thing or where it stood in the other copy.
    bool OnAMove(const TThing& thing) const;
    // Whether no thing but 'except' overlaps the thing at 'index'.
    bool Alone(size_t index, size_t except) const;
    // A thing of a sign a little above a shelf or a table comes down to stand on it.
    void SettleOnASurface(TThing& thing) const;
    // A thing of the sign that stands on nothing gets a small shelf on the wall under it.
    void Support(const TThing& thing);
    // The picture of a thing drawn as Position last drew it, another way, with its own shadow, at the
    // same place as 'like'.
    TPicture Redrawn(const TThing& like, const TObjectKind& kind, bool mirrored, int variant) const;
    void AddShadows(TCanvas& back) const;

    TGenerator& mGen;
    tools::TLevelPackWriter& mPack;
    std::set<std::string>& mAdded;
    std::string mFolder;
    TPlace mPlace;
    TRandom mRnd;
    TSceneRules mRules;
    std::vector<TThing> mThings;
    std::set<std::string> mItemClasses;
    std::set<std::string> mItemWords;
    // Shuffled decoy kinds of each list and how far each has been drawn from.
    std::map<std::string, std::pair<std::vector<const TObjectKind*>, size_t>> mDecoyPools;
    int mDecoys = 0;
    TDrawn mDrawn;
    std::map<std::string, int> mDecoyKinds; // how many decoys of each kind
};

} // namespace contentgen
