#include <gtest/gtest.h>

#include "tessel/common/error.h"
#include "tessel/main_loop/automation.h"
#include "tests/support/error_text.h"

using namespace tessel;

namespace {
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
    EXPECT_EQ(automation.ScreenshotsAt(1), (std::vector<std::string>{"out.png"}));
    EXPECT_TRUE(automation.ScreenshotsAt(0).empty());
    int x = 0;
    int y = 0;
    automation.GetCursorPosition(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST(InputScript, BadLinesNameTheirLine) {
    const char* bad[] = {"x key down 1",         "0 key sideways 1", "0 key down 300",
                         "0 button left down 1", "0 char 70000",     "0 edit home",
                         "0 focus maybe",        "0 jump",           "0 close now"};
    TExpectedErrorsScope quiet;
    for (const char* line : bad) {
        const std::string error =
            testing_support::ErrorOf([&] { ParseInputScript(std::string("\n") + line, "s.txt"); });
        EXPECT_EQ(error, std::string("input script 's.txt', line 2: can't read '") + line + "'") << line;
    }
}
