#include "game/binary/binary_stream.h"

#include <zlib.h>

#include <algorithm>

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
// Lengths up to this are inflated into a buffer of the declared size at once.
constexpr size_t kFirstChunk = 64 * 1024;

// zlib's uncompress() into a buffer that grows with what the stream gives, up to 'length': a header
// that declares more than its stream holds costs no memory. Returns uncompress()'s codes; 'out' keeps
// the bytes produced.
int InflateGrowing(const uint8_t* data, size_t size, uint32_t length, TByteVector& out) {
    z_stream zs{};
    int err = inflateInit(&zs);
    if (err != Z_OK)
        return err;
    constexpr size_t kMaxFeed = 1u << 30;
    const uint8_t* in = data;
    size_t inLeft = size;
    size_t outLeft = length;
    out.clear();
    do {
        if (zs.avail_out == 0 && outLeft > 0) {
            // Doubling keeps the copies few; the last step stops at the declared length.
            const size_t grow = std::min(outLeft, std::max(kFirstChunk, out.size()));
            out.resize(out.size() + grow);
            zs.next_out = out.data() + zs.total_out;
            zs.avail_out = static_cast<uInt>(grow);
            outLeft -= grow;
        }
        if (zs.avail_in == 0 && inLeft > 0) {
            const size_t feed = std::min(inLeft, kMaxFeed);
            zs.next_in = const_cast<Bytef*>(in); // zlib does not write its input
            zs.avail_in = static_cast<uInt>(feed);
            in += feed;
            inLeft -= feed;
        }
        err = inflate(&zs, Z_NO_FLUSH);
    } while (err == Z_OK);
    out.resize(zs.total_out);
    const bool roomLeft = outLeft + zs.avail_out != 0;
    inflateEnd(&zs);
    if (err == Z_STREAM_END)
        return Z_OK;
    if (err == Z_NEED_DICT || (err == Z_BUF_ERROR && roomLeft))
        return Z_DATA_ERROR;
    return err;
}
} // namespace

void DecompressBlock(size_t size, const uint8_t* data, TByteVector& out) {
    if (size < 4)
        ThrowError("no data");
    TMemReader reader(data, size);
    const uint32_t length = reader.u32();
    const size_t streamSize = size - 4;
    if (length > (static_cast<uint64_t>(streamSize) + 16) * kMaxInflateRatio)
        ThrowError("compress/uncompress size mismatch");
    int code = Z_OK;
    size_t produced = length;
    if (length <= kFirstChunk) {
        out.assign(length, 0);
        uLongf made = length;
        code = uncompress(out.data(), &made, data + 4, static_cast<uLong>(streamSize));
        produced = made;
    } else {
        code = InflateGrowing(data + 4, streamSize, length, out);
        produced = out.size();
    }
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
