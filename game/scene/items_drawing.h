#pragma once
// The item pictures of a scene: their textures, their place on screen, the pixel-exact hit test and
// the item quad with its two texture stages.
#include <functional>
#include <vector>

#include "game/scene/items_data.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/texture_cacher.h"

namespace zel {

struct TPointF {
    float x = 0.0f;
    float y = 0.0f;
};

// Fetches a level picture by its image name (kept in memory for the hit test).
using TLevelTextureFetch = std::function<d3d::TTextureRef(const char* name)>;

// How one draw of an item differs from its plain look.
struct TItemDrawStyle {
    float mScale = 1.0f; // about the picture's centre on screen
    float mShiftX = 0.0f;
    float mShiftY = 0.0f;
    bool mOverrideSpecular = false;
    uint32_t mSpecular = 0;
    // Layer 2's stages become "stage 0 plus specular, alpha times specular alpha".
    bool mGlowStage = false;
    // A flat colour keeping the picture's alpha (outlines), with its own blend pair.
    bool mSolid = false;
    uint32_t mSolidColour = 0;
    d3d::TBlend mSrcBlend = d3d::BLEND_SRCALPHA;
    d3d::TBlend mDestBlend = d3d::BLEND_INVSRCALPHA;
};

class TItemsDrawing {
public:
    TItemsDrawing(TItemsData data, const std::string& path);

    // Fetches every present layer's picture by the layer's image name.
    void LoadTextures(const TLevelTextureFetch& fetch);

    const TItemsData& Data() const { return mData; }
    const TItemRecord& Item(int i) const { return mData.mItems[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(mData.mItems.size()); }
    const std::string& Path() const { return mPath; }
    d3d::TTexture* Texture(int item, int layer) const;

    // Image space of an item's layer-1 picture to screen space, and back.
    TPointF ToScreen(int item, float u, float v) const;
    bool ToImage(int item, float sx, float sy, float& u, float& v) const;
    // The four corners on screen: (0, 0), (w, 0), (0, h), (w, h) of the layer-1 picture.
    void ScreenCorners(int item, TPointF (&corners)[4]) const;
    TPointF ScreenCentre(int item) const;
    // The longer of the opposite corner distances along each axis.
    TPointF ScreenSize(int item) const;

    // Whether an opaque texel (alpha above 64) lies under the point.
    bool HitsPixel(int item, float sx, float sy) const;
    // The point and the points up to 'tolerance' pixels away along its row and its column.
    bool Hit(int item, int sx, int sy, int tolerance) const;

    // The item quad at a depth; 'offsetX' moves it on screen (the by_diff copies).
    void Draw(d3d::TGeometryKeeper& context, int item, int depth, const TItemDrawStyle& style,
              float offsetX = 0.0f) const;

    // The layer-1 picture as a flat-coloured silhouette (its alpha kept), centred on x with its top at y.
    void DrawSilhouette(d3d::TGeometryKeeper& context, int item, float x, float top, float scale,
                        uint32_t colour, int depth) const;

private:
    TItemsData mData;
    std::string mPath;
    std::vector<d3d::TTextureRef> mTextures; // two per item
    float mBackX = 0.0f;
    float mBackY = 0.0f;
};

} // namespace zel
