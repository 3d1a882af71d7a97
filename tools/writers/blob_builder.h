#pragma once
// Builds a relocatable blob: plain data in which chosen 32-bit fields are pointers, written as
// offsets into the blob (or -1 for none) and listed in the fix table the reader checks.
#include <cstdint>
#include <vector>

#include "tools/writers/compressed_block.h"

namespace tools {

class TBlobBuilder {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    uint32_t Size() const { return static_cast<uint32_t>(mData.size()); }
    // Pads with zero bytes to a multiple of 'alignment'; returns the new size.
    uint32_t Align(uint32_t alignment);
    // Each Append returns the offset of what it appended.
    uint32_t AppendBytes(const void* data, size_t size);
    uint32_t AppendU32(uint32_t value);
    uint32_t AppendString(const char* text); // with its terminator
    // A pointer field holding 'target' (an offset, or kNone), listed in the fix table.
    uint32_t AppendPointer(uint32_t target);
    // Reserves 'size' zero bytes (records filled in later with the setters).
    uint32_t Reserve(size_t size);
    void SetU32(uint32_t at, uint32_t value);
    // Makes the field at 'at' a pointer to 'target'.
    void SetPointer(uint32_t at, uint32_t target);

    const TByteVector& Data() const { return mData; }
    const std::vector<uint32_t>& Fixups() const { return mFixups; }
    // The fix table: one u32 per pointer field, in the order the fields were marked.
    TByteVector FixTable() const;
    // The data file and the fix file, both compressed blocks.
    void Build(TByteVector& dataFile, TByteVector& fixFile) const;

private:
    TByteVector mData;
    std::vector<uint32_t> mFixups;
};

} // namespace tools
