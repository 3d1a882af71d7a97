#pragma once
// The one file-system layer: callers give a relative path and the root it is relative to.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fixed_string.h"

namespace tessel {

enum TRootDir { RD_USER_HOME = 0, RD_GAME_ROOT = 1, RD_CURRENT = 2, RD_SYSTEM_ROOT = 3 };
enum TOpenMode { OM_WRITE = 0, OM_APPEND = 1, OM_READ = 2 };

const char* RootDirName(int root);
const char* OpenModeName(int mode);

// Full path of a relative path in a root; refuses bytes outside 32..127 before any system call.
TPathString BuildFullPath(const char* relativePath, TRootDir root);

struct TFileEntry {
    uint64_t mSize = 0;
    int64_t mLastWriteTime = 0; // 100-nanosecond units since 1601, UTC
    int64_t mCreationTime = 0;  // the same clock; Linux keeps no creation time, so the last write
    bool mIsDirectory = false;
    TFixedString<char, 300> mName;
};

struct TFileInfo {
    uint64_t mSize = 0;
    int64_t mLastWriteTime = 0;
    bool mIsDirectory = false;
};

// Owns an open C stream and closes it when it goes.
class TFileCloser {
public:
    explicit TFileCloser(FILE* f = nullptr) : mFile(f) {}
    ~TFileCloser() { Close(); }
    TFileCloser(const TFileCloser&) = delete;
    TFileCloser& operator=(const TFileCloser&) = delete;
    FILE* Get() const { return mFile; }
    FILE* Release() {
        FILE* f = mFile;
        mFile = nullptr;
        return f;
    }
    // Closes the stream; returns false when the close (the final flush) failed.
    bool Close();

private:
    FILE* mFile;
};

namespace fs {

void InitPaths(const char* applicationName);
// Sets the two folders directly (tests, tools). Both must end with '/'.
void SetPathsForTesting(const char* gameFolder, const char* userFolder);
const char* GameFolder();
const char* UserFolder();

FILE* OpenFile(const char* relativePath, TRootDir root, TOpenMode mode);
bool FileExists(TRootDir root, const char* relativePath);
long GetAttributes(const char* relativePath, TRootDir root);
TFileInfo GetFileInfo(TRootDir root, const char* relativePath);
// 'name' is the file's path for the error messages.
uint64_t FileSize(FILE* f, const char* name);
void ReadAll(FILE* f, const char* name, std::vector<uint8_t>& bytes);
// Opens, reads and closes a whole file.
void ReadWholeFile(const char* relativePath, TRootDir root, std::vector<uint8_t>& bytes);
void WriteBytes(FILE* f, const void* data, size_t size);
void ListFiles(const char* relativeFolder, std::vector<TFileEntry>& entries, const char* mask);
void DeleteFile(const char* relativePath);
void MoveFile(const char* relativeSource, const char* relativeTarget, TRootDir targetRoot);
void CreateDirectories(const char* fullPath);
TRootDir RootOfPath(const char* path);
std::string NormalizePathKey(const char* path);

// Wildcard match of '*' and '?' as the directory listing uses it (case-sensitive).
bool MatchMask(const char* name, const char* mask);

// Seconds since 1970 (UTC) from a listing's 64-bit file time.
int64_t FileTimeToUnix(int64_t fileTime);

} // namespace fs
} // namespace tessel
