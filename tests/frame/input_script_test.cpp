/*
 * Tests the input script parser and the automation that replays it. ParseInputScript turns lines
 * of "frame verb words" into events, SetScript hands them to a TAutomation, and
 * DeliverEvents(frame, sink) passes that frame's events to a window event sink in script order. A
 * wait holds later events until OnLogLine gives text containing its words, and its frame stamps
 * then count from there. A skip_if whose text was logged jumps to the next wait, and a wait past
 * its frame limit throws a TError. A malformed line throws with the script's name and the line
 * number.
 */
#include <gtest/gtest.h>

#include <map>

#include "tessel/common/error.h"
#include "tessel/main_loop/automation.h"
#include "tests/support/error_text.h"

using namespace tessel;

namespace {
// Turns each received event into a short line of text, so a frame's whole delivery compares as one
// vector of strings; mouse lines add " double" when flagged and, for wheel events, the notch
// count.
class TSink : public IWindowEventSink {
public:
    std::vector<std::string> lines;
    void OnKey(const TKeyEvent& e) override {
        lines.push_back("key " + std::to_string(e.mCode) + (e.mPressed ? "+" : "-"));
    }
    void OnRelativeMotion(int, int) override { lines.push_back("rel"); }
    void OnMouse(const TMouseEvent& e) override {
        lines.push_back("mouse " + std::to_string(e.mType) + " " + std::to_string(e.mX) + "," +
                        std::to_string(e.mY) + (e.mDoubleClick ? " double" : "") +
                        (e.mType == ME_WHEEL ? " n" + std::to_string(e.mNotches) : ""));
    }
    void OnChar(const TCharEvent& e) override {
        lines.push_back(std::string(e.mIsCharacter ? "char " : "edit ") + std::to_string(e.mCode) +
                        (e.mControlHeld ? " ctrl" : ""));
    }
    void OnCloseRequest() override { lines.push_back("close"); }
    void OnActivation(bool active) override { lines.push_back(active ? "gained" : "lost"); }
};
} // namespace

