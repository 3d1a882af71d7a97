/*
 * Checks widget behaviour by passing frames from TFrameBuilder to TWidgetContainer::ProcessMouse,
 * then reading widget fields and the sounds recorded by TFakeUiResources. It covers button state,
 * sound and callback sequences, which mouse events the container takes, the order of widget calls,
 * a widget destroyed from a click, check boxes, text-only buttons, slider dragging and ranges,
 * slide panel timing, and the fade button's highlight. TFakeUiResources registers itself with
 * SetUiResources when it is built and unregisters when it is destroyed. For that reason each test
 * declares it before its widgets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/frontend/button.h"
#include "game/frontend/slide_panel.h"
#include "game/frontend/slider.h"
#include "tests/frontend/ui_fixture.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;

namespace {

// Gives every picture in the set the same size; these tests use only the size, for hit testing.
TButtonImages Images(int w, int h) {
    TButtonImages images;
    for (auto& i : images.mImages)
        i.mWidth = w, i.mHeight = h;
    return images;
}

// Click callback: the context pointer is taken to be an int counter.
void CountClick(void* counter) {
    ++*static_cast<int*>(counter);
}

// A button at (100, 100), 120 by 40, counting its clicks.
struct TButtonWorld {
    // Declared first, so the fake resources are registered before the container and button are
    // built and stay registered until after they are gone.
    TFakeUiResources ui;
    TWidgetContainer container;
    // At (100, 100) and 120 by 40, the button covers x 100 to 219 and y 100 to 139. So (150, 120)
    // is inside and (10, 10) is outside.
    TButton button{container, Images(120, 40)};
    int clicks = 0;
    TButtonWorld() {
        button.SetPosition(100, 100);
        button.SetCallback(CountClick, &clicks);
    }
    // Only mouse processing runs; nothing is drawn.
    void Run(TFrameBuilder& frame) { container.ProcessMouse(frame.Input()); }
};

enum TStep { ENTER, LEAVE, PRESS_IN, RELEASE_IN, RELEASE_OUT, PRESS_OUT };

// Each step is its own frame and its own ProcessMouse call; only the button's state carries from
// step to step. Press and Release each send a move to the point first.
void Apply(TButtonWorld& w, TStep step) {
    TFrameBuilder f;
    switch (step) {
    case ENTER:
        f.Move(150, 120);
        break;
    case LEAVE:
        f.Move(10, 10);
        break;
    case PRESS_IN:
        f.Press(150, 120);
        break;
    case RELEASE_IN:
        f.Release(150, 120);
        break;
    case RELEASE_OUT:
        f.Release(10, 10);
        break;
    case PRESS_OUT:
        f.Press(10, 10);
        break;
    }
    w.Run(f);
}

// Short names for the expected sound lists.
constexpr auto HL = GSE_DIALOG_BUTTON_HIGHLIGHT;
constexpr auto CLICK = GSE_DIALOG_BUTTON_CLICK;
constexpr auto NOT = GSE_DIALOG_BUTTON_NOT_CLICK;

} // namespace

TEST(Button, StateSoundsAndCallbackOverPressSequences) {
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        bool disabled;
        int state;
        int clicks;
        std::vector<TGlobalSoundEvent> sounds;
    };
    // The lists show the click sound on a press inside and NOT on a release outside. A disabled
    // button plays no sounds and makes no callback, though its state still follows the pointer.
    const std::vector<TCase> cases = {
        {"click", {ENTER, PRESS_IN, RELEASE_IN}, false, BS_HIGHLIGHTED, 1, {HL, CLICK}},
        {"drag off and back",
         {ENTER, PRESS_IN, LEAVE, ENTER, RELEASE_IN},
         false,
         BS_HIGHLIGHTED,
         1,
         {HL, CLICK, CLICK}},
        {"release outside", {ENTER, PRESS_IN, LEAVE, RELEASE_OUT}, false, BS_NORMAL, 0, {HL, CLICK, NOT}},
        {"enter and leave", {ENTER, LEAVE}, false, BS_NORMAL, 0, {HL}},
        {"press outside", {PRESS_OUT, RELEASE_OUT}, false, BS_NORMAL, 0, {}},
        {"disabled click", {ENTER, PRESS_IN, RELEASE_IN}, true, BS_HIGHLIGHTED, 0, {}},
        {"disabled release outside", {ENTER, PRESS_IN, LEAVE, RELEASE_OUT}, true, BS_NORMAL, 0, {}},
    };
    // A new world for each case, so clicks, state and recorded sounds start empty.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonWorld w;
        w.button.mDisabled = c.disabled;
        for (TStep s : c.steps)
            Apply(w, s);
        EXPECT_EQ(w.button.mState, c.state);
        EXPECT_EQ(w.clicks, c.clicks);
        // TakeSounds also empties the record, which the next check relies on.
        EXPECT_EQ(w.ui.TakeSounds(), c.sounds);
    }
}

TEST(Button, DraggedOffWhilePressedLooksHighlightedSilently) {
    TButtonWorld w;
    Apply(w, ENTER);
    Apply(w, PRESS_IN);
    EXPECT_EQ(w.button.mState, BS_PRESSED);
    EXPECT_TRUE(w.button.PressedLook());
    // Drops the enter and press sounds so that only what the leave step plays is checked.
    w.ui.TakeSounds();
    Apply(w, LEAVE);
    EXPECT_EQ(w.button.mState, BS_HIGHLIGHTED); // OnRelease with the pointer flag still set
    EXPECT_TRUE(w.ui.TakeSounds().empty());
    // Disabled: the state changes but the disabled picture is shown.
    w.button.mDisabled = true;
    EXPECT_EQ(w.button.ImageIndex(), 3);
}

TEST(Button, InvisibleButtonIgnoresEverythingButIsStillHitTested) {
    TButtonWorld w;
    w.button.mVisible = false;
    TFrameBuilder f;
    f.Press(150, 120).Release(150, 120);
    // True means the container took the events, even though the invisible button reacted to none
    // of them.
    EXPECT_TRUE(w.container.ProcessMouse(f.Input())); // the container still took the press
    EXPECT_EQ(w.button.mState, BS_NORMAL);
    EXPECT_EQ(w.clicks, 0);
    EXPECT_TRUE(w.ui.TakeSounds().empty());
}

TEST(WidgetContainer, TakesOnlyLeftButtonEventsThatHitWidgets) {
    TButtonWorld w;
    TFrameBuilder f;
    f.Press(10, 10).Release(10, 10); // empty space: stays for the screen
    f.Click(150, 120);               // on the button: taken
    f.mMouse.push_back(TMouseEvent::Button(BTN_RIGHT, true, false, 150, 120));
    f.mMouse.push_back(TMouseEvent::Wheel(1, 150, 120));
    TFrameInput& in = f.Input();
    EXPECT_TRUE(w.container.ProcessMouse(in));
    // The frame held 10 events: 2 for the press and 2 for the release at (10, 10), 4 for the
    // click, plus the right button and the wheel. Only the click's two left-button events hit the
    // button, so they are removed, the rest are packed down and the count drops to 8. Moves stay
    // even over the button.
    ASSERT_EQ(in.mMouseEventCount, 8);
    const int types[] = {ME_MOVE, ME_BUTTON, ME_MOVE, ME_BUTTON, ME_MOVE, ME_MOVE, ME_BUTTON, ME_WHEEL};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(in.mMouseEvents[i].mType, types[i]) << i;
    EXPECT_EQ(in.mMouseEvents[1].mX, 10);
    EXPECT_EQ(in.mMouseEvents[6].mButton, BTN_RIGHT);
    EXPECT_EQ(w.clicks, 1);

    TFrameBuilder empty;
    empty.Press(10, 10);
    // A press on empty space alone is not taken, so the call returns false.
    EXPECT_FALSE(w.container.ProcessMouse(empty.Input()));
}

// A widget that records the calls it gets, and can destroy a neighbour from a callback.
struct TProbe : TWidget {
    // 50 by 50 at the default position, which the tests hit at (10, 10).
    TProbe(TWidgetContainer& c, std::vector<std::string>& log) : TWidget(c), mLog(log) {
        mWidth = mHeight = 50;
    }
    void OnEnter() override { mLog.push_back("enter"); }
    void OnLeave() override { mLog.push_back("leave"); }
    // Can destroy another widget while the container is still handing out this frame's calls.
    void OnClick() override {
        mLog.push_back("click");
        if (mVictim)
            mVictim->reset();
    }
    void OnPress() override { mLog.push_back("press"); }
    void OnRelease() override { mLog.push_back("release"); }
    void OnBeforePress() override { mLog.push_back("before"); }
    void OnAfterPress() override { mLog.push_back("after-press"); }
    void OnAfterRelease() override { mLog.push_back("after-release"); }
    void OnDrag(int dx, int dy) override {
        mLog.push_back("drag " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void OnPressOutside() override { mLog.push_back("outside"); }
    void OnReleaseOver() override { mLog.push_back("over"); }
    std::vector<std::string>& mLog;
    std::unique_ptr<TProbe>* mVictim = nullptr;
};

TEST(WidgetContainer, CallOrderOfPressDragAndRelease) {
    TFakeUiResources ui;
    TWidgetContainer c;
    std::vector<std::string> log;
    TProbe p(c, log);
    TFrameBuilder f;
    // Drags are reported as offsets from the press point: (30, 25) gives 20,15, and (80, 80) gives
    // 70,70, not the 50,55 from the last move. The release's own move to (80, 80) reports 70,70
    // again. A press at (200, 200), outside the widget, gives only the outside call.
    f.Press(10, 10).Move(30, 25).Move(80, 80).Release(80, 80).Press(200, 200);
    c.ProcessMouse(f.Input());
    const std::vector<std::string> expected = {
        "enter",      "over",       "before",  "press",         "after-press", // a press first runs a release
        "drag 20,15", "drag 70,70", "release",                                 // moved off while held
        "drag 70,70", "leave",      "release", "after-release",                // released outside
        "outside"};
    EXPECT_EQ(log, expected);
}

TEST(WidgetContainer, AWidgetDestroyedByAClickIsSkippedSafely) {
    TFakeUiResources ui;
    TWidgetContainer c;
    std::vector<std::string> log;
    TProbe first(c, log);
    auto second = std::make_unique<TProbe>(c, log);
    first.mVictim = &second;
    TFrameBuilder f;
    f.Click(10, 10).Move(20, 20);
    c.ProcessMouse(f.Input());
    // The click reset the unique_ptr, and the widget's removal took it out of the container's
    // list.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(c.Widgets().size(), 1u);
    // The container went on past the destroyed widget within the same frame.
    EXPECT_EQ(log.back(), "over"); // the survivor still gets its release-over call
}

TEST(CheckBox, TogglesWithItsSoundAndCallsNothing) {
    TFakeUiResources ui;
    TWidgetContainer c;
    TButtonImages unchecked = Images(60, 60), checked = Images(60, 60);
    checked.mImages[0].mLeftU = 0.5f; // tells the sets apart
    // Both sets are 60 by 60 at the default position, so the click at (30, 30) hits.
    TCheckBox box(c, unchecked, checked);
    int clicks = 0;
    box.SetCallback(CountClick, &clicks);
    TFrameBuilder f;
    f.Click(30, 30);
    c.ProcessMouse(f.Input());
    EXPECT_TRUE(box.IsChecked());
    EXPECT_FLOAT_EQ(box.mImages[0].mLeftU, 0.5f);
    // Toggling replaces the callback: the counter stays 0 while the check sound plays after the
    // usual highlight and click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.TakeSounds(), (std::vector<TGlobalSoundEvent>{HL, CLICK, GSE_CHECKBOX}));
    box.SetChecked(false);
    // Unchecking switches back to the first set, whose mLeftU is 0.
    EXPECT_FLOAT_EQ(box.mImages[0].mLeftU, 0.0f);

    // The inset area: 14 < x < w - 20 and 20 <= y < h - 15.
    box.mInsetHitArea = true;
    // Tracing the inset area on 60 by 60: x = 14 is not > 14; (15, 20) is inside because 20 >= 20;
    // x = 40 is not < 60 − 20; y = 45 is not < 60 − 15.
    EXPECT_FALSE(box.HitTest(14, 30));
    EXPECT_TRUE(box.HitTest(15, 20));
    EXPECT_FALSE(box.HitTest(40, 30));
    EXPECT_FALSE(box.HitTest(30, 45));
}

TEST(Button, TextOnlyButtonIsTheSizeOfItsTextAndHitTestsAroundItsOffset) {
    TFakeUiResources ui;
    TWidgetContainer c;
    TFontSet fonts;
    fonts.mFonts[0] = &ui.mFont;
    TButton b(c, TTextOnly{}, L"Play", fonts, 2.0);
    // The height 40 is the fake font's line height of 20 at scale 2.
    EXPECT_EQ(b.mWidth, 80); // 4 characters of 10 at scale 2
    EXPECT_EQ(b.mHeight, 40);
    EXPECT_EQ(b.mPressedTextShift, 2);
    b.mTextOffsetX = 30;
    // The hit area follows the text offset. It moves 30 pixels right, so x 10 misses and x 105
    // hits a button 80 wide.
    EXPECT_FALSE(b.HitTest(10, 5));
    EXPECT_TRUE(b.HitTest(105, 5));
}

// Slider callback: appends each reported fraction to a float vector.
void Record(void* out, float f) {
    static_cast<std::vector<float>*>(out)->push_back(f);
}

TEST(Slider, DragStopsAtTheBoundsAndReportsFractions) {
    TFakeUiResources ui;
    TWidgetContainer c;
    d3d::TSprite knob;
    knob.mWidth = knob.mHeight = 20;
    TSlider s(c, knob, knob);
    s.SetRange(100, 300, 50);
    s.SetFraction(0.5f);
    // SetRange(100, 300, 50) gives x from 100 to 300 at y 50, so a fraction of 0.5 puts the knob
    // at 200.
    EXPECT_EQ(s.mX, 200);
    std::vector<float> changes, releases;
    s.SetChangeCallback(Record, &changes);
    s.SetReleaseCallback(Record, &releases);
    TFrameBuilder f;
    // (205, 55) is on the 20 by 20 knob at (200, 50). The move to 255 shifts it by 50, to x 250:
    // (250 − 100) / 200 = 0.75. The move to 900 is clamped at 300, which is 1.0. y stays 50
    // although the pointer moves to 90.
    f.Press(205, 55).Move(255, 90).Move(900, 55).Release(900, 55);
    c.ProcessMouse(f.Input());
    EXPECT_EQ(s.mX, 300);
    EXPECT_EQ(s.mY, 50);
    ASSERT_EQ(changes.size(), 3u); // both moves and the release's own move
    EXPECT_FLOAT_EQ(changes[0], 0.75f);
    EXPECT_FLOAT_EQ(changes[1], 1.0f);
    EXPECT_EQ(releases, std::vector<float>{1.0f});
    EXPECT_EQ(ui.TakeSounds().back(), GSE_SLIDER);

    TFrameBuilder g;
    // (305, 55) is on the knob at 300. Dragging to −500 clamps at the lower bound, 100.
    g.Press(305, 55).Move(-500, 55).Release(-500, 55);
    c.ProcessMouse(g.Input());
    EXPECT_EQ(s.mX, 100);
    EXPECT_FLOAT_EQ(s.Fraction(), 0.0f);

    // SetRange keeps the fraction.
    s.SetFraction(0.25f);
    // 0.25 of the new range 0 to 400 puts the knob at 100, at the new y of 10.
    s.SetRange(0, 400, 10);
    EXPECT_EQ(s.mX, 100);
    EXPECT_EQ(s.mY, 10);

    TSlider flat(c, knob, knob);
    flat.SetRange(50, 50, 0);
    // A range with no width reports a fraction of 1.0.
    EXPECT_FLOAT_EQ(flat.Fraction(), 1.0f);
    // A vertical slider uses its y range.
    flat.mMinY = 0;
    flat.mMaxY = 100;
    flat.SetFraction(0.3f);
    // With mMinY 0 and mMaxY 100, SetFraction(0.3) moves y: 0 + 0.3 × 100 = 30, and Fraction reads
    // back 0.3.
    EXPECT_EQ(flat.mY, 30);
    EXPECT_FLOAT_EQ(flat.Fraction(), 0.3f);
}

TEST(SlidePanel, DropsInRestsAndFallsOut) {
    TFakeUiResources ui;
    TSlidePanel p(540, 363);
    // The panel is centred on a 1024 by 768 screen: (1024 − 540) / 2 = 242 and (768 − 363) / 2 =
    // 202.5, which is truncated to 202.
    EXPECT_EQ(p.mRestX, 242);
    EXPECT_EQ(p.mRestY, 202);
    p.Open();
    EXPECT_TRUE(p.IsActive());
    p.Update(0.0f);
    EXPECT_EQ(p.mY, -363); // just above the screen
    p.Update(0.25f);
    // 565 is the distance from −363 to the rest row 202. After 0.25 s the panel is still 0.25 of
    // that distance above its rest.
    EXPECT_EQ(p.mY, static_cast<int>(202 - 0.25f * 565));
    EXPECT_FLOAT_EQ(p.Opacity(), 0.5f);
    p.Update(0.3f);
    EXPECT_EQ(p.mY, 202);
    EXPECT_FLOAT_EQ(p.Opacity(), 1.0f);
    p.Close();
    p.Update(0.25f);
    // While closing, the panel falls below its rest row; 768 below is the screen height off the
    // bottom.
    EXPECT_EQ(p.mY, 202 + 192);
    EXPECT_FLOAT_EQ(p.Opacity(), 0.5f);
    p.Update(0.125f);
    EXPECT_TRUE(p.IsActive());
    p.Update(0.125f); // the hide ramp ends, and the final 0.2 s begins in the same update
    EXPECT_EQ(p.mY, 202 + 768);
    EXPECT_TRUE(p.IsActive());
    p.Update(0.0625f);
    EXPECT_TRUE(p.IsActive());
    p.Update(0.0625f);
    EXPECT_FALSE(p.IsActive());
    // One show sound when opening and one hide sound when closing.
    EXPECT_EQ(ui.TakeSounds(),
              (std::vector<TGlobalSoundEvent>{GSE_MESSAGE_BOX_MOVE_SHOW, GSE_MESSAGE_BOX_MOVE_HIDE}));
}

TEST(FadeButton, HighlightFadesInWhileHoveredAndOutTwiceAsFast) {
    TFakeUiResources ui;
    TWidgetContainer c;
    TFadeButton b(c, Images(100, 30));
    TFrameBuilder f;
    // The pointer at (10, 10) is over the 100 by 30 button at the default position.
    f.Move(10, 10).Dt(0.15f);
    c.ProcessMouse(f.Input());
    c.Draw(UiContext(f.Input()));
    // Draw moves the highlight on by the frame's dt: 0.15 s gives 0.5, so fading in takes 0.3 s.
    EXPECT_FLOAT_EQ(b.mHighlight.Fraction(), 0.5f);
    c.Draw(UiContext(f.Input()));
    EXPECT_TRUE(b.mHighlight.IsAtEnd());
    // After leaving, 0.075 s takes the highlight from full to 0.5, so fading out takes 0.15 s.
    f.Next().Move(500, 500).Dt(0.075f);
    c.ProcessMouse(f.Input());
    c.Draw(UiContext(f.Input()));
    EXPECT_FLOAT_EQ(b.mHighlight.Fraction(), 0.5f);
}
