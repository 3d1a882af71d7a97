#pragma once
// The player's screenshots: Print Screen asks the engine for the game's picture, and a short line at the
// bottom of the screen tells where it went.
#include <string>

#include "tessel/common/maybe.h"
#include "tessel/d3d/video_mode.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TScreenshotNotice {
public:
    static constexpr float kShowSeconds = 3.0f;

    // Once per frame, after the letterbox correction; area is the game's picture in the back buffer.
    void Update(const tessel::TFrameInput& frame, const tessel::d3d::TViewportRect& area);
    const std::wstring& Text() const { return mText; }

private:
    std::wstring mText;
    float mLeft = 0.0f;
};

// The notice for a saved file: the path with the home folder written as "~".
std::wstring ScreenshotSavedText(const std::string& path, const std::string& home);

} // namespace zel
