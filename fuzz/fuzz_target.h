#pragma once
// The readers' fuzz targets. Each target hands one input to one reader the way a damaged file would
// reach it; the reader may refuse it only with a TError. Anything else (a crash, a sanitizer report,
// another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using TTargetFunction = void (*)(const uint8_t* data, size_t size);

struct TTarget {
    const char* mName;
    TTargetFunction mFunction;
};

// Every target linked into the program, in no particular order.
std::vector<TTarget>& Targets();
const TTarget* FindTarget(const std::string& name);

struct TRegistrar {
    TRegistrar(const char* name, TTargetFunction function) { Targets().push_back({name, function}); }
};

// Runs one input through a target; a TError is the reader's refusal and is swallowed. Returns
// whether the reader accepted the input.
bool RunOne(const TTarget& target, const uint8_t* data, size_t size);

// Inputs that feed a reader two files: a little-endian u32 length of the first part, the first part,
// then the second part (a length beyond the input takes everything).
struct TTwoParts {
    std::vector<uint8_t> mFirst;
    std::vector<uint8_t> mSecond;
};
TTwoParts SplitInTwo(const uint8_t* data, size_t size);
// The same for three files: two lengths, each before its part.
std::vector<std::vector<uint8_t>> SplitInThree(const uint8_t* data, size_t size);

// Writes an empty file of the game folder for each name, so that a reader that checks that the files
// its data names exist goes on; names that could leave the folder are skipped.
void CreateNamedGameFiles(const std::string& folder, const std::vector<std::string>& names);

// A game folder and a user data folder of the process, set as the engine's roots; WriteGameFile
// and WriteUserFile put a file there (folders are created).
void WriteGameFile(const std::string& relative, const uint8_t* data, size_t size);
void WriteUserFile(const std::string& relative, const uint8_t* data, size_t size);

} // namespace fuzz

#define VELTRANE_FUZZ_TARGET(name)                                                                           \
    static void FuzzTarget_##name(const uint8_t* data, size_t size);                                         \
    static const fuzz::TRegistrar gRegistrar_##name(#name, FuzzTarget_##name);                               \
    static void FuzzTarget_##name(const uint8_t* data, size_t size)
