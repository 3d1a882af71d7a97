/*
 * Reads the letterbox setting from the configuration and decides whether a full-screen mode is
 * widened to the desktop size with the 1024x768 picture centred inside it. ReadLetterboxSetting
 * turns the text value into a setting; the two-argument ApplyLetterbox reads it and calls the
 * three-argument rule, which only computes.
 */
#include "tessel/d3d/letterbox.h"

#include <cstring>
#include <string>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"

namespace tessel {
namespace d3d {

namespace {
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;
} // namespace

TLetterboxSetting ReadLetterboxSetting() {
    const char* value = config::HasKey("letterbox_videomode");
    if (!value)
        return LB_DISABLE;
    if (std::strcmp(value, "disable") == 0)
        return LB_DISABLE;
    if (std::strcmp(value, "auto") == 0)
        return LB_AUTO;
    if (std::strcmp(value, "enable") == 0)
        return LB_ENABLE;
    // Only the user's own file holds this key, and the game offers no way to mend it: a value it
    // cannot use is told once and taken as no value, so the game still starts.
    static std::string told;
    // The last bad value is remembered, so a message box appears only when the value differs from
    // the one last reported.
    const bool tell = told != value;
    told = value;
    const bool box = log::GetMessageBoxFlag();
    log::SetMessageBoxFlag(tell && !AreErrorsExpected());
    LOG_ERROR("config: 'letterbox_videomode': expected 'auto'/'disable'/'enable', got '%.*s%s'", kShownLength,
              value, Ellipsis(value));
    // The message box flag is restored so later errors behave as before.
    log::SetMessageBoxFlag(box);
    return LB_DISABLE;
}

TLetterboxResult ApplyLetterbox(const TVideoMode& wanted, const TVideoMode& desktop,
                                TLetterboxSetting setting) {
    TLetterboxResult result;
    result.mode = wanted;
    result.viewport.wholeTarget = false;
    if (setting == LB_DISABLE)
        return result;
    const bool differs = desktop.width != wanted.width || desktop.height != wanted.height;
    const bool largeEnough = desktop.width >= wanted.width && desktop.height >= wanted.height;
    // Windowed modes, modes equal to the desktop, and modes larger than it are left as wanted.
    if (!differs || !largeEnough || !wanted.fullscreen)
        return result;
    if (setting == LB_AUTO) {
        // Auto skips 4:3 desktops and large ones. Example: a 1280x1024 desktop is not 4:3 but is
        // over 1000 high, so it is skipped; 1280x800 is letterboxed.
        const bool fourByThree = 4 * desktop.height == 3 * desktop.width;
        if (fourByThree || desktop.width > 1500 || desktop.height > 1000)
            return result;
    }
    result.applies = true;
    result.mode.fullscreen = true;
    result.mode.width = desktop.width;
    result.mode.height = desktop.height;
    // The picture is centred: on a 1280x800 desktop the viewport starts at (128, 16).
    result.viewport.x = static_cast<int16_t>((desktop.width - kLogicalWidth) / 2);
    result.viewport.y = static_cast<int16_t>((desktop.height - kLogicalHeight) / 2);
    result.viewport.width = kLogicalWidth;
    result.viewport.height = kLogicalHeight;
    return result;
}

TLetterboxResult ApplyLetterbox(const TVideoMode& wanted, const TVideoMode& desktop) {
    return ApplyLetterbox(wanted, desktop, ReadLetterboxSetting());
}

} // namespace d3d
} // namespace tessel
