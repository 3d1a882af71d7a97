/*
 * Builds the digital lock task. It loads the lock's resource package and background, reads the
 * level, and makes one TCodeLock per lock entry, all sharing the same wheel pictures. Restart then
 * puts every wheel on a random digit. Each frame, Update checks the cheat key before the common
 * task update, which calls UpdateOwn to update every lock. Draw lays the background at the
 * screen's corner with each lock over it.
 */
#include "digital_lock_task.h"

#include <tinyxml.h>

#include <sstream>

#include "game/core/draw_context.h"
#include "game/minigames/digital_lock/digital_lock_level.h"
#include "game/packages/regions/minigames.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace minigame_digital_lock = regions::minigame_digital_lock;

// Each button has four images, taken from the consecutive regions that start at kDownButton0 and
// kUpButton0.
TLockPictures LockPictures(const TResourcePackage& package) {
    TLockPictures p;
    p.mStrip = package.Region(minigame_digital_lock::kDigitStrip);
    p.mWindow = package.Region(minigame_digital_lock::kDigitWindow);
    for (int i = 0; i < 4; ++i) {
        p.mDown.mImages[i] = package.Region(minigame_digital_lock::kDownButton0 + i);
        p.mUp.mImages[i] = package.Region(minigame_digital_lock::kUpButton0 + i);
    }
    return p;
}

} // namespace

TDigitalLockTask::TDigitalLockTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    // Textures() throws when the services carry no texture cache, so this task cannot be built
    // without the game's resources.
    mPackage = std::make_unique<TResourcePackage>(PKG_MINIGAME_DIGITAL_LOCK, mServices.Textures());
    const TLockPictures pictures = LockPictures(*mPackage);
    const TDigitalLockLevel level = digital_lock::ReadLevel(LevelOptions(root));
    mBackground = minigame::LoadPicture(mServices.Textures(), kFolder + level.mBackground);
    for (const TDigitalLockLevel::TLock& lock : level.mLocks)
        mLocks.push_back(std::make_unique<TCodeLock>(pictures, lock.mX, lock.mY, lock.mCode));
    Restart();
}

TDigitalLockTask::~TDigitalLockTask() = default;

void TDigitalLockTask::Restart() {
    // Cleared so that a restarted task plays again instead of ending at its next update.
    mOpenedByCheat = false;
    std::ostringstream start;
    for (auto& lock : mLocks) {
        lock->Reset();
        start << " [";
        for (auto& wheel : lock->Wheels())
            start << wheel->mCurrent;
        start << "]";
    }
    LOG_DEBUG("digital lock '%s' wheels start at:%s", mName.c_str(), start.str().c_str());
}

bool TDigitalLockTask::Update(TFrameInput& input) {
    // mCheatMode is empty when the game's resources were missing, so it is tested before it is
    // called.
    const bool cheats = mServices.mCheatMode && mServices.mCheatMode();
    if (cheats && input.KeyPressed(tessel::keys::kF12)) {
        // Only the first lock's wheels are set to their targets; mOpenedByCheat ends the task
        // whatever the other locks show.
        if (!mLocks.empty())
            for (auto& wheel : mLocks.front()->Wheels())
                wheel->mCurrent = wheel->mTarget;
        LOG_INFO("digital lock '%s' opened by the cheat key", mName.c_str());
        // Used up: nothing after the lock gets this frame's input. The task ends through the common
        // path, so that the stage hears of it and takes the lock's panel away.
        input.ConsumeAll();
        mOpenedByCheat = true;
    }
    return TTask::Update(input);
}

bool TDigitalLockTask::UpdateOwn(TFrameInput& input) {
    // Returning false here ends the task on the frame after the cheat key, without updating any
    // lock.
    if (mOpenedByCheat)
        return false;
    // The task keeps running while any lock's Update returns false, that is, while any lock is
    // still shut. With no locks, it ends at its first update.
    bool anyClosed = false;
    for (auto& lock : mLocks)
        if (!lock->Update(input))
            anyClosed = true;
    return anyClosed;
}

void TDigitalLockTask::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    DrawContext(input).DrawSpriteSimple(0xFFFFFFFFu, mBackground.mSprite, 0, 0, kLockBackgroundDepth);
    const TUiContext context = UiContext(input);
    for (auto& lock : mLocks)
        lock->Draw(context);
}

std::unique_ptr<TTask> CreateDigitalLockTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TDigitalLockTask>(root, name, GameMinigameServices());
}

} // namespace zel
