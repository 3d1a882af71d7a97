#pragma once
// Writes the level texture pack: the images one after another in ".dat", and the directory (sorted
// by name) as a relocatable blob in ".dir" and ".fix_dir".
#include <string>
#include <vector>

#include "tools/writers/blob_builder.h"

namespace tools {

struct TLevelPackFiles {
    TByteVector mDat;
    TByteVector mDir;
    TByteVector mFixDir;
};

struct TLevelPackDirEntry {
    std::string mName;
    uint32_t mDataOffset;
    uint32_t mDataSize;
};

// The directory blob with the entries in the order given (no checks: tests build damaged ones too).
TBlobBuilder BuildLevelPackDirectory(const std::vector<TLevelPackDirEntry>& entries);

class TLevelPackWriter {
public:
    // 'name' is the lower-case relative path with '/' that the game asks for; bytes are a ".mjp".
    void Add(const std::string& name, TByteVector bytes);
    // Sorts the entries by name; a name added twice is an error.
    TLevelPackFiles Build() const;
    // Writes "<fullBasePath>.dat", ".dir" and ".fix_dir".
    void Write(const std::string& fullBasePath) const;

private:
    struct TItem {
        std::string mName;
        TByteVector mBytes;
    };
    std::vector<TItem> mItems;
};

} // namespace tools
