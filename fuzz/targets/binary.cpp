// The binary formats: compressed blocks, relocatable blobs, the items data pair, the level texture
// pack, ".packbin" and ".fontbin".
#include "fuzz/fuzz_target.h"
#include "game/binary/binary_stream.h"
#include "game/packages/package.h"
#include "game/resources/font.h"
#include "game/resources/level_texture_source.h"
#include "game/scene/items_data.h"
#include "tests/support/fake_render_device.h"

using namespace zel;

VELTRANE_FUZZ_TARGET(compressed_block) {
    TByteVector out;
    DecompressBlock(size, data, out);
}

VELTRANE_FUZZ_TARGET(blob_pair) {
    const fuzz::TTwoParts parts = fuzz::SplitInTwo(data, size);
    TRelocatableBlob blob;
    blob.Load(parts.mFirst, parts.mSecond, "fuzz");
    // Strings anywhere in the blob are checked against its end.
    for (uint32_t offset = 0; offset < blob.Size(); offset += 97)
        blob.String(offset);
}

VELTRANE_FUZZ_TARGET(items_data) {
    const fuzz::TTwoParts parts = fuzz::SplitInTwo(data, size);
    ParseItemsData(parts.mFirst, parts.mSecond, "fuzz");
}

// The pack's directory pair and its data file, split in three by two lengths.
VELTRANE_FUZZ_TARGET(level_pack) {
    const fuzz::TTwoParts dir = fuzz::SplitInTwo(data, size);
    const fuzz::TTwoParts rest = fuzz::SplitInTwo(dir.mSecond.data(), dir.mSecond.size());
    fuzz::WriteGameFile("levels/pack/levels_pack.dir", dir.mFirst.data(), dir.mFirst.size());
    fuzz::WriteGameFile("levels/pack/levels_pack.fix_dir", rest.mFirst.data(), rest.mFirst.size());
    fuzz::WriteGameFile("levels/pack/levels_pack.dat", rest.mSecond.data(), rest.mSecond.size());
    // The pictures inside are ".mjp" files, fuzzed by their own target.
    TLevelTexturePack pack("");
}

VELTRANE_FUZZ_TARGET(packbin) {
    static testing_support::TFakeRenderContext context;
    fuzz::WriteGameFile("package_info/RoomOffice.packbin", data, size);
    TResourcePackage package(PKG_ROOM_OFFICE, *context.mCacher);
}

VELTRANE_FUZZ_TARGET(fontbin) {
    const TByteVector bytes(data, data + size);
    d3d::TSprite page;
    page.mWidth = 256;
    page.mHeight = 256;
    page.mUSpan = 1.0f;
    page.mVSpan = 1.0f;
    const TFont font = LoadFont(bytes, page, "fuzz");
    // Laying out text walks the glyph table the file built.
    const wchar_t text[] = L"Hidden 0123 \x00e9\x0416?";
    TextWidth(font, text, text + sizeof(text) / sizeof(text[0]) - 1, 1.0f, 0.0f);
}
