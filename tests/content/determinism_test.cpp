// The generator writes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

namespace fsys = std::filesystem;

// Maps each regular file's path relative to the root to its full contents. The ordered map makes
// the two runs comparable by name, whatever order the directory walk returns.
std::map<std::string, std::string> ReadTree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fsys::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[fsys::relative(entry.path(), root).string()] = ss.str();
    }
    return files;
}

TEST(ContentGenerator, TwoRunsWriteTheSameBytes) {
    testing_support::TTempDir dir;
    const std::string a = dir.Path() + "a", b = dir.Path() + "b";
    // The generator runs twice into separate folders with the same content input. The paths are
    // quoted so spaces survive the shell, and a nonzero exit stops the test.
    for (const std::string& out : {a, b}) {
        const std::string command =
            std::string("\"") + VELTRANE_CONTENTGEN + "\" \"" + out + "\" \"" + VELTRANE_CONTENT_DIR + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const auto first = ReadTree(a), second = ReadTree(b);
    // More than 100 files guards against two empty or truncated outputs passing as equal.
    ASSERT_GT(first.size(), 100u);
    ASSERT_EQ(first.size(), second.size());
    size_t total = 0;
    // With equal sizes, finding every name of the first run in the second means both runs wrote
    // the same set of files.
    for (const auto& [name, bytes] : first) {
        const auto it = second.find(name);
        ASSERT_NE(it, second.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
        total += bytes.size();
    }
    // The total size of one run must stay under 60 MiB.
    EXPECT_LT(total, 60u * 1024 * 1024) << "the demo data should stay small";
}

} // namespace
