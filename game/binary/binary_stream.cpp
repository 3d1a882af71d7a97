#include "game/binary/binary_stream.h"

#include <zlib.h>

namespace zel {

void ReadWholeFile(const char* path, TByteVector& bytes) {
    fs::ReadWholeFile(path, RD_GAME_ROOT, bytes);
}

uint32_t TMemReader::u32() {
    uint8_t b[4];
    ReadBytes(b, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void TMemReader::ReadBytes(void* out, size_t size) {
    if (size > mLeft)
        ThrowEndOfFile();
    if (size)
        std::memcpy(out, mPos, size);
    mPos += size;
    mLeft -= size;
}

void TMemReader::Skip(size_t size) {
    if (size > mLeft)
        ThrowEndOfFile();
    mPos += size;
    mLeft -= size;
}

void TMemReader::ThrowEndOfFile() {
    ThrowError("End of file during deserialization");
}

namespace {
// Deflate cannot expand by more than about 1032:1; a declared length beyond this bound can never be
// reached, so it is refused before the buffer is sized.
constexpr uint64_t kMaxInflateRatio = 1040;
} // namespace

void DecompressBlock(size_t size, const uint8_t* data, TByteVector& out) {
    if (size < 4)
        ThrowError("no data");
    TMemReader reader(data, size);
    const uint32_t length = reader.u32();
    const size_t streamSize = size - 4;
    if (length > (static_cast<uint64_t>(streamSize) + 16) * kMaxInflateRatio)
        ThrowError("compress/uncompress size mismatch");
    out.assign(length, 0);
    uLongf produced = length;
    const int code = uncompress(out.data(), &produced, data + 4, static_cast<uLong>(streamSize));
    if (code != Z_OK) {
        out.clear();
        ThrowError("zlib decompress error, %d", code);
    }
    if (produced != length) {
        out.clear();
        ThrowError("compress/uncompress size mismatch");
    }
}

void TRelocatableBlob::Load(const TByteVector& dataFile, const TByteVector& fixFile, const char* name) {
    mName = name ? name : "";
    mBlob.clear();
    TByteVector blob;
    TByteVector fix;
    DecompressBlock(dataFile.size(), dataFile.data(), blob);
    DecompressBlock(fixFile.size(), fixFile.data(), fix);
    // Pointer fields stay offsets; relocating them means proving that each one lies in the blob.
    const size_t entries = fix.size() / 4;
    TMemReader table(fix.data(), entries * 4);
    for (size_t i = 0; i < entries; ++i) {
        const uint32_t at = table.u32();
        if (at > blob.size() || blob.size() - at < 4)
            ThrowError("damaged file '%s': fix-up entry %zu names offset %u outside the blob (%zu bytes)",
                       mName.c_str(), i, at, blob.size());
        const uint32_t target = TMemReader(blob.data() + at, 4).u32();
        if (target != kNone && target > blob.size())
            ThrowError(
                "damaged file '%s': pointer at offset %u leads to offset %u outside the blob (%zu bytes)",
                mName.c_str(), at, target, blob.size());
    }
    mBlob.swap(blob);
}

const char* TRelocatableBlob::String(uint32_t offset) const {
    if (offset >= mBlob.size() || !std::memchr(mBlob.data() + offset, 0, mBlob.size() - offset))
        ThrowError("damaged file '%s': no terminated string at offset %u (blob of %zu bytes)", mName.c_str(),
                   offset, mBlob.size());
    return reinterpret_cast<const char*>(mBlob.data() + offset);
}

void TRelocatableBlob::CheckRange(uint32_t offset, size_t recordSize, size_t count) const {
    const bool fits =
        offset <= mBlob.size() && (recordSize == 0 || count <= (mBlob.size() - offset) / recordSize);
    if (!fits)
        ThrowError(
            "damaged file '%s': %zu records of %zu bytes at offset %u do not fit in the blob (%zu bytes)",
            mName.c_str(), count, recordSize, offset, mBlob.size());
}

void TRelocatableBlob::CheckAlignment(uint32_t offset, size_t alignment) const {
    if (alignment > 1 && offset % alignment != 0)
        ThrowError("damaged file '%s': offset %u is not aligned to %zu bytes", mName.c_str(), offset,
                   alignment);
}

} // namespace zel
