/*
 * Turns a frame-stamped input script into events, replays them into a window event sink, and
 * records live input back in the same line form. ParseInputScript splits each line into words,
 * looks the second word up in kVerbs and lets that verb's parser fill a TScriptEvent, then
 * stable-sorts by frame. Each frame TAutomation::DeliverEvents walks the sorted events with mNext,
 * adding mShift to every stamp. A "wait" or "skip_if" line checks the log entries that OnLogLine
 * stores under mWatch's lock, and moves mShift when it resolves. TInputRecorder writes "frame verb
 * words" lines that ParseInputScript reads back.
 */
#include "tessel/main_loop/automation.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"

namespace tessel {

namespace {

// The two key codes whose up and down states DeliverEvents tracks, to set the control flag on char
// and edit events.
constexpr int kLeftControl = 29;
constexpr int kRightControl = 157;

// strtol with base 0 also takes "0x10" as 16 and "010" as 8; trailing characters, overflow and
// values outside [low, high] all fail, and 'value' is left untouched on failure.
bool ToInt(const std::string& word, long low, long high, int& value) {
    // Needed: strtol on "" parses nothing, leaves end at the terminating zero and would pass as 0.
    if (word.empty())
        return false;
    // strtol sets errno only on overflow, so a stale value must be cleared first.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 0);
    if (errno != 0 || *end != 0 || v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

// The position of 'word' in 'names', or -1; for example "down" in {"up", "down"} gives 1.
int IndexOf(const std::string& word, std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* name : names) {
        if (word == name)
            return i;
        ++i;
    }
    return -1;
}

// A script line's words: the frame stamp, the verb, then the verb's own words.
using TWords = std::vector<std::string>;
// Reads one line of a verb into the event (frame stamp aside); false when the line is not in its form. The
// line is passed as well, for the verbs whose text keeps its inner blanks.
using TVerbParser = bool (*)(const TWords& w, const std::string& line, TScriptEvent& e);

// The signed 16-bit range, used for pointer positions and axis values.
constexpr int kCoordinateLow = -32768;
constexpr int kCoordinateHigh = 32767;

bool ToCoordinate(const std::string& word, int& value) {
    return ToInt(word, kCoordinateLow, kCoordinateHigh, value);
}

bool ParseKey(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::KEY;
    // For "12 key down 30", w[2] is "down" (state 1) and w[3] the code 30; a wrong word count
    // gives -1, and the && below then never reads w[3].
    const int state = w.size() == 4 ? IndexOf(w[2], {"up", "down"}) : -1;
    e.mDown = state == 1;
    return state >= 0 && ToInt(w[3], 1, 255, e.mCode);
}

bool ParseMove(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::MOVE;
    return w.size() == 4 && ToCoordinate(w[2], e.mX) && ToCoordinate(w[3], e.mY);
}

bool ParseButton(const TWords& w, const std::string&, TScriptEvent& e) {
    if (w.size() != 6)
        return false;
    e.mKind = TScriptEvent::BUTTON;
    e.mCode = IndexOf(w[2], {"left", "right", "middle"});
    const int state = IndexOf(w[3], {"up", "down", "double"});
    // "double" counts as a press as well as setting mDouble.
    e.mDown = state != 0;
    e.mDouble = state == 2;
    return e.mCode >= 0 && state >= 0 && ToCoordinate(w[4], e.mX) && ToCoordinate(w[5], e.mY);
}

bool ParseWheel(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::WHEEL;
    return w.size() == 5 && ToInt(w[2], -1000, 1000, e.mCode) && ToCoordinate(w[3], e.mX) &&
           ToCoordinate(w[4], e.mY);
}

bool ParseChar(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::CHAR;
    return w.size() == 3 && ToInt(w[2], 0, 0xFFFF, e.mCode);
}

bool ParseEdit(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::EDIT;
    // The index is the edit code; the recorder's kEdits lists the same words in the same order, so
    // a recorded edit replays as the same code.
    e.mCode = w.size() == 3 ? IndexOf(w[2], {"delete", "backspace", "left", "right", "enter"}) : -1;
    return e.mCode >= 0;
}

bool ParseClose(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::CLOSE;
    return w.size() == 2;
}

bool ParseFocus(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::FOCUS;
    const int state = w.size() == 3 ? IndexOf(w[2], {"lost", "gained"}) : -1;
    e.mDown = state == 1;
    return state >= 0;
}

// "pad disconnect", "pad button <name> up|down" or "pad axis leftx|lefty <value>".
bool ParsePad(const TWords& w, const std::string&, TScriptEvent& e) {
    e.mKind = TScriptEvent::PAD;
    if (w.size() == 3 && w[2] == "disconnect") {
        e.mCode = -1;
        return true;
    }
    if (w.size() != 5)
        return false;
    if (w[2] == "button") {
        e.mCode = IndexOf(w[3], {"a", "b", "start", "up", "down", "left", "right"});
        const int state = IndexOf(w[4], {"up", "down"});
        e.mDown = state == 1;
        return e.mCode >= 0 && state >= 0;
    }
    if (w[2] == "axis") {
        const int axis = IndexOf(w[3], {"leftx", "lefty"});
        // An unknown axis stores a meaningless code, but the result is false anyway.
        e.mCode = PAD_LEFT_X + axis;
        return axis >= 0 && ToCoordinate(w[4], e.mX);
    }
    return false;
}

bool ParseFrameTime(const TWords& w, const std::string&, TScriptEvent& e) {
    if (w.size() != 3)
        return false;
    e.mKind = TScriptEvent::FRAME_TIME;
    char* end = nullptr;
    e.mDt = std::strtof(w[2].c_str(), &end);
    // A "nan" word fails both comparisons and is refused along with trailing text and values
    // outside 0 to 60 seconds.
    return *end == 0 && e.mDt >= 0.0f && e.mDt <= 60.0f;
}

// The text is the rest of the line after the words before it, inner blanks kept.
bool RestOfLine(const std::string& line, int wordsBefore, std::string& text) {
    std::istringstream rest(line);
    std::string skipped;
    for (int i = 0; i < wordsBefore; ++i)
        rest >> skipped;
    std::getline(rest, text);
    const std::size_t first = text.find_first_not_of(" \t\r");
    text = first == std::string::npos ? std::string() : text.substr(first);
    // On an empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so erase(0) is
    // harmless.
    text.erase(text.find_last_not_of(" \t\r") + 1);
    return !text.empty();
}

// "wait <frame limit> <text>"
bool ParseWait(const TWords& w, const std::string& line, TScriptEvent& e) {
    // mCode holds the frame limit and mPath the text looked for in log entries.
    e.mKind = TScriptEvent::WAIT;
    return w.size() >= 4 && ToInt(w[2], 1, INT_MAX, e.mCode) && RestOfLine(line, 3, e.mPath);
}

// "skip_if <text>"
bool ParseSkipIf(const TWords&, const std::string& line, TScriptEvent& e) {
    e.mKind = TScriptEvent::SKIP_IF;
    return RestOfLine(line, 2, e.mPath);
}

bool ParseScreenshot(const TWords& w, const std::string&, TScriptEvent& e) {
    if (w.size() != 3)
        return false;
    e.mKind = TScriptEvent::SCREENSHOT;
    e.mPath = w[2];
    return true;
}

struct TVerb {
    const char* mName;
    TVerbParser mParse;
};

// Searched in order by FindVerb; the first name equal to the line's second word wins.
constexpr TVerb kVerbs[] = {
    {"key", ParseKey},
    {"move", ParseMove},
    {"button", ParseButton},
    {"wheel", ParseWheel},
    {"char", ParseChar},
    {"edit", ParseEdit},
    {"close", ParseClose},
    {"focus", ParseFocus},
    {"pad", ParsePad},
    {"dt", ParseFrameTime},
    {"wait", ParseWait},
    {"skip_if", ParseSkipIf},
    {"screenshot", ParseScreenshot},
};

const TVerb* FindVerb(const std::string& name) {
    for (const TVerb& verb : kVerbs)
        if (name == verb.mName)
            return &verb;
    return nullptr;
}

// Entries kept for the waits to come; a script that stops waiting keeps only the latest.
constexpr std::size_t kWatchedLineLimit = 100000;

} // namespace

// Text after '#' is dropped and blank lines skipped; any other line must have a frame stamp from 0
// up and a known verb whose parser accepts it, or the whole script is refused with its source name
// and line number.
std::vector<TScriptEvent> ParseInputScript(const std::string& text, const std::string& sourceName) {
    std::vector<TScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        TWords w;
        for (std::string word; in >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        TScriptEvent e;
        // Checked before w[1] is read: a line of one word has no verb.
        const TVerb* verb = w.size() < 2 ? nullptr : FindVerb(w[1]);
        if (!verb || !ToInt(w[0], 0, INT_MAX, e.mFrame) || !verb->mParse(w, line, e))
            ThrowError("input script '%s', line %d: can't read '%s'", sourceName.c_str(), lineNumber,
                       line.c_str());
        events.push_back(e);
    }
    // Stable, so events with equal stamps keep file order, such as a key down and key up both in
    // frame 5.
    std::stable_sort(events.begin(), events.end(),
                     [](const TScriptEvent& a, const TScriptEvent& b) { return a.mFrame < b.mFrame; });
    return events;
}

// Every switch is optional; the script file is read whole in binary mode before parsing.
TAutomation TAutomation::FromCommandLine() {
    TAutomation automation;
    if (const char* path = cmdline::GetSwitchValue("d_input_script")) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            ThrowError("can't open input script '%s'", path);
        std::ostringstream text;
        text << in.rdbuf();
        automation.SetScript(ParseInputScript(text.str(), path));
        LOG_INFO("input script '%s': %d events", path, static_cast<int>(automation.mEvents.size()));
    }
    if (const char* dt = cmdline::GetSwitchValue("d_fixed_dt"))
        automation.SetFixedDt(ParseFloat(dt));
    if (const char* frames = cmdline::GetSwitchValue("d_max_frames"))
        automation.SetMaxFrames(ParseInt(frames));
    if (const char* frame = cmdline::GetSwitchValue("d_simulate_device_loss"))
        automation.SetDeviceLossFrame(ParseInt(frame));
    if (const char* frame = cmdline::GetSwitchValue("d_simulate_audio_loss"))
        automation.SetAudioLossFrame(ParseInt(frame));
    return automation;
}

// Frame times are keyed by unshifted stamps, and FrameTimeAt subtracts mShift; when two dt lines
// share a stamp, the later one in sorted order wins.
void TAutomation::SetScript(std::vector<TScriptEvent> events) {
    mEvents = std::move(events);
    mFrameTimes.clear();
    for (const TScriptEvent& e : mEvents)
        if (e.mKind == TScriptEvent::FRAME_TIME)
            mFrameTimes[e.mFrame] = e.mDt;
    mScreenshots.clear();
    mNext = 0;
    mShift = 0;
    mWaitReached = -1;
    mHasScript = true;
}

// An event is due once stamp plus mShift is not past 'frame'. Example: a wait stamped 100 that
// ends at frame 130 sets mShift to 30, so an event stamped 105 arrives at frame 135.
void TAutomation::DeliverEvents(int frame, IWindowEventSink& sink) {
    for (; mNext < mEvents.size() && mEvents[mNext].mFrame + mShift <= frame; ++mNext) {
        const TScriptEvent& e = mEvents[mNext];
        if (e.mKind == TScriptEvent::WAIT) {
            // Returning without ++mNext keeps the wait current, so it is checked again next frame
            // and every later event is held back.
            if (!WaitEnds(e, frame))
                return;
            continue;
        }
        if (e.mKind == TScriptEvent::SKIP_IF) {
            SkipIfLogged(e, frame);
            continue;
        }
        // Late waits and skip_ifs are still handled above, but late input is dropped, not
        // delivered in a later frame.
        if (e.mFrame + mShift < frame)
            continue; // a frame that never ran (the run started later or ended early)
        // Read before a control key in this event updates it.
        const bool control = mControlDown[0] || mControlDown[1];
        switch (e.mKind) {
        case TScriptEvent::KEY:
            if (e.mCode == kLeftControl || e.mCode == kRightControl)
                mControlDown[e.mCode == kRightControl ? 1 : 0] = e.mDown;
            sink.OnKey(TKeyEvent{e.mDown, e.mCode});
            break;
        case TScriptEvent::MOVE:
            mCursorX = e.mX;
            mCursorY = e.mY;
            sink.OnMouse(TMouseEvent::Move(e.mX, e.mY));
            break;
        case TScriptEvent::BUTTON:
            mCursorX = e.mX;
            mCursorY = e.mY;
            // A button line first moves the pointer to its point, which is why the recorder leaves
            // out a move to the same point in the same frame.
            sink.OnMouse(TMouseEvent::Move(e.mX, e.mY));
            sink.OnMouse(
                TMouseEvent::Button(static_cast<TMouseButton>(e.mCode), e.mDown, e.mDouble, e.mX, e.mY));
            break;
        case TScriptEvent::WHEEL:
            sink.OnMouse(TMouseEvent::Wheel(e.mCode, e.mX, e.mY));
            break;
        case TScriptEvent::CHAR:
            sink.OnChar(TCharEvent{true, static_cast<uint16_t>(e.mCode), control});
            break;
        case TScriptEvent::EDIT:
            sink.OnChar(TCharEvent{false, static_cast<uint16_t>(e.mCode), control});
            break;
        case TScriptEvent::CLOSE:
            sink.OnCloseRequest();
            break;
        case TScriptEvent::FOCUS:
            sink.OnActivation(e.mDown);
            break;
        case TScriptEvent::SCREENSHOT:
            mScreenshots[frame].push_back(e.mPath); // taken by the main loop once the frame is drawn
            break;
        case TScriptEvent::PAD: {
            TPadEvent pad;
            if (e.mCode < 0) {
                pad.mKind = TPadEvent::DISCONNECTED;
            } else {
                pad.mKind = e.mCode >= PAD_LEFT_X ? TPadEvent::AXIS : TPadEvent::BUTTON;
                pad.mControl = static_cast<TPadControl>(e.mCode);
                pad.mDown = e.mDown;
                pad.mValue = e.mX;
            }
            sink.OnPad(pad);
            break;
        }
        case TScriptEvent::FRAME_TIME:
        case TScriptEvent::WAIT:
        case TScriptEvent::SKIP_IF:
            break; // the frame time is taken when the main loop times the frame
        }
    }
}

// mWaitReached keeps the frame the wait was first checked in; the frame limit counts from there,
// so with a limit of 300 reached at frame 50, an entry not seen by frame 350 ends the run with an
// error.
bool TAutomation::WaitEnds(const TScriptEvent& wait, int frame) {
    if (mWaitReached < 0)
        mWaitReached = frame;
    bool seen = false;
    {
        // The entries up to the one found are used up: the next wait looks only at what came after.
        const std::lock_guard<std::mutex> guard(mWatch->mLock);
        std::deque<std::string>& lines = mWatch->mLines;
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(wait.mPath) != std::string::npos;
        });
        if (found != lines.end()) {
            // Removes the matching entry and everything before it.
            lines.erase(lines.begin(), found + 1);
            seen = true;
        }
    }
    if (seen) {
        LOG_DEBUG("input script: '%s' found in frame %d, %d frames after the wait was reached",
                  wait.mPath.c_str(), frame, frame - mWaitReached);
        // Maps the wait's stamp onto the current frame, shifting every later event by the same
        // amount.
        mShift = frame - wait.mFrame;
        mWaitReached = -1;
        return true;
    }
    if (frame - mWaitReached >= wait.mCode)
        ThrowError("input script: no log entry containing '%s' within %d frames of the wait stamped %d",
                   wait.mPath.c_str(), wait.mCode, wait.mFrame);
    return false;
}

