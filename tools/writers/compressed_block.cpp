/*
 * Little-endian u32 writing, zlib block compression with a length prefix, and writing bytes to a
 * file for the content tools.
 */
#include "tools/writers/compressed_block.h"

#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "tessel/common/error.h"

namespace tools {

void AppendU32(TByteVector& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

TByteVector CompressBlock(const uint8_t* data, size_t size) {
    // The prefix is a u32, so larger inputs cannot be described.
    if (size > 0xFFFFFFFFu)
        tessel::ThrowError("block of %zu bytes is too large for a compressed block", size);
    uLongf bound = compressBound(static_cast<uLong>(size));
    TByteVector out;
    AppendU32(out, static_cast<uint32_t>(size));
    // Room for zlib's worst case behind the 4-byte prefix; compress2 sets bound to the real
    // length, and the vector then shrinks to it.
    out.resize(4 + bound);
    const int code = compress2(out.data() + 4, &bound, data, static_cast<uLong>(size), Z_BEST_COMPRESSION);
    if (code != Z_OK)
        tessel::ThrowError("zlib compress error, %d", code);
    out.resize(4 + bound);
    return out;
}

void WriteFileBytes(const std::string& fullPath, const TByteVector& bytes) {
    const std::filesystem::path path(fullPath);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() flushes, so checking the stream after it also catches write errors reported at
    // flush.
    if (!out)
        tessel::ThrowError("can't write file '%s'", fullPath.c_str());
}

} // namespace tools
