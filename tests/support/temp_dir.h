#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.
#include <string>

namespace testing_support {

class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    // The folder's path, ending with '/'.
    const std::string& Path() const { return mPath; }
    // Writes a file below the folder (creating its folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& contents) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string mPath;
};

// A game folder and a user data folder inside one temporary folder, set as the engine's roots.
class TTestRoots {
public:
    TTestRoots();
    ~TTestRoots();
    std::string Game() const { return mDir.Path() + "game/"; }
    std::string User() const { return mDir.Path() + "user/"; }
    const TTempDir& Dir() const { return mDir; }

private:
    TTempDir mDir;
};

} // namespace testing_support
