#include <gtest/gtest.h>

#include "game/core/player.h"
#include "game/minigames/digital_lock/digital_lock_task.h"
#include "game/story/dialog_script.h"
#include "game/story/office_task.h"
#include "game/story/package_box.h"
#include "tessel/main_loop/key_codes.h"
#include "tests/office/office_fixture.h"

using namespace zel;
using namespace office_test;

namespace {

constexpr int kEscape = tessel::keys::kEscape;
constexpr int kF12 = tessel::keys::kF12;

class TPackageBoxRun {
public:
    explicit TPackageBoxRun(TOfficeFixture& f) : mF(f) {}

    // Frames until the box shows that state with the fade at rest.
    void RunTo(TPackageBox& box, int state) {
        for (int i = 0; i < 300 && !(box.State() == state && !mF.mResources->Fade().IsRunning()); ++i)
            Frame(box);
        ASSERT_EQ(box.State(), state);
        ASSERT_FALSE(mF.mResources->Fade().IsRunning());
    }
    void Frame(TPackageBox& box, int key = 0) {
        mF.Next();
        if (key)
            mF.mFrames.Key(key);
        ASSERT_TRUE(box.Update(mF.Frame()));
    }
    void Click(TPackageBox& box, int x, int y) {
        mF.Next();
        mF.Click(x, y);
        ASSERT_TRUE(box.Update(mF.Frame()));
    }

    // Lock 'lock' (0..2) opened with the cheat key, its puzzle solved with it, the message dismissed.
    void SolveWithCheats(TPackageBox& box, int lock) {
        RunTo(box, TPackageBox::PBS_LOCK1 + lock);
        Frame(box, kF12);
        Frame(box);
        Click(box, 200, 650); // anywhere but a selector
        RunTo(box, TPackageBox::PBS_PUZZLE1 + lock);
        Frame(box, kF12);
        RunTo(box, TPackageBox::PBS_MESSAGE);
        Frame(box, kEscape);
        RunTo(box, TPackageBox::PBS_LOCK1);
    }

private:
    TOfficeFixture& mF;
};

} // namespace

// The package box's puzzles write the office state into the profile; once all three are solved the
// story ends with the alternative final script.
TEST(PackageBox, SolvedPuzzlesAreSavedAndChooseTheAlternativeFinal) {
    TOfficeFixture f;
    f.mResources->mCheatMode = true;
    f.Player().mOpenedStages = {"stage01", "stage02", "stage03", "stage04"};
    EXPECT_FALSE(dialog_script::AlternativeFinalEnabled());
    {
        auto office = CreateScreenOffice();
        ASSERT_TRUE(office->IsPackageBoxAvailable());
        TPackageBox& box = *office->PackageBox();
        EXPECT_EQ(box.State(), TPackageBox::PBS_LETTER);
        EXPECT_EQ(box.LetterView().Letter()->mName, "package_notice");
        EXPECT_TRUE(box.IsWaving());
        TPackageBoxRun run(f);
        for (int i = 0; i < 60; ++i)
            run.Frame(box);
        run.Click(box, 500, 400); // the letter is read
        run.SolveWithCheats(box, 0);
        EXPECT_EQ(f.Player().mOfficeState.LocksState, (std::vector<int>{1, 0, 0}));
        EXPECT_EQ(f.Player().mOfficeState.MiniGamesState, (std::vector<int>{1, 0, 0}));
        EXPECT_FALSE(dialog_script::AlternativeFinalEnabled());
        // The selectors switch locks at once, without a fade.
        run.Click(box, 517, 426);
        EXPECT_EQ(box.State(), TPackageBox::PBS_LOCK1 + 1);
        run.SolveWithCheats(box, 1);
        run.Click(box, 542, 426);
        // Escape in a puzzle goes back to the locks, not out of the box.
        run.RunTo(box, TPackageBox::PBS_LOCK1 + 2);
        run.Frame(box, kF12);
        run.Frame(box);
        run.Click(box, 200, 650);
        run.RunTo(box, TPackageBox::PBS_PUZZLE1 + 2);
        run.Frame(box, kEscape);
        run.RunTo(box, TPackageBox::PBS_LOCK1);
        EXPECT_EQ(f.Player().mOfficeState.MiniGamesState, (std::vector<int>{1, 1, 0}));
        run.Click(box, 542, 426);
        run.SolveWithCheats(box, 2);
        // Escape at the locks leaves the box.
        f.Next().Key(kEscape);
        ASSERT_TRUE(box.Update(f.Frame()));
        bool open = true;
        for (int i = 0; i < 60 && open; ++i) {
            f.Next();
            open = box.Update(f.Frame());
        }
        EXPECT_FALSE(open);
    }
    // A new start of the game reads the saved state: the final script is the alternative one.
    f.OpenProfiles();
    EXPECT_EQ(f.Player().mOfficeState.LocksState, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(f.Player().mOfficeState.MiniGamesState, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(dialog_script::AlternativeFinalEnabled());
    EXPECT_EQ(
        dialog_script::ResolvePaths("levels/stages/stage22.dia", dialog_script::AlternativeFinalEnabled())
            .mRead,
        "levels/stages/stage22_2.dia");
    // The box built again shows its locks open: no wave, every lock's wheels on their code.
    auto office = CreateScreenOffice();
    TPackageBox& box = *office->PackageBox();
    EXPECT_FALSE(box.IsWaving());
    for (int i = 0; i < TPackageBox::kItems; ++i) {
        auto& lock = dynamic_cast<TDigitalLockTask&>(box.Lock(i));
        for (auto& wheel : lock.Locks().front()->Wheels())
            EXPECT_EQ(wheel->mCurrent, wheel->mTarget);
    }
}

TEST(PackageBox, CheatKeyBringsTheBoxIntoTheRoom) {
    TOfficeFixture f;
    f.mResources->mCheatMode = true;
    auto office = CreateScreenOffice();
    EXPECT_FALSE(office->IsPackageBoxAvailable());
    EXPECT_EQ(office->HotSpotAt(100, 615), -1);
    for (int i = 0; i < 30; ++i) {
        f.Next();
        ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    }
    f.Next().Key(kF12);
    ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    EXPECT_TRUE(office->IsPackageBoxAvailable());
    const int spot = office->HotSpotAt(100, 615);
    ASSERT_GE(spot, 0);
    EXPECT_EQ(office->HotSpots()[static_cast<size_t>(spot)].mKind, TOfficeHotSpot::HS_PACKAGE_BOX);
}
