// The level texture pack: archive round trip, directory checks, lookup and the loose-folder mode.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/resources/level_texture_source.h"
#include "tessel/common/xml_config.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/image_encoders.h"
#include "tools/writers/level_pack_writer.h"

namespace {

using testing_support::ErrorOf;
using tools::TByteVector;

// 8x4 RGBA pixels, 128 bytes counting up from shade with wrap-around, encoded with a PNG colour
// plane. Byte 0, the first pixel's red, equals shade.
TByteVector SmallMjp(uint8_t shade) {
    TByteVector rgba(8 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(shade + i);
    tools::TMjpOptions options;
    options.mColourCodec = tools::TPlaneCodec::Png;
    return tools::EncodeMjp(rgba.data(), 8, 4, options);
}

// gtest builds a new fixture, and so new mRoots, for each test.
class LevelTexturePackTest : public ::testing::Test {
protected:
    // The pack is the three files Base() plus .dat, .dir and .fix_dir; the error texts below show
    // the .dat as levels/pack/levels_pack.dat.
    std::string Base() const { return mRoots.Game() + zel::kLevelPackBasePath; }
    // A pack whose directory lists these entries in this order over 'datSize' bytes of data.
    void WriteRawPack(const std::vector<tools::TLevelPackDirEntry>& entries, size_t datSize) {
        // The directory is built straight from the given entries with no sorting or range checks,
        // so tests can hand the reader unsorted names or entries outside the data. The data file
        // is datSize zero bytes.
        TByteVector dir, fix;
        tools::BuildLevelPackDirectory(entries).Build(dir, fix);
        tools::WriteFileBytes(Base() + ".dat", TByteVector(datSize, 0));
        tools::WriteFileBytes(Base() + ".dir", dir);
        tools::WriteFileBytes(Base() + ".fix_dir", fix);
    }

    tessel::TExpectedErrorsScope mQuiet;
    testing_support::TTestRoots mRoots;
};

TEST_F(LevelTexturePackTest, RoundTripThroughTheWriter) {
    // Names are added out of order and include an empty image, so the pack must find each one by
    // name whatever the writer order.
    const std::pair<std::string, TByteVector> images[] = {{"scenes/pier/item_b.mjp", SmallMjp(10)},
                                                          {"scenes/pier/back.mjp", SmallMjp(20)},
                                                          {"a.mjp", SmallMjp(30)},
                                                          {"scenes/pier/item_a.mjp", SmallMjp(40)},
                                                          {"empty.mjp", {}}};
    tools::TLevelPackWriter writer;
    for (const auto& image : images)
        writer.Add(image.first, image.second);
    writer.Write(Base());

    // An empty folder selects pack mode, which opens the files the writer just made.
    zel::TLevelTexturePack pack("");
    ASSERT_TRUE(pack.HasPack());
    EXPECT_EQ(pack.EntryCount(), std::size(images));
    for (const auto& image : images) {
        // The bytes found for a name must equal the bytes added, including zero bytes for the
        // empty image.
        const zel::TByteRange bytes = pack.FindImage(image.first.c_str());
        EXPECT_EQ(TByteVector(bytes.mData, bytes.mData + bytes.mSize), image.second) << image.first;
    }

    // In pack mode the request names the image with a ZEL: prefix under the system root and asks
    // for the pack loader.
    const zel::TLevelTextureRequest request = pack.Request("scenes/pier/back.mjp");
    EXPECT_EQ(request.mRoot, tessel::RD_SYSTEM_ROOT);
    EXPECT_STREQ(request.mPath.c_str(), "ZEL:scenes/pier/back.mjp");
    EXPECT_TRUE(request.mUsePackLoader);

    // The loader sees the key the texture cache normalised: prefix lowered, name unchanged.
    tessel::d3d::TImageRoundedToPow2 image;
    zel::TLevelTexturePack::LoadImage(&pack, image, "zel:scenes/pier/back.mjp");
    EXPECT_EQ(image.mChannels, 4);
    EXPECT_EQ(image.mPictureWidth, 8);
    // Red sits at channel index 2 after loading, so shade 20 reads back there as 20.
    EXPECT_EQ(image.Pixel(0, 0)[2], 20); // red of the first pixel
    // An entry with no bytes cannot be decoded and is reported as a corrupted image.
    EXPECT_EQ(ErrorOf([&] { zel::TLevelTexturePack::LoadImage(&pack, image, "zel:empty.mjp"); }),
              "corrupted image");

    // Lookup is exact and case-sensitive: a directory prefix, a trailing slash, "A.mjp" beside
    // "a.mjp", an empty name and an absent one all fail.
    const char* missing[] = {"scenes/pier", "scenes/pier/back.mjp/", "A.mjp", "", "zzz"};
    for (const char* name : missing)
        EXPECT_EQ(ErrorOf([&] { pack.FindImage(name); }),
                  std::string("can't find texture with name '") + name + "'");
}

TEST_F(LevelTexturePackTest, WriterRefusesANameTwice) {
    tools::TLevelPackWriter writer;
    writer.Add("a.mjp", SmallMjp(1));
    writer.Add("a.mjp", SmallMjp(2));
    // The duplicate is accepted by Add and refused by Build, with the name in the message.
    EXPECT_NE(ErrorOf([&] { writer.Build(); }).find("'a.mjp'"), std::string::npos);
}

TEST_F(LevelTexturePackTest, DirectoryMustBeStrictlySorted) {
    // Names compare byte by byte as unsigned values: '/' (0x2F) sorts after '.' (0x2E), so "a/b"
    // before "a.b" is out of order, and 0xC3 sorts after 'z' (0x7A). Equal neighbours also count
    // as unsorted.
    const std::vector<std::vector<std::string>> cases = {
        {"b", "a"}, {"a", "a"}, {"a", "b", "b"}, {"a/b", "a.b"}, {"\xC3\xA9", "z"}};
    for (const auto& names : cases) {
        std::vector<tools::TLevelPackDirEntry> entries;
        for (const std::string& n : names)
            entries.push_back({n, 0, 0});
        WriteRawPack(entries, 0);
        EXPECT_EQ(ErrorOf([&] { zel::TLevelTexturePack pack(""); }), "mPackInfo->mEntries are not sorted")
            << names[0] << " " << names[1];
    }
    // An empty directory is accepted.
    WriteRawPack({}, 0);
    EXPECT_EQ(zel::TLevelTexturePack("").EntryCount(), 0u);
}

TEST_F(LevelTexturePackTest, EntriesMustLieInsideTheData) {
    // Each entry ends past 100 bytes: 100+1, a start of 101, 50+51 = 101, and 0xFFFFFFF0 + 0x20,
    // which wraps to 0x10 in 32 bits and must still be refused.
    const tools::TLevelPackDirEntry cases[] = {
        {"a", 100, 1}, {"a", 101, 0}, {"a", 50, 51}, {"a", 0xFFFFFFF0u, 0x20}};
    for (const auto& entry : cases) {
        WriteRawPack({entry}, 100);
        const std::string error = ErrorOf([&] { zel::TLevelTexturePack pack(""); });
        // The message names the data file.
        EXPECT_NE(error.find("levels/pack/levels_pack.dat"), std::string::npos) << error;
    }
    // An empty entry at the very end and one covering all 100 bytes both fit; entries need not
    // follow data order.
    WriteRawPack({{"a", 100, 0}, {"b", 0, 100}}, 100); // both just fit
    EXPECT_EQ(zel::TLevelTexturePack("").EntryCount(), 2u);
}

// Random damage to the directory blob and its fix table ends in an error or in a usable pack, never
// in a crash.
TEST_F(LevelTexturePackTest, DamagedDirectoriesAreRefusedOrUsable) {
    const std::vector<tools::TLevelPackDirEntry> entries = {
        {"a.mjp", 0, 10}, {"b.mjp", 10, 20}, {"c.mjp", 30, 0}};
    const tools::TBlobBuilder blob = tools::BuildLevelPackDirectory(entries);
    tools::WriteFileBytes(Base() + ".dat", TByteVector(30, 0));
    // A fixed seed means the same damage is done on every run.
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 150; ++round) {
        TByteVector data = blob.Data();
        TByteVector fix = blob.FixTable();
        // Every fourth round damages the fix table and the others damage the directory blob, with
        // one to three bytes replaced per round.
        TByteVector& target = round % 4 == 0 ? fix : data;
        for (int flips = 1 + round % 3; flips > 0; --flips)
            target[random() % target.size()] = static_cast<uint8_t>(random());
        // Both blobs are compressed before writing.
        tools::WriteFileBytes(Base() + ".dir", tools::CompressBlock(data));
        tools::WriteFileBytes(Base() + ".fix_dir", tools::CompressBlock(fix));
        try {
            zel::TLevelTexturePack pack("");
            for (const auto& entry : entries) {
                tessel::d3d::TImageRoundedToPow2 image;
                // Errors while loading images are absorbed by ErrorOf, so refused counts only
                // packs whose construction threw.
                ErrorOf(
                    [&] { zel::TLevelTexturePack::LoadImage(&pack, image, ("ZEL:" + entry.mName).c_str()); });
            }
        } catch (const tessel::TError&) {
            ++refused;
        }
    }
    // More than half of the 150 rounds must fail already when the pack is opened.
    EXPECT_GT(refused, 75) << refused; // most damage is noticed at load
}

TEST_F(LevelTexturePackTest, MissingArchiveIsAnOpenError) {
    // No pack files exist, so opening the .dat fails and the message names it.
    EXPECT_NE(
        ErrorOf([&] { zel::TLevelTexturePack pack(""); }).find("can't open file levels/pack/levels_pack.dat"),
        std::string::npos);
}

TEST_F(LevelTexturePackTest, FolderModeNamesLooseFiles) {
    struct TCase {
        const char* mFolder;
        tessel::TRootDir mRoot;
    };
    // A relative folder resolves under the game root; a drive letter, a leading slash or a UNC
    // prefix marks an absolute path under the system root.
    const TCase cases[] = {{"pictures/levels", tessel::RD_GAME_ROOT},
                           {"C:/pictures", tessel::RD_SYSTEM_ROOT},
                           {"/opt/pictures", tessel::RD_SYSTEM_ROOT},
                           {"\\\\server\\pictures", tessel::RD_SYSTEM_ROOT}};
    for (const TCase& c : cases) {
        zel::TLevelTexturePack source(c.mFolder); // no pack files exist: none is opened
        EXPECT_FALSE(source.HasPack());
        const zel::TLevelTextureRequest request = source.Request("scenes/a.mjp");
        EXPECT_EQ(request.mRoot, c.mRoot) << c.mFolder;
        // The path is the folder, a slash and the name, with no ZEL: prefix.
        EXPECT_EQ(std::string(request.mPath.c_str()), std::string(c.mFolder) + "/scenes/a.mjp");
        EXPECT_FALSE(request.mUsePackLoader);
        tessel::d3d::TImageRoundedToPow2 image;
        // With no pack opened, the pack loader fails with mImagesPack.
        EXPECT_EQ(ErrorOf([&] { zel::TLevelTexturePack::LoadImage(&source, image, "zel:scenes/a.mjp"); }),
                  "mImagesPack");
    }
    // Joining the 255-character folder with "/a.mjp" is reported as an append overflow.
    const std::string longest(255, 'f');
    zel::TLevelTexturePack full(longest.c_str());
    EXPECT_EQ(ErrorOf([&] { full.Request("a.mjp"); }), "append overflow");
}

TEST_F(LevelTexturePackTest, FolderComesFromTheUserConfiguration) {
    const std::pair<const char*, bool> cases[] = {{"pictures", false}, {"", true}};
    // An empty pack is written, so pack mode can open it when the configured folder is empty.
    tools::TLevelPackWriter().Write(Base());
    for (const auto& c : cases) {
        mRoots.Dir().Write("game/userconfig.xml",
                           std::string("<config path_to_level_images_root=\"") + c.first + "\"/>");
        // Each round clears the loaded configuration and the command line, then reloads the user
        // configuration with -config_force_copy before the default constructor reads
        // path_to_level_images_root.
        tessel::config::ResetDocuments();
        tessel::cmdline::Clear();
        const char* argv[] = {"veltrane", "-config_force_copy"};
        tessel::cmdline::Set(2, argv);
        tessel::config::ReloadUserConfig();
        zel::TLevelTexturePack source;
        // "pictures" selects folder mode with no pack; an empty value selects the pack.
        EXPECT_EQ(source.HasPack(), c.second) << c.first;
    }
    // The command line and configuration are global, so they are cleared again for later tests.
    tessel::cmdline::Clear();
    tessel::config::ResetDocuments();
}

} // namespace
