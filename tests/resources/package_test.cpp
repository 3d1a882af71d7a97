/*
 * Tests TResourcePackage, which reads game/package_info/<name>.packbin as a run of fixed-size
 * TPackbinRecord regions. Each region gets the texture at its mTextureIndex in the package's
 * texture list, fetched through the shared texture cache. A packbin of the wrong length, or with a
 * bad size, index or coordinate, is refused with one message naming the package. The global
 * package also reads its extra files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "game/packages/package.h"
#include "game/packages/packbin_layout.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using testing_support::ErrorOf;

namespace {

// Record i is (10 + i) x 20, spans 0.5 by 0.25 and uses textureIndex; other fields stay zero.
std::string Packbin(int n, uint32_t textureIndex) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        TPackbinRecord r{};
        r.mWidth = 10 + i;
        r.mHeight = 20;
        r.mTextureIndex = textureIndex;
        r.mUSpan = 0.5f;
        r.mVSpan = 0.25f;
        out.append(reinterpret_cast<const char*>(&r), sizeof(r));
    }
    return out;
}

TEST(Package, RegionsTakeTheirTexturesFromTheList) {
    testing_support::TTestRoots roots;
    testing_support::TFakeRenderContext context;
    roots.Dir().Write("game/package_info/ChoosePlayer.packbin", Packbin(13, 1));
    TResourcePackage package(PKG_CHOOSE_PLAYER, *context.mCacher);
    // 13 records with index 1; the last is 10 + 12 = 22 wide.
    ASSERT_EQ(package.RegionCount(), 13);
    EXPECT_EQ(package.Region(12).mWidth, 22);
    EXPECT_EQ(package.Region(0).mTexture->GetKey().mPath,
              "textures/gui/dialogs/player_name/profile_list.mjp");
    EXPECT_FLOAT_EQ(package.Region(0).mUSpan, 0.5f);
    // A second copy shares the textures through the cache.
    TResourcePackage second(PKG_CHOOSE_PLAYER, *context.mCacher);
    EXPECT_EQ(second.Region(0).mTexture, package.Region(0).mTexture);
    // Each package holds one reference to the shared texture.
    EXPECT_EQ(package.Region(0).mTexture->RefCount(), 2);
}

TEST(Package, WrongSizesAndIndicesAreRefused) {
    testing_support::TTestRoots roots;
    testing_support::TFakeRenderContext context;
    // Regions with a zero, negative or larger than any picture width or height, and texture
    // coordinates or trims that are not numbers or far beyond any picture.
    const auto with = [](size_t field, auto value) {
        // Overwrites the 4 bytes at field with the raw bits of value, an int or a float, in a
        // one-record packbin.
        std::string bytes = Packbin(1, 0);
        std::memcpy(&bytes[field], &value, 4);
        return bytes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A trailing byte, a cut record, index 1 beyond TheEnd's textures, sizes of zero, negative,
    // INT32_MAX or 8193, and NaN, infinite or huge coordinates all give the same message.
    for (const std::string& bytes :
         {Packbin(1, 0) + "x", Packbin(1, 0).substr(0, 43), Packbin(1, 1),
          with(offsetof(TPackbinRecord, mWidth), 0), with(offsetof(TPackbinRecord, mHeight), 0),
          with(offsetof(TPackbinRecord, mWidth), -10), with(offsetof(TPackbinRecord, mHeight), INT32_MIN),
          with(offsetof(TPackbinRecord, mWidth), INT32_MAX), with(offsetof(TPackbinRecord, mHeight), 8193),
          with(offsetof(TPackbinRecord, mLeftU), std::nanf("")), with(offsetof(TPackbinRecord, mVSpan), inf),
          with(offsetof(TPackbinRecord, mTrimRight), 3e9f),
          with(offsetof(TPackbinRecord, mTrimTop), -1e30f)}) {
        roots.Dir().Write("game/package_info/TheEnd.packbin", bytes);
        EXPECT_EQ(ErrorOf([&] { TResourcePackage p(PKG_THE_END, *context.mCacher); }),
                  "Can't load resources for 'TheEnd'");
    }
}

TEST(Package, GlobalReadsItsExtraFiles) {
    testing_support::TTestRoots roots;
    testing_support::TFakeRenderContext context;
    // 496 regions all on texture 47, the last of Global's 48.
    roots.Dir().Write("game/package_info/Global.packbin", Packbin(496, 47));
    for (int i = 0; i < GEF_COUNT; ++i) {
        std::string path = GlobalExtraFilePath(i);
        // GlobalExtraFilePath uses backslashes; the file is written with forward slashes.
        std::replace(path.begin(), path.end(), '\\', '/');
        roots.Dir().Write("game/" + path, "file " + std::to_string(i));
    }
    TResourcePackage global(PKG_GLOBAL, *context.mCacher);
    EXPECT_EQ(global.Info().mTextures.size(), 48u);
    const TByteVector& strings = global.ExtraFile(GEF_STRINGS);
    // GEF_STRINGS reads back the text written for index 16.
    EXPECT_EQ(std::string(strings.begin(), strings.end()), "file 16");
    EXPECT_EQ(global.Region(495).mTexture->GetKey().mPath, "textures/minigames/mosaic/sun.jpg");
}

} // namespace
