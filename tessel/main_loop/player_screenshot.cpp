/*
 * Decides where a player's screenshot is saved and under which name, and cuts the game's area out
 * of a captured frame. ScreenshotFolder tries the XDG environment first. It then tries the
 * user-dirs.dirs file through PicturesDirFromUserDirs, and finally falls back to the user data
 * folder. FreeScreenshotPath then asks the file system for a name in that folder that is not yet
 * taken.
 */
#include "tessel/main_loop/player_screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tessel {
namespace shots {

namespace {

// An unset variable and an empty one both give the empty string.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// True for anything stat can see, whether a file or a directory.
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// An empty folder stays empty rather than becoming "/".
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    // Only the first XDG_PICTURES_DIR line decides; if that line is malformed, the result is empty
    // and no later line is read.
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        // Drops the carriage return of CRLF files and any trailing blanks before the quotes are
        // checked.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            return {};
        value = value.substr(1, value.size() - 2);
        // Example: "$HOME/Pictures" with home /home/u becomes /home/u/Pictures, while "$HOME/"
        // becomes /home/u/ and is rejected below as the home folder itself.
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty())
                return {};
            value = home + value.substr(5);
        }
        // The file's rule: a path is absolute or relative to $HOME; the home folder itself means "none".
        if (value.empty() || value.front() != '/' || WithSlash(value) == WithSlash(home))
            return {};
        return value;
    }
    return {};
}

std::string ScreenshotFolder(const std::string& userFolder) {
    std::string pictures = Env("XDG_PICTURES_DIR");
    // A relative XDG_PICTURES_DIR is ignored just like an unset one, and so is a relative
    // XDG_CONFIG_HOME below.
    if (pictures.empty() || pictures.front() != '/') {
        const std::string home = Env("HOME");
        std::string config = Env("XDG_CONFIG_HOME");
        if (config.empty() || config.front() != '/')
            config = home.empty() ? std::string() : home + "/.config";
        pictures.clear();
        if (!config.empty()) {
            // A missing or unreadable file gives empty text, which names no folder and so leads to
            // the fallback.
            std::ifstream in(config + "/user-dirs.dirs");
            std::stringstream text;
            text << in.rdbuf();
            pictures = PicturesDirFromUserDirs(text.str(), home);
        }
    }
    if (!pictures.empty())
        return WithSlash(pictures) + "Veltrane/";
    return WithSlash(userFolder) + "screenshots/";
}

std::string FreeScreenshotPath(const std::string& folder, const std::tm& local) {
    char stamp[32];
    // The stamp is 15 characters long, well within the buffer.
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const std::string base = WithSlash(folder) + "veltrane-" + stamp;
    std::string path = base + ".png";
    // Example: if base.png and base-2.png exist, the loop returns base-3.png; an unused base.png
    // is returned as it is.
    for (int n = 2; Exists(path); ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

d3d::TRgbaImage Crop(const d3d::TRgbaImage& image, const d3d::TViewportRect& area) {
    // A whole-target area returns the whole image as a copy.
    if (area.wholeTarget)
        return image;
    const int x0 = std::clamp<int>(area.x, 0, image.width);
    const int y0 = std::clamp<int>(area.y, 0, image.height);
    // Clamping the far edge to the near one keeps width and height at 0 or more; an area wholly
    // outside the image gives an empty image, which WritePng rejects.
    const int x1 = std::clamp<int>(area.x + area.width, x0, image.width);
    const int y1 = std::clamp<int>(area.y + area.height, y0, image.height);
    d3d::TRgbaImage out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Rows are copied one at a time because the source rows lie image.width pixels apart, four
    // bytes per pixel.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width * 4,
                    image.pixels.data() + (static_cast<size_t>(y0 + y) * image.width + x0) * 4,
                    static_cast<size_t>(out.width) * 4);
    return out;
}

} // namespace shots
} // namespace tessel
