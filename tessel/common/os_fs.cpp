/*
 * Maps a relative path plus a root onto a full POSIX path and performs file operations on it,
 * raising failures through ThrowError rather than returning codes. InitPaths or SetPathsForTesting
 * fills the two shared folder strings that BuildFullPath prefixes, so one of them must run before
 * any user-rooted or game-rooted access. Opening, querying, listing, deleting and moving all pass
 * through BuildFullPath, which turns backslashes into slashes and rejects control and non-ASCII
 * bytes. Writes create missing parent folders first, and times are reported on the 100-nanosecond,
 * 1601-based clock used by the entry structs.
 */
#include "os_fs.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "log.h"

namespace tessel {

namespace {

// Once set, each ends with '/', because BuildFullPath appends the relative path directly; while
// empty, those roots resolve against the working directory.
TPathString gGameFolder;
TPathString gUserFolder;

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDelta = 11644473600LL;

// Any value other than write or append, including out-of-range ones, opens read-only.
const char* ModeString(TOpenMode mode) {
    switch (mode) {
    case OM_WRITE:
        return "wb";
    case OM_APPEND:
        return "ab";
    default:
        return "rb";
    }
}

// Shifts the seconds by kEpochDelta, scales them to 100-ns units and adds nanoseconds/100; e.g.
// tv_sec 1, tv_nsec 250 gives (1+11644473600)*10000000+2 = 116444736010000002.
int64_t ToFileTime(const timespec& t) {
    return (static_cast<int64_t>(t.tv_sec) + kEpochDelta) * 10000000LL + t.tv_nsec / 100;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Drops trailing separators, then cuts at the last one: "a/b/" gives "a", "/a" gives "/" (the root
// is kept as one character), and "a" or "/" gives an empty string.
std::string ParentOf(const std::string& path) {
    size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1]))
        --end;
    const std::string trimmed = path.substr(0, end);
    const size_t cut = trimmed.find_last_of("/\\");
    if (cut == std::string::npos)
        return std::string();
    return trimmed.substr(0, cut == 0 ? 1 : cut);
}

} // namespace

// Takes int, so an out-of-range value in an error message prints as <invalid> instead of failing.
const char* RootDirName(int root) {
    switch (root) {
    case RD_USER_HOME:
        return "in user home directory";
    case RD_GAME_ROOT:
        return "in game root directory";
    case RD_CURRENT:
        return "in current directory";
    case RD_SYSTEM_ROOT:
        return "in system root directory";
    default:
        return "<invalid>";
    }
}

const char* OpenModeName(int mode) {
    switch (mode) {
    case OM_WRITE:
        return "for writing";
    case OM_APPEND:
        return "for appending";
    case OM_READ:
        return "for reading";
    default:
        return "<invalid>";
    }
}

// A null path counts as empty, so the result is just the root's folder. The byte check runs after
// the backslash swap, and bytes 32..127 pass. RD_SYSTEM_ROOT and unknown roots add no prefix, so
// an absolute path passes through unchanged.
TPathString BuildFullPath(const char* relativePath, TRootDir root) {
    TPathString rel(relativePath ? relativePath : "");
    for (int i = 0; i < rel.Length(); ++i) {
        if (rel[i] == '\\')
            rel[i] = '/';
        const unsigned char c = static_cast<unsigned char>(rel[i]);
        if (c <= 31 || c >= 128)
            ThrowError("BuildFullPath(%s) failed due invalid symbols in path (%#2x", relativePath, c);
    }
    TPathString full;
    switch (root) {
    case RD_USER_HOME:
        full.Append(gUserFolder.c_str());
        break;
    case RD_GAME_ROOT:
        full.Append(gGameFolder.c_str());
        break;
    case RD_CURRENT:
        full.Append("./");
        break;
    default:
        break;
    }
    full.Append(rel.c_str());
    return full;
}

// A second call, or the destructor after an explicit Close, finds mFile null and reports success;
// the pointer is cleared even when fclose fails, since the stream may not be used after fclose
// either way.
bool TFileCloser::Close() {
    if (!mFile)
        return true;
    const bool ok = std::fclose(mFile) == 0;
    mFile = nullptr;
    return ok;
}

