// A test scene for the renderer: sprites rotated, scaled, sheared, mirrored, trimmed, tinted and
// blended additively, a render target, two texture stages with a texture transform, alpha test and
// the addressing modes. Pictures are made in memory, so the scene needs no data files.
#include <cmath>

#include "tessel/common/xml_config.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/game_interface.h"
#include "tessel/main_loop/main_loop.h"

namespace {

using namespace tessel;
using namespace tessel::d3d;

// A 64x64 picture: a colour gradient with a soft-edged opaque disc and a transparent corner.
void MakeBadge(void*, TImageRoundedToPow2& image, const TTextureKey&) {
    // Rows are mWidth pixels apart, four bytes each. Alpha depends on the distance d from the
    // centre: opaque inside 26 pixels, a ramp of (32 - d) * 42 out to 32, and 0 in the corners.
    // For example, d = 29 gives 126, and d = 26 gives 252, which is close enough to 255 that the
    // edge has no step. Each gradient channel stays in range because x * 4 and y * 4 reach at most
    // 252.
    image.Allocate(64, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &image.mPixels[(static_cast<size_t>(y) * image.mWidth + x) * 4];
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            p[0] = static_cast<uint8_t>(255 - x * 4); // blue
            p[1] = static_cast<uint8_t>(y * 4);       // green
            p[2] = static_cast<uint8_t>(x * 4);       // red
            p[3] = d < 26 ? 255 : d < 32 ? static_cast<uint8_t>((32 - d) * 42) : 0;
        }
}

// A 16x16 opaque picture of black and white stripes.
void MakeStripes(void*, TImageRoundedToPow2& image, const TTextureKey&) {
    image.Allocate(16, 16, 3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &image.mPixels[(static_cast<size_t>(y) * image.mWidth + x) * 4];
            // The value of (x / 4) % 2 alternates every four columns: x = 0..3 gives 40, x = 4..7
            // gives 255, so the 16 pixels hold four stripes.
            p[0] = p[1] = p[2] = (x / 4) % 2 ? 255 : 40;
            p[3] = 255;
        }
}

// The textures are requested once in the constructor. Each frame then redraws the whole scene from
// the same fixed values, so every frame draws the same picture.
class TSceneGame : public TGame {
public:
    // Each request names its texture by mPath, and the picture comes from its mLoader function.
    // Only the badge is asked for with mLoadNow set.
    explicit TSceneGame(const TFrameInput& first) : mLoop(*first.mMainLoop) {
        TTextureCacher& cache = *mLoop.TextureCache();
        TTextureRequest badge;
        badge.mPath = "badge.png";
        badge.mLoader = MakeBadge;
        badge.mLoadNow = true;
        mBadge = cache.GetTexture(badge);
        TTextureRequest stripes;
        stripes.mPath = "stripes.png";
        stripes.mLoader = MakeStripes;
        mStripes = cache.GetTexture(stripes);
        // The 128 x 128 target matches the 128-square clear sprite and the 96-pixel badge drawn
        // into it.
        mTarget = cache.CreateRenderTargetTexture(TTextureRect{0, 0, 128, 128});
    }

