/*
 * Runs the shared per-frame work of every task around its own update. It counts elapsed time,
 * applies the cheat keys in cheat mode, honours a stop request, ticks and draws the level clock,
 * and fires the failed and finished callbacks. A clock exists only when the current player is
 * time-limited and the level gives a level_timeout.
 */
#include "task.h"
#include "tessel/main_loop/key_codes.h"

#include <tinyxml.h>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/level_clock.h"
#include "game/core/player.h"

namespace zel {

namespace {
using tessel::keys::kF10;
using tessel::keys::kF12;

constexpr float kMaxLevelTimeout = 100000.0f;
} // namespace

const TiXmlElement& LevelOptions(const TiXmlElement& root) {
    return xml::RequireUniqueChild(&root, "options");
}

TTask::TTask(const TiXmlElement& root, const char* name) : mName(name ? name : "") {
    const TiXmlElement& options = LevelOptions(root);
    const TPlayer* player = GetCurrentPlayer();
    // Without a current player, or in the untimed game, the timeout is ignored and no clock is
    // made.
    if (player && player->mTimeLimited) {
        if (const char* timeout = options.Attribute("level_timeout")) {
            // The clock shows its whole seconds as an int.
            const float seconds = ParseFloat(timeout);
            // The negated test also rejects NaN, which a malformed number could produce.
            if (!(seconds > 0.0f && seconds <= kMaxLevelTimeout))
                ThrowError("level_timeout %g must be above 0 and at most %g seconds",
                           static_cast<double>(seconds), static_cast<double>(kMaxLevelTimeout));
            mLevelTimeout.Set(seconds);
        }
    }
    if (mLevelTimeout.IsPresent())
        mClock = std::make_unique<TLevelClock>(mLevelTimeout.Get());
}

TTask::~TTask() = default;

bool TTask::Update(TFrameInput& input) {
    // Time is counted before the task's own update, so a frozen frame with zero time adds nothing.
    mResults.mSeconds += input.mDt;
    bool running = UpdateOwn(input);
    const TGlobalResources* res = GetResources();
    if (res && res->mCheatMode) {
        if (input.KeyPressed(kF12))
            running = false;
        // In cheat mode F12 ends the task and F10 forces its failure.
        if (input.KeyPressed(kF10) && mFailed)
            mFailed(*this);
    }
    if (mStopRequest)
        running = false;
    if (mClock) {
        mClock->Update(input.mDt);
        // A headless update (no main loop behind the record) has no frame to draw the clock into.
        if (input.mMainLoop)
            mClock->Draw(input, mHudX);
        // A timeout fails the task only while it still runs and is not playing a won ending. The
        // callback is called on every frame that meets these conditions.
        if (mClock->TimedOut() && running && !IsFinishing() && mFailed)
            mFailed(*this);
    }
    if (!running && mFinished) {
        // The callback is copied and cleared before the call, so it runs once even if the task is
        // updated again or the callback installs a new one.
        const TTaskCallback finished = mFinished;
        mFinished = TTaskCallback();
        finished(*this);
    }
    return running;
}

} // namespace zel
