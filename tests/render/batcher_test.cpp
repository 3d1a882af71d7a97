/*
 * Checks how TGeometryKeeper turns queued sprites and raw geometry into device draws, using a
 * recording device that keeps every draw's state, indices, vertices, viewports and buffer discards
 * for inspection after Flush. Records are sorted by depth, larger first, then by state order, and
 * records with equal states are merged into one draw unless the mesh is big. Further cases cover
 * sprite vertex placement, atlas sub-region texture coordinates, viewport clipping, and
 * command-line switches that disable rendering, reject bad values or report statistics; the
 * switches are set before a keeper is built and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/recording_batch_device.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using namespace tessel::d3d;

using testing_support::TRecordingDevice;

namespace {

// Spans of 1 make the quad's u and v run over the sprite's whole texture, so tests can read
// coordinates directly.
TSprite Quad(int w, int h) {
    TSprite s;
    s.mWidth = w;
    s.mHeight = h;
    s.mUSpan = s.mVSpan = 1.0f;
    return s;
}

// Only the blend pair and colour vary; the blend pair is what makes states A and B differ in the
// first test.
TDrawParams Blend(TBlend src, TBlend dst, uint32_t colour) {
    TDrawParams p;
    p.mSrcBlend = src;
    p.mDestBlend = dst;
    p.mColour = colour;
    return p;
}

// Screen x of a clip-space x on the 1024-wide screen.
float ScreenX(float clip) {
    // Clip -1 gives 0, clip 0 gives 512 and clip 1 gives 1024.
    return (clip + 1.0f) * 512.0f;
}

// Three 10x10 quads at one depth, queued A, B, A: three records of six indices each give 18
// indices, but only two draw calls because both A quads share one draw.
TEST(Batcher, EqualStatesMergeAcrossOtherDrawsAndEqualDepthsFollowStateOrder) {
    TRecordingDevice dev;
    TGeometryKeeper keeper(dev);
    keeper.SetScreenSize(1024, 768);
    keeper.DrawSprite(Quad(10, 10), 100, 100, 5,
                      Blend(BLEND_SRCALPHA, BLEND_INVSRCALPHA, 0xFF0000FF));               // state A
    keeper.DrawSprite(Quad(10, 10), 200, 100, 5, Blend(BLEND_ONE, BLEND_ONE, 0xFF00FF00)); // state B
    keeper.DrawSprite(Quad(10, 10), 300, 100, 5,
                      Blend(BLEND_SRCALPHA, BLEND_INVSRCALPHA, 0xFFFF0000)); // state A again
    keeper.Flush();
    ASSERT_EQ(dev.mDraws.size(), 2u);
    EXPECT_EQ(keeper.Stats().mRecords, 3);
    EXPECT_EQ(keeper.Stats().mIndices, 18);
    EXPECT_EQ(keeper.Stats().mDrawCalls, 2);
    // The two A quads form one draw of four triangles; indices of the second are shifted by 4.
    const auto& merged = dev.mDraws[0].mPrimitiveCount == 4 ? dev.mDraws[0] : dev.mDraws[1];
    EXPECT_EQ(merged.mIndices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // Inside the merged draw the quads keep their queuing order: vertex 0 has the first A quad's
    // colour and vertex 4 the second's.
    EXPECT_EQ(merged.mVertices[0].colour, 0xFF0000FFu);
    EXPECT_EQ(merged.mVertices[4].colour, 0xFFFF0000u);
    // At equal depth the byte order of the states decides, not the order of queuing.
    TRenderState a = dev.mDraws[0].mState, b = dev.mDraws[1].mState;
    // The state submitted first compares lower, which shows the state comparison ordering draws at
    // equal depth.
    EXPECT_LT(a.Compare(b), 0);
}

// Expected order is depth 9, then the mesh at depth 5, then depth 1, with the mesh as its own draw
// of 100 vertices.
TEST(Batcher, LargerDepthsAreDrawnFirstAndBigMeshesAlone) {
    TRecordingDevice dev;
    TGeometryKeeper keeper(dev);
    keeper.SetScreenSize(1024, 768);
    keeper.DrawSprite(Quad(10, 10), 0, 0, 1, Blend(BLEND_SRCALPHA, BLEND_INVSRCALPHA, 0xFF000001));
    keeper.DrawSprite(Quad(10, 10), 0, 0, 9, Blend(BLEND_SRCALPHA, BLEND_INVSRCALPHA, 0xFF000009));
    // A fan of 100 vertices: 2400 bytes, so never merged with the quads of the same state.
    TRenderState state;
    state.mVertexFormat = kSpriteVertexFormat;
    state.mPrimitiveType = PRIM_TRIANGLELIST;
    std::vector<TSpriteVertex> verts(100, TSpriteVertex{0, 0, 0, 0xFF000005, 0, 0});
    std::vector<uint16_t> idx;
    // A fan from vertex 0: i runs 0 to 97, giving 98 triangles and 294 indices.
    for (uint16_t i = 0; i + 2 < 100; ++i)
        idx.insert(idx.end(), {0, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)});
    keeper.SetBatchState(state);
    keeper.AddGeometry(98, idx.data(), verts.data(), 100, 5);
    keeper.Flush();
    ASSERT_EQ(dev.mDraws.size(), 3u);
    EXPECT_EQ(dev.mDraws[0].mVertices[0].colour, 0xFF000009u);
    EXPECT_EQ(dev.mDraws[1].mVertexCount, 100);
    EXPECT_EQ(dev.mDraws[2].mVertices[0].colour, 0xFF000001u);
}

TEST(Batcher, SpriteGeometry) {
    TRecordingDevice dev;
    TGeometryKeeper keeper(dev);
    keeper.SetScreenSize(1024, 768);
    TDrawParams centred;
    centred.mHAlign = 1;
    keeper.DrawSprite(Quad(101, 20), 300, 100, 0, centred);
    TSprite region = Quad(64, 32);
    region.mLeftU = 0.25f;
    region.mUSpan = 0.5f;
    keeper.DrawSpriteSimple(0xFFFFFFFF, region.Mirrored(), 10, 20, 1);
    TDrawParams flat;
    flat.mScale = 0.0f;
    keeper.DrawSprite(Quad(50, 50), 500, 500, 2, flat);
    keeper.Flush();
    // Draws come out by depth, larger first: the flat quad at depth 2, the mirrored region at
    // depth 1, then the centred quad at depth 0.
    ASSERT_EQ(dev.mDraws.size(), 3u);
    const auto& simple = dev.mDraws[1];
    // The sprite at x = 10 starts at 9.5: vertex positions carry a half-pixel shift, as the
    // centred case shows too.
    EXPECT_FLOAT_EQ(ScreenX(simple.mVertices[0].x), 9.5f);
    EXPECT_FLOAT_EQ(simple.mVertices[0].u, 0.75f); // mirrored: the left edge shows the right of the region
    EXPECT_FLOAT_EQ(simple.mVertices[1].u, 0.25f);
    const auto& centredDraw = dev.mDraws[2];
    // A 101-wide sprite centred at 300 spans 249.5 to 350.5: the odd pixel falls on the right of
    // the centre.
    EXPECT_NEAR(ScreenX(centredDraw.mVertices[0].x), 300.0f - 50.0f - 0.5f, 1e-3);
    EXPECT_NEAR(ScreenX(centredDraw.mVertices[1].x), 300.0f + 51.0f - 0.5f, 1e-3);
    const auto& degenerate = dev.mDraws[0];
    // A scale of 0 collapses the quad, so vertices 0 and 3 land on the same x.
    EXPECT_FLOAT_EQ(degenerate.mVertices[0].x, degenerate.mVertices[3].x);
}

// The atlas sprite is 100 pixels wide over a span of 0.25, so each pixel is 0.0025: pixel 40 gives
// 0.5 + 0.1 = 0.6, pixel row 20 gives 0.25 + 0.05 = 0.3, and 20 pixels give a span of 0.05.
TEST(Batcher, AtlasSubRegionsKeepTheirPlaceInTheTexture) {
    TSprite atlas = Quad(100, 100);
    atlas.mLeftU = 0.5f;
    atlas.mTopV = 0.25f;
    atlas.mUSpan = 0.25f;
    atlas.mVSpan = 0.25f;
    const TSprite part = atlas.SubRegion(40, 20, 20, 10);
    EXPECT_FLOAT_EQ(part.mLeftU, 0.6f);
    EXPECT_FLOAT_EQ(part.mTopV, 0.3f);
    EXPECT_FLOAT_EQ(part.mUSpan, 0.05f);
    TSprite trimmed = atlas;
    trimmed.mTrimLeft = 0.1f; // 10 transparent pixels cut on the left
    const TSprite kept = trimmed.SubRegionKeepTrims(5, 0, 10, 100);
    // The trim covers pixels 0 to 10 and the part covers 5 to 15, so half of the part is trimmed:
    // 5 of 10 pixels gives 0.5.
    EXPECT_FLOAT_EQ(kept.mTrimLeft, 0.5f);
    EXPECT_FLOAT_EQ(kept.mTrimRight, 0.0f);
    EXPECT_EQ(trimmed.SubRegionKeepTrims(5, 0, 0, 10).mWidth, 100);
}

TEST(Batcher, ViewportsAndBufferDiscards) {
    TRecordingDevice dev;
    TGeometryKeeper keeper(dev);
    keeper.SetScreenSize(1024, 768);
    TViewportRect rect;
    rect.wholeTarget = false;
    rect.x = 100;
    rect.y = 50;
    rect.width = 200;
    rect.height = 100;
    keeper.SetDrawViewport(rect);
    TViewportRect clip = rect;
    clip.x = 250;
    clip.width = 200;
    keeper.ClipDrawViewport(clip);
    // The viewport 100 to 300 clipped by 250 to 450 leaves 250 to 300, a width of 50.
    EXPECT_FLOAT_EQ(keeper.DrawWidth(), 50.0f);
    keeper.DrawSprite(Quad(10, 10), 0, 0, 0, TDrawParams());
    keeper.Flush();
    ASSERT_EQ(dev.mViewports.size(), 1u);
    EXPECT_EQ(dev.mViewports[0].x, 250);
    EXPECT_EQ(dev.mViewports[0].width, 50);
    EXPECT_EQ(dev.mVertexDiscards, (std::vector<int>{0})); // the first write of new buffers discards
    keeper.ResetFrame();
    keeper.DrawSprite(Quad(10, 10), 0, 0, 0, TDrawParams());
    keeper.Flush();
    EXPECT_EQ(dev.mVertexDiscards.size(), 1u); // later frames append without discarding
}

TEST(Batcher, StatisticsLineForAnEmptyFrame) {
    testing_support::TTestRoots roots;
    const char* argv[] = {"veltrane", "-d_geom_stat"};
    // Switches are set before the keeper is built; the -render_resize case below shows the keeper
    // parsing them in its constructor.
    cmdline::Set(2, argv);
    log::Init(false, false);
    TRecordingDevice dev;
    TGeometryKeeper keeper(dev);
    keeper.Flush();
    log::Close();
    cmdline::Clear();
    EXPECT_TRUE(dev.mDraws.empty());
    EXPECT_NE(roots.Dir()
                  .Read(std::string("user/") + log::CurrentFileName())
                  .find("game_draws: 0,verts: 0,d3d DIPs: 0"),
              std::string::npos);
}

} // namespace

namespace {

// Puts the program name in front as the first argument and clears the switches on destruction, so
// each scoped block below starts without the previous block's switches.
struct TSwitches {
    explicit TSwitches(std::vector<const char*> args) {
        args.insert(args.begin(), "veltrane");
        cmdline::Set(static_cast<int>(args.size()), args.data());
    }
    ~TSwitches() { cmdline::Clear(); }
};

TEST(BatcherDiagnostics, DisableResizeAndTextureSize) {
    {
        TSwitches s({"-render_disable"});
        TRecordingDevice dev;
        TGeometryKeeper keeper(dev);
        keeper.DrawSprite(Quad(10, 10), 0, 0, 0, TDrawParams());
        keeper.Flush();
        EXPECT_TRUE(dev.mDraws.empty());
        // With rendering disabled the record is still counted, but nothing reaches the device.
        EXPECT_EQ(keeper.Stats().mRecords, 1);
    }
    {
        TSwitches s({"-render_resize", "abc"});
        TRecordingDevice dev;
        EXPECT_EQ(testing_support::ErrorOf([&] { TGeometryKeeper keeper(dev); }),
                  "can't convert 'abc' to float");
    }
    {
        testing_support::TTestRoots roots;
        testing_support::TFakeRenderContext context;
        TTextureRequest r;
        r.mPath = "t.png";
        // A 60x30 picture is rounded up to a 64x32 texture, which sets the byte count checked
        // below.
        r.mLoader = [](void*, TImageRoundedToPow2& image, const TTextureKey&) { image.Allocate(60, 30, 4); };
        TTextureRef texture = context.mCacher->GetTexture(r);
        TSwitches s({"-d_texture_size"});
        TRecordingDevice dev;
        TGeometryKeeper keeper(dev);
        const TSprite sprite(texture.Get());
        keeper.DrawSprite(sprite, 0, 0, 0, TDrawParams());
        keeper.DrawSprite(Quad(5, 5), 0, 0, 1, TDrawParams()); // another state in between
        TDrawParams additive;
        additive.mDestBlend = BLEND_ONE;
        // The additive blend gives the second use of the texture a state of its own, so the two
        // uses stay separate draws.
        keeper.DrawSprite(sprite, 0, 0, 2, additive);
        keeper.Flush();
        EXPECT_EQ(dev.mDraws.size(), 3u);
        // 64 * 32 * 4 = 8192 bytes: the texture counts once per frame although two draws use it.
        EXPECT_EQ(keeper.TextureBytesThisFrame(), 64 * 32 * 4); // counted once although used twice
    }
}

} // namespace
