/*
 * TTempDir makes a uniquely named folder under the system temp path with mkdtemp and keeps its
 * path with a trailing slash. Write, Read and Exists resolve relative paths under it. The
 * destructor restores owner permissions, then deletes the tree. TTestRoots creates game/ and user/
 * inside one such folder and hands both to the engine.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tessel/common/os_fs.h"

namespace testing_support {

namespace stdfs = std::filesystem;

TTempDir::TTempDir() {
    std::string pattern = (stdfs::temp_directory_path() / "veltrane-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    mPath = pattern + "/";
}

TTempDir::~TTempDir() {
    std::error_code ec;
    // Owner permissions are added first so that folders a test made unreadable can still be listed
    // and removed. Errors go to ec so the destructor never throws.
    stdfs::permissions(mPath, stdfs::perms::owner_all, stdfs::perm_options::add, ec);
    for (auto it = stdfs::recursive_directory_iterator(mPath, ec);
         !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec))
        stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
    stdfs::remove_all(mPath, ec);
}

std::string TTempDir::Write(const std::string& relative, const std::string& contents) const {
    const stdfs::path full = stdfs::path(mPath) / relative;
    stdfs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
    return full.string();
}

std::string TTempDir::Read(const std::string& relative) const {
    std::ifstream in(stdfs::path(mPath) / relative, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened yields an empty string.
    s << in.rdbuf();
    return s.str();
}

bool TTempDir::Exists(const std::string& relative) const {
    return stdfs::exists(stdfs::path(mPath) / relative);
}

TTestRoots::TTestRoots() {
    stdfs::create_directories(Game());
    stdfs::create_directories(User());
    tessel::fs::SetPathsForTesting(Game().c_str(), User().c_str());
}

TTestRoots::~TTestRoots() = default;

} // namespace testing_support