// Unlike a wait, this only looks and uses up no entries. On a match it jumps to the next wait and
// sets mShift so that wait is due in this very frame; with no wait after it, mNext lands on the
// last event and the rest of the script is skipped.
void TAutomation::SkipIfLogged(const TScriptEvent& skip, int frame) {
    {
        const std::lock_guard<std::mutex> guard(mWatch->mLock);
        const std::deque<std::string>& lines = mWatch->mLines;
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(skip.mPath) != std::string::npos; }))
            return;
    }
    std::size_t next = mNext + 1;
    while (next < mEvents.size() && mEvents[next].mKind != TScriptEvent::WAIT)
        ++next;
    // The loop steps on to the next wait, which now falls in this frame.
    mNext = next - 1;
    if (next < mEvents.size())
        mShift = frame - mEvents[next].mFrame;
}

// Whether anything in the script reads the log entries that OnLogLine stores.
bool TAutomation::WaitsForLog() const {
    return std::any_of(mEvents.begin(), mEvents.end(), [](const TScriptEvent& e) {
        return e.mKind == TScriptEvent::WAIT || e.mKind == TScriptEvent::SKIP_IF;
    });
}

// Stores under the same lock that WaitEnds and SkipIfLogged take, dropping the oldest entry beyond
// kWatchedLineLimit.
void TAutomation::OnLogLine(const char* message) {
    const std::lock_guard<std::mutex> guard(mWatch->mLock);
    mWatch->mLines.emplace_back(message);
    if (mWatch->mLines.size() > kWatchedLineLimit)
        mWatch->mLines.pop_front();
}

