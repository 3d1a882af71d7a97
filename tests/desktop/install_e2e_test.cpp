// `cmake --install` into a temporary prefix: Debian's layout, a desktop entry and metainfo that validate,
// and the installed game starting under Xvfb from its own place, writing nothing into the prefix.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(folder))
        files.insert(stdfs::relative(entry.path(), folder).string());
    return files;
}

TEST_F(E2ETest, InstalledGameHasItsDesktopFilesAndStartsFromItsPrefix) {
    const std::string prefix = Path("prefix");
    ASSERT_EQ(std::system(("'" CMAKE_COMMAND_PATH "' --install '" BUILD_DIR "' --prefix '" + prefix +
                           "' > install.txt 2>&1")
                              .c_str()),
              0)
        << mDir.Read("install.txt");
    const std::string id = VELTRANE_DESKTOP_ID;
    const std::set<std::string> installed = FilesBelow(prefix);
    for (const std::string& file : std::vector<std::string>{
             "bin/veltrane", "share/veltrane/userconfig.xml", "share/veltrane/icon.png",
             "share/veltrane/data/splash.xml", "share/applications/" + id + ".desktop",
             "share/metainfo/" + id + ".metainfo.xml", "share/man/man6/veltrane.6",
             "share/icons/hicolor/16x16/apps/" + id + ".png", "share/icons/hicolor/48x48/apps/" + id + ".png",
             "share/icons/hicolor/256x256/apps/" + id + ".png",
             "share/icons/hicolor/scalable/apps/" + id + ".svg"})
        EXPECT_EQ(installed.count(file), 1u) << file;
    // Only the executable and the data of the game: no build-tree leftovers.
    for (const std::string& file : installed)
        EXPECT_TRUE(file.rfind("share", 0) == 0 || file.rfind("bin", 0) == 0) << file;

    EXPECT_EQ(std::system(("desktop-file-validate '" + prefix + "/share/applications/" + id +
                           ".desktop' > v.txt 2>&1")
                              .c_str()),
              0)
        << mDir.Read("v.txt");
    EXPECT_EQ(std::system(("appstreamcli validate --no-net '" + prefix + "/share/metainfo/" + id +
                           ".metainfo.xml' > v.txt 2>&1")
                              .c_str()),
              0)
        << mDir.Read("v.txt");
    EXPECT_EQ(std::system(
                  ("man --warnings -E UTF-8 -l '" + prefix + "/share/man/man6/veltrane.6' > man.txt 2> v.txt")
                      .c_str()),
              0)
        << mDir.Read("v.txt");
    EXPECT_EQ(mDir.Read("v.txt"), "");

    // The installed game: splash screens and the main menu from the installed data (bin/ holds nothing else).
    ASSERT_EQ(Run((prefix + "/bin/veltrane").c_str(),
                  "5 key down 57\n6 key up 57\n35 key down 57\n36 key up 57\n",
                  "-d_fixed_dt 0.05 -d_max_frames 120"),
              0)
        << mLog;
    EXPECT_TRUE(Has("splash screens done")) << mLog;
    EXPECT_EQ(FilesBelow(prefix), installed) << "the game wrote into its installation";
    EXPECT_TRUE(mDir.Exists("xdg/Brindle games/Veltrane_v7/userconfig.xml"));
}

} // namespace
