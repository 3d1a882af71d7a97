#pragma once
// Screenshots the player takes with the Print Screen key: where they go, what they are called, and the
// part of the back buffer that is the game's picture.
#include <ctime>
#include <string>

#include "tessel/d3d/render_device.h"
#include "tessel/d3d/video_mode.h"

namespace tessel {
namespace shots {

// The folder for screenshots: "Veltrane" in the user's pictures folder ($XDG_PICTURES_DIR, else the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs), else "screenshots" in the user data folder.
// Ends with '/'.
std::string ScreenshotFolder(const std::string& userFolder);
// The pictures folder named by the text of a user-dirs.dirs file ("$HOME/..." expanded); empty when none.
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);
// A name in the folder that no file has yet: "veltrane-YYYYMMDD-HHMMSS.png", then "-2", "-3" ...
std::string FreeScreenshotPath(const std::string& folder, const std::tm& local);
// The area of the image (clamped to it); a whole-target area keeps the image.
d3d::TRgbaImage Crop(const d3d::TRgbaImage& image, const d3d::TViewportRect& area);

} // namespace shots
} // namespace tessel