    // The input is ignored and next is never set, so the scene never hands over to another game.
    // Loading frames draw the same scene.
    void OnFrame(TFrameInput&, TGame*&) override { Draw(*mLoop.GeometryKeeper()); }
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

private:
    void Draw(TGeometryKeeper& k) {
        const TSprite badge(mBadge.Get());
        TSprite backdrop;
        backdrop.mWidth = 1024;
        backdrop.mHeight = 768;
        // The backdrop covers the whole 1024 x 768 mode asked for by the factory. Its depth of
        // 1000 keeps it behind every other sprite.
        k.DrawSpriteSimple(0xFF1A2040u, backdrop, 0, 0, 1000);

        k.DrawSprite(badge, 40, 40, 10, TDrawParams());
        TDrawParams rotated;
        // 0.5236 radians is about 30 degrees.
        rotated.mAngle = 0.5236f;
        rotated.mScale = 1.5f;
        rotated.mHAlign = rotated.mVAlign = 1;
        k.DrawSprite(badge, 230, 72, 10, rotated);
        TDrawParams sheared;
        sheared.mShearX = 0.5f;
        k.DrawSprite(badge, 330, 40, 10, sheared);
        k.DrawSprite(badge.Mirrored(), 480, 40, 10, TDrawParams());
        TSprite trimmed = badge;
        trimmed.mTrimLeft = 0.25f;
        trimmed.mTrimBottom = -0.25f;
        k.DrawSprite(trimmed, 580, 40, 10, TDrawParams());
        TDrawParams tinted;
        tinted.mColour = 0xFFFF6060u;
        tinted.mScaleX = 2.0f;
        tinted.mScaleY = 0.75f;
        k.DrawSprite(badge, 700, 40, 10, tinted);
        TDrawParams faded;
        faded.SetAlpha(0.5f);
        faded.mBrighten = 1;
        k.DrawSprite(badge, 880, 40, 10, faded);

        // Additive light over a grey plate.
        TSprite plate;
        plate.mWidth = 160;
        plate.mHeight = 100;
        k.DrawSpriteSimple(0xFF606060u, plate, 30, 200, 20);
        TDrawParams additive;
        // With a destination factor of one, the badge's colour is added to the grey already drawn,
        // so the plate can only get brighter where the badge is.
        additive.mDestBlend = BLEND_ONE;
        additive.mScale = 1.5f;
        k.DrawSprite(badge, 60, 202, 10, additive);

        // A render target drawn into this frame and shown on the screen.
        if (mTarget) {
            // SetTargetPass returns the pass and target that were in use. They are restored two
            // steps later; without that, the rest of the scene would be drawn into the texture
            // instead of the screen.
            const TGeometryKeeper::TTargetPass old = k.SetTargetPass(1, mTarget.Get());
            TSprite clear;
            clear.mWidth = clear.mHeight = 128;
            // Drawn at depth 100, behind the badge at 10, this fills the whole target so nothing
            // from an earlier frame shows through.
            k.DrawSpriteSimple(0xFF204020u, clear, 0, 0, 100);
            TDrawParams big;
            big.mScale = 1.5f;
            // At scale 1.5 the badge is 96 pixels, so placed at 16 it ends at 112, inside the
            // 128-pixel target.
            k.DrawSprite(badge, 16, 16, 10, big);
            k.SetTargetPass(old.mPass, old.mTarget);
            TSprite shown(mTarget.Get());
            TDrawParams turned;
            turned.mAngle = -0.3f;
            k.DrawSprite(shown, 240, 220, 10, turned);
        }

        DrawTwoStages(k, 430, 200);

        // Alpha test: only pixels with alpha above 128 are drawn, so the soft edge disappears.
        TRenderState hard;
        // The state is built by hand with the sprite vertex format because Quad feeds it
        // TSpriteVertex data.
        hard.mVertexFormat = kSpriteVertexFormat;
        hard.mPrimitiveType = PRIM_TRIANGLELIST;
        hard.SetCull(CULL_NONE);
        // With the badge's ramp, (32 - d) * 42 > 128 holds only for d below about 28.95. So d = 28
        // (alpha 168) is kept and d = 29 (alpha 126) is dropped.
        hard.SetAlphaTest(true, 128, CMP_GREATER);
        hard.mStages[0].mTexture = mBadge.Get();
        // Both colour and alpha select the texture alone, so vertex colour has no effect here.
        hard.mStages[0].SetOps(TOP_SELECTARG1, TA_TEXTURE, TA_CURRENT, TOP_SELECTARG1, TA_TEXTURE,
                               TA_CURRENT);
        Quad(k, hard, 600, 200, 96, 96, 0.0f, 0.0f, 1.0f, 1.0f);

        // Border and mirror addressing over texture coordinates -0.5..1.5.
        TRenderState border = hard;
        // A threshold of 0 with greater-or-equal lets every pixel through, so the transparent
        // corners and the border area are drawn as the sampler returns them.
        border.SetAlphaTest(true, 0, CMP_GREATEREQUAL);
        border.mStages[0].mBorderColour = 0xFF20C040u;
        // Coordinates outside 0..1 take the border colour. With -0.5..1.5 over 120 pixels, the
        // picture fills only the middle 60 pixels (30 to 90).
        border.mStages[0].SetSampler(ADDRESS_BORDER, ADDRESS_BORDER, FILTER_POINT, FILTER_POINT, FILTER_NONE);
        Quad(k, border, 730, 200, 120, 120, -0.5f, -0.5f, 1.5f, 1.5f);
        TRenderState mirror = border;
        // U from -1 to 1 shows the picture mirrored and then straight. V is clamped, so rows
        // outside 0..1 repeat the edge row.
        mirror.mStages[0].SetSampler(ADDRESS_MIRROR, ADDRESS_CLAMP, FILTER_LINEAR, FILTER_LINEAR,
                                     FILTER_NONE);
        Quad(k, mirror, 870, 200, 120, 120, -1.0f, -0.5f, 1.0f, 1.5f);

        // Untextured translucent quads overlapping at different depths.
        TSprite square;
        square.mWidth = square.mHeight = 120;
        // The three squares are 60 pixels apart and sit at depths 30, 29 and 28, so each overlaps
        // the one before it.
        k.DrawSpriteSimple(0xC0E04040u, square, 60, 400, 30);
        k.DrawSpriteSimple(0x8040E040u, square, 120, 440, 29);
        k.DrawSpriteSimple(0x804040E0u, square, 180, 480, 28);
    }

