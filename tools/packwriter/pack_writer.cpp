/*
 * Fills a fixed-size table of region records one index at a time and writes it out. SetRegion
 * checks the index, texture and rectangle and refuses to set an index twice. Build refuses if any
 * index was never set, then copies the records as raw bytes, and Write saves those bytes under
 * package_info. UVs are measured against the picture size rounded up to powers of two.
 */
#include "tools/packwriter/pack_writer.h"

#include <cstring>

#include "tessel/common/error.h"
#include "tessel/image/image.h"

namespace tools {

zel::TPackbinRecord MakeRegionRecord(int texture, const TRegionRect& rect, int pictureWidth,
                                     int pictureHeight) {
    // A 300x200 picture is measured as 512x256, so rect (10,20,100,50) gives u 0.0195, v 0.078,
    // and spans of 0.195 and 0.195.
    const float tw = static_cast<float>(tessel::d3d::RoundUpToPow2(static_cast<uint32_t>(pictureWidth)));
    const float th = static_cast<float>(tessel::d3d::RoundUpToPow2(static_cast<uint32_t>(pictureHeight)));
    zel::TPackbinRecord r{};
    r.mWidth = rect.mWidth;
    r.mHeight = rect.mHeight;
    r.mTextureIndex = static_cast<uint32_t>(texture);
    r.mLeftU = static_cast<float>(rect.mX) / tw;
    r.mTopV = static_cast<float>(rect.mY) / th;
    r.mUSpan = static_cast<float>(rect.mWidth) / tw;
    r.mVSpan = static_cast<float>(rect.mHeight) / th;
    return r;
}

TPackWriter::TPackWriter(std::string name, int regionCount, int textureCount)
    : mName(std::move(name)), mTextureCount(textureCount), mRecords(regionCount), mSet(regionCount, false) {}

void TPackWriter::SetRegion(int index, int texture, const TRegionRect& rect, int pictureWidth,
                            int pictureHeight) {
    if (index < 0 || index >= RegionCount())
        tessel::ThrowError("%s: region %d outside 0..%d", mName.c_str(), index, RegionCount() - 1);
    if (texture < 0 || texture >= mTextureCount)
        tessel::ThrowError("%s: region %d names texture %d of %d", mName.c_str(), index, texture,
                           mTextureCount);
    // The rectangle must be non-empty and lie inside the unpadded picture.
    if (rect.mWidth <= 0 || rect.mHeight <= 0 || rect.mX < 0 || rect.mY < 0 ||
        rect.mX + rect.mWidth > pictureWidth || rect.mY + rect.mHeight > pictureHeight)
        tessel::ThrowError("%s: region %d (%d,%d %dx%d) is not inside its %dx%d picture", mName.c_str(),
                           index, rect.mX, rect.mY, rect.mWidth, rect.mHeight, pictureWidth, pictureHeight);
    if (mSet[index])
        tessel::ThrowError("%s: region %d set twice", mName.c_str(), index);
    mRecords[index] = MakeRegionRecord(texture, rect, pictureWidth, pictureHeight);
    mSet[index] = true;
}

TByteVector TPackWriter::Build() const {
    for (int i = 0; i < RegionCount(); ++i)
        if (!mSet[i])
            tessel::ThrowError("%s: region %d has no picture", mName.c_str(), i);
    // The file is the records' in-memory layout, copied byte for byte.
    TByteVector out(mRecords.size() * sizeof(zel::TPackbinRecord));
    if (!out.empty())
        std::memcpy(out.data(), mRecords.data(), out.size());
    return out;
}

void TPackWriter::Write(const std::string& gameDir) const {
    WriteFileBytes(gameDir + "/package_info/" + mName + ".packbin", Build());
}

} // namespace tools