namespace fs {

// Only letters, digits, '.' and '_' are accepted, because the name is appended as a folder name
// under the per-user base.
void InitPaths(const char* applicationName) {
    for (const char* p = applicationName; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok)
            ThrowError("invalid character '%c'(%d) in '%s'", c,
                       static_cast<int>(static_cast<unsigned char>(c)), applicationName);
    }
    char exe[4096];
    // The game folder is the executable's directory, with the '/' kept by cutting just after it.
    // readlink writes no terminator, hence the zero at n, and link targets over 300 bytes are
    // refused.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0 || n > 300)
        ThrowError("GetModuleFileNameW failed");
    exe[n] = 0;
    char* slash = std::strrchr(exe, '/');
    if (!slash)
        ThrowError("can't find \\ in module path");
    slash[1] = 0;
    TPathString game(exe);
#ifdef TESSEL_INSTALLED_GAME_FOLDER
    // An installed executable lies apart from its data (bin/ and share/...): when its own folder holds no
    // default settings, the data folder at the installed place relative to it is the game folder.
    struct stat st {};
    // Switches only when the executable's folder lacks userconfig.xml and the installed folder has
    // it; realpath resolves the relative part, and a result that does not fit under 300 bytes
    // leaves the executable's folder in place.
    const std::string installed = std::string(exe) + TESSEL_INSTALLED_GAME_FOLDER;
    if (stat((std::string(exe) + "userconfig.xml").c_str(), &st) != 0 &&
        stat((installed + "userconfig.xml").c_str(), &st) == 0) {
        char resolved[PATH_MAX];
        if (realpath(installed.c_str(), resolved) && std::strlen(resolved) + 1 < 300) {
            game = TPathString(resolved);
            game.Append('/');
        }
    }
#endif

    // Per-user data: $XDG_DATA_HOME, else ~/.local/share; without either the game folder serves.
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG_DATA_HOME counts only when absolute, as the XDG base-directory rules require; HOME
    // counts only when non-empty.
    if (xdg && *xdg == '/')
        base = xdg;
    else if (home && *home)
        base = std::string(home) + "/.local/share";
    TPathString user;
    // With no usable base, the user folder is the game folder and nothing is created; otherwise
    // base, a fixed subfolder and applicationName are joined and created with any missing parents.
    if (base.empty()) {
        user.Append(game.c_str());
    } else {
        user.Append(base.c_str());
        if (user[user.Length() - 1] != '/')
            user.Append('/');
        user.Append("Brindle games/");
        user.Append(applicationName);
        user.Append('/');
        CreateDirectories(user.c_str());
    }
    // The globals change only after every step has succeeded, so a failure earlier leaves the
    // previous folders in place.
    gGameFolder = game;
    gUserFolder = user;
}

void SetPathsForTesting(const char* gameFolder, const char* userFolder) {
    gGameFolder = TPathString(gameFolder);
    gUserFolder = TPathString(userFolder);
}

const char* GameFolder() {
    return gGameFolder.c_str();
}
const char* UserFolder() {
    return gUserFolder.c_str();
}

// Non-read modes create the parent folder chain first, so writing into a new subfolder works. Any
// std::exception inside, including a rejected path, is rethrown with the relative path, root and
// mode added; the caller owns the returned stream.
FILE* OpenFile(const char* relativePath, TRootDir root, TOpenMode mode) {
    try {
        const TPathString full = BuildFullPath(relativePath, root);
        if (mode != OM_READ) {
            const std::string parent = ParentOf(full.c_str());
            if (!parent.empty())
                CreateDirectories(parent.c_str());
        }
        LOG_DEBUG("opening file: fopen(%s, %s)", full.c_str(), ModeString(mode));
        FILE* f = std::fopen(full.c_str(), ModeString(mode));
        if (!f)
            ThrowError("fopen(%s, %s) failed", full.c_str(), ModeString(mode));
        return f;
    } catch (const std::exception& e) {
        ThrowError("%s\n can't open file %s(%s, %s)", e.what(), relativePath ? relativePath : "",
                   RootDirName(root), OpenModeName(mode));
    }
}

