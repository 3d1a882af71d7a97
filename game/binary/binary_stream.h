#pragma once
// Shared building blocks of the binary data files: whole-file reads, a bounds-checked reader,
// zlib-compressed blocks and relocatable blobs. All integers are little-endian.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "game/common/zel_base.h"

namespace zel {

using TByteVector = std::vector<uint8_t>;

// Reads a file of the game folder whole.
void ReadWholeFile(const char* path, TByteVector& bytes);

// Reads forward over a memory block and refuses to read past its end.
class TMemReader {
public:
    TMemReader(const void* data, size_t size) : mPos(static_cast<const uint8_t*>(data)), mLeft(size) {}

    uint32_t u32();
    // A u32 count N, then N records of sizeof(T) bytes copied as they are.
    template <typename T> void ReadArray(std::vector<T>& out) {
        static_assert(std::is_trivially_copyable<T>::value, "records are copied as bytes");
        const uint32_t n = u32();
        if (n > mLeft / sizeof(T))
            ThrowEndOfFile();
        out.resize(n);
        if (n)
            std::memcpy(out.data(), mPos, n * sizeof(T));
        Skip(n * sizeof(T));
    }
    void ReadBytes(void* out, size_t size);
    void Skip(size_t size);
    size_t Left() const { return mLeft; }
    const uint8_t* Position() const { return mPos; }

private:
    [[noreturn]] static void ThrowEndOfFile();
    const uint8_t* mPos;
    size_t mLeft;
};

// Inflates a block of a u32 uncompressed length followed by a zlib stream.
void DecompressBlock(size_t size, const uint8_t* data, TByteVector& out);

// A blob of pointer-carrying records: pointer fields stay 32-bit offsets into the blob (-1 for
// none) and are resolved on access, each access checked against the blob's size.
class TRelocatableBlob {
public:
    TRelocatableBlob() = default;
    // Inflates both compressed files and checks every fix-table entry and the offset it holds.
    // 'name' names the file in error messages.
    void Load(const TByteVector& dataFile, const TByteVector& fixFile, const char* name);

    const uint8_t* Data() const { return mBlob.data(); }
    size_t Size() const { return mBlob.size(); }
    const std::string& Name() const { return mName; }

    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // 'count' records of T at an offset; throws a clear error naming the file when they do not fit.
    template <typename T> const T* At(uint32_t offset, size_t count = 1) const {
        static_assert(std::is_trivially_copyable<T>::value, "blob records are plain data");
        CheckRange(offset, sizeof(T), count);
        CheckAlignment(offset, alignof(T));
        return reinterpret_cast<const T*>(mBlob.data() + offset);
    }
    // The same for a pointer field: null for kNone.
    template <typename T> const T* Deref(uint32_t field, size_t count = 1) const {
        return field == kNone ? nullptr : At<T>(field, count);
    }
    // A zero-terminated string at an offset; the terminator must lie inside the blob.
    const char* String(uint32_t offset) const;
    void CheckRange(uint32_t offset, size_t recordSize, size_t count) const;
    // Records are read in place, so an offset must suit the record's alignment.
    void CheckAlignment(uint32_t offset, size_t alignment) const;

private:
    TByteVector mBlob;
    std::string mName;
};

} // namespace zel