    // One quad of the given state in screen pixels with texture coordinates u0..u1, v0..v1.
    void Quad(TGeometryKeeper& k, const TRenderState& state, float x, float y, float w, float h, float u0,
              float v0, float u1, float v1) {
        // These map pixels to the -1..1 range, with y flipped. For a width of 1024, x = 512 gives
        // 0, and y = 0 gives +1 at the top.
        const auto cx = [&](float X) { return X * 2.0f / k.DrawWidth() - 1.0f; };
        const auto cy = [&](float Y) { return 1.0f - Y * 2.0f / k.DrawHeight(); };
        const TSpriteVertex v[4] = {{cx(x), cy(y), 0, 0xFFFFFFFFu, u0, v0},
                                    {cx(x + w), cy(y), 0, 0xFFFFFFFFu, u1, v0},
                                    {cx(x), cy(y + h), 0, 0xFFFFFFFFu, u0, v1},
                                    {cx(x + w), cy(y + h), 0, 0xFFFFFFFFu, u1, v1}};
        // The vertices are top-left, top-right, bottom-left and bottom-right, and these indices
        // make two triangles covering the quad.
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        // The batch state must be set before the geometry is added, because AddGeometry takes
        // whatever state is current.
        k.SetBatchState(state);
        k.AddGeometry(2, indices, v, 4, 10);
    }

    // Stage 0 shows the picture tinted by the vertex colour, stage 1 multiplies stripes over it with
    // its own coordinates, repeated twice across the quad by a texture transform.
    void DrawTwoStages(TGeometryKeeper& k, float x, float y) {
        // The field order must match FVF_XYZ | FVF_DIFFUSE | FVF_TEX2: position, diffuse colour,
        // then two coordinate pairs.
        struct TVertex {
            float x, y, z;
            uint32_t colour;
            float u0, v0, u1, v1;
        };
        const auto cx = [&](float X) { return X * 2.0f / k.DrawWidth() - 1.0f; };
        const auto cy = [&](float Y) { return 1.0f - Y * 2.0f / k.DrawHeight(); };
        const float s = 128;
        const TVertex v[4] = {{cx(x), cy(y), 0, 0xFFFFFFFFu, 0, 0, 0, 0},
                              {cx(x + s), cy(y), 0, 0xFFFFFF80u, 1, 0, 1, 0},
                              {cx(x), cy(y + s), 0, 0xFF80FFFFu, 0, 1, 0, 1},
                              {cx(x + s), cy(y + s), 0, 0xFFFFFFFFu, 1, 1, 1, 1}};
        TRenderState state;
        state.mVertexFormat = FVF_XYZ | FVF_DIFFUSE | FVF_TEX2;
        state.mPrimitiveType = PRIM_TRIANGLELIST;
        state.SetCull(CULL_NONE);
        state.SetBlend(true, BLEND_SRCALPHA, BLEND_INVSRCALPHA);
        state.mStages[0].mTexture = mBadge.Get();
        // Colour is the texture times the vertex colour, so the two tinted corners shade it. Alpha
        // is the texture's alone, and that is what the blend set above uses.
        state.mStages[0].SetOps(TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE, TOP_SELECTARG1, TA_TEXTURE, TA_DIFFUSE);
        state.mStages[0].SetSampler(ADDRESS_WRAP, ADDRESS_WRAP, FILTER_LINEAR, FILTER_LINEAR, FILTER_POINT);
        state.mStages[1].mTexture = mStripes.Get();
        // Colour multiplies the stripes into stage 0's result. Alpha keeps stage 0's value through
        // the second argument.
        state.mStages[1].SetOps(TOP_MODULATE, TA_TEXTURE, TA_CURRENT, TOP_SELECTARG2, TA_TEXTURE, TA_CURRENT);
        state.mStages[1].SetSampler(ADDRESS_WRAP, ADDRESS_WRAP, FILTER_POINT, FILTER_POINT, FILTER_NONE);
        TMatrix4 twice = TMatrix4::Identity();
        // Entries 0 and 5 lie on the diagonal and scale u and v by 2. Coordinates 0..1 become
        // 0..2, so with wrap addressing the stripes repeat twice across the quad.
        twice.m[0] = twice.m[5] = 2.0f;
        state.mStages[1].mTransform = k.AllocTextureMatrix(twice);
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        k.SetBatchState(state);
        k.AddGeometry(2, indices, v, 4, 10);
    }

    TMainLoop& mLoop;
    TTextureRef mBadge;
    TTextureRef mStripes;
    TTextureRef mTarget;
};

class TSceneFactory : public TEmbeddedGameFactory<TSceneGame> {
public:
    // The 1024 x 768 size is the one the scene's coordinates are laid out for.
    void GetVideoMode(TVideoMode& wanted, const TVideoMode&) override {
        wanted = TVideoMode{false, 1024, 768};
    }
};

} // namespace

// The value StartMainLoop returns becomes the exit code.
int main(int argc, char** argv) {
    TSceneFactory factory;
    TStartParams params;
    params.argc = argc;
    params.argv = argv;
    params.applicationName = "Veltrane_render_scene";
    params.windowTitle = L"Render scene";
    params.gameFactory = &factory;
    return StartMainLoop(params);
}