void TAutomation::GetCursorPosition(int& x, int& y) const {
    x = mCursorX;
    y = mCursorY;
}

// Unlike TakeScreenshots, this leaves the entry in place.
std::vector<std::string> TAutomation::ScreenshotsAt(int frame) const {
    const auto it = mScreenshots.find(frame);
    return it == mScreenshots.end() ? std::vector<std::string>() : it->second;
}

// Takes entries from the front while their frame is not past 'frame', so requests from frames that
// were never drawn are not lost.
std::vector<std::string> TAutomation::TakeScreenshots(int frame) {
    std::vector<std::string> paths;
    while (!mScreenshots.empty() && mScreenshots.begin()->first <= frame) {
        const std::vector<std::string>& taken = mScreenshots.begin()->second;
        paths.insert(paths.end(), taken.begin(), taken.end());
        mScreenshots.erase(mScreenshots.begin());
    }
    return paths;
}

// A false result leaves 'dt' unchanged, and the main loop then uses its own timing.
bool TAutomation::FrameTimeAt(int frame, float& dt) const {
    if (mWaitReached >= 0)
        return false; // a held script gives no frame its time
    const auto it = mFrameTimes.find(frame - mShift);
    if (it == mFrameTimes.end())
        return false;
    dt = it->second;
    return true;
}

