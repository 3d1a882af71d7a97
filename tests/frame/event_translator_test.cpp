/*
 * Checks how TSdlEventTranslator turns SDL events into calls on an IWindowEventSink. Events are
 * built field by field with small helpers and fed through one translator. TTextSink writes each
 * resulting call as a short text line, so a whole sequence is compared at once. The translator is
 * reused across Translate calls in a test, so state it keeps, such as a held Ctrl, carries over.
 * Further tests cover FitInside with the point mapping for a letterboxed full-screen view, and the
 * scan code table of platform::ToDirectInputCode.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <string>
#include <vector>

#include "tessel/platform/scan_codes.h"
#include "tessel/platform/sdl_event_translator.h"
#include "tessel/platform/sdl_window.h"

using namespace tessel;
using tessel::platform::TSdlEventTranslator;

namespace {

// Writes every event as a short line, so a test compares whole sequences.
class TTextSink : public IWindowEventSink {
public:
    // Lines are kept in the order the translator calls the sink.
    std::vector<std::string> lines;
    void OnKey(const TKeyEvent& e) override {
        lines.push_back("key " + std::to_string(e.mCode) + (e.mPressed ? " down" : " up"));
    }
    void OnRelativeMotion(int dx, int dy) override {
        lines.push_back("rel " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void OnMouse(const TMouseEvent& e) override {
        const std::string at = " " + std::to_string(e.mX) + " " + std::to_string(e.mY);
        // Any other mouse event type becomes "other", so an unexpected kind still shows up in a
        // comparison.
        switch (e.mType) {
        case ME_MOVE:
            lines.push_back("move" + at);
            break;
        case ME_BUTTON:
            lines.push_back("button " + std::to_string(e.mButton) + (e.mDown ? " down" : " up") +
                            (e.mDoubleClick ? " double" : "") + at);
            break;
        case ME_WHEEL:
            lines.push_back("wheel " + std::to_string(e.mNotches) + at);
            break;
        default:
            lines.push_back("other");
        }
    }
    void OnChar(const TCharEvent& e) override {
        lines.push_back(std::string(e.mIsCharacter ? "char " : "edit ") + std::to_string(e.mCode) +
                        (e.mControlHeld ? " ctrl" : ""));
    }
    void OnCloseRequest() override { lines.push_back("close"); }
    void OnActivation(bool active) override { lines.push_back(active ? "active" : "inactive"); }
};

// Events start zeroed, so only the fields set here carry values; repeat is stored as SDL's 0 or 1.
SDL_Event Key(bool down, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
              bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// clicks is SDL's click count, from which the translator decides whether a press is a double
// click.
SDL_Event Button(bool down, Uint8 button, int clicks, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL_strlcpy copies at most the size of the fixed text buffer and always terminates it, so
    // long input is cut short.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A fresh sink per call makes each result hold only this call's lines, while t keeps its own
// state.
std::vector<std::string> Translate(TSdlEventTranslator& t, const std::vector<SDL_Event>& events) {
    TTextSink sink;
    for (const SDL_Event& e : events)
        t.Translate(e, sink);
    return sink.lines;
}

} // namespace

// Each button event is preceded by a move to its position, and SDL's left and right buttons arrive
// as 0 and 1. A press with a click count of 2 is flagged double; the release with count 2 is not,
// nor is the right press with count 3.
TEST(EventTranslator, ClicksGiveMovesBeforeButtonsAndDoubleClicksAreFlagged) {
    TSdlEventTranslator t;
    EXPECT_EQ(
        Translate(t, {Button(true, SDL_BUTTON_LEFT, 1, 10, 20), Button(false, SDL_BUTTON_LEFT, 1, 12, 22),
                      Button(true, SDL_BUTTON_LEFT, 2, 12, 22), Button(false, SDL_BUTTON_LEFT, 2, 12, 22),
                      Button(true, SDL_BUTTON_RIGHT, 3, 1, 2)}),
        (std::vector<std::string>{"move 10 20", "button 0 down 10 20", "move 12 22", "button 0 up 12 22",
                                  "move 12 22", "button 0 down double 12 22", "move 12 22",
                                  "button 0 up 12 22", "move 1 2", "button 1 down 1 2"}));
}

// Motion gives an absolute move followed by the relative delta. The wheel takes its position from
// mouseX and mouseY, and SDL_MOUSEWHEEL_FLIPPED negates the notches, -1 becoming 1.
TEST(EventTranslator, MotionAndWheel) {
    TSdlEventTranslator t;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    motion.motion.xrel = -3;
    motion.motion.yrel = 2;
    SDL_Event towardsUser{};
    towardsUser.type = SDL_MOUSEWHEEL;
    towardsUser.wheel.y = -1;
    towardsUser.wheel.mouseX = 7;
    towardsUser.wheel.mouseY = 8;
    SDL_Event flipped = towardsUser;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Translate(t, {motion, towardsUser, flipped}),
              (std::vector<std::string>{"move 5 6", "rel -3 2", "wheel -1 7 8", "wheel 1 7 8"}));
}

TEST(EventTranslator, FullScreenPositionsMapBackIntoTheBackBuffer) {
    // A 1024x768 back buffer shown in a 1280x1024 window: scaled by 1.25, 64-pixel bars above and below.
    const platform::TFitRect fit = platform::FitInside(1024, 768, 1280, 1024);
    EXPECT_EQ(fit.x, 0);
    EXPECT_EQ(fit.y, 32);
    EXPECT_EQ(fit.width, 1280);
    EXPECT_EQ(fit.height, 960);
    TSdlEventTranslator t;
    // A window point has the offset taken off and is then scaled by 0.8: (640, 512) gives 640 x
    // 0.8 = 512 and (512 - 32) x 0.8 = 384, and (0, 32) maps to the corner (0, 0).
    t.SetPointMapping(1024.0 / fit.width, 768.0 / fit.height, fit.x, fit.y);
    EXPECT_EQ(
        Translate(t, {Button(true, SDL_BUTTON_LEFT, 1, 640, 512), Button(false, SDL_BUTTON_LEFT, 1, 0, 32)}),
        (std::vector<std::string>{"move 512 384", "button 0 down 512 384", "move 0 0", "button 0 up 0 0"}));
}

TEST(EventTranslator, CharactersAndEditingKeys) {
    TSdlEventTranslator t;
    // Key events carry the codes ScanCodes checks, not SDL scancodes, such as 29 for left Ctrl and
    // 211 for Delete; Home and Up give key events only, with no edit or char event.
    EXPECT_EQ(Translate(t, {Key(true, SDL_SCANCODE_HOME, SDLK_HOME), Key(false, SDL_SCANCODE_HOME, SDLK_HOME),
                            Key(true, SDL_SCANCODE_UP, SDLK_UP)}),
              (std::vector<std::string>{"key 199 down", "key 199 up", "key 200 down"}));

    // While Ctrl is held the typed c, code 99, arrives as 3 with the ctrl flag; the Ctrl key-up
    // with no modifiers ends that, so the same text then gives plain 99.
    EXPECT_EQ(
        Translate(t, {Key(true, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
                      Key(true, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), Text("c"),
                      Key(false, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_NONE), Text("c")}),
        (std::vector<std::string>{"key 29 down", "key 46 down", "char 3 ctrl", "key 29 up", "char 99"}));

    // Editing keys add an edit event after the key event, and Backspace and keypad Enter also give
    // chars 8 and 13, while Delete, Left and Right give none. The auto-repeated Backspace gives
    // its edit and char but no key event.
    EXPECT_EQ(
        Translate(t, {Key(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
                      Key(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, true),
                      Key(true, SDL_SCANCODE_DELETE, SDLK_DELETE), Key(true, SDL_SCANCODE_LEFT, SDLK_LEFT),
                      Key(true, SDL_SCANCODE_RIGHT, SDLK_RIGHT),
                      Key(true, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}),
        (std::vector<std::string>{"key 14 down", "edit 1", "char 8", "edit 1", "char 8", "key 211 down",
                                  "edit 0", "key 203 down", "edit 2", "key 205 down", "edit 3",
                                  "key 156 down", "edit 4", "char 13"}));

    // Alt+Enter is the game's mode switch and types nothing.
    EXPECT_EQ(Translate(t, {Key(true, SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT),
                            Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT)}),
              (std::vector<std::string>{"key 184 down", "key 28 down"}));

    // Text beyond the basic plane becomes a surrogate pair.
    EXPECT_EQ(Translate(t, {Text("\xC3\xA9\xF0\x9F\x98\x80")}),
              (std::vector<std::string>{"char 233", "char 55357", "char 56832"}));
}

TEST(EventTranslator, ActivationFollowsFocusAndMinimising) {
    TSdlEventTranslator t;
    // Losing focus and minimising both report inactive, and gaining focus reports active;
    // restoring adds nothing of its own.
    EXPECT_EQ(Translate(t, {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                            Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                            Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_CLOSE)}),
              (std::vector<std::string>{"inactive", "active", "inactive", "active", "close"}));
    t.SetLiveInputEnabled(false);
    // With live input off, focus changes, keys, text and even the close request produce nothing.
    EXPECT_TRUE(Translate(t, {Window(SDL_WINDOWEVENT_FOCUS_LOST), Key(true, SDL_SCANCODE_A, SDLK_a),
                              Text("a"), Window(SDL_WINDOWEVENT_CLOSE)})
                    .empty());
}

TEST(ScanCodes, KeysTheGameTestsByNumber) {
    struct Case {
        SDL_Scancode sdl;
        int dik;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},      {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F9, 67},         {SDL_SCANCODE_F10, 68},       {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_RSHIFT, 54},     {SDL_SCANCODE_LALT, 56},      {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_LCTRL, 29},      {SDL_SCANCODE_RCTRL, 157},    {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_Z, 44},          {SDL_SCANCODE_0, 11},         {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_UNKNOWN, 0}};
    // An unknown scancode maps to 0; the scancode name in a failure message tells which key
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(platform::ToDirectInputCode(c.sdl), c.dik) << SDL_GetScancodeName(c.sdl);
}
