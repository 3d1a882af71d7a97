#pragma once
// The digital lock minigame as a task: one or more combination locks on a background picture; it ends
// when every lock is open.
#include <memory>
#include <vector>

#include "game/core/task.h"
#include "game/minigames/common/minigame_picture.h"
#include "game/minigames/common/minigame_services.h"
#include "game/minigames/digital_lock/lock_wheel.h"
#include "game/packages/package.h"

class TiXmlElement;

namespace zel {

class TDigitalLockTask : public TTask {
public:
    // The background is looked up below this folder.
    static constexpr const char* kFolder = "textures/minigames/";

    TDigitalLockTask(const TiXmlElement& root, const char* name, TMinigameServices services);
    ~TDigitalLockTask() override;

    // With the cheats on, F12 puts the first lock on its code and ends the task without its finished
    // callback (the office's package box relies on that); otherwise the task's usual frame.
    bool Update(TFrameInput& input) override;
    void Draw(const TFrameInput& input, bool active) override;
    // Every wheel on a new random digit, every lock closed.
    void Restart() override;
    bool UpdateOwn(TFrameInput& input) override;

    std::vector<std::unique_ptr<TCodeLock>>& Locks() { return mLocks; }

private:
    TMinigameServices mServices;
    std::unique_ptr<TResourcePackage> mPackage;
    TMinigamePicture mBackground;
    std::vector<std::unique_ptr<TCodeLock>> mLocks;
    bool mOpenedByCheat = false; // F12 with the cheats on ends the task at once
};

std::unique_ptr<TTask> CreateDigitalLockTask(const TiXmlElement& root, const char* name);

} // namespace zel
