// Replays kept inputs through a fuzz target without libFuzzer, so that any build (and CI) keeps
// fixed findings fixed: fuzz_replay <target> <file or folder>... A folder gives every file in it.
// Exits 1 at the first input that a target does not refuse cleanly (the sanitizers or the crash
// itself say why), 2 on a usage error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {

namespace stdfs = std::filesystem;

std::vector<uint8_t> ReadAll(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Collect(const stdfs::path& path, std::vector<stdfs::path>& files) {
    if (stdfs::is_directory(path)) {
        for (const stdfs::directory_entry& e : stdfs::recursive_directory_iterator(path))
            if (e.is_regular_file())
                files.push_back(e.path());
    } else if (stdfs::is_regular_file(path)) {
        files.push_back(path);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\ntargets:", argv[0]);
        for (const fuzz::TTarget& t : fuzz::Targets())
            std::fprintf(stderr, " %s", t.mName);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const fuzz::TTarget* target = fuzz::FindTarget(argv[1]);
    if (!target) {
        std::fprintf(stderr, "unknown target '%s'\n", argv[1]);
        return 2;
    }
    std::vector<stdfs::path> files;
    for (int i = 2; i < argc; ++i)
        Collect(argv[i], files);
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no inputs for '%s'\n", argv[1]);
        return 2;
    }
    size_t refused = 0;
    for (const stdfs::path& file : files) {
        const std::vector<uint8_t> bytes = ReadAll(file);
        // Names the input first, so a crash report can be traced to its file.
        std::fprintf(stderr, "%s\n", file.c_str());
        if (!fuzz::RunOne(*target, bytes.data(), bytes.size()))
            ++refused;
    }
    std::printf("%s: %zu inputs replayed, %zu refused with the reader's error\n", argv[1], files.size(),
                refused);
    return 0;
}
