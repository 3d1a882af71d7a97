// Writes the complete demo data set into a game folder:
//   contentgen <game folder> <content folder>
#include <chrono>
#include <cstdio>
#include <exception>

#include "tessel/common/error.h"
#include "tools/contentgen/generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <content folder>\n", argv[0]);
        return 2;
    }
    // The generator reports its own errors on standard error; no message boxes in a build step.
    tessel::TExpectedErrorsScope quiet;
    const auto start = std::chrono::steady_clock::now();
    try {
        contentgen::TGenerator gen(argv[1], argv[2]);
        contentgen::WriteStoryScripts(gen);
        contentgen::Generate(gen);
        contentgen::WriteStoryLevels(gen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    // Its time in the build log (the data themselves stay the same bytes on every run).
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("contentgen: the demo data written in %.1f s\n", took.count());
    return 0;
}
