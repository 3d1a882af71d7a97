#pragma once
// Everything the player plays is a task: a hidden-object scene, a minigame or the office as a task.
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "game/core/task_results.h"
#include "tessel/main_loop/frame_input.h"

class TiXmlElement;

namespace zel {

class TTask;
class TLevelClock;

// A callback is a context pointer and a function.
struct TTaskCallback {
    void* mContext = nullptr;
    void (*mFunction)(void* context, TTask& task) = nullptr;
    explicit operator bool() const { return mFunction != nullptr; }
    void operator()(TTask& task) const { mFunction(mContext, task); }
};

class TTask {
public:
    // Reads the level timeout of the root's "options" element (timed mode only).
    TTask(const TiXmlElement& root, const char* name);
    virtual ~TTask();
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;

    // True while a won task still animates its end; a run-out clock does not fail it meanwhile.
    virtual bool IsFinishing() { return false; }
    // The per-frame driver: the task's own update, cheat keys, stop request, clock, callbacks.
    virtual bool Update(TFrameInput& input);
    // active is false when the scene is only a backdrop.
    virtual void Draw(const TFrameInput& input, bool active) = 0;
    virtual void Restart() = 0;
    virtual void OnAbandon() {}
    virtual void OnStart() {}
    // A text used to choose music.
    virtual void GetPlaceName(std::string& /*buffer*/) {}
    // The task's own frame; it takes out the events it uses up (a cheat key, a click that must go no
    // further).
    virtual bool UpdateOwn(TFrameInput& input) = 0;
    // Minigames and the office are drawn as panels over the last scene.
    virtual bool HasOwnView() { return true; }

    TTaskCallback mFinished;
    TTaskCallback mStarted;
    TTaskCallback mFailed;
    TMayBe<int> mCommandIndex;
    uint8_t mStopRequest = 0;
    uint8_t mSilentFinish = 0;
    std::string mName;
    TMayBe<float> mLevelTimeout;
    std::unique_ptr<TLevelClock> mClock;
    // The HUD offset the clock and the scene buttons follow.
    int mHudX = 0;
    int mHudY = 0;
    // Counted while the task runs, shown in the completion box; a restart starts them afresh.
    TTaskResults mResults;
};

// The "options" child of a level's root: exactly one must be there.
const TiXmlElement& LevelOptions(const TiXmlElement& root);

// Creates the task of a level file by its "game_type" (library zel_task_factory, which knows every
// task class).
std::unique_ptr<TTask> CreateTaskByGameType(const TiXmlElement& root, const char* name);

} // namespace zel
