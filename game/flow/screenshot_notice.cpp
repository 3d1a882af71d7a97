/*
 * Shows a short line at the bottom of the screen after the player asks for a screenshot. Update
 * files the engine request on the screenshot key and polls for the result every frame. It then
 * keeps the text for kShowSeconds and draws it over a dark box, scaled down when it would not fit.
 * ScreenshotSavedText builds the text for a saved file.
 */
#include "game/flow/screenshot_notice.h"

#include <algorithm>
#include <cstdlib>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/localization/localization.h"
#include "tessel/common/error.h"

namespace zel {

namespace {
constexpr int kNoticeDepth = -2130706000; // in front of everything but the cursor
constexpr int kMargin = 12;
constexpr uint32_t kNoticeBoxColour = 0xC0101018u;

// The strings file's text, or the built-in one when the file lacks it (a translation made before
// screenshots had a notice).
std::wstring NoticeText(const char* id, const wchar_t* builtIn) {
    // A missing id is not an error: the built-in English text stands in, so older string files
    // still show a notice.
    const loc::TLocString* text = loc::FindLocString(id);
    return text ? text->mText : std::wstring(builtIn);
}
} // namespace

// With home "/home/u", "/home/u/Pictures/shot.png" becomes "~/Pictures/shot.png". "/home/u2/x.png"
// stays whole because the character after the prefix is not '/'. An empty home leaves every path
// unchanged.
std::wstring ScreenshotSavedText(const std::string& path, const std::string& home) {
    std::string shown = path;
    if (!home.empty() && shown.compare(0, home.size(), home) == 0 &&
        (shown.size() == home.size() || shown[home.size()] == '/'))
        shown = "~" + shown.substr(home.size());
    return NoticeText("_screenshot_saved", L"Screenshot saved: ") + Utf8ToWide(shown);
}

void TScreenshotNotice::Update(const tessel::TFrameInput& frame, const tessel::d3d::TViewportRect& area) {
    tessel::TMainLoop& loop = *frame.mMainLoop;
    if (frame.mScreenshotKey) {
        loop.RequestPlayerScreenshot(area);
        mText.clear(); // the picture shows the game, not the last notice
    }
    // The result is polled every frame, not just on the key's frame, so a save that finishes
    // frames later still shows its notice; each new result restarts the countdown.
    const tessel::TMayBe<tessel::TMainLoop::TScreenshotResult> result = loop.TakeScreenshotResult();
    if (result.IsPresent()) {
        const char* home = std::getenv("HOME");
        mText = result.Get().mSaved
                    ? ScreenshotSavedText(result.Get().mPath, home ? home : "")
                    : NoticeText("_screenshot_not_saved",
                                 L"Screenshot not saved: the pictures folder can't be written");
        mLeft = kShowSeconds;
    }
    if (mText.empty())
        return;
    // The countdown uses the frame time, and the text is dropped on the frame it reaches zero, so
    // the notice lasts about kShowSeconds.
    mLeft -= frame.mDt;
    if (mLeft <= 0.0f) {
        mText.clear();
        return;
    }
    TGlobalResources* res = GetResources();
    if (!res)
        ThrowError("the screenshot notice needs the global resources");
    const TFont& font = res->Font(FONT_OBJECT_NAME);
    const float maxWidth = static_cast<float>(kScreenWidth - 4 * kMargin);
    const float natural = TextWidth(font, mText.c_str(), nullptr, 1.0f, 0.0f);
    // A long home folder must not push the line off the screen.
    const float scale = natural > maxWidth ? maxWidth / natural : 1.0f;
    const int width = static_cast<int>(natural * scale);
    const int lineHeight =
        static_cast<int>((static_cast<float>(font.mLineHeight) + font.mLineGap) * scale) + 1;
    const int baseline = kScreenHeight - 2 * kMargin;
    d3d::TGeometryKeeper& context = DrawContext(frame);
    // The text starts at 2*kMargin and the box at kMargin with width+2*kMargin, so the box
    // overhangs the text by one margin on each side.
    DrawText(mText.c_str(), font, context, TTextAlign{0, 2}, 2 * kMargin, baseline, kNoticeDepth, 0xFFFFFFFFu,
             scale, TSlant{});
    DrawBox(context, kNoticeBoxColour, kMargin, baseline - lineHeight + 7, width + 2 * kMargin, lineHeight,
            kNoticeDepth + 10);
}

} // namespace zel
