/*
 * Accumulates a relocatable blob in mData while recording in mFixups the offset of each field
 * marked as a pointer. Build then compresses the data and the fix table into two files. mData only
 * ever grows or is patched in place, so an offset returned earlier stays valid as the blob grows.
 */
#include "tools/writers/blob_builder.h"

#include <algorithm>
#include <cstring>

#include "tessel/common/error.h"

namespace tools {

uint32_t TBlobBuilder::Align(uint32_t alignment) {
    // An alignment of 0 or 1 adds nothing; 4 on a size of 13 adds three zeros.
    while (alignment > 1 && mData.size() % alignment)
        mData.push_back(0);
    return Size();
}

uint32_t TBlobBuilder::AppendBytes(const void* data, size_t size) {
    const uint32_t at = Size();
    const auto* p = static_cast<const uint8_t*>(data);
    mData.insert(mData.end(), p, p + size);
    return at;
}

uint32_t TBlobBuilder::AppendU32(uint32_t value) {
    const uint32_t at = Size();
    // Qualified to reach the free function, which this member would otherwise hide.
    tools::AppendU32(mData, value);
    return at;
}

uint32_t TBlobBuilder::AppendString(const char* text) {
    return AppendBytes(text, std::strlen(text) + 1);
}

uint32_t TBlobBuilder::AppendPointer(uint32_t target) {
    const uint32_t at = AppendU32(target);
    mFixups.push_back(at);
    return at;
}

uint32_t TBlobBuilder::Reserve(size_t size) {
    const uint32_t at = Size();
    mData.resize(mData.size() + size, 0);
    return at;
}

void TBlobBuilder::SetU32(uint32_t at, uint32_t value) {
    // Written as a subtraction so that at + 4 cannot wrap: with 10 bytes, at 7 fails because only
    // 3 remain.
    if (at > mData.size() || mData.size() - at < 4)
        tessel::ThrowError("blob field at %u lies outside the blob (%zu bytes)", at, mData.size());
    for (int i = 0; i < 4; ++i)
        mData[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void TBlobBuilder::SetPointer(uint32_t at, uint32_t target) {
    SetU32(at, target);
    // A field marked twice is listed once.
    if (std::find(mFixups.begin(), mFixups.end(), at) == mFixups.end())
        mFixups.push_back(at);
}

TByteVector TBlobBuilder::FixTable() const {
    TByteVector table;
    for (const uint32_t at : mFixups)
        tools::AppendU32(table, at);
    return table;
}

void TBlobBuilder::Build(TByteVector& dataFile, TByteVector& fixFile) const {
    dataFile = CompressBlock(mData);
    fixFile = CompressBlock(FixTable());
}

} // namespace tools
