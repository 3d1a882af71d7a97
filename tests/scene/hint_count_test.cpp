// The hint dial's count: what it shows, and the change it flashes when hints are given or spent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/scene/hint_count.h"

using namespace zel;

namespace {

// A script of counts taken by the dial, with the time between them, and what it shows after each.
struct TStep {
    // Seconds passed to Advance before the step's count is followed, so a step can let a running
    // flash age or end first.
    float dt;
    int count;
    // Expected Shown() and Change() after the step; a change of 0 means no flash is running.
    int shown;
    int change;
};

// Each case starts a fresh display, which is not Known before its first Follow. In "a hint spent,
// then another soon after", 6 to 5 flashes -1. Then 5 to 4 one second later, while that flash
// still runs and goes the same way, reads -2. It still reads -2 after 1.5 s more, and 0.2 s after
// that the flash has ended. In the pickup case, an increase during a decreasing flash starts +1
// instead of adding to -1.
TEST(HintCount, FlashesEachChangeAndAddsUpChangesOfOneDirection) {
    const struct {
        const char* what;
        std::vector<TStep> steps;
    } cases[] = {
        {"the first count is taken without a flash", {{0.0f, 4, 4, 0}, {0.1f, 4, 4, 0}}},
        {"three hints after a stage", {{0.0f, 1, 1, 0}, {0.5f, 4, 4, +3}, {1.0f, 4, 4, +3}, {0.7f, 4, 4, 0}}},
        {"a hint spent, then another soon after",
         {{0.0f, 6, 6, 0}, {0.0f, 5, 5, -1}, {1.0f, 4, 4, -2}, {1.5f, 4, 4, -2}, {0.2f, 4, 4, 0}}},
        {"a pickup landing while a spent hint flashes replaces it",
         {{0.0f, 3, 3, 0}, {0.0f, 2, 2, -1}, {0.5f, 3, 3, +1}}},
        {"a change after the flash is a new one", {{0.0f, 0, 0, 0}, {0.0f, 5, 5, +5}, {2.0f, 6, 6, +1}}},
    };
    for (const auto& c : cases) {
        THintCountDisplay display;
        EXPECT_FALSE(display.Known()) << c.what;
        for (const TStep& s : c.steps) {
            display.Advance(s.dt);
            display.Follow(s.count);
            EXPECT_EQ(display.Shown(), s.shown) << c.what;
            EXPECT_EQ(display.Change(), s.change) << c.what << " at count " << s.count;
        }
        // Forget drops the known count, so the next Follow is taken as a first count with no
        // change, whatever the case left behind.
        display.Forget();
        display.Follow(2);
        EXPECT_EQ(display.Change(), 0) << c.what << ": after Forget the count is taken as it is";
    }
}

// The first Follow sets the count without popping the number. The second starts a +3 flash at
// progress 0. The number is enlarged 0.2 s in and back to scale 1 by 0.5 s, while progress keeps
// counting the flash's time.
TEST(HintCount, NumberPopsAtTheStartOfAFlashAndTextNamesTheChange) {
    THintCountDisplay display;
    display.Follow(2);
    EXPECT_EQ(display.NumberScale(), 1.0f);
    display.Follow(5);
    EXPECT_EQ(display.Progress(), 0.0f);
    display.Advance(0.2f);
    EXPECT_GT(display.NumberScale(), 1.3f);
    display.Advance(0.3f);
    EXPECT_EQ(display.NumberScale(), 1.0f);
    EXPECT_NEAR(display.Progress(), 0.5f / THintCountDisplay::kFlashTime, 1e-6);
    // ChangeText writes a sign before any non-zero change and an empty text for zero.
    const std::pair<int, const wchar_t*> texts[] = {{3, L"+3"}, {5, L"+5"}, {-1, L"-1"}, {0, L""}};
    for (const auto& [change, text] : texts)
        EXPECT_EQ(THintCountDisplay::ChangeText(change), text);
}

} // namespace
