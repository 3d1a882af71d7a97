/*
 * Checks that the embedded game factory keeps one game at a time in its own storage. A second
 * CreateGame ends the first game before building the next at the same address. A DestroyGame after
 * the game is gone does nothing, and the factory's own destruction ends a game still built. A
 * global event list records each construction and destruction in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessel/main_loop/game_interface.h"

using namespace tessel;

namespace {

// Written by the game's constructor and destructor; the test clears it first so entries from any
// earlier run cannot show up.
std::vector<std::string> gEvents;

class TCountedGame : public TGame {
public:
    explicit TCountedGame(const TFrameInput& first) : mCursorX(first.mCursorX) {
        gEvents.push_back("built " + std::to_string(mCursorX));
    }
    ~TCountedGame() override { gEvents.push_back("destroyed " + std::to_string(mCursorX)); }
    void OnFrame(TFrameInput&, TGame*&) override {}
    void OnLoadingFrame(TFrameInput&, TGame*&, float) override {}

private:
    int mCursorX;
};

class TCountedFactory : public TEmbeddedGameFactory<TCountedGame> {
public:
    void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode&) override {
        wanted = {false, 1024, 768};
    }
};

} // namespace

TEST(EmbeddedGameFactory, BuildsInPlaceAndDestroysExactlyOnce) {
    gEvents.clear();
    {
        TCountedFactory factory;
        TFrameInput first;
        first.mCursorX = 1;
        TGame* a = factory.CreateGame(first);
        first.mCursorX = 2;
        TGame* b = factory.CreateGame(first); // a second game replaces the first in the same storage
        EXPECT_EQ(a, b);
        factory.DestroyGame();
        factory.DestroyGame(); // nothing left to destroy
        first.mCursorX = 3;
        factory.CreateGame(first);
    } // the factory destroys a game still built
    EXPECT_EQ(gEvents, (std::vector<std::string>{"built 1", "destroyed 1", "built 2", "destroyed 2",
                                                 "built 3", "destroyed 3"}));
}
