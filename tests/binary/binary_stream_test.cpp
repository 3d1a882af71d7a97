// The bounded reader, compressed blocks and relocatable blobs, against the content tools' writers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <zlib.h>

#include "game/binary/binary_stream.h"
#include "tests/image/guarded_buffer.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/blob_builder.h"

namespace {

using testing_support::ErrorOf;
using testing_support::TGuardedBuffer;
using zel::TByteVector;

// Eight bytes, two 32-bit fields, read as a unit by ReadArray.
struct TRecord {
    uint32_t mA;
    uint32_t mB;
};

// Every test here provokes errors on purpose, so the fixture silences them for the whole test.
class BinaryStreamTest : public ::testing::Test {
    tessel::TExpectedErrorsScope mQuiet;
};

// Builds input bytes with the writers' own AppendU32, so reader and writer agree on byte order.
TByteVector Bytes(std::initializer_list<uint32_t> words) {
    TByteVector out;
    for (uint32_t w : words)
        tools::AppendU32(out, w);
    return out;
}

TEST_F(BinaryStreamTest, ReaderReadsLittleEndianAndStopsAtTheEnd) {
    const TByteVector bytes = {0x78, 0x56, 0x34, 0x12, 0xAA, 0xBB, 0xCC};
    TGuardedBuffer buffer(bytes, bytes.size());
    zel::TMemReader reader(buffer.Data(), buffer.Size());
    // The low byte comes first, so 78 56 34 12 reads as 0x12345678.
    EXPECT_EQ(reader.u32(), 0x12345678u);
    EXPECT_EQ(ErrorOf([&] { reader.u32(); }), "End of file during deserialization");
    EXPECT_EQ(reader.Left(), 3u); // a refused read consumes nothing
    // Skip is checked the same way: 4 bytes with 3 left is refused, and skipping exactly 3
    // succeeds.
    EXPECT_EQ(ErrorOf([&] { reader.Skip(4); }), "End of file during deserialization");
    reader.Skip(3);
    EXPECT_EQ(reader.Left(), 0u);
}

// ReadArray reads a 32-bit count followed by that many records. Each case gives either the
// resulting size and the bytes left, or an expected refusal.
TEST_F(BinaryStreamTest, CountedArrays) {
    struct TCase {
        TByteVector mBytes;
        size_t mRecords; // expected records, or SIZE_MAX for the end-of-file error
        size_t mLeftAfter;
    };
    const TCase cases[] = {
        {Bytes({0, 99}), 0, 4},                    // count 0: empty, consumes exactly 4 bytes
        {Bytes({2, 1, 2, 3, 4}), 2, 0},            // an exact fit
        {Bytes({2, 1, 2, 3}), SIZE_MAX, 0},        // one record short
        {Bytes({0xFFFFFFFFu, 1}), SIZE_MAX, 0},    // a count that would be a huge allocation
        {Bytes({0x20000000u, 1, 2}), SIZE_MAX, 0}, // count * 8 wraps in 32 bits
        {TByteVector{1, 0}, SIZE_MAX, 0},          // not even a count
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        TGuardedBuffer buffer(c.mBytes, c.mBytes.size());
        zel::TMemReader reader(buffer.Data(), buffer.Size());
        // Starts out non-empty. A refused read must leave it untouched, and a successful read must
        // replace it so its size equals the count.
        std::vector<TRecord> out = {{7, 7}};
        const std::string error = ErrorOf([&] { reader.ReadArray(out); });
        if (c.mRecords == SIZE_MAX) {
            EXPECT_EQ(error, "End of file during deserialization") << "case " << i;
            EXPECT_EQ(out.size(), 1u) << "nothing is copied before the check, case " << i;
        } else {
            EXPECT_EQ(error, "(no error)") << "case " << i;
            ASSERT_EQ(out.size(), c.mRecords);
            EXPECT_EQ(reader.Left(), c.mLeftAfter) << "case " << i;
        }
    }
    // Records are filled field by field in order, so record 1 takes the words 3 and 4.
    const TByteVector two = Bytes({2, 1, 2, 3, 4});
    zel::TMemReader reader(two.data(), two.size());
    std::vector<TRecord> out;
    reader.ReadArray(out);
    EXPECT_EQ(out[1].mA, 3u);
    EXPECT_EQ(out[1].mB, 4u);
}

TEST_F(BinaryStreamTest, CompressedBlocksRoundTrip) {
    // Covers an empty block, a single byte and two sizes large enough to need more than one
    // inflate step.
    for (size_t size : {size_t(0), size_t(1), size_t(70000), size_t(300000)}) {
        TByteVector data(size);
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<uint8_t>(i * 7 + i / 300);
        const TByteVector block = tools::CompressBlock(data);
        TGuardedBuffer buffer(block, block.size());
        // Output starts with junk to show DecompressBlock replaces the contents rather than
        // appending.
        TByteVector out = {1, 2, 3};
        zel::DecompressBlock(buffer.Size(), buffer.Data(), out);
        EXPECT_EQ(out, data) << size;
    }
}

TEST_F(BinaryStreamTest, DamagedCompressedBlocks) {
    // Small blocks are inflated into their declared size at once, large ones into a growing buffer;
    // both refuse the same damage with the same codes.
    for (size_t size : {size_t(1000), size_t(300000)}) {
        TByteVector data(size);
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<uint8_t>(i * 7 + i / 300);
        const TByteVector good = tools::CompressBlock(data);
        // A block starts with its declared size, and byte 0 is the low byte. Adding or subtracting
        // 1 there changes the declared size by one.
        TByteVector longer = good; // declares one byte more than the stream holds
        longer[0] += 1;
        TByteVector shorter = good; // declares one byte less
        shorter[0] -= 1;
        TByteVector corrupt = good;
        corrupt[5] ^= 0xFF; // the zlib header
        TByteVector huge = good;
        // Setting the top byte makes the declared size near 4 GiB.
        huge[3] = 0xFF;
        const std::pair<TByteVector, std::string> cases[] = {
            {TByteVector{}, "no data"},
            {TByteVector{1, 0, 0}, "no data"},
            {Bytes({10}), "zlib decompress error, -3"}, // a length and no stream
            {Bytes({0}), "zlib decompress error, -3"},
            {corrupt, "zlib decompress error, -3"},
            {TByteVector(good.begin(), good.end() - 3), "zlib decompress error, -5"}, // checksum cut off
            {TByteVector(good.begin(), good.begin() + good.size() / 2),
             "zlib decompress error, -3"}, // cut short
            {longer, "compress/uncompress size mismatch"},
            {shorter, "zlib decompress error, -5"},
            {huge, "compress/uncompress size mismatch"}, // refused before a 4 GiB buffer is made
        };
        for (size_t i = 0; i < std::size(cases); ++i) {
            // The guarded buffer exposes exactly the case's bytes to the decompressor.
            TGuardedBuffer buffer(cases[i].first, cases[i].first.size());
            TByteVector out;
            EXPECT_EQ(ErrorOf([&] { zel::DecompressBlock(buffer.Size(), buffer.Data(), out); }),
                      cases[i].second)
                << "size " << size << ", case " << i;
        }
    }
}

// A small tree: root {count, pointer to items, pointer to nothing}, items {value, pointer to name}.
struct TRoot {
    uint32_t mCount;
    uint32_t mItems;
    uint32_t mNothing;
};
struct TItem {
    uint32_t mValue;
    uint32_t mName;
};

// Root fields sit at offsets 0, 4 and 8, and the two 8-byte items are reserved at offset 12. The
// items pointer is patched once that offset is known, and each item's name pointer gets the offset
// of its appended string. Build then emits the data and its fix table.
tools::TBlobBuilder MakeTree() {
    tools::TBlobBuilder b;
    b.AppendU32(2);
    const uint32_t itemsField = b.AppendPointer(tools::TBlobBuilder::kNone);
    b.AppendPointer(tools::TBlobBuilder::kNone);
    const uint32_t items = b.Reserve(2 * sizeof(TItem));
    b.SetPointer(itemsField, items);
    const char* names[] = {"first", "second"};
    for (uint32_t i = 0; i < 2; ++i) {
        // The stride of 8 matches sizeof(TItem): the value at +0 and the name pointer at +4.
        b.SetU32(items + i * 8, 100 + i);
        b.SetPointer(items + i * 8 + 4, b.AppendString(names[i]));
    }
    return b;
}

TEST_F(BinaryStreamTest, RelocatableBlobRoundTrip) {
    TByteVector dataFile, fixFile;
    MakeTree().Build(dataFile, fixFile);
    zel::TRelocatableBlob blob;
    blob.Load(dataFile, fixFile, "items.dat");
    const TRoot* root = blob.At<TRoot>(0);
    EXPECT_EQ(root->mCount, 2u);
    // A field left at kNone is not relocated and dereferences to null.
    EXPECT_EQ(blob.Deref<TRoot>(root->mNothing), nullptr); // -1 stays "none"
    const TItem* items = blob.Deref<TItem>(root->mItems, root->mCount);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items[1].mValue, 101u);
    EXPECT_STREQ(blob.String(items[0].mName), "first");
    EXPECT_STREQ(blob.String(items[1].mName), "second");
}

