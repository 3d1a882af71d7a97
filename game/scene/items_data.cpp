/*
 * Parses the editor's item blob into TItemsData. A header gives the item count, the item-array
 * reference and the back-item reference, followed by fixed-size item records. Each record holds
 * two layer records, and each layer may point to a picture record. Every read goes through ReadAt,
 * which range-checks against the blob before copying, and every float goes through F32, which
 * rejects values beyond kMaxRecordFloat. Structural checks (back item inside the array, layer-1
 * picture present, named groups, blend values, non-flat transform) throw with the data's name.
 */
#include "items_data.h"

#include <cmath>
#include <cstring>

#include "tessel/image/image.h"

namespace zel {

namespace {

// memcpy instead of a pointer cast, so offsets need no alignment for T.
template <typename T> T ReadAt(const TRelocatableBlob& blob, uint32_t offset) {
    blob.CheckRange(offset, sizeof(T), 1);
    T value;
    std::memcpy(&value, blob.Data() + offset, sizeof(T));
    return value;
}

uint32_t U32(const TRelocatableBlob& blob, uint32_t offset) {
    return ReadAt<uint32_t>(blob, offset);
}
int32_t I32(const TRelocatableBlob& blob, uint32_t offset) {
    return ReadAt<int32_t>(blob, offset);
}
// Every float of a record is a transform entry or a texture coordinate. One beyond this is damage,
// and keeping them within it (with pictures within the picture limit) keeps every screen position
// made of them well within an int.
constexpr float kMaxRecordFloat = 10000.0f;

float F32(const TRelocatableBlob& blob, uint32_t offset) {
    const float value = ReadAt<float>(blob, offset);
    if (!(std::fabs(value) <= kMaxRecordFloat)) // not a number fails too
        ThrowError("corrupted items data '%s': the number %g at offset %u is beyond %g", blob.Name().c_str(),
                   static_cast<double>(value), offset, static_cast<double>(kMaxRecordFloat));
    return value;
}

// Sixteen consecutive floats, each range-checked by F32.
TMatrix16 Matrix(const TRelocatableBlob& blob, uint32_t offset) {
    TMatrix16 m;
    for (size_t i = 0; i < 16; ++i)
        m[i] = F32(blob, offset + static_cast<uint32_t>(4 * i));
    return m;
}

// The field holds a blob reference to a string; kNone gives an empty string.
std::string StringField(const TRelocatableBlob& blob, uint32_t field) {
    const uint32_t target = U32(blob, field);
    return target == TRelocatableBlob::kNone ? std::string() : std::string(blob.String(target));
}

// Only blend settings 1 through 6 are accepted; the parser throws on any other value.
bool IsBlend(int v) {
    return v >= 1 && v <= 6;
}

// Layer record from 'at': picture reference at 0, texture matrix at 4 to 67, six stage settings at
// 68 to 91 (92 bytes). The image name is a separate field at 'nameField'.
void ReadLayer(const TRelocatableBlob& blob, uint32_t at, uint32_t nameField, TItemLayer& layer,
               const char* file, int index) {
    const uint32_t picture = U32(blob, at);
    layer.mTexTransform = Matrix(blob, at + 4);
    for (size_t i = 0; i < SS_COUNT; ++i)
        layer.mStage[i] = I32(blob, at + 68 + static_cast<uint32_t>(4 * i));
    // The name, matrix and stages are filled even when no picture is referenced.
    layer.mImageName = StringField(blob, nameField);
    layer.mPresent = picture != TRelocatableBlob::kNone;
    if (!layer.mPresent)
        return;
    // Picture record: width at 0, height at 4, a word at 8 that is not read, four UV floats from
    // 12 and four trims from 28 to 43.
    blob.CheckRange(picture, kPictureRecordSize, 1);
    TItemPicture& p = layer.mPicture;
    p.mWidth = I32(blob, picture);
    p.mHeight = I32(blob, picture + 4);
    p.mLeftU = F32(blob, picture + 12);
    p.mTopV = F32(blob, picture + 16);
    p.mUSpan = F32(blob, picture + 20);
    p.mVSpan = F32(blob, picture + 24);
    for (uint32_t i = 0; i < 4; ++i)
        p.mTrims[i] = F32(blob, picture + 28 + 4 * i);
    // A present picture needs an image name, because LoadTextures fetches textures by that name.
    if (p.mWidth <= 0 || p.mHeight <= 0 || p.mWidth > d3d::kMaxPictureSide ||
        p.mHeight > d3d::kMaxPictureSide || layer.mImageName.empty())
        ThrowError("corrupted items data '%s': item %d has a layer picture of %dx%d named '%s'", file, index,
                   p.mWidth, p.mHeight, layer.mImageName.c_str());
}

} // namespace

TItemsData ParseItemsData(const TByteVector& dataFile, const TByteVector& fixFile, const char* name) {
    TRelocatableBlob blob;
    blob.Load(dataFile, fixFile, name);
    // Header: item count at 0, item-array reference at 4, back-item reference at 8.
    const int32_t count = I32(blob, 0);
    const uint32_t array = U32(blob, 4);
    const uint32_t back = U32(blob, 8);
    if (count < 0)
        ThrowError("corrupted items data '%s': item count %d", name, count);
    if (count > 0) {
        if (array == TRelocatableBlob::kNone)
            ThrowError("corrupted items data '%s': no item array for %d items", name, count);
        // Checks the whole array at once; the flag bytes read directly further down depend on this
        // range.
        blob.CheckRange(array, kItemRecordSize, static_cast<size_t>(count));
    }
    if (back == TRelocatableBlob::kNone)
        ThrowError("no 'back' item");
    // The background must be one of the items: a whole record of the array.
    if (count == 0 || back < array || (back - array) % kItemRecordSize != 0 ||
        (back - array) / kItemRecordSize >= static_cast<uint32_t>(count))
        ThrowError("corrupted items data '%s': the 'back' item is not one of the items", name);

    TItemsData data;
    // Example: with the array at 1000 and back at 1600, (1600 - 1000) / 300 = 2 with no remainder,
    // so the back item is item 2.
    data.mBackItem = static_cast<int>((back - array) / kItemRecordSize);
    data.mItems.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Item record: group size at 0, group name at 4, transform at 8 to 71, colours at 72 and
        // 76, texture factor at 80, layer names at 88 and 188, layers at 92 and 192, blends at 284
        // and 288, flag bytes at 292 and 293.
        const uint32_t at = array + static_cast<uint32_t>(i) * static_cast<uint32_t>(kItemRecordSize);
        TItemRecord& item = data.mItems[static_cast<size_t>(i)];
        item.mGroupSize = I32(blob, at);
        item.mGroupName = StringField(blob, at + 4);
        item.mTransform = Matrix(blob, at + 8);
        item.mColour1 = U32(blob, at + 72);
        item.mColour2 = U32(blob, at + 76);
        item.mTextureFactor = U32(blob, at + 80);
        ReadLayer(blob, at + 92, at + 88, item.mLayers[0], name, i);
        ReadLayer(blob, at + 192, at + 188, item.mLayers[1], name, i);
        const int srcBlend = I32(blob, at + 284);
        const int destBlend = I32(blob, at + 288);
        // These bytes bypass ReadAt; they lie inside the range already checked for the whole
        // array.
        item.mClickAbsorbing = blob.Data()[at + 292] != 0;
        item.mBackground = blob.Data()[at + 293] != 0;
        // Layer 1 is the picture used for placing and hit-testing the item, so it must exist;
        // layer 2 may be absent.
        if (!item.mLayers[0].mPresent)
            ThrowError("corrupted items data '%s': item %d has no layer-1 picture", name, i);
        // ItemKey keys grouped items by their group name, so a group needs one.
        if (item.mGroupSize > 1 && item.mGroupName.empty())
            ThrowError("corrupted items data '%s': item '%s' is in a group without a name", name,
                       item.Name().c_str());
        if (!IsBlend(srcBlend) || !IsBlend(destBlend))
            ThrowError("corrupted items data '%s': item '%s' has the blend setting %d, %d", name,
                       item.Name().c_str(), srcBlend, destBlend);
        item.mSrcBlend = static_cast<d3d::TBlend>(srcBlend);
        item.mDestBlend = static_cast<d3d::TBlend>(destBlend);
        const TMatrix16& m = item.mTransform;
        // Determinant of the transform's upper-left 2x2; zero would leave ToImage unable to invert
        // it.
        if (m[0] * m[5] - m[1] * m[4] == 0.0f)
            ThrowError("corrupted items data '%s': item '%s' has a flat transform", name,
                       item.Name().c_str());
    }
    return data;
}

// Both files share the path stem and are parsed together as one blob.
TItemsData LoadItemsData(const std::string& path) {
    TByteVector dataFile, fixFile;
    ReadWholeFile((path + ".dat_rata").c_str(), dataFile);
    ReadWholeFile((path + ".fix_rata").c_str(), fixFile);
    return ParseItemsData(dataFile, fixFile, path.c_str());
}

} // namespace zel