// False for directories and for any path stat cannot reach, so a missing file and an inaccessible
// one look the same.
bool FileExists(TRootDir root, const char* relativePath) {
    const TPathString full = BuildFullPath(relativePath, root);
    struct stat st;
    return stat(full.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Returns the raw st_mode bits or -1 on failure, so callers must test for -1 before testing bits.
long GetAttributes(const char* relativePath, TRootDir root) {
    const TPathString full = BuildFullPath(relativePath, root);
    struct stat st;
    if (stat(full.c_str(), &st) != 0)
        return -1;
    return static_cast<long>(st.st_mode);
}

// Unlike GetAttributes, a missing path throws instead of returning a marker value.
TFileInfo GetFileInfo(TRootDir root, const char* relativePath) {
    const TPathString full = BuildFullPath(relativePath, root);
    struct stat st;
    if (stat(full.c_str(), &st) != 0)
        ThrowError("GetFileAttributesEx(%s) failed", full.c_str());
    TFileInfo info;
    info.mSize = static_cast<uint64_t>(st.st_size);
    info.mLastWriteTime = ToFileTime(st.st_mtim);
    info.mIsDirectory = S_ISDIR(st.st_mode);
    return info;
}

// Seeks to the end and back, leaving the position unchanged; the stream must be seekable, and the
// size is limited to what ftell's long can hold.
uint64_t FileSize(FILE* f, const char* name) {
    const long old = std::ftell(f);
    if (old < 0 || std::fseek(f, 0, SEEK_END) != 0)
        ThrowError("fseek failed on '%s'", name);
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, old, SEEK_SET) != 0)
        ThrowError("fseek failed on '%s'", name);
    return static_cast<uint64_t>(size);
}

// Sizes the buffer to the whole file but reads from the current position, so a stream not at its
// start gives a short read and throws. An empty file yields an empty vector without calling fread.
void ReadAll(FILE* f, const char* name, std::vector<uint8_t>& bytes) {
    const uint64_t size = FileSize(f, name);
    bytes.resize(static_cast<size_t>(size));
    if (size && std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        ThrowError("fread failed on '%s'", name);
}

// The TFileCloser closes the stream even when ReadAll throws.
void ReadWholeFile(const char* relativePath, TRootDir root, std::vector<uint8_t>& bytes) {
    TFileCloser file(OpenFile(relativePath, root, OM_READ));
    ReadAll(file.Get(), relativePath, bytes);
}

// With zero bytes the call returns before fwrite, so data may then be null; a short write throws.
void WriteBytes(FILE* f, const void* data, size_t size) {
    if (size == 0)
        return;
    if (std::fwrite(data, 1, size, f) != size)
        ThrowError("fwrite failed");
}

// Lists only under the user root and appends to entries without clearing it. A missing folder, or
// a path that is not a folder, yields nothing and no error; other opendir failures throw. search
// is used only in error messages.
void ListFiles(const char* relativeFolder, std::vector<TFileEntry>& entries, const char* mask) {
    if (!mask)
        ThrowError("mask is NULL");
    if (!relativeFolder)
        ThrowError("path is NULL");
    TPathString folder = BuildFullPath(relativeFolder, RD_USER_HOME);
    TPathString search = folder;
    if (search.Length() > 0 && search[search.Length() - 1] != '/' && *mask)
        search.Append('/');
    search.Append(mask);
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        ThrowError("FindFirstFile failed during traversing path '%s', GLE=%d", search.c_str(), errno);
    }
    struct TDirCloser {
        DIR* d;
        ~TDirCloser() { closedir(d); }
    } closer{dir};
    // readdir returns null both at the end and on error, so errno is cleared beforehand and
    // checked after the loop.
    errno = 0;
    while (dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || !MatchMask(name, mask))
            continue;
        std::string full = std::string(folder.c_str());
        if (full.back() != '/')
            full += '/';
        full += name;
        struct stat st;
        // Entries that stat cannot reach, for example ones removed since readdir, are skipped.
        if (stat(full.c_str(), &st) != 0)
            continue;
        TFileEntry entry;
        entry.mSize = static_cast<uint64_t>(st.st_size);
        entry.mLastWriteTime = ToFileTime(st.st_mtim);
        // Linux keeps no creation time here, so the last write time stands in for it.
        entry.mCreationTime = entry.mLastWriteTime;
        entry.mIsDirectory = S_ISDIR(st.st_mode);
        // Names longer than 299 characters are cut at 299.
        for (const char* p = name; *p && entry.mName.Length() < 299; ++p)
            entry.mName.Append(*p);
        entries.push_back(entry);
        errno = 0;
    }
    if (errno != 0)
        ThrowError("FindNextFile failed  traversing path '%s'", search.c_str());
}

