#pragma once
// The letterbox rule: a full-screen 1024x768 logical screen inside a larger desktop-sized back buffer.
#include "tessel/d3d/video_mode.h"

namespace tessel {
namespace d3d {

enum TLetterboxSetting { LB_DISABLE, LB_AUTO, LB_ENABLE };

struct TLetterboxResult {
    TVideoMode mode;        // the mode to set
    TViewportRect viewport; // all zero (and not whole target) when no letterbox applies
    bool applies = false;
};

// Reads "letterbox_videomode" from the configuration; a missing key is LB_DISABLE, a bad value is fatal.
TLetterboxSetting ReadLetterboxSetting();
// The pure rule, for a setting already read.
TLetterboxResult ApplyLetterbox(const TVideoMode& wanted, const TVideoMode& desktop,
                                TLetterboxSetting setting);
// The rule with the configured setting.
TLetterboxResult ApplyLetterbox(const TVideoMode& wanted, const TVideoMode& desktop);

} // namespace d3d
} // namespace tessel
