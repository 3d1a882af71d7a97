#pragma once
// Compressed blocks as the engine reads them: a u32 uncompressed length, then a zlib stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

using TByteVector = std::vector<uint8_t>;

TByteVector CompressBlock(const uint8_t* data, size_t size);
inline TByteVector CompressBlock(const TByteVector& data) {
    return CompressBlock(data.data(), data.size());
}

void AppendU32(TByteVector& out, uint32_t value);
// Writes a file at a full path, creating its folders; throws on failure.
void WriteFileBytes(const std::string& fullPath, const TByteVector& bytes);

} // namespace tools
