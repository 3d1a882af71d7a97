#pragma once
// A copy of some bytes that ends exactly where an inaccessible page begins, so a decoder that reads
// one byte past the end faults at once instead of reading whatever lies there.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace testing_support {

class TGuardedBuffer {
public:
    TGuardedBuffer(const uint8_t* data, size_t size) : mSize(size) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t dataPages = (size + page - 1) / page;
        mMappedSize = (dataPages + 1) * page;
        void* base = mmap(nullptr, mMappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        mBase = static_cast<uint8_t*>(base);
        uint8_t* guard = mBase + dataPages * page;
        if (mprotect(guard, page, PROT_NONE) != 0)
            throw std::runtime_error("mprotect failed");
        mData = guard - size;
        if (size)
            std::memcpy(mData, data, size);
    }
    explicit TGuardedBuffer(const std::vector<uint8_t>& bytes, size_t size)
        : TGuardedBuffer(bytes.data(), size) {}
    ~TGuardedBuffer() { munmap(mBase, mMappedSize); }
    TGuardedBuffer(const TGuardedBuffer&) = delete;
    TGuardedBuffer& operator=(const TGuardedBuffer&) = delete;

    const uint8_t* Data() const { return mData; }
    size_t Size() const { return mSize; }

private:
    uint8_t* mBase = nullptr;
    size_t mMappedSize = 0;
    uint8_t* mData = nullptr;
    size_t mSize;
};

} // namespace testing_support