TEST_F(BinaryStreamTest, EmptyFixTableLeavesTheBlobAsItIs) {
    // Without fix entries, even 0xFFFFFFFF is left as stored.
    const TByteVector raw = Bytes({5, 0xFFFFFFFFu, 12345});
    zel::TRelocatableBlob blob;
    blob.Load(tools::CompressBlock(raw), tools::CompressBlock(TByteVector{}), "plain.dat");
    ASSERT_EQ(blob.Size(), raw.size());
    EXPECT_EQ(std::memcmp(blob.Data(), raw.data(), raw.size()), 0);
}

TEST_F(BinaryStreamTest, DamagedBlobsNameTheFile) {
    const tools::TBlobBuilder tree = MakeTree();
    const TByteVector data = tools::CompressBlock(tree.Data());
    const uint32_t size = tree.Size();
    TByteVector pointerOutside = tree.Data();
    // Byte 4 is the low byte of the items pointer. Setting it to size + 1 aims the pointer just
    // past the blob.
    pointerOutside[4] = static_cast<uint8_t>(size + 1); // the items pointer
    const std::pair<TByteVector, TByteVector> loadCases[] = {
        {data, tools::CompressBlock(Bytes({size - 3}))},    // field runs past the end
        {data, tools::CompressBlock(Bytes({0xFFFFFFFCu}))}, // field offset wraps
        {tools::CompressBlock(pointerOutside), tools::CompressBlock(tree.FixTable())}, // target outside
    };
    for (size_t i = 0; i < std::size(loadCases); ++i) {
        zel::TRelocatableBlob blob;
        const std::string error =
            ErrorOf([&] { blob.Load(loadCases[i].first, loadCases[i].second, "items.dat"); });
        EXPECT_NE(error.find("'items.dat'"), std::string::npos) << "case " << i << ": " << error;
    }

    // Accesses that do not fit: records past the end, a string without its terminator, a misaligned record.
    TByteVector unterminated = Bytes({0, 4});
    unterminated.insert(unterminated.end(), {'a', 'b'});
    zel::TRelocatableBlob blob;
    blob.Load(tools::CompressBlock(unterminated), tools::CompressBlock(TByteVector{}), "names.dat");
    // Cases in order: an item at 4 would end at 12, past 10 bytes; 0x20000001 items of 8 bytes
    // wrap 32-bit arithmetic to 8; 0xFFFFFFF0 wraps; at 8 the string "ab" has no terminator; 10 is
    // the end; offset 2 is not aligned for uint32_t.
    const std::string errors[] = {
        ErrorOf([&] { blob.At<TItem>(4, 1); }),
        ErrorOf([&] { blob.At<TItem>(0, 0x20000001u); }),
        ErrorOf([&] { blob.At<uint32_t>(0xFFFFFFF0u); }),
        ErrorOf([&] { blob.String(8); }),
        ErrorOf([&] { blob.String(10); }),
        ErrorOf([&] { blob.At<uint32_t>(2); }),
    };
    for (const std::string& e : errors)
        EXPECT_NE(e.find("'names.dat'"), std::string::npos) << e;
    EXPECT_EQ(ErrorOf([&] { blob.At<TItem>(2 * 4, 0); }), "(no error)"); // an empty range at the end
}

TEST_F(BinaryStreamTest, ReadWholeFileReadsFromTheGameFolder) {
    // Creates a temporary game folder, and ReadWholeFile resolves relative paths against it.
    testing_support::TTestRoots roots;
    // The length is given explicitly so the embedded zero byte is written.
    roots.Dir().Write("game/data/a.bin", std::string("\x01\x00\x02", 3));
    TByteVector bytes;
    zel::ReadWholeFile("data/a.bin", bytes);
    EXPECT_EQ(bytes, (TByteVector{1, 0, 2}));
    EXPECT_NE(ErrorOf([&] {
                  zel::ReadWholeFile("data/missing.bin", bytes);
              }).find("can't open file data/missing.bin"),
              std::string::npos);
}

} // namespace
