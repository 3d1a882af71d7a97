// Screenshot folders and names, the window's first size, and the controller's cursor.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tessel/main_loop/key_codes.h"
#include "tessel/main_loop/pad_cursor.h"
#include "tessel/main_loop/player_screenshot.h"
#include "tessel/platform/window_fit.h"
#include "tests/support/temp_dir.h"

using namespace tessel;

namespace {

// Each case is the text of a user-dirs file read with "/home/ann" as home. $HOME is replaced by
// that home, and leading blanks and a CRLF ending are accepted. A value that is unquoted,
// relative, or the home folder alone gives an empty result, and so does a file with no pictures
// line.
TEST(ScreenshotFolder, PicturesFolderIsReadFromUserDirs) {
    struct TCase {
        const char* text;
        const char* expected;
    };
    const TCase cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"  XDG_PICTURES_DIR=\"/srv/pictures\"\r\n", "/srv/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},     // the home folder itself means "not set"
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""}, // not quoted: not the file's format
        {"XDG_PICTURES_DIR=\"relative/Pictures\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(shots::PicturesDirFromUserDirs(c.text, "/home/ann"), c.expected) << c.text;
}

// tm_year counts from 1900 and tm_mon from zero, which is why the name's year and month differ
// from the numbers set here. Once that name exists, the next call adds "-2" before ".png" instead
// of overwriting it.
TEST(ScreenshotFolder, FilesAreNamedByTimeAndNeverOverwritten) {
    testing_support::TTempDir dir;
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = 4;
    t.tm_min = 5;
    t.tm_sec = 6;
    const std::string first = shots::FreeScreenshotPath(dir.Path(), t);
    EXPECT_EQ(first, dir.Path() + "veltrane-20261213-040506.png");
    dir.Write("veltrane-20261213-040506.png", "x");
    EXPECT_EQ(shots::FreeScreenshotPath(dir.Path(), t), dir.Path() + "veltrane-20261213-040506-2.png");
}

// Every channel of pixel i holds i, so a byte shows which source pixel it came from: row y, column
// x of this 6-wide image holds y * 6 + x.
TEST(ScreenshotFolder, CropKeepsTheGamePictureWithoutTheBars) {
    d3d::TRgbaImage image;
    image.width = 6;
    image.height = 4;
    for (int i = 0; i < image.width * image.height; ++i)
        for (int c = 0; c < 4; ++c)
            image.pixels.push_back(static_cast<uint8_t>(i));
    d3d::TViewportRect area;
    // The rectangle is only applied when wholeTarget is false; a default TViewportRect{} (last
    // check) returns the pixels unchanged.
    area.wholeTarget = false;
    area.x = 1;
    area.y = 1;
    area.width = 4;
    area.height = 2;
    const d3d::TRgbaImage cut = shots::Crop(image, area);
    ASSERT_EQ(cut.width, 4);
    ASSERT_EQ(cut.height, 2);
    // The cut starts at source (1, 1), index 1 * 6 + 1 = 7. Cut row 1, column 3 is source (4, 2),
    // and it sits at byte (1 * 4 + 3) * 4 in the 4-wide cut.
    EXPECT_EQ(cut.pixels[0], 7);                       // (1, 1)
    EXPECT_EQ(cut.pixels[(1 * 4 + 3) * 4], 2 * 6 + 4); // (4, 2)
    EXPECT_EQ(shots::Crop(image, d3d::TViewportRect{}).pixels, image.pixels);
}

// The multiple must fit both sides. For 2560x1440, twice is 2048x1536, which is too high, so 1x.
// For 3840x2160, three times is 2304 high, so 2x. Below 1024x768 the result stays 1x.
TEST(WindowSize, FirstWindowIsTheLargestWholeMultipleThatFitsTheDesktop) {
    struct TCase {
        int usableWidth, usableHeight, width, height;
    };
    const TCase cases[] = {
        {1280, 1024, 1024, 768},  {1920, 1080, 1024, 768},  {2560, 1440, 1024, 768} /* twice is too high */,
        {3840, 2160, 2048, 1536}, {5120, 2880, 3072, 2304}, {800, 600, 1024, 768} /* never below 1x */,
    };
    for (const TCase& c : cases) {
        int w = 0;
        int h = 0;
        platform::FirstWindowSize(1024, 768, c.usableWidth, c.usableHeight, w, h);
        EXPECT_EQ(w, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(h, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
    // Accepted: 1280x800 inside a 1920x1080 desktop. Rejected: 2000 wide, or 100x100.
    EXPECT_TRUE(platform::UsableSavedSize(1280, 800, 1024, 768, 1920, 1080));
    EXPECT_FALSE(platform::UsableSavedSize(2000, 800, 1024, 768, 1920, 1080)); // the desktop shrank
    EXPECT_FALSE(platform::UsableSavedSize(100, 100, 1024, 768, 1920, 1080));
}

// Records what the pad makes of its buttons.
struct TPadRecord {
    std::vector<std::string> lines;
    // The lambdas capture this, so the record must outlive the sink it returns. Mouse buttons are
    // logged as "down" or "up", every other mouse event as "move".
    TPadCursor::TSink Sink() {
        TPadCursor::TSink sink;
        sink.mouse = [this](const TMouseEvent& e) {
            lines.push_back(
                (e.mType == ME_BUTTON ? std::string(e.mDown ? "down " : "up ") : std::string("move ")) +
                std::to_string(e.mX) + " " + std::to_string(e.mY));
        };
        sink.key = [this](const TKeyEvent& e) {
            lines.push_back("key " + std::to_string(e.mCode) + (e.mPressed ? " down" : " up"));
        };
        return sink;
    }
};

// mKind keeps its default here, while Axis sets AXIS explicitly.
TPadEvent Button(TPadControl control, bool down) {
    TPadEvent e;
    e.mControl = control;
    e.mDown = down;
    return e;
}

TPadEvent Axis(TPadControl control, int value) {
    TPadEvent e;
    e.mKind = TPadEvent::AXIS;
    e.mControl = control;
    e.mValue = value;
    return e;
}

// The 4096-wide screen keeps 30 steps of at most 48 px from reaching the edge.
TEST(PadCursor, HeldStickMovesFasterAndFasterUpToItsTopSpeed) {
    TPadCursor pad;
    TPadRecord record;
    pad.OnEvent(Axis(PAD_LEFT_X, 32767), 0, 0, record.Sink());
    int x = 0;
    int y = 300;
    std::vector<int> steps;
    for (int frame = 0; frame < 30; ++frame) {
        const int before = x;
        ASSERT_TRUE(pad.Advance(0.05f, 4096, 768, x, y));
        steps.push_back(x - before);
    }
    EXPECT_EQ(y, 300);
    // 240 * 0.05 = 12 px, and 12 * 1.15 = 13.8 lands on 13.
    EXPECT_EQ(steps.front(), 13); // 240 px/s, boosted by 15 % after 0.05 s
    EXPECT_LT(steps[5], steps[15]);
    EXPECT_EQ(steps[25], steps[29]); // full boost after a second: 4 x 240 x 0.05
    EXPECT_EQ(steps[29], 48);
    // Inside the dead zone nothing moves, and the boost starts over.
    pad.OnEvent(Axis(PAD_LEFT_X, 3000), x, y, record.Sink());
    EXPECT_FALSE(pad.Advance(0.05f, 1024, 768, x, y));
    EXPECT_FALSE(pad.IsMoving());
    EXPECT_TRUE(record.lines.empty());
}

TEST(PadCursor, DpadMovesInsideTheScreenAndButtonsClickOrLeave) {
    TPadCursor pad;
    TPadRecord record;
    pad.OnEvent(Button(PAD_LEFT, true), 0, 0, record.Sink());
    pad.OnEvent(Button(PAD_UP, true), 0, 0, record.Sink());
    int x = 3;
    int y = 2;
    // One frame carries (3, 2) past both edges, which clamps it to (0, 0). The next Advance
    // returns false because the position can no longer change, even though both buttons are still
    // held.
    EXPECT_TRUE(pad.Advance(0.05f, 1024, 768, x, y));
    EXPECT_EQ(x, 0); // stopped at the edge
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(pad.Advance(0.05f, 1024, 768, x, y));
    pad.OnEvent(Button(PAD_LEFT, false), x, y, record.Sink());
    pad.OnEvent(Button(PAD_UP, false), x, y, record.Sink());
    EXPECT_FALSE(pad.IsMoving());

    // A is a click: a move to the given position, then the press. B and START are sent as Escape
    // key events. The disconnect releases the held A at the position passed with it, (60, 70).
    pad.OnEvent(Button(PAD_A, true), 40, 50, record.Sink());
    pad.OnEvent(Button(PAD_A, false), 41, 50, record.Sink());
    pad.OnEvent(Button(PAD_B, true), 41, 50, record.Sink());
    pad.OnEvent(Button(PAD_B, false), 41, 50, record.Sink());
    pad.OnEvent(Button(PAD_START, true), 41, 50, record.Sink());
    pad.OnEvent(Button(PAD_A, true), 41, 50, record.Sink());
    TPadEvent gone;
    gone.mKind = TPadEvent::DISCONNECTED;
    pad.OnEvent(gone, 60, 70, record.Sink()); // a controller pulled out lets go of the button
    const std::string esc = std::to_string(keys::kEscape);
    EXPECT_EQ(record.lines,
              (std::vector<std::string>{"move 40 50", "down 40 50", "move 41 50", "up 41 50",
                                        "key " + esc + " down", "key " + esc + " up", "key " + esc + " down",
                                        "move 41 50", "down 41 50", "up 60 70"}));
}

} // namespace
