// Writes the complete demo data set into a game folder:
//   contentgen <game folder> <content folder>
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
    try {
        contentgen::TGenerator gen(argv[1], argv[2]);
        contentgen::WriteStoryScripts(gen);
        contentgen::Generate(gen);
        contentgen::WriteStoryLevels(gen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