// Always in the user root; a missing file throws.
void DeleteFile(const char* relativePath) {
    const TPathString full = BuildFullPath(relativePath, RD_USER_HOME);
    if (unlink(full.c_str()) != 0)
        ThrowError("DeleteFileA(%s) failed", full.c_str());
}

// The source is always in the user root and the target in any root; rename fails across file
// systems, so a target on another device throws.
void MoveFile(const char* relativeSource, const char* relativeTarget, TRootDir targetRoot) {
    const TPathString source = BuildFullPath(relativeSource, RD_USER_HOME);
    const TPathString target = BuildFullPath(relativeTarget, targetRoot);
    // rename() replaces the target in one step, so readers see the old or the new file, never half.
    if (std::rename(source.c_str(), target.c_str()) != 0)
        ThrowError("MoveFileExA(%s %s) failed", source.c_str(), target.c_str());
}

// Takes a full path. Recurses up to the nearest existing folder and creates each level on the way
// back with mode 0755; EEXIST is tolerated, so a folder made concurrently does not fail. A
// separator-less path that is not already a folder throws, because it has no parent.
void CreateDirectories(const char* fullPath) {
    struct stat st;
    if (stat(fullPath, &st) == 0 && S_ISDIR(st.st_mode))
        return;
    const std::string path(fullPath);
    const std::string parent = ParentOf(path);
    if (parent.empty())
        ThrowError("invalid  path %s", fullPath);
    if (parent != path)
        CreateDirectories(parent.c_str());
    if (mkdir(fullPath, 0755) != 0 && errno != EEXIST)
        ThrowError("CreateDirectory(\"%s\") failed", fullPath);
}

// A path starting with a separator or with ':' as its second character, e.g. "/etc" or "C:x", is
// system-rooted; everything else, including null or empty, is game-rooted.
TRootDir RootOfPath(const char* path) {
    if (!path || !*path)
        return RD_GAME_ROOT;
    if (path[1] == ':' || IsSeparator(path[0]))
        return RD_SYSTEM_ROOT;
    return RD_GAME_ROOT;
}

// Builds a comparison key: ASCII letters are lower-cased, separator runs collapse to one '/', and
// one trailing '/' is dropped. E.g. "Data\Maps//A.XML/" gives "data/maps/a.xml", and "/" gives an
// empty key.
std::string NormalizePathKey(const char* path) {
    std::string out;
    for (const char* p = path ? path : ""; *p; ++p) {
        char c = *p;
        if (IsSeparator(c)) {
            if (out.empty() || out.back() != '/')
                out += '/';
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    if (!out.empty() && out.back() == '/')
        out.pop_back();
    return out;
}

// An empty mask matches every name; otherwise fnmatch runs with no flags, so '*' also matches a
// leading '.'.
bool MatchMask(const char* name, const char* mask) {
    if (!*mask)
        return true;
    return fnmatch(mask, name, 0) == 0;
}

// Inverts ToFileTime to whole seconds: 116444736010000002 gives 11644473601 seconds since 1601,
// minus the delta, which is 1.
int64_t FileTimeToUnix(int64_t fileTime) {
    return fileTime / 10000000LL - kEpochDelta;
}

} // namespace fs
} // namespace tessel