// Truncates any earlier file; the header starts with '#', so ParseInputScript skips it on replay.
TInputRecorder::TInputRecorder(const std::string& path)
    : mOut(path, std::ios::binary | std::ios::trunc), mPath(path) {
    if (!mOut)
        ThrowError("can't write the input record '%s'", path.c_str());
    mOut << "# input recorded by -d_record_input; play it again with -d_input_script " << path
         << " and the run's -d_random_seed\n";
    LOG_INFO("recording input into '%s'", path.c_str());
}

std::unique_ptr<TInputRecorder> TInputRecorder::FromCommandLine() {
    const char* path = cmdline::GetSwitchValue("d_record_input");
    return path ? std::make_unique<TInputRecorder>(path) : nullptr;
}

// A move held back by Mouse is written first, so lines stay in the order they came.
void TInputRecorder::Line(int frame, const std::string& text) {
    FlushMove();
    mOut << frame << ' ' << text << '\n';
}

void TInputRecorder::FlushMove() {
    if (!mMovePending)
        return;
    mMovePending = false;
    mOut << mMoveFrame << " move " << mMoveX << ' ' << mMoveY << '\n';
}

void TInputRecorder::Key(int frame, const TKeyEvent& e) {
    Line(frame, std::string("key ") + (e.mPressed ? "down " : "up ") + std::to_string(e.mCode));
}

