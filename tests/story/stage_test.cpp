/*
 * Exercises TStage end to end against a throwaway game folder. Each test writes a .dia script and
 * fake level files through TStageFolder, builds a stage from the script path, then drives it frame
 * by frame with Update and synthetic key presses. The zel-namespace CreateTaskByGameType below
 * replaces the game's task factory, so each 'fake' level becomes a TFakeTask whose counters show
 * how the stage started, updated, drew, restarted or abandoned it. TStageFolder installs the
 * character table and a player as globals for one test, and progress is read back from that
 * player's mCurrentPlayingStage. The last test checks ParseStageSwitch and CreateRequestedStage
 * for the -stage option.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/player.h"
#include "game/flow/stage.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/story/story_fakes.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using namespace story_test;
using testing_support::ErrorOf;

namespace zel {
// The stage tests bring their own task classes in place of the game's factory.
std::unique_ptr<TTask> CreateTaskByGameType(const TiXmlElement& root, const char* name) {
    const char* type = xml::RequireAttribute(&root, "game_type");
    // Only 'fake' is accepted; any other game_type raises the 'unknown game type' error that the
    // s5 case of LoadErrorsAreWrappedOnce expects at the end of the stage's wrapped message.
    if (std::string(type) != "fake")
        ThrowError("unknown game type '%s'", type);
    // The level root carries the frames, place and own_view attributes that the TFakeTask
    // constructor reads.
    return std::make_unique<TFakeTask>(root, name);
}
} // namespace zel

namespace {

// A game folder with the scripts and level files of one test, and a character table.
struct TStageFolder {
    // The table holds one character, parsed as if from levels/characters.xml; its image needs a
    // texture file in the game folder, which is written next with one byte of content.
    TStageFolder() {
        mDatabase.Parse(
            "<c><char name='anna' appear='left' appear_time='0.2' disappear_time='0.2' image='anna' "
            "x='0' y='0' dialog_x='330' dialog_y='300' is_tail_left='1'/></c>",
            "levels/characters.xml");
        // Registered globally so the stage's pers= lines can find the character; the destructor
        // clears it again.
        SetCharacterDatabase(&mDatabase);
        mRoots.Dir().Write("game/textures/characters/anna.png", "x");
        // Progress records after each finished task land in mPlayer, which the tests read back.
        SetCurrentPlayer(&mPlayer);
    }
    // Each test declares its stages after the folder, so they are destroyed before these global
    // registrations are cleared.
    ~TStageFolder() {
        SetCharacterDatabase(nullptr);
        SetCurrentPlayer(nullptr);
    }
    // Writes game/levels/stages/<name>.dia as UTF-16 with a byte-order mark, the file a stage
    // built from 'levels/stages/<name>' loads.
    void Script(const std::string& name, const std::wstring& text) {
        mRoots.Dir().Write("game/levels/stages/" + name + ".dia", Utf16String(text));
    }
    // File names follow <script>_<task>.rata2lev: a task=missing line in script s4 loads
    // s4_missing.rata2lev, as the s4 error shows. frames sets how many updates the fake task
    // takes; extra is pasted into the root tag as it is, e.g. place='...' or own_view='1'.
    void Level(const std::string& file, int frames, const std::string& extra = "") {
        mRoots.Dir().Write("game/levels/stages/" + file + ".rata2lev", "<level game_type='fake' frames='" +
                                                                           std::to_string(frames) + "' " +
                                                                           extra + "><options/></level>");
    }
    // The next frame, with a key pressed in it when given.
    TFrameInput& Frame(float dt, int key = 0) {
        // Each call starts a new frame in the builder with step dt; a key of zero adds no key
        // event.
        mFrames.Next().Dt(dt);
        if (key)
            mFrames.Key(key);
        return mFrames.Input();
    }
    // Collects the global sound events; tests take them once to drop earlier ones before counting.
    testing_support::TFakeUiResources mUi;
    testing_support::TFrameBuilder mFrames;
    // Files under game/ are what the stage sees as levels/... and textures/... paths.
    testing_support::TTestRoots mRoots;
    TCharacterDatabase mDatabase;
    TPlayer mPlayer;
};

// The cast holds because the factory above only ever creates TFakeTask.
TFakeTask& Fake(TTask* task) {
    return *static_cast<TFakeTask*>(task);
}

TEST(Stage, LoadErrorsAreWrappedOnce) {
    TStageFolder folder;
    folder.Level("s1_a", 1);
    folder.Script("s1", L"task=a\nh=x\ntask=a");
    EXPECT_EQ(
        ErrorOf([] { TStage s("levels/stages/s1", TMayBe<std::string>(), nullptr, false); }),
        "Can't load stage 'levels/stages/s1':\nline 3 of file 'levels/stages/s1.dia': can't execute command "
        "'task':\ntask with name 'a' used twice");
    // A failed load must leave AreErrorsExpected false.
    EXPECT_FALSE(AreErrorsExpected());
    // A task_view line followed by a task line of the same name is fine.
    folder.Script("s2", L"task_view=a\ntask=a");
    folder.Level("s2_a", 1);
    EXPECT_EQ(ErrorOf([] { TStage s("levels/stages/s2", TMayBe<std::string>(), nullptr, false); }),
              "(no error)");

    // c is only viewed, yet the name list in the FindTask error includes it; the list ends with a
    // trailing ', '.
    folder.Script("s3", L"task=a\ntask=b\ntask_view=c");
    folder.Level("s3_a", 1);
    folder.Level("s3_b", 1);
    folder.Level("s3_c", 1);
    TStage stage("levels/stages/s3", TMayBe<std::string>(), nullptr, false);
    EXPECT_EQ(ErrorOf([&] { stage.FindTask("d"); }),
              "can't find task with name 'd'\nshould be one of: \"a\", \"b\", \"c\", ");

    // s4_missing.rata2lev is never written. rfind at position 0 is a starts-with check, so
    // whatever follows the file name is not compared.
    folder.Script("s4", L"h=x\ntask=missing");
    const std::string e =
        ErrorOf([] { TStage s("levels/stages/s4", TMayBe<std::string>(), nullptr, false); });
    EXPECT_EQ(e.rfind("Can't load stage 'levels/stages/s4':\nDialog parsing: can't parse file "
                      "'levels/stages/s4.dia':\nat line 2:\nAddTask: can't parse "
                      "'levels/stages/s4_missing.rata2lev':\n",
                      0),
              0u)
        << e;
    folder.mRoots.Dir().Write("game/levels/stages/s5_x.rata2lev",
                              "<level game_type='minigame_none'><options/></level>");
    folder.Script("s5", L"task_view=x");
    EXPECT_EQ(
        ErrorOf([] { TStage s("levels/stages/s5", TMayBe<std::string>(), nullptr, false); }),
        "Can't load stage 'levels/stages/s5':\nDialog parsing: can't parse file 'levels/stages/s5.dia':\nat "
        "line 1:\nAddTask: can't parse 'levels/stages/s5_x.rata2lev':\nunknown game type 'minigame_none'");
}

TEST(Stage, ResumeAfterATaskOrStartAtIt) {
    TStageFolder folder;
    for (const char* t : {"a", "b", "c"})
        folder.Level(std::string("abc_") + t, 1);
    // Lines index from 0: h=0 is 0, task=a 1, h=2 2, pers=anna 3, task=b 4, h=5 5, task=c 6, h=7
    // 7.
    folder.Script("abc", L"h=0\ntask=a\nh=2\npers=anna\ntask=b\nh=5\ntask=c\nh=7");
    const TStage::TStartPoint atB{"b", "anna"};
    TStage resumed("levels/stages/abc", TMayBe<std::string>(), &atB, false);
    EXPECT_EQ(resumed.Runner().CurrentIndex(), 5);
    ASSERT_NE(resumed.CurrentCharacter(), nullptr);
    EXPECT_EQ(resumed.CurrentCharacter()->mName, "anna");
    TStage started("levels/stages/abc", TMayBe<std::string>(), &atB, true);
    EXPECT_EQ(started.Runner().CurrentIndex(), 2);
    const TStage::TStartPoint atA{"a", "void"};
    TStage first("levels/stages/abc", TMayBe<std::string>(), &atA, true);
    EXPECT_EQ(first.Runner().CurrentIndex(), 0);
    EXPECT_EQ(first.CurrentCharacter(), nullptr);
    const TStage::TStartPoint nowhere{"z", ""};
    // A task name the script never uses leaves the runner at -1.
    TStage unknown("levels/stages/abc", TMayBe<std::string>(), &nowhere, false);
    EXPECT_EQ(unknown.Runner().CurrentIndex(), -1);
    // The first task a "task" line uses is the scene shown behind the dialog.
    EXPECT_EQ(unknown.ViewedTask(), &unknown.FindTask("a"));
}

TEST(Stage, MusicByThePlaceOfTheViewedScene) {
    TStageFolder folder;
    // place chooses the music; own_view marks the task as a panel with its own view.
    folder.Level("m_hall", 1, "place='museum_hall_back'");
    folder.Level("m_cards", 1, "own_view='1'");
    folder.Script("m", L"task_view=cards\ntask=hall\ntask_view=cards");
    // Before any update the viewed task is hall, the first one on a task= line, so its place picks
    // the museum pair.
    TStage stage("levels/stages/m", TMayBe<std::string>(), nullptr, false);
    stage.ChooseMusic();
    EXPECT_EQ(stage.TaskMusic(), TMusicManager::GAME_MUSEUM);
    EXPECT_EQ(stage.DialogMusic(), TMusicManager::GAME_DIALOG_MUSEUM);
    // The numeric values are pinned as well as the names.
    EXPECT_EQ(static_cast<int>(stage.TaskMusic()), 17);
    EXPECT_EQ(static_cast<int>(stage.DialogMusic()), 18);
    // A panel task says nothing about the place: the defaults. The scene stays its backdrop.
    stage.ViewTask(stage.FindTask("hall"));
    stage.ViewTask(stage.FindTask("cards"));
    stage.ChooseMusic();
    EXPECT_EQ(static_cast<int>(stage.TaskMusic()), 3);
    EXPECT_EQ(static_cast<int>(stage.DialogMusic()), 4);
    EXPECT_EQ(stage.BackdropTask(), &stage.FindTask("hall"));
}

// Key codes the stage reads from frame input for Space, Enter, Escape and F12.
constexpr int kSpace = 57;
constexpr int kEnter = 28;
constexpr int kEscape = 1;
constexpr int kF12 = 88;

// Plays a stage to its end, Space for the speeches and Enter for the boxes; the frames it took.
int PlayToEnd(TStageFolder& folder, TStage& stage, int limit = 3000) {
    for (int frame = 0; frame < limit; ++frame) {
        // In every 20-frame cycle, frame 9 presses Space and frame 19 Enter, e.g. Space on 9, 29,
        // 49 and Enter on 19, 39; other frames press nothing.
        const int key = frame % 20 == 9 ? kSpace : frame % 20 == 19 ? kEnter : 0;
        if (stage.Update(folder.Frame(0.05f, key)).IsDone())
            return frame;
    }
    // Reaching the limit returns the limit itself, so callers check the result is below it.
    return limit;
}

TEST(Stage, ResumingOntoTwoTaskLinesInARowStartsBothTasks) {
    TStageFolder folder;
    for (const char* t : {"a", "b", "c"})
        folder.Level(std::string("two_") + t, 2);
    // Each task takes two updates; lines are task=a 0, task=b 1, task=c 2, h=end 3.
    folder.Script("two", L"task=a\ntask=b\ntask=c\nh=end");
    // Saved after a: the stage stands on b, with c on the next line.
    const TStage::TStartPoint afterA{"a", ""};
    // Passing a stage name makes the stage record its progress under that name.
    TStage resumed("levels/stages/two", TMayBe<std::string>(std::string("two")), &afterA, false);
    resumed.Update(folder.Frame(0.05f));
    TFakeTask& b = Fake(&resumed.FindTask("b"));
    EXPECT_EQ(b.mStarts, 1);
    EXPECT_EQ(resumed.RunningTask(), &b);
    EXPECT_EQ(resumed.ViewedTask(), &b);
    // Updates or active draws in that first frame show b is played, not just shown.
    EXPECT_GT(b.mActiveDraws + b.mUpdates, 0);
    EXPECT_LT(PlayToEnd(folder, resumed), 3000);
    // a finished before the save, so it is never started again; c, on the line after b, starts
    // once b ends.
    EXPECT_EQ(Fake(&resumed.FindTask("a")).mStarts, 0);
    EXPECT_EQ(b.mStarts, 1);
    EXPECT_EQ(Fake(&resumed.FindTask("c")).mStarts, 1);
    // The record names the last finished task.
    EXPECT_EQ(folder.mPlayer.mCurrentPlayingStage.Get().mStageState.mTaskName, "c");

    // A start at the first task from the command line stands on the script's first line.
    const TStage::TStartPoint atA{"a", ""};
    TStage started("levels/stages/two", TMayBe<std::string>(), &atA, true);
    started.Update(folder.Frame(0.05f));
    EXPECT_EQ(Fake(&started.FindTask("a")).mStarts, 1);
    EXPECT_EQ(started.RunningTask(), &started.FindTask("a"));
}

TEST(Stage, PlaysToTheEndAndRecordsProgressAfterEachTask) {
    TStageFolder folder;
    folder.Level("p_first", 3);
    folder.Level("p_second", 2);
    // first takes 3 updates and second 2; the speech and both fades run before task=first.
    folder.Script("p",
                  L"pers=anna\nv=Hello\nfade_to_dark=\nfade_from_dark=\ntask=first\npers=void\ntask=second\n"
                  L"h=done");
    TStage stage("levels/stages/p", TMayBe<std::string>(std::string("p")), nullptr, false);
    TFakeTask& first = Fake(&stage.FindTask("first"));
    TFakeTask& second = Fake(&stage.FindTask("second"));
    int frames = 0;
    bool recordedAfterFirst = false;
    // The same key cycle as PlayToEnd, with checks on each frame.
    for (; frames < 3000; ++frames) {
        const int key = frames % 20 == 9 ? kSpace : frames % 20 == 19 ? kEnter : 0;
        if (const TScreenResult result = stage.Update(folder.Frame(0.05f, key)); result.IsDone()) {
            EXPECT_EQ(result.mNext, TScreenExit::Map) << "a completed stage goes back to the map";
            EXPECT_EQ(result.mCode, 0);
            break;
        }
        // The record first appears when first finishes, so at that moment it must hold first and
        // anna, set by pers= before it, while the completion box is open.
        if (!recordedAfterFirst && folder.mPlayer.mCurrentPlayingStage.IsPresent()) {
            recordedAfterFirst = true;
            const TPlayingStage& p = folder.mPlayer.mCurrentPlayingStage.Get();
            EXPECT_EQ(p.mStageName, "p");
            EXPECT_EQ(p.mStageState.mTaskName, "first");
            EXPECT_EQ(p.mStageState.mCharName, "anna");
            EXPECT_TRUE(stage.CompletionBox().IsOpen());
            EXPECT_EQ(stage.CompletionBox().Text(), L"game_level_complete");
            // Under the text the task's results: one that counts neither misses nor hints shows its time.
            ASSERT_EQ(stage.CompletionBox().Details().size(), 1u);
            EXPECT_EQ(stage.CompletionBox().Details()[0].mLabel, L"_results_time");
        }
    }
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(stage.mResult.Get(), 0);
    EXPECT_TRUE(recordedAfterFirst);
    EXPECT_EQ(first.mStarts, 1);
    EXPECT_EQ(second.mStarts, 1);
    // Update counts equal the frames values: a task stops on the update where UpdateOwn returns
    // false.
    EXPECT_EQ(first.mUpdates, 3);
    EXPECT_EQ(second.mUpdates, 2);
    EXPECT_GT(first.mActiveDraws, 0);
    EXPECT_EQ(stage.RunningTask(), nullptr);
    EXPECT_FALSE(stage.FadeOverlay().mActive);
    const TPlayingStage& p = folder.mPlayer.mCurrentPlayingStage.Get();
    EXPECT_EQ(p.mStageState.mTaskName, "second");
    EXPECT_EQ(p.mStageState.mCharName, "");
    const std::vector<TGlobalSoundEvent> sounds = folder.mUi.TakeSounds();
    // One start sound and one completion sound per task.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GSE_START_STAGE), 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GSE_LEVEL_COMPLETE), 2);
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), GSE_GAME_DIALOG_MOVE_SHOW), 2);

    // A stage outside the stage list records nothing.
    folder.mPlayer.mCurrentPlayingStage = TMayBe<TPlayingStage>();
    TStage loose("levels/stages/p", TMayBe<std::string>(), nullptr, false);
    EXPECT_LT(PlayToEnd(folder, loose), 3000);
    EXPECT_FALSE(folder.mPlayer.mCurrentPlayingStage.IsPresent());
}

TEST(Stage, ScriptMessageHoldsTheDialogUntilItsBoxCloses) {
    TStageFolder folder;
    folder.Script("g", L"message=Find the key\nh=after");
    TStage stage("levels/stages/g", TMayBe<std::string>(), nullptr, false);
    stage.Update(folder.Frame(0.05f));
    stage.Update(folder.Frame(0.05f));
    ASSERT_TRUE(stage.GoalBox().IsOpen());
    EXPECT_EQ(stage.GoalText(), L"Find the key");
    // The narration after it has started but is not run while the box is open.
    folder.mUi.TakeSounds();
    // Forty frames with the box open and no speech sound show that the h= line is held.
    for (int i = 0; i < 40; ++i)
        stage.Update(folder.Frame(0.05f));
    auto sounds = folder.mUi.TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GSE_GAME_DIALOG_MOVE_SHOW), 0);
    // Enter closes the box; the loop waits for it to finish closing, then one more frame lets the
    // narration show.
    stage.Update(folder.Frame(0.05f, kEnter));
    for (int i = 0; i < 20 && stage.GoalBox().IsOpen(); ++i)
        stage.Update(folder.Frame(0.05f));
    stage.Update(folder.Frame(0.05f));
    sounds = folder.mUi.TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GSE_GAME_DIALOG_MOVE_SHOW), 1);
    // The goal button shows the text again.
    stage.ShowGoal();
    EXPECT_TRUE(stage.GoalBox().IsOpen());
    EXPECT_EQ(stage.GoalBox().Text(), L"Find the key");
}

TEST(Stage, SkipMinigameFinishesTheTaskSilently) {
    TStageFolder folder;
    // 100000 frames keeps the task running for the whole test, so only the skip can end it.
    folder.Level("k_cards", 100000, "own_view='1'");
    folder.Script("k", L"task=cards\nh=after");
    TStage stage("levels/stages/k", TMayBe<std::string>(), nullptr, false);
    for (int i = 0; i < 40 && !stage.RunningTask(); ++i)
        stage.Update(folder.Frame(0.05f));
    ASSERT_NE(stage.RunningTask(), nullptr);
    stage.Update(folder.Frame(0.05f));
    // While a minigame runs only the minigame skip is offered.
    EXPECT_TRUE(stage.SkipMinigameButton().mVisible);
    EXPECT_FALSE(stage.SkipDialogsButton().mVisible);
    // Asking opens a confirmation box; Enter in the frame after confirms it.
    stage.AskSkipMinigame();
    stage.Update(folder.Frame(0.05f));
    stage.Update(folder.Frame(0.05f, kEnter));
    for (int i = 0; i < 40 && stage.SkipMinigameBox().IsOpen(); ++i)
        stage.Update(folder.Frame(0.05f));
    stage.Update(folder.Frame(0.05f));
    EXPECT_EQ(stage.RunningTask(), nullptr);
    EXPECT_EQ(stage.FindTask("cards").mSilentFinish, 1);
    EXPECT_FALSE(stage.CompletionBox().IsOpen());
    EXPECT_EQ(stage.Runner().CurrentIndex(), 1);
}

// A task shown as a backdrop and then played is one task, built once.
TEST(Stage, AViewedAndPlayedTaskIsBuiltOnce) {
    TStageFolder folder;
    folder.Level("v_room", 2);
    folder.Script("v", L"task_view=room\nh=in the room\ntask=room\nh=after");
    TStage stage("levels/stages/v", TMayBe<std::string>(), nullptr, false);
    // task_view and task lines of the same name share one entry in Tasks.
    ASSERT_EQ(stage.Tasks().size(), 1u);
    EXPECT_LT(PlayToEnd(folder, stage), 3000);
    EXPECT_EQ(Fake(&stage.FindTask("room")).mStarts, 1);
}

// After a dialog skip between two minigames the skip button is gone, and a skip asked for while no
// minigame runs never reaches the next one.
TEST(Stage, ASkipBelongsToTheMinigameRunningWhenItWasAsked) {
    TStageFolder folder;
    // cards ends by itself after 3 updates; safe runs until the test ends.
    folder.Level("s_cards", 3, "own_view='1'");
    folder.Level("s_safe", 100000, "own_view='1'");
    folder.Script("s", L"task=cards\nh=one\nh=two\ntask=safe\nh=after");
    TStage stage("levels/stages/s", TMayBe<std::string>(), nullptr, false);
    for (int i = 0; i < 40 && !stage.RunningTask(); ++i)
        stage.Update(folder.Frame(0.05f));
    ASSERT_NE(stage.RunningTask(), nullptr);
    // Let cards finish, which opens the completion box.
    for (int i = 0; i < 40 && stage.RunningTask(); ++i)
        stage.Update(folder.Frame(0.05f));
    ASSERT_EQ(stage.RunningTask(), nullptr);
    // Enter on the first frame of the loop closes the completion box.
    for (int i = 0; i < 40 && stage.CompletionBox().IsOpen(); ++i)
        stage.Update(folder.Frame(0.05f, i == 0 ? kEnter : 0));
    // The dialog skip runs through h=one and h=two toward task=safe.
    stage.SkipDialogs();
    stage.Update(folder.Frame(0.05f));
    EXPECT_FALSE(stage.SkipMinigameButton().mVisible);
    // Asked for all the same (the box was open when the task ended): OK is dropped.
    stage.AskSkipMinigame();
    stage.Update(folder.Frame(0.05f));
    stage.Update(folder.Frame(0.05f, kEnter));
    for (int i = 0; i < 40 && stage.SkipMinigameBox().IsOpen(); ++i)
        stage.Update(folder.Frame(0.05f));
    // safe then starts; ten more frames show it keeps running, so the earlier OK did not finish
    // it.
    for (int i = 0; i < 40 && !stage.RunningTask(); ++i)
        stage.Update(folder.Frame(0.05f));
    ASSERT_NE(stage.RunningTask(), nullptr);
    for (int i = 0; i < 10; ++i)
        stage.Update(folder.Frame(0.05f));
    EXPECT_EQ(stage.RunningTask(), &stage.FindTask("safe"));
    EXPECT_EQ(stage.FindTask("safe").mSilentFinish, 0);
    EXPECT_TRUE(stage.SkipMinigameButton().mVisible);
}

TEST(Stage, LeavingThroughTheMenuAbandonsTheRunningTask) {
    TStageFolder folder;
    folder.Level("l_hall", 100000);
    folder.Script("l", L"task=hall");
    TStage stage("levels/stages/l", TMayBe<std::string>(), nullptr, false);
    for (int i = 0; i < 40 && !stage.RunningTask(); ++i)
        stage.Update(folder.Frame(0.05f));
    ASSERT_NE(stage.RunningTask(), nullptr);
    // Escape opens the in-game menu.
    stage.Update(folder.Frame(0.05f, kEscape));
    ASSERT_TRUE(stage.Menu().IsVisible());
    EXPECT_EQ(stage.Menu().Buttons().size(), 5u); // restart is offered while a task runs (and the journal)
    stage.Menu().Choose(IGM_EXIT_TO_MAIN_MENU);
    // Exit first asks in the leave box; Enter then confirms it.
    for (int i = 0; i < 40 && !stage.LeaveBox().IsOpen(); ++i)
        stage.Update(folder.Frame(0.05f));
    ASSERT_TRUE(stage.LeaveBox().IsOpen());
    EXPECT_EQ(stage.LeaveBox().Text(), L"are_you_sure_to_main_menu");
    TScreenResult result;
    for (int i = 0; i < 40 && !result.IsDone(); ++i)
        result = stage.Update(folder.Frame(0.05f, i == 0 ? kEnter : 0));
    EXPECT_EQ(result.mNext, TScreenExit::MainMenu) << "leaving through the menu is for the main menu";
    // A menu exit gives code 1, both returned and stored in mResult, where a completed stage gives
    // 0.
    EXPECT_EQ(result.mCode, 1);
    EXPECT_EQ(stage.mResult.Get(), 1);
    // The running task is told exactly once that it was abandoned.
    EXPECT_EQ(Fake(&stage.FindTask("hall")).mAbandons, 1);
}

TEST(Stage, RestartFromTheMenuAndFailedTasksOpenTheTimeoutMenu) {
    TStageFolder folder;
    folder.Level("r_hall", 100000);
    folder.Script("r", L"task=hall");
    TStage stage("levels/stages/r", TMayBe<std::string>(), nullptr, false);
    for (int i = 0; i < 40 && !stage.RunningTask(); ++i)
        stage.Update(folder.Frame(0.05f));
    TFakeTask& hall = Fake(stage.RunningTask());
    stage.OpenMenu();
    // Restart closes the menu and restarts the running task.
    stage.Menu().Choose(IGM_RESTART_LEVEL);
    for (int i = 0; i < 40 && stage.Menu().IsVisible(); ++i)
        stage.Update(folder.Frame(0.05f));
    EXPECT_EQ(hall.mRestarts, 1);
    // Calling the task's failure callback directly, as the task itself would, reopens the menu in
    // timeout mode.
    hall.mFailed(hall);
    EXPECT_TRUE(stage.Menu().IsVisible());
    EXPECT_TRUE(stage.Menu().IsTimeoutMode());
}

TEST(Stage, F12SkipsTheDialogUpToTheNextTask) {
    TStageFolder folder;
    folder.Level("f_hall", 100000);
    // Lines: pers=anna 0, v=one 1, v=two 2, pause=9 3, task=hall 4, h=after 5.
    folder.Script("f", L"pers=anna\nv=one\nv=two\npause=9\ntask=hall\nh=after");
    TStage stage("levels/stages/f", TMayBe<std::string>(), nullptr, false);
    stage.Update(folder.Frame(0.05f));
    // F12 starts the skip and hides the skip button while it lasts.
    stage.Update(folder.Frame(0.05f, kF12));
    EXPECT_TRUE(stage.IsSkippingDialog());
    EXPECT_FALSE(stage.SkipDialogsButton().mVisible);
    for (int i = 0; i < 5; ++i)
        stage.Update(folder.Frame(0.05f));
    EXPECT_EQ(stage.Runner().CurrentIndex(), 4);
    EXPECT_NE(stage.RunningTask(), nullptr);
}

TEST(Stage, DimMotesStayInTheirRanges) {
    TDimMotes motes;
    // 500 frames of 0.05 s make 25 s, several whole lives of at most 5.96 s each, so motes are
    // checked across rebirths.
    for (int frame = 0; frame < 500; ++frame) {
        motes.Update(nullptr, 0.05f, 1.0f);
        for (int i = 0; i < TDimMotes::kCount; ++i) {
            const TDimMotes::TMote& m = motes.Mote(i);
            EXPECT_GE(m.mLife.mDuration, 2.0f);
            EXPECT_LE(m.mLife.mDuration, 5.96f + 1e-4f);
            EXPECT_GE(m.mSpeed, 50.0f);
            EXPECT_LE(m.mSpeed, 149.0f + 1e-3f);
            // Travel never passes speed times life, e.g. at most 149 * 5.96, about 888.
            EXPECT_LE(m.mTravelled, m.mSpeed * m.mLife.mDuration + 1e-3f);
            EXPECT_LT(m.mBaseY, 918.0f);
        }
    }
}

} // namespace

namespace {

TEST(Stage, CommandLineSwitch) {
    struct {
        const char* value;
        const char* path;
        const char* task;
        bool atTask;
    } const cases[] = {
        {"5", "levels/stages/stage05", "", false},
        {"12", "levels/stages/stage12", "", false},
        {"levels/stages/stage05.dia", "levels/stages/stage05", "", false},
        {"levels/stages/stage05_find_1.rata2lev", "levels/stages/stage05", "find_1", true},
        {"levels\\my_dir.x\\s_a.rata2lev", "levels\\my_dir.x\\s", "a", true},
    };
    // A bare number is a stage number padded to two digits; a .dia path names the script; a
    // .rata2lev path splits at the first '_' of the file name, not of the directory, into script
    // and task, and starts at that task.
    for (const auto& c : cases) {
        const TStageRequest r = ParseStageSwitch(c.value);
        EXPECT_EQ(r.mStagePath, c.path) << c.value;
        EXPECT_EQ(r.mTaskName, c.task) << c.value;
        EXPECT_EQ(r.mStartAtTask, c.atTask) << c.value;
    }
    // Any other extension, or none, is rejected.
    EXPECT_EQ(ErrorOf([] { ParseStageSwitch("levels/stages/stage05.txt"); }),
              "invalid command line sub-option for -stage ('levels/stages/stage05.txt')");
    EXPECT_EQ(ErrorOf([] { ParseStageSwitch("levels/stages/stage05"); }),
              "invalid command line sub-option for -stage ('levels/stages/stage05')");
    // This value fails with 'append overflow' rather than the invalid sub-option error.
    EXPECT_EQ(ErrorOf([] { ParseStageSwitch("a.abcdefghijklmnop"); }), "append overflow");
    EXPECT_EQ(ErrorOf([] { ParseStageSwitch("levels/stages/stage05find.rata2lev"); }),
              "can't find seperator '_' in filename 'stage05find.rata2lev'");
    // Numbers may be hexadecimal: 0x0c is 12, so stage12.
    EXPECT_EQ(ParseStageSwitch("0x0c").mStagePath, "levels/stages/stage12");

    TStageFolder folder;
    folder.Level("cl_a", 1);
    folder.Level("cl_b", 1);
    folder.Script("cl", L"h=0\ntask=a\nh=2\ntask=b");
    const auto stage = CreateRequestedStage(ParseStageSwitch("levels/stages/cl_b.rata2lev"));
    EXPECT_EQ(stage->Runner().CurrentIndex(), 2);
    // A .dia path names no task, so the runner stays at -1.
    EXPECT_EQ(CreateRequestedStage(ParseStageSwitch("levels/stages/cl.dia"))->Runner().CurrentIndex(), -1);
}

} // namespace
