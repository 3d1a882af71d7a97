/*
 * Always reports the office available and creates the office room in screen mode.
 */
#include "office_plug.h"

#include "game/story/office_task.h"

namespace zel {
namespace office_plug {

bool IsAvailable() {
    return true;
}

std::unique_ptr<TOfficeTask> CreateOffice() {
    return CreateScreenOffice();
}

} // namespace office_plug
} // namespace zel
