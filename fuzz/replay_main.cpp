// Replays kept inputs through a fuzz target without libFuzzer, so that any build (and CI) keeps
// fixed findings fixed: fuzz_replay <target> <file or folder>... A folder gives every file in it.
// fuzz_replay --deep-xml <target>... feeds the readers deeply nested XML, which the fuzzer's short
// inputs never reach.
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

// Elements nested 50,000 deep (350 KB), as a damaged disk or a hostile file may hold them: alone,
// below a level's root, and as the first of two or three parts, the second part a list of one player
// (so that the profile beside it is read too).
std::vector<std::vector<uint8_t>> DeepInputs() {
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "<a x=\"1\">";
    const auto framed = [](const std::vector<std::string>& parts) {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i + 1 < parts.size())
                for (int b = 0; b < 4; ++b)
                    out.push_back(static_cast<uint8_t>(parts[i].size() >> (8 * b)));
            out.insert(out.end(), parts[i].begin(), parts[i].end());
        }
        return out;
    };
    const std::string list = "<profiles player_name=\"A\"><name_id name=\"A\" id=\"0\"/></profiles>";
    return {framed({deep}), framed({"<level><options>" + deep}), framed({deep, deep}), framed({list, deep}),
            framed({deep, deep, deep})};
}

// fuzz_replay --deep-xml <target>...: every deep input through every target named.
int ReplayDeep(int argc, char** argv) {
    const std::vector<std::vector<uint8_t>> inputs = DeepInputs();
    for (int i = 2; i < argc; ++i) {
        const fuzz::TTarget* target = fuzz::FindTarget(argv[i]);
        if (!target) {
            std::fprintf(stderr, "unknown target '%s'\n", argv[i]);
            return 2;
        }
        std::fprintf(stderr, "%s\n", argv[i]);
        for (const std::vector<uint8_t>& input : inputs)
            fuzz::RunOne(*target, input.data(), input.size());
    }
    std::printf("%d targets took %zu deeply nested inputs each\n", argc - 2, inputs.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--deep-xml")
        return ReplayDeep(argc, argv);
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
