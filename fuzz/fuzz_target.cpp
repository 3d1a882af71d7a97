/*
 * Implements the fuzz registry, the wrapper that runs one input, the splitting of a
 * length-prefixed input into parts, and the writers of input files. Static TRegistrar objects fill
 * Targets(), and FindTarget searches it in order. All files go under one TTestRoots that lives for
 * the whole process. CreateNamedGameFiles removes what its previous call made before it writes new
 * empty files.
 */
#include "fuzz/fuzz_target.h"

#include <filesystem>
#include <memory>

#include "tessel/common/error.h"
#include "tessel/common/os_fs.h"
#include "tests/support/temp_dir.h"

namespace fuzz {

std::vector<TTarget>& Targets() {
    // A function-local static, so registrars in other files can push into it during their static
    // initialization, whatever order those run in.
    static std::vector<TTarget> targets;
    return targets;
}

const TTarget* FindTarget(const std::string& name) {
    for (const TTarget& t : Targets())
        if (name == t.mName)
            return &t;
    return nullptr;
}

bool RunOne(const TTarget& target, const uint8_t* data, size_t size) {
    // Refusals are expected by the thousand: logged, never shown in a message box.
    static tessel::TExpectedErrorsScope quiet;
    // Only TError counts as a refusal; any other exception leaves RunOne and reaches the fuzzer or
    // the replay as a finding.
    try {
        target.mFunction(data, size);
    } catch (const tessel::TError&) {
        return false;
    }
    return true;
}

TTwoParts SplitInTwo(const uint8_t* data, size_t size) {
    TTwoParts parts;
    if (size < 4) {
        parts.mFirst.assign(data, data + size);
        return parts;
    }
    const uint32_t first = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    // The length is clamped to what follows it: with size 10 and a length of 100, firstSize is 6
    // and mSecond is empty.
    const size_t firstSize = first < size - 4 ? first : size - 4;
    parts.mFirst.assign(data + 4, data + 4 + firstSize);
    parts.mSecond.assign(data + 4 + firstSize, data + size);
    return parts;
}

std::vector<std::vector<uint8_t>> SplitInThree(const uint8_t* data, size_t size) {
    TTwoParts first = SplitInTwo(data, size);
    // Always three vectors: an input under 4 bytes puts everything in the first part and leaves
    // the other two empty.
    TTwoParts rest = SplitInTwo(first.mSecond.data(), first.mSecond.size());
    return {std::move(first.mFirst), std::move(rest.mFirst), std::move(rest.mSecond)};
}

namespace {

testing_support::TTestRoots& Roots() {
    // Lives until the process ends; its folder is removed then.
    static testing_support::TTestRoots roots;
    return roots;
}

} // namespace

void WriteGameFile(const std::string& relative, const uint8_t* data, size_t size) {
    Roots().Dir().Write("game/" + relative, std::string(reinterpret_cast<const char*>(data), size));
}

void WriteUserFile(const std::string& relative, const uint8_t* data, size_t size) {
    Roots().Dir().Write("user/" + relative, std::string(reinterpret_cast<const char*>(data), size));
}

void CreateNamedGameFiles(const std::string& folder, const std::vector<std::string>& names) {
    // The previous input's files go first: a reader sees only what its own input names.
    static std::vector<std::string> created;
    std::error_code ec;
    for (const std::string& file : created)
        std::filesystem::remove(Roots().Game() + file, ec);
    created.clear();
    for (const std::string& name : names) {
        // Skips names that are empty, absolute, contain ".." or an embedded NUL.
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/' || name[0] == '\\' ||
            name.find('\0') != std::string::npos)
            continue;
        const std::string relative = folder + tessel::fs::NormalizePathKey(name.c_str());
        // The input's own file is not replaced, and a name that is a folder of another stays unmade.
        if (std::filesystem::exists(Roots().Game() + relative, ec))
            continue;
        // A filesystem error while writing skips only this name.
        try {
            static const uint8_t kNothing = 0;
            WriteGameFile(relative, &kNothing, 0);
            created.push_back(relative);
        } catch (const std::filesystem::filesystem_error&) {
        }
    }
}

} // namespace fuzz
