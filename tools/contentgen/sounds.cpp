// Music list, sound description and sound pack of the demo game.
#include "tools/contentgen/generator.h"

namespace contentgen {

void WriteSounds(TGenerator& gen) {
    (void)gen;
}

} // namespace contentgen