// Each move is written, but one event late, so that a following button in the same frame at the
// same point can drop it.
void TInputRecorder::Mouse(int frame, const TMouseEvent& e) {
    const std::string at = ' ' + std::to_string(e.mX) + ' ' + std::to_string(e.mY);
    switch (e.mType) {
    case ME_MOVE:
        FlushMove();
        mMovePending = true;
        mMoveFrame = frame;
        mMoveX = e.mX;
        mMoveY = e.mY;
        break;
    case ME_BUTTON: {
        // A button line moves the pointer first: the move just before it to the same point is in it.
        if (mMovePending && mMoveFrame == frame && mMoveX == e.mX && mMoveY == e.mY)
            mMovePending = false;
        static const char* const kButtons[] = {"left", "right", "middle"};
        const char* state = e.mDoubleClick ? "double" : e.mDown ? "down" : "up";
        Line(frame, std::string("button ") + kButtons[e.mButton] + ' ' + state + at);
        break;
    }
    case ME_WHEEL:
        Line(frame, "wheel " + std::to_string(e.mNotches) + at);
        break;
    case ME_RELATIVE:
        break; // device motion: the script has no line for it and the game reads positions
    }
}

void TInputRecorder::Char(int frame, const TCharEvent& e) {
    static const char* const kEdits[] = {"delete", "backspace", "left", "right", "enter"};
    // Edit codes above EK_ENTER have no word in kEdits and are not recorded.
    if (e.mIsCharacter)
        Line(frame, "char " + std::to_string(e.mCode));
    else if (e.mCode <= EK_ENTER)
        Line(frame, std::string("edit ") + kEdits[e.mCode]);
}

void TInputRecorder::Close(int frame) {
    Line(frame, "close");
}

void TInputRecorder::Focus(int frame, bool gained) {
    Line(frame, gained ? "focus gained" : "focus lost");
}

void TInputRecorder::FrameTime(int frame, float dt) {
    char text[32];
    // Nine significant digits are enough for any float to read back exactly through strtof on
    // replay.
    std::snprintf(text, sizeof text, "dt %.9g", static_cast<double>(dt));
    Line(frame, text);
    mOut.flush(); // a killed run keeps what it recorded
}

} // namespace tessel
