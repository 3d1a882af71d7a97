// Dialog scripts, and the stones and scales levels with the boards their tasks build.
#include <tinyxml.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "game/minigames/scales/scales_board.h"
#include "game/minigames/scales/scales_level.h"
#include "game/minigames/stones/stones_board.h"
#include "game/minigames/stones/stones_graph.h"
#include "game/story/dialog_script.h"
#include "tessel/common/tixml.h"

using namespace zel;

VELTRANE_FUZZ_TARGET(dialog_script) {
    const std::vector<uint8_t> bytes(data, data + size);
    TDialogScript script;
    dialog_script::Parse(bytes, script, nullptr);
}

namespace {

const TiXmlElement* ParseRoot(TiXmlDocument& doc, const uint8_t* data, size_t size) {
    tessel::xml::ParseString(doc, std::string(reinterpret_cast<const char*>(data), size).c_str());
    return doc.RootElement();
}

// Frames of 50 ms with the mouse events a player makes; places come from the input's bytes.
class TFrames {
public:
    TFrames(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint8_t Byte() { return mSize ? mData[mNext++ % mSize] : 0; }
    const TFrameInput& Press(int x, int y) { return Button(x, y, true); }
    // The pointer carried from (x, y) by up to 256 pixels each way.
    const TFrameInput& MoveBy(int x, int y) {
        Start(x + 2 * (Byte() - 128), y + 2 * (Byte() - 128));
        mEvents.push_back(TMouseEvent::Move(mInput.mCursorX, mInput.mCursorY));
        return Finish();
    }
    const TFrameInput& Release() { return Button(mInput.mCursorX, mInput.mCursorY, false); }
    const TFrameInput& Click(int x, int y) {
        Start(x, y);
        mEvents.push_back(TMouseEvent::Button(BTN_LEFT, true, false, x, y));
        mEvents.push_back(TMouseEvent::Button(BTN_LEFT, false, false, x, y));
        return Finish();
    }
    const TFrameInput& RightClick() {
        Start(mInput.mCursorX, mInput.mCursorY);
        mEvents.push_back(TMouseEvent::Button(BTN_RIGHT, true, false, mInput.mCursorX, mInput.mCursorY));
        return Finish();
    }
    const TFrameInput& Idle() {
        Start(mInput.mCursorX, mInput.mCursorY);
        return Finish();
    }

private:
    const TFrameInput& Button(int x, int y, bool down) {
        Start(x, y);
        mEvents.push_back(TMouseEvent::Button(BTN_LEFT, down, false, x, y));
        return Finish();
    }
    void Start(int x, int y) {
        mEvents.clear();
        mInput = TFrameInput();
        mInput.mCursorX = x;
        mInput.mCursorY = y;
        mInput.mDt = 0.05f;
    }
    const TFrameInput& Finish() {
        mInput.mMouseEventCount = static_cast<int>(mEvents.size());
        mInput.mMouseEvents = mEvents.data();
        return mInput;
    }

    const uint8_t* mData;
    size_t mSize;
    size_t mNext = 0;
    std::vector<TMouseEvent> mEvents;
    TFrameInput mInput;
};

} // namespace

// The graph, then the board the task builds from it, played as a player would: every movable stone
// (the first eight) pressed, carried to a place the input chooses and dropped, then the frames of the end.
VELTRANE_FUZZ_TARGET(stones_level) {
    TiXmlDocument doc;
    const TiXmlElement* root = ParseRoot(doc, data, size);
    if (!root)
        return;
    TStoneSizes sizes;
    sizes.mFixedWidth = sizes.mFixedHeight = 48;
    sizes.mMovableWidth.fill(40);
    sizes.mMovableHeight.fill(40);
    TStonesBoard board(stones::ReadGraph(*root), sizes);
    TFrames frames(data, size);
    for (size_t i = 0; i < board.Stones().size() && i < 8; ++i) {
        const TStonesBoard::TStone& stone = board.Stones()[i];
        if (stone.mType != STONE_MOVABLE)
            continue;
        board.Update(frames.Press(stone.mX, stone.mY));
        board.Update(frames.MoveBy(stone.mX, stone.mY));
        board.Update(frames.Release());
    }
    for (int f = 0; f < 45 && board.Update(frames.Idle()); ++f) {
    }
}

// The bars, types and stacks, then the board built from them with pictures of a fixed size, played as
// a player would: the top plummet of every peg clicked, then a column the input chooses, then a right
// click, with the frames of the moves and of the end.
VELTRANE_FUZZ_TARGET(scales_level) {
    TiXmlDocument doc;
    const TiXmlElement* root = ParseRoot(doc, data, size);
    if (!root)
        return;
    TScalesLevel level = scales::ReadBarsAndTypes(*root);
    level.mStacks = scales::ReadStacks(*root, level.mTypes);
    for (TPlummetType& type : level.mTypes) {
        type.mWidth = 40 + 8 * type.mImage;
        type.mHeight = 30;
    }
    TScalesBoard board(level);
    TFrames frames(data, size);
    for (int peg = 0; peg < kScalesPegs; ++peg) {
        const int x = TScalesBoard::ColumnX(peg) + 40;
        const TScalesBoard::TPeg& p = board.Pegs()[static_cast<size_t>(peg)];
        board.Update(frames.Click(x, static_cast<int>(p.mTop) + 5));
        board.Update(frames.Click(TScalesBoard::ColumnX(frames.Byte() % kScalesPegs) + 40, 300));
        for (int f = 0; f < 12; ++f)
            board.Update(frames.Idle());
        board.Update(frames.RightClick());
    }
    board.Place(level.mStacks);
    for (int f = 0; f < 35 && board.Update(frames.Idle()); ++f) {
    }
}
