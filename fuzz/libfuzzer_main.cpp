// The libFuzzer entry of the fuzz build: the target is named by the environment variable
// VELTRANE_FUZZ_TARGET (scripts/fuzz.sh sets it).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

namespace {
const fuzz::TTarget* gTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("VELTRANE_FUZZ_TARGET");
    gTarget = name ? fuzz::FindTarget(name) : nullptr;
    if (!gTarget) {
        std::fprintf(stderr, "set VELTRANE_FUZZ_TARGET to one of:");
        for (const fuzz::TTarget& t : fuzz::Targets())
            std::fprintf(stderr, " %s", t.mName);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunOne(*gTarget, data, size);
    return 0;
}
