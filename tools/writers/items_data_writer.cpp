/*
 * Lays out items as a relocatable blob: a 12-byte header of count, array pointer and back pointer,
 * then 300-byte item records, then the strings and 44-byte picture records that items point to,
 * appended as they are met. WriteItemsData compresses the blob and its fix table into two files.
 */
#include "items_data_writer.h"

#include <cstring>

namespace tools {

namespace {

constexpr uint32_t kItemSize = 300;
constexpr uint32_t kPictureSize = 44;

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

void SetMatrix(TBlobBuilder& b, uint32_t at, const std::array<float, 16>& m) {
    for (uint32_t k = 0; k < 16; ++k)
        b.SetU32(at + 4 * k, Bits(m[k]));
}

// An empty name writes kNone as plain data, so that field is not entered in the fix table;
// otherwise the name is appended at the blob's end and the field points to it.
void SetName(TBlobBuilder& b, uint32_t field, const std::string& name) {
    if (name.empty())
        b.SetU32(field, TBlobBuilder::kNone);
    else
        b.SetPointer(field, b.AppendString(name.c_str()));
}

// Layer record: picture pointer at +0, a 16-float matrix at +4, six stage values at +68; the
// matrix and stages are written even when there is no image.
void SetLayer(TBlobBuilder& b, uint32_t at, const TItemsDataLayer& layer) {
    SetMatrix(b, at + 4, layer.mTexTransform);
    for (uint32_t k = 0; k < 6; ++k)
        b.SetU32(at + 68 + 4 * k, static_cast<uint32_t>(layer.mStage[k]));
    if (layer.mImageName.empty()) {
        b.SetU32(at, TBlobBuilder::kNone);
        return;
    }
    // Pictures are appended after the records, aligned to 4 because strings may have left the size
    // odd; fields not set here stay zero.
    b.Align(4);
    const uint32_t picture = b.Reserve(kPictureSize);
    b.SetU32(picture, static_cast<uint32_t>(layer.mWidth));
    b.SetU32(picture + 4, static_cast<uint32_t>(layer.mHeight));
    b.SetU32(picture + 20, Bits(1.0f));
    b.SetU32(picture + 24, Bits(1.0f));
    b.SetPointer(at, picture);
}

} // namespace

void TItemsDataItem::PlaceAt(float x, float y, float scale) {
    // Scale sits on the diagonal and the translation in elements 12 and 13; x 10, y 100, scale 2
    // and a first-layer height of 50 give a y translation of 768 - 100 - 100 = 568.
    mTransform = {scale, 0, 0, 0, 0, scale, 0,
                  0,     0, 0, 1, 0, x,     768.0f - y - scale * static_cast<float>(mLayers[0].mHeight),
                  0,     1};
}

TBlobBuilder BuildItemsData(const std::vector<TItemsDataItem>& items, int backIndex) {
    TBlobBuilder b;
    b.AppendU32(static_cast<uint32_t>(items.size()));
    const uint32_t arrayField = b.AppendU32(0);
    const uint32_t backField = b.AppendU32(0);
    const uint32_t array = b.Reserve(items.size() * kItemSize);
    b.SetPointer(arrayField, array);
    if (backIndex >= 0)
        b.SetPointer(backField, array + static_cast<uint32_t>(backIndex) * kItemSize);
    else
        b.SetU32(backField, TBlobBuilder::kNone);
    for (size_t i = 0; i < items.size(); ++i) {
        const TItemsDataItem& t = items[i];
        const uint32_t at = array + static_cast<uint32_t>(i) * kItemSize;
        b.SetU32(at, static_cast<uint32_t>(t.mGroupSize));
        // The group name is written only for groups of more than one; otherwise the field gets
        // kNone.
        SetName(b, at + 4, t.mGroupSize > 1 ? t.mGroupName : std::string());
        SetMatrix(b, at + 8, t.mTransform);
        b.SetU32(at + 72, t.mColour1);
        b.SetU32(at + 76, t.mColour2);
        b.SetU32(at + 80, t.mTextureFactor);
        SetName(b, at + 88, t.mLayers[0].mImageName);
        SetLayer(b, at + 92, t.mLayers[0]);
        SetName(b, at + 188, t.mLayers[1].mImageName);
        SetLayer(b, at + 192, t.mLayers[1]);
        b.SetU32(at + 284, static_cast<uint32_t>(t.mSrcBlend));
        b.SetU32(at + 288, static_cast<uint32_t>(t.mDestBlend));
        b.SetU32(at + 292, (t.mClickAbsorbing ? 1u : 0u) | (t.mBackground ? 1u << 8 : 0u));
    }
    return b;
}

void WriteItemsData(const std::string& fullBasePath, const std::vector<TItemsDataItem>& items,
                    int backIndex) {
    TByteVector dat, fix;
    BuildItemsData(items, backIndex).Build(dat, fix);
    WriteFileBytes(fullBasePath + ".dat_rata", dat);
    WriteFileBytes(fullBasePath + ".fix_rata", fix);
}

} // namespace tools
