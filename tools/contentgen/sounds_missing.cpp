// Without the sound writers the demo data has no sounds yet.
#include <cstdio>

#include "tools/contentgen/generator.h"

namespace contentgen {

void WriteSounds(TGenerator&) {
    std::fprintf(stderr, "contentgen: the sound writers are not in this tree; no sounds written\n");
}

} // namespace contentgen
