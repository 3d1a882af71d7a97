#pragma once
// THE OFFICE PLUG: the one place where the office joins the game. The office room (`TOfficeTask` in
// screen mode) and its after-game message window (`TAfterGameMessage`) are not part of the game yet;
// until they are, these functions build nothing and their callers say so: the stage chain goes back to
// the map, the map's office button looks closed, and the "-office" and "-office_message" switches are
// refused. Plugging the office in means filling the three bodies in office_plug.cpp.
#include <memory>

#include "game/framework/task.h"

namespace zel {

// A screen the game object runs in one of its slots: false once it has ended.
class ISlotScreen {
public:
    virtual ~ISlotScreen() = default;
    [[nodiscard]] virtual bool Update(TFrameInput& input) = 0;
};

namespace office_plug {

// Whether the office exists in this build.
[[nodiscard]] bool IsAvailable();
// The office room in screen mode, run through its task Update; null while the office is not plugged in.
std::unique_ptr<TTask> CreateOffice();
// The after-game message window with a long filler text (the "-office_message" test screen); null
// while the office is not plugged in.
std::unique_ptr<ISlotScreen> CreateMessageTest();

} // namespace office_plug
} // namespace zel
