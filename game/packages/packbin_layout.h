#pragma once
// The record of a ".packbin" file, shared by the package loader and the content tools: a sprite
// region whose texture field holds an index into the package's texture list. No header; N records.
#include <cstdint>

namespace zel {

#pragma pack(push, 1)
struct TPackbinRecord {
    int32_t mWidth;
    int32_t mHeight;
    uint32_t mTextureIndex;
    float mLeftU;
    float mTopV;
    float mUSpan;
    float mVSpan;
    float mTrimLeft;
    float mTrimTop;
    float mTrimRight;
    float mTrimBottom;
};
#pragma pack(pop)
static_assert(sizeof(TPackbinRecord) == 44, "a packbin record is 44 bytes");

} // namespace zel
