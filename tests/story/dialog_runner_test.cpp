/*
 * Tests the dialog runner, which steps through a parsed script's actions one per script line.
 * TScene sets up a fake stage with two characters, parses the text against it, and builds a
 * TDialogActionFactory and then a TDialogRunner; each test then drives the runner with TFrame
 * objects that carry a time step and any keys or clicks. The tests cover errors raised while the
 * actions are built, the kind given to each command, skipping, tasks and the dim ramp before them,
 * moving the position directly, and the timings of speeches, character changes, fades, messages
 * and pauses. Later tests check the bubble's size rules and that no action runs twice.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/story/dialog_runner.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/story/story_fakes.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace story_test;
using testing_support::ErrorOf;

namespace {

// The scan code of Space, which ends a speech.
constexpr int kSpace = 57;

// anna takes 0.5 s to appear and 0.25 s to disappear; bob is a copy of anna that appears at once.
// Both must be in the stage before Parse, because parsing looks characters up through the stage.
// The members are declared in the order they are needed: ui first, and runner last so that it is
// destroyed first.
struct TScene {
    explicit TScene(const std::wstring& text) {
        TCharacter anna;
        anna.mName = "anna";
        anna.mAppearTime = 0.5f;
        anna.mDisappearTime = 0.25f;
        stage.mKnown["anna"] = anna;
        TCharacter bob = anna;
        bob.mName = "bob";
        bob.mAppearTime = 0.0f;
        stage.mKnown["bob"] = bob;
        script.mPath = "levels/stages/test.dia";
        dialog_script::Parse(Utf16(text), script, &stage);
        factory = std::make_unique<TDialogActionFactory>(&stage);
        runner = std::make_unique<TDialogRunner>(script, *factory);
    }
    // Frames of dt until the runner reaches that action (or the limit); returns the frames taken.
    int RunTo(int index, float dt = 0.1f, int limit = 1000) {
        int n = 0;
        while (runner->CurrentIndex() < index && n < limit) {
            TFrame f(dt);
            runner->Update(f);
            ++n;
        }
        return n;
    }
    testing_support::TFakeUiResources ui;
    TFakeStage stage;
    TDialogScript script;
    std::unique_ptr<TDialogActionFactory> factory;
    std::unique_ptr<TDialogRunner> runner;
};

// Returns the error text thrown while the scene is built, or "(no error)" if nothing was thrown.
std::string BuildError(const std::wstring& text) {
    return ErrorOf([&] { TScene scene(text); });
}

TEST(DialogFactory, BuildTimeChecks) {
    const char* prefix = "line %d of file 'levels/stages/test.dia': can't execute command '%s':\n%s";
    // In the non-ASCII case, L"a" is a separate literal because 'a' is a hex digit and would
    // otherwise become part of the \x escape.
    struct {
        const wchar_t* text;
        int line;
        const char* command;
        const char* inner;
    } const cases[] = {
        {L"v=hi", 1, "v", "empty character can't speak (v=)"},
        {L"pers=anna\npers=\nv=hi", 3, "v", "empty character can't speak (v=)"},
        {L"h=x\npause=-1", 2, "pause", "pause time can't be less than zero"},
        {L"pause=soon", 1, "pause", "can't convert 'soon' to float"},
        {L"pers=an\x00f1"
         L"a",
         1, "pers",
         "can't convert 'an\xc3\xb1"
         "a' to ascii string, expected only latin/ascii symbols"},
        {L"pers=carl", 1, "pers", "can't find character 'carl'"},
        {L"walk=1", 1, "walk", "unknown command 'walk'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildError(c.text), tessel::Format(prefix, c.line, c.command, c.inner)) << c.command;
    // pers=void hides the character but lets "v" lines build; trailing blanks of names are cut.
    EXPECT_EQ(BuildError(L"pers=void\nv=hi\nchar=anna  \t\nv=x\npers_instant=bob\npause=0"), "(no error)");
    // A script without a stage may narrate and pause.
    testing_support::TFakeUiResources ui;
    TDialogScript plain;
    dialog_script::Parse(Utf16(L"h=one\npause=0.5"), plain, nullptr);
    // A factory with no stage still builds narration and pauses; only commands that need
    // characters or tasks depend on a stage.
    TDialogActionFactory factory(nullptr);
    EXPECT_EQ(ErrorOf([&] { TDialogRunner r(plain, factory); }), "(no error)");
}

TEST(DialogFactory, KindsOfTheCommandTable) {
    TScene scene(
        L"pers=anna\nv=x\nh=y\nmessage=m\nchar=bob\npers_instant=void\npause=1\ntask_view=t\ntask=t\n"
        L"fade_to_light=\nfade_from_light=\nfade_to_dark=\nfade_from_dark=");
    // task_view is a plain action; only task waits on a running task.
    const std::vector<int> expected = {DAK_CHARACTER, DAK_SPEECH, DAK_SPEECH, DAK_MESSAGE, DAK_CHARACTER,
                                       DAK_CHARACTER, DAK_PAUSE,  DAK_PLAIN,  DAK_TASK,    DAK_PLAIN,
                                       DAK_PLAIN,     DAK_PLAIN,  DAK_PLAIN};
    ASSERT_EQ(scene.runner->ActionCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < scene.runner->ActionCount(); ++i)
        EXPECT_EQ(scene.runner->Action(i).Kind(), expected[static_cast<size_t>(i)]) << i;
    // Registered twice (task_view and task), used once.
    EXPECT_EQ(scene.stage.mTasks.size(), 2u);
    // Two tasks are registered, and the one the test reads carries the task line's index, 8, not
    // the task_view line's index, 7.
    EXPECT_EQ(scene.stage.Task(0).mCommandIndex.Get(), 8);
}

// After a skip request the runner passes one skippable action per frame, finishing each at once.
// The first action that cannot be skipped clears the request and runs normally.
TEST(DialogRunner, SkipPassesOnlySkippableActionsOnePerFrame) {
    TScene scene(L"pers=anna\nv=one\npause=5\nh=two\nfade_to_dark=\nv=three\npause=1");
    TDialogRunner& r = *scene.runner;
    TFrame first(0.01f);
    // This first frame only starts the character change, so the index is still 0.
    EXPECT_TRUE(r.Update(first)); // starts the character change
    EXPECT_EQ(r.CurrentIndex(), 0);
    r.RequestSkip();
    for (int expected : {1, 2, 3, 4}) {
        TFrame f(0.01f);
        EXPECT_TRUE(r.Update(f));
        EXPECT_EQ(r.CurrentIndex(), expected);
    }
    // The skipped change still leaves its final state: anna is current and fully visible.
    EXPECT_EQ(scene.stage.mCharacter, &scene.stage.mKnown["anna"]);
    EXPECT_FLOAT_EQ(scene.stage.mVisibility, 1.0f);
    // The fade is not skipped: it starts and runs for its half second.
    TFrame f(0.1f);
    EXPECT_TRUE(r.Update(f));
    EXPECT_FALSE(r.IsSkipRequested());
    EXPECT_EQ(r.CurrentIndex(), 4);
    EXPECT_TRUE(scene.stage.mFade.mActive);
    // Once the fade ends, its colour is opaque black.
    scene.RunTo(5);
    EXPECT_EQ(scene.stage.mFade.mColour, 0xFF000000u);
    // A skip at the last skippable actions ends the script.
    r.RequestSkip();
    TFrame a(0.01f), b(0.01f), c(0.01f);
    // The skip passes "three" and the pause; the third update returns false because the script has
    // ended.
    EXPECT_TRUE(r.Update(a));
    EXPECT_TRUE(r.Update(b));
    EXPECT_FALSE(r.Update(c));
}

// The fake task reports itself done after mFrames updates. The runner reaches a task line only
// after the bubble has hidden and the dim ramp has filled.
TEST(DialogRunner, TaskWaitsForTheDimRampAndForItsTask) {
    TScene scene(L"h=before\ntask=hall\nh=after");
    TDialogRunner& r = *scene.runner;
    TFakeTask& task = scene.stage.Task(0);
    task.mFrames = 4;
    EXPECT_EQ(task.mCommandIndex.Get(), 1);
    TFrame start(0.1f);
    r.Update(start);
    TFrame dismiss(0.1f);
    dismiss.Key(kSpace);
    r.Update(dismiss);
    // The bubble hides over 0.4 s at most, then the dim ramp fills for a second.
    int frames = scene.RunTo(1);
    // At 0.1 s a frame, up to 0.4 s of hiding plus 1 s of ramp gives 10 to 16 frames.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 16);
    EXPECT_NEAR(r.DimProgress(), 1.0f, 1e-4f);
    EXPECT_EQ(scene.stage.mStartedTasks, std::vector<std::string>{"hall"});
    EXPECT_EQ(scene.stage.mViewed, &task);
    // The script stays on the task while it runs; the dim ramp falls meanwhile.
    for (int i = 0; i < 3; ++i) {
        TFrame f(0.1f);
        EXPECT_TRUE(r.Update(f));
        EXPECT_EQ(r.CurrentIndex(), 1);
    }
    EXPECT_LT(r.DimProgress(), 0.8f);
    TFrame end(0.1f);
    EXPECT_TRUE(r.Update(end));
    EXPECT_EQ(r.CurrentIndex(), 2);
    EXPECT_EQ(task.mUpdates, 4);
}

TEST(DialogRunner, TaskReachedThroughSkipStartsAtOnceAndTaskSkipFinishesSilently) {
    TScene scene(L"h=before\ntask=hall\nh=after");
    TDialogRunner& r = *scene.runner;
    scene.stage.Task(0).mFrames = 1000;
    TFrame start(0.1f);
    r.Update(start);
    r.RequestSkip();
    TFrame skip(0.1f);
    r.Update(skip); // passes the narration
    TFrame reach(0.1f);
    // A task reached through a skip skips the ramp and starts on the frame it is reached.
    r.Update(reach); // starts the task at once, without the dim wait
    EXPECT_EQ(scene.stage.mStartedTasks.size(), 1u);
    EXPECT_EQ(r.CurrentIndex(), 1);
    // Skipping the task finishes it silently once, and the runner then moves to the next line.
    r.RequestSkipTask();
    TFrame finish(0.1f);
    r.Update(finish);
    EXPECT_EQ(scene.stage.Task(0).mSilentFinish, 1);
    EXPECT_EQ(r.CurrentIndex(), 2);
}

TEST(DialogRunner, SetPositionStartsTheActionThereOnTheNextUpdate) {
    TScene scene(L"h=a\npers=anna\ntask=t\ntask=u\nh=b");
    TDialogRunner& r = *scene.runner;
    scene.stage.Task(0).mFrames = 2;
    // SetPosition moves the index at once but starts nothing until the next Update.
    r.SetPosition(2);
    EXPECT_EQ(r.CurrentIndex(), 2);
    EXPECT_TRUE(scene.stage.mStartedTasks.empty());
    // The task at the position is started (and so drawn and given its HUD) before it is run.
    TFrame f(0.1f);
    EXPECT_TRUE(r.Update(f));
    EXPECT_EQ(r.CurrentIndex(), 2);
    EXPECT_EQ(scene.stage.mStartedTasks, std::vector<std::string>{"t"});
    EXPECT_EQ(scene.stage.mViewed, &scene.stage.Task(0));
    // The task on the next line follows the usual way, once, after the dim wait.
    scene.RunTo(3);
    EXPECT_EQ(scene.stage.mStartedTasks, (std::vector<std::string>{"t", "u"}));
    EXPECT_EQ(scene.stage.Task(0).mUpdates, 2);
    // A position past the end ends the script; nothing is started there.
    r.SetPosition(99);
    EXPECT_EQ(r.CurrentIndex(), 5);
    TFrame g(0.1f);
    EXPECT_FALSE(r.Update(g));
    EXPECT_EQ(scene.stage.mStartedTasks.size(), 2u);
}

// After a resume, a skip passes the speech and the pause without starting either; the task then
// starts normally.
TEST(DialogRunner, SkipRequestedAtAResumedPositionPassesSkippableActionsWithoutStartingThem) {
    TScene scene(L"pers=anna\nv=one\npause=3\ntask=t");
    TDialogRunner& r = *scene.runner;
    r.SetPosition(1);
    r.RequestSkip();
    for (int expected : {2, 3}) {
        TFrame f(0.01f);
        EXPECT_TRUE(r.Update(f));
        EXPECT_EQ(r.CurrentIndex(), expected);
    }
    TFrame f(0.01f);
    EXPECT_TRUE(r.Update(f));
    EXPECT_EQ(scene.stage.mStartedTasks, std::vector<std::string>{"t"});
}

// A speech ends only on input, never on time: 50 frames without input leave the index on the
// speech.
TEST(DialogActions, SpeechEndsOnClickOrSpace) {
    TScene scene(L"pers_instant=anna\nv=hello\nh=line");
    TDialogRunner& r = *scene.runner;
    scene.RunTo(1, 0.1f);
    // The bubble waits however long nothing is pressed.
    for (int i = 0; i < 50; ++i) {
        TFrame f(0.1f);
        r.Update(f);
    }
    EXPECT_EQ(r.CurrentIndex(), 1);
    TFrame click(0.1f);
    click.Click();
    r.Update(click);
    // After the click the bubble takes at most 5 frames of 0.1 s to hide.
    EXPECT_LE(scene.RunTo(2, 0.1f), 5);
    TFrame space(0.05f);
    space.Key(kSpace);
    r.Update(space);
    int n = 0;
    for (;; ++n) {
        TFrame f(0.05f);
        if (!r.Update(f))
            break;
    }
    // Space ends the narration too; hiding takes no more than 9 frames of 0.05 s before Update
    // returns false at the end of the script.
    EXPECT_LE(n, 9);
}

TEST(DialogActions, CharacterChangeDisappearsThenAppears) {
    TScene scene(L"pers=anna\npers=anna\npers=void");
    TDialogRunner& r = *scene.runner;
    TFakeStage& stage = scene.stage;
    TCharacter* anna = &stage.mKnown["anna"];
    // appear_time 0.5: visible after 0.5 s in 0.125 s frames.
    std::vector<float> seen;
    // The starting frame does not advance visibility; each 0.125 s after it adds 0.125 / 0.5 =
    // 0.25, so four frames reach 1.
    TFrame start(0.125f);
    r.Update(start);
    for (int i = 0; i < 4; ++i) {
        TFrame f(0.125f);
        r.Update(f);
        seen.push_back(stage.mVisibility);
    }
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_FLOAT_EQ(seen[3], 1.0f);
    EXPECT_EQ(stage.mCharacter, anna);
    // The line that changes to the same character starts in the frame the first change ends.
    EXPECT_EQ(r.CurrentIndex(), 1); // the second line started in the same frame
    TFrame out(0.125f);
    r.Update(out);
    // Even for the same character the change first disappears: 1 - 0.125 / 0.25 = 0.5.
    EXPECT_FLOAT_EQ(stage.mVisibility, 0.5f); // disappear_time 0.25
    scene.RunTo(2, 0.125f);
    EXPECT_EQ(stage.mCharacter, anna);
    EXPECT_FLOAT_EQ(stage.mVisibility, 1.0f);
    for (int i = 0; i < 5; ++i) {
        TFrame f(0.125f);
        r.Update(f);
    }
    // pers=void disappears the character and leaves the stage with none.
    EXPECT_EQ(stage.mCharacter, nullptr);
}

TEST(DialogActions, FadesDarkenAndClear) {
    TScene scene(L"fade_to_dark=\nfade_from_dark=\nfade_to_light=");
    TDialogRunner& r = *scene.runner;
    TFadeOverlay& o = scene.stage.mFade;
    std::vector<uint32_t> alpha;
    for (int i = 0; i < 5; ++i) {
        TFrame f(0.125f);
        r.Update(f);
        alpha.push_back(o.mColour >> 24);
    }
    // The first frame only starts the fade; a fade towards full ends fully on.
    EXPECT_EQ(alpha, (std::vector<uint32_t>{0, 0, 63, 127, 255}));
    EXPECT_EQ(o.mColour & 0xFFFFFFu, 0u);
    EXPECT_EQ(o.mSrcBlend, 5);
    EXPECT_EQ(o.mDestBlend, 6);
    EXPECT_TRUE(o.mActive);
    EXPECT_EQ(r.CurrentIndex(), 1);
    for (int i = 0; i < 4; ++i) {
        TFrame f(0.125f);
        r.Update(f);
    }
    // When the fade clears, the overlay is switched off rather than left on with zero alpha.
    EXPECT_FALSE(o.mActive); // cleared over half a second
    TFrame light(0.125f);
    // The same frame object is passed twice; each Update takes its time step again.
    r.Update(light);
    r.Update(light);
    // A quarter of 255, truncated, is 0x3F in each channel and in the alpha.
    EXPECT_EQ(o.mColour, 0xFF3F3F3Fu); // additive white at a quarter
    EXPECT_EQ(o.mSrcBlend, 2);
    EXPECT_EQ(o.mDestBlend, 2);
}

// The message box opens while the runner is on the message line; the index moves only on the next
// frame.
TEST(DialogActions, MessageOpensTheGoalBoxAndPausesEndOnTime) {
    TScene scene(L"message=Find the key\npause=0\npause=0.3");
    TDialogRunner& r = *scene.runner;
    TFrame f(0.1f);
    r.Update(f);
    r.Update(f);
    EXPECT_EQ(scene.stage.mMessages, std::vector<std::wstring>{L"Find the key"});
    EXPECT_EQ(r.CurrentIndex(), 1);
    r.Update(f); // a pause of 0 ends on its first frame
    EXPECT_EQ(r.CurrentIndex(), 2);
    // A pause of 0.3 s at 0.1 s a frame returns true twice and then false, when the script ends.
    EXPECT_TRUE(r.Update(f));
    EXPECT_TRUE(r.Update(f));
    EXPECT_FALSE(r.Update(f));
}

} // namespace

namespace {

// A speech bubble holds its lines: 25 pixels above the text, 24 below, two lines at least, never taller
// than the full-height bubble; it grows from its top like the full one.
TEST(DialogActions, SpeechBubbleFitsItsLines) {
    // The heights add 49 (25 + 24) to lines times step, with at least two lines and at most 234.
    // For example, 1 line gives 2 * 28 + 49 = 105, 3 lines give 133, 4 lines at 30 give 169, and
    // 12 lines at 28 would give 385 but are capped at 234.
    const struct {
        int lines, step, height;
    } cases[] = {{1, 28, 105}, {2, 28, 105}, {3, 28, 133}, {4, 30, 169}, {12, 28, 234}};
    for (const auto& c : cases)
        EXPECT_EQ(TSpeechAction::SpeechHeight(c.lines, c.step), c.height) << c.lines;
    const TSpeechAction::TFrameRect full = TSpeechAction::FrameRect(false, false, 330, 300, 1.0f, 133);
    EXPECT_EQ(full.mTop, 300);
    EXPECT_EQ(full.mHeight, 133);
    // At progress 0 the bubble is 84% of its height, and its top is lowered by the 16% it lacks:
    // 300 + 21 = 321.
    const TSpeechAction::TFrameRect growing = TSpeechAction::FrameRect(false, false, 330, 300, 0.0f, 133);
    EXPECT_EQ(growing.mTop, 300 + static_cast<int>((1.0f - 0.84f) * 133.0f));
}

TEST(DialogActions, BubbleGrowsFromItsAnchorEdge) {
    using R = TSpeechAction::TFrameRect;
    // With no height given, a speech bubble is 642 by 234 and a narration bubble 642 by 181. At
    // progress 0 they are 452 wide, and their bottoms stay where they will end (337 + 197 = 534,
    // 620 + 153 = 773). A mirrored bubble keeps about its right edge instead: 519 + 452 is near
    // 330 + 642.
    struct {
        bool narration, mirrored;
        float progress;
        R rect;
    } const cases[] = {
        {false, false, 1.0f, {330, 300, 642, 234}}, {false, true, 1.0f, {330, 300, 642, 234}},
        {true, false, 1.0f, {230, 592, 642, 181}},  {false, false, 0.0f, {330, 337, 452, 197}},
        {false, true, 0.0f, {519, 337, 452, 197}},  {true, false, 0.0f, {230, 620, 452, 153}},
    };
    for (const auto& c : cases) {
        const int x = c.narration ? 230 : 330, y = c.narration ? 592 : 300;
        const R r = TSpeechAction::FrameRect(c.narration, c.mirrored, x, y, c.progress);
        EXPECT_EQ(r.mLeft, c.rect.mLeft);
        EXPECT_EQ(r.mTop, c.rect.mTop);
        EXPECT_EQ(r.mWidth, c.rect.mWidth);
        EXPECT_EQ(r.mHeight, c.rect.mHeight);
    }
}

} // namespace

namespace {

// An action that has ended must not start again while the runner waits on a later task: one
// message, and one show sound and one hide sound for the single speech bubble.
TEST(DialogRunner, AnEndedActionIsNotRunAgainWhileATaskWaits) {
    TScene scene(L"message=Find it\nh=line\ntask=hall");
    TDialogRunner& r = *scene.runner;
    scene.stage.Task(0).mFrames = 1000;
    TFrame first(0.05f);
    r.Update(first);
    TFrame second(0.05f);
    r.Update(second);
    EXPECT_EQ(r.CurrentIndex(), 1);
    TFrame dismiss(0.05f);
    dismiss.Key(kSpace);
    r.Update(dismiss);
    scene.RunTo(2, 0.05f);
    EXPECT_EQ(scene.stage.mStartedTasks.size(), 1u);
    EXPECT_EQ(scene.stage.mMessages.size(), 1u);
    const std::vector<TGlobalSoundEvent> sounds = scene.ui.TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GSE_GAME_DIALOG_MOVE_SHOW), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GSE_GAME_DIALOG_MOVE_HIDE), 1);

    // A message directly before a task is still shown only once while the runner waits to start
    // that task.
    TScene boxed(L"message=Find it\ntask=hall");
    boxed.RunTo(1, 0.05f);
    EXPECT_EQ(boxed.stage.mMessages.size(), 1u);
}

} // namespace