TEST(InputScript, EventsArriveInTheirFramesInScriptOrder) {
    TAutomation automation;
    // Stamps need not be in order in the text: "2 close" comes first but arrives in frame 2, while
    // lines with the same stamp keep their written order. A '#' starts a comment, also after the
    // words of a line.
    automation.SetScript(ParseInputScript("# a comment\n"
                                          "2 close\n"
                                          "0 key down 29   # left Ctrl\n"
                                          "0 char 0x41\n"
                                          "0 key up 29\n"
                                          "0 char 65\n"
                                          "1 button right double 3 4\n"
                                          "1 wheel -2 5 6\n"
                                          "1 edit backspace\n"
                                          "1 screenshot out.png\n"
                                          "2 focus lost\n",
                                          "inline"));
    // The char after "key down 29" carries the Control flag and the one after "key up 29" does
    // not, so that flag follows the scripted key events. Both 0x41 and 65 read as code 65. "button
    // right double" gives two mouse events, the second marked double, and the screenshot line
    // gives no event at all.
    const std::vector<std::vector<std::string>> expected = {
        {"key 29+", "char 65 ctrl", "key 29-", "char 65"},
        {"mouse 2 3,4", "mouse 1 3,4 double", "mouse 3 5,6 n-2", "edit 1"},
        {"close", "lost"},
    };
    for (int frame = 0; frame < 3; ++frame) {
        TSink sink;
        automation.DeliverEvents(frame, sink);
        EXPECT_EQ(sink.lines, expected[frame]) << "frame " << frame;
    }
    // The screenshot path is kept for frame 1 instead of being delivered, and frames with no
    // screenshot line return an empty list.
    EXPECT_EQ(automation.ScreenshotsAt(1), (std::vector<std::string>{"out.png"}));
    EXPECT_TRUE(automation.ScreenshotsAt(0).empty());
    // The cursor ends at 3,4, the button's position, even though the wheel event after it was
    // stamped at 5,6.
    int x = 0;
    int y = 0;
    automation.GetCursorPosition(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

// One line of every verb and what the event holds after it.
TEST(InputScript, EveryVerbReadsItsWords) {
    using K = TScriptEvent;
    struct TCase {
        const char* line;
        TScriptEvent::TKind kind;
        int code, x, y;
        bool down, twice;
        const char* path;
        float dt;
    };
    // Hex and decimal both read ("0x1C" gives 28). A button name becomes mCode (right 1, middle
    // 2), a pad axis maps to an offset from PAD_LEFT_X, and pad disconnect uses code -1. For wait,
    // the number goes to mCode and the rest of the line to mPath, keeping inner blanks and
    // dropping the trailing comment and blanks. skip_if accepts a tab as separator.
    const TCase cases[] = {
        {"3 key down 0x1C", K::KEY, 28, 0, 0, true, false, "", 0.0f},
        {"3 key up 1", K::KEY, 1, 0, 0, false, false, "", 0.0f},
        {"3 move -5 700", K::MOVE, 0, -5, 700, false, false, "", 0.0f},
        {"3 button middle double 1 2", K::BUTTON, 2, 1, 2, true, true, "", 0.0f},
        {"3 button right up 1 2", K::BUTTON, 1, 1, 2, false, false, "", 0.0f},
        {"3 wheel -3 8 9", K::WHEEL, -3, 8, 9, false, false, "", 0.0f},
        {"3 char 233", K::CHAR, 233, 0, 0, false, false, "", 0.0f},
        {"3 edit enter", K::EDIT, EK_ENTER, 0, 0, false, false, "", 0.0f},
        {"3 close", K::CLOSE, 0, 0, 0, false, false, "", 0.0f},
        {"3 focus gained", K::FOCUS, 0, 0, 0, true, false, "", 0.0f},
        {"3 pad disconnect", K::PAD, -1, 0, 0, false, false, "", 0.0f},
        {"3 pad button start down", K::PAD, 2, 0, 0, true, false, "", 0.0f},
        {"3 pad axis lefty -32768", K::PAD, PAD_LEFT_X + 1, -32768, 0, false, false, "", 0.0f},
        {"3 dt 0.25", K::FRAME_TIME, 0, 0, 0, false, false, "", 0.25f},
        {"3 wait 40  stage  'b' started  # why", K::WAIT, 40, 0, 0, false, false, "stage  'b' started", 0.0f},
        {"3 skip_if\tall found ", K::SKIP_IF, 0, 0, 0, false, false, "all found", 0.0f},
        {"3 screenshot shots/a.png", K::SCREENSHOT, 0, 0, 0, false, false, "shots/a.png", 0.0f},
    };
    // Each line is parsed alone, so it must yield exactly one event stamped 3.
    for (const TCase& c : cases) {
        const std::vector<TScriptEvent> events = ParseInputScript(c.line, "inline");
        ASSERT_EQ(events.size(), 1u) << c.line;
        const TScriptEvent& e = events[0];
        EXPECT_EQ(e.mFrame, 3) << c.line;
        EXPECT_EQ(e.mKind, c.kind) << c.line;
        EXPECT_EQ(e.mCode, c.code) << c.line;
        EXPECT_EQ(e.mX, c.x) << c.line;
        EXPECT_EQ(e.mY, c.y) << c.line;
        EXPECT_EQ(e.mDown, c.down) << c.line;
        EXPECT_EQ(e.mDouble, c.twice) << c.line;
        EXPECT_EQ(e.mPath, c.path) << c.line;
        EXPECT_EQ(e.mDt, c.dt) << c.line;
    }
}

TEST(InputScript, BadLinesNameTheirLine) {
    // Each line breaks one rule: a non-number stamp, an unknown word, a value out of range (key
    // 300, coordinate 40000, wheel 2000, char 70000, dt 61 or negative), a missing or extra word,
    // a number with a suffix, or a wait without text or with a limit of 0.
    const char* bad[] = {"x key down 1",
                         "0 key sideways 1",
                         "0 key down 300",
                         "0 move 1",
                         "0 move 1 40000",
                         "0 button left down 1",
                         "0 button left twice 1 2",
                         "0 wheel 1 2",
                         "0 wheel 2000 1 2",
                         "0 char 70000",
                         "0 edit home",
                         "0 focus maybe",
                         "0 jump",
                         "0",
                         "0 close now",
                         "0 pad disconnect now",
                         "0 pad button x down",
                         "0 pad button a sideways",
                         "0 pad axis rightx 5",
                         "0 pad axis leftx 40000",
                         "0 pad wobble a down",
                         "0 dt -1",
                         "0 dt 0.5s",
                         "0 dt 61",
                         "0 wait 10",
                         "0 wait 0 ready",
                         "0 wait x ready",
                         "0 skip_if",
                         "0 screenshot",
                         "0 screenshot a.png b.png"};
    TExpectedErrorsScope quiet;
    for (const char* line : bad) {
        // The leading newline makes every bad line the second one, so the message must count lines
        // from 1 and include blank ones.
        const std::string error =
            testing_support::ErrorOf([&] { ParseInputScript(std::string("\n") + line, "s.txt"); });
        EXPECT_EQ(error, std::string("input script 's.txt', line 2: can't read '") + line + "'") << line;
    }
}

// A wait holds the script until the log names its text; the stamps after it count from there.
TEST(InputScript, WaitHoldsTheScriptUntilTheLogHasTheText) {
    const char* oneWait = "0 key down 1\n"
                          "1 wait 5 stage  'b' started\n" // inner blanks are part of the text
                          "1 key up 1\n"
                          "3 char 65\n";
    struct TCase {
        const char* name;
        const char* script;
        std::map<int, std::string> logAfter; // a log entry written during this frame's update (-1: before)
        std::vector<std::string> expected;   // what each frame hands over, joined
    };
    // In the second case the wait reached at frame 1 matches only the entry logged after frame 2,
    // since the frame-0 entry has one blank and the frame-1 entry names 'a'. "key up" stamped 1
    // therefore arrives at frame 3 and "char 65" stamped 3 at frame 5. In the skip_if case, the
    // entry logged after frame 0 also holds "done", so the next wait is met at once and "key 4+"
    // arrives in frame 1.
    const TCase cases[] = {
        {"written before the wait is reached: no delay",
         oneWait,
         {{-1, "chain: stage  'b' started"}},
         {"key 1+", "key 1-", "", "char 65", "", "", ""}},
        {"written two frames late: everything after moves two frames",
         oneWait,
         {{0, "stage 'b' started"}, {1, "stage  'a' started"}, {2, "x stage  'b' started"}},
         {"key 1+", "", "", "key 1-", "", "char 65", ""}},
        {"the log is read in order: an entry before the one a wait found is used up",
         "0 wait 9 first\n0 wait 9 second\n0 key down 2\n",
         {{-1, "second"}, {0, "first"}, {2, "second"}},
         {"", "", "", "key 2+", "", "", ""}},
        {"skip_if with its text logged: on to the next wait",
         "0 key down 1\n1 skip_if found all\n2 key down 2\n4 key down 3\n6 wait 9 done\n6 key down 4\n",
         {{0, "found all; done"}},
         {"key 1+", "key 4+", "", "", "", "", ""}},
        {"skip_if without its text: nothing skipped",
         "0 key down 1\n1 skip_if found all\n2 key down 2\n4 wait 9 done\n4 key down 4\n",
         {{0, "found some"}, {2, "done"}},
         {"key 1+", "", "key 2+", "", "key 4+", "", ""}},
        {"two waits found in one frame",
         "0 wait 9 first\n0 wait 9 second\n0 key down 2\n",
         {{0, "first"}, {1, "second"}},
         {"", "", "key 2+", "", "", "", ""}},
    };
    for (const TCase& c : cases) {
        TAutomation automation;
        automation.SetScript(ParseInputScript(c.script, "inline"));
        // Every script here has a wait, so each must report that it reads log lines.
        ASSERT_TRUE(automation.WaitsForLog());
        // Stands for a log entry written before the first frame is delivered.
        if (c.logAfter.count(-1))
            automation.OnLogLine(c.logAfter.at(-1).c_str());
        for (int frame = 0; frame < 7; ++frame) {
            TSink sink;
            automation.DeliverEvents(frame, sink);
            std::string joined;
            // Mouse lines are left out of the joined text, so only key and char events are
            // compared.
            for (const std::string& line : sink.lines)
                if (line.rfind("mouse", 0) != 0)
                    joined += (joined.empty() ? "" : ",") + line;
            EXPECT_EQ(joined, c.expected[static_cast<size_t>(frame)]) << c.name << ", frame " << frame;
            // A frame's log entry is given after its delivery, as if written during that frame's
            // update; a wait met by it releases events from the next frame on.
            const auto log = c.logAfter.find(frame);
            if (log != c.logAfter.end())
                automation.OnLogLine(log->second.c_str());
        }
    }
}

TEST(InputScript, AWaitPastItsLimitNamesTheText) {
    TAutomation automation;
    // The wait is stamped 2 with a limit of 3 frames, and no log line ever arrives.
    automation.SetScript(ParseInputScript("2 wait 3 credits shown\n3 close\n", "inline"));
    TExpectedErrorsScope quiet;
    std::string error;
    int frame = 0;
    // The loop stops at the first error, and every frame before it, including frame 3 where the
    // close is stamped, must deliver nothing because the wait holds it back.
    for (; frame < 10 && error.empty(); ++frame) {
        TSink sink;
        try {
            automation.DeliverEvents(frame, sink);
        } catch (const TError& e) {
            error = e.what();
        }
        EXPECT_TRUE(sink.lines.empty());
    }
    // The error comes at frame 5, the wait's stamp 2 plus its limit 3.
    EXPECT_EQ(frame - 1, 5);
    EXPECT_EQ(error,
              "input script: no log entry containing 'credits shown' within 3 frames of the wait stamped 2");
}

TEST(InputScript, AScriptWithoutWaitsDoesNotListen) {
    TAutomation automation;
    automation.SetScript(ParseInputScript("0 key down 1\n", "inline"));
    // Without wait lines the automation need not be fed the log.
    EXPECT_FALSE(automation.WaitsForLog());
}
