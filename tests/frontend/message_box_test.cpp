#include <gtest/gtest.h>

#include "game/frontend/message_box.h"
#include "tests/frontend/ui_fixture.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;

namespace {

// Runs frames of dt until the box rests (its panel fully in).
void Settle(TMessageBox& box, TFrameBuilder& f) {
    for (int i = 0; i < 3; ++i)
        box.Update(f.Next().Dt(0.25f).Input());
}

} // namespace

TEST(MessageBox, ButtonLayoutsForEachPresence) {
    TFakeUiResources ui;
    TMessageBox box(true);
    TFrameBuilder f;
    box.Show(L"Sure?");
    Settle(box, f);
    ASSERT_EQ(box.Y(), 202);
    // Both: the free width split in three gaps of (540 - 120 - 120) / 3 = 100.
    EXPECT_EQ(box.OkButton()->mX, 242 + 100);
    EXPECT_EQ(box.CancelButton()->mX, 242 + 120 + 200);
    EXPECT_EQ(box.OkButton()->mY, 202 + 268);
    EXPECT_EQ(box.OkButton()->mPressedImageShift, 0);
    EXPECT_EQ(box.OkButton()->mText, L"button_ok");

    box.Show(L"Only OK", false);
    EXPECT_FALSE(box.HasCancel());
    box.Layout();
    EXPECT_EQ(box.OkButton()->mX, 242 + (540 - 120) / 2);
    box.Show(L"Still only OK"); // absent: Cancel stays away
    EXPECT_FALSE(box.HasCancel());
    EXPECT_TRUE(box.HasOk());

    box.SetButtons(false, true);
    box.Layout();
    EXPECT_EQ(box.CancelButton()->mX, 242 + 360 - 60);
}

TEST(MessageBox, AnswersByClickEnterAndEscape) {
    struct TCase {
        const char* name;
        bool ok, cancel;
        int key; // 0: click the first button at (x, y)
        int clickX;
        int result;
    };
    const std::vector<TCase> cases = {
        {"click OK", true, true, 0, 342 + 10, MBR_OK},
        {"click Cancel", true, true, 0, 562 + 10, MBR_CANCEL},
        {"Enter", true, true, 28, 0, MBR_OK},
        {"Escape with Cancel", true, true, 1, 0, MBR_CANCEL},
        {"Escape with only OK", true, false, 1, 0, MBR_OK},
        {"Enter with only Cancel", false, true, 28, 0, MBR_NONE},
        {"Escape with only Cancel", false, true, 1, 0, MBR_CANCEL},
        {"click beside the buttons", true, true, 0, 250, MBR_NONE},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeUiResources ui;
        TMessageBox box(true);
        box.SetButtons(c.ok, c.cancel);
        TFrameBuilder f;
        box.Show(L"Question");
        Settle(box, f);
        f.Next().Dt(0.0f);
        if (c.key)
            f.Key(c.key);
        else
            f.Click(c.clickX, 202 + 268 + 5);
        EXPECT_EQ(box.Update(f.Input()), c.result);
        if (c.result == MBR_NONE) {
            EXPECT_TRUE(box.IsOpen());
            continue;
        }
        // The answer is given once, even when the player answers again while the box slides out over
        // 0.7 s; then it closes.
        EXPECT_EQ(box.Update(f.Next().Dt(0.1f).Key(1).Key(28).Input()), MBR_NONE);
        EXPECT_TRUE(box.IsOpen());
        for (int i = 0; i < 4; ++i) // the fall ends in the fourth; the final 0.2 s starts there
            box.Update(f.Next().Dt(0.125f).Input());
        EXPECT_TRUE(box.IsOpen());
        box.Update(f.Next().Dt(0.125f).Input());
        EXPECT_FALSE(box.IsOpen());
    }
}

TEST(MessageBox, TakesTheClickFromTheFrameAndWrapsItsText) {
    TFakeUiResources ui;
    TMessageBox box(false);
    TFrameBuilder f;
    // 60 characters of 10 pixels with spaces every 10: lines are broken before 460 pixels.
    box.Show(L"aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg");
    EXPECT_EQ(box.Text(), L"aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd\\eeeeeeeee fffffffff ggggggggg");
    Settle(box, f);
    f.Next().Click(242 + 210 + 5, 475).Press(5, 5);
    TFrameInput& in = f.Input();
    EXPECT_EQ(box.Update(in), MBR_OK);
    // The click on OK was taken; the press on empty space (its move and button) and the moves stay.
    int buttons = 0;
    for (int i = 0; i < in.mMouseEventCount; ++i)
        buttons += in.mMouseEvents[i].mType == ME_BUTTON;
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(box.Update(f.Next().Input()), MBR_NONE);
}

TEST(MessageBox, ClosedBoxDoesNothing) {
    TFakeUiResources ui;
    TMessageBox box(true);
    TFrameBuilder f;
    f.Key(28).Key(1);
    EXPECT_EQ(box.Update(f.Input()), MBR_NONE);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_TRUE(ui.TakeSounds().empty());
}
