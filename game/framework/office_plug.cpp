#include "office_plug.h"

namespace zel {
namespace office_plug {

// Not plugged in yet: see office_plug.h.
bool IsAvailable() {
    return false;
}

std::unique_ptr<TTask> CreateOffice() {
    return nullptr;
}

std::unique_ptr<ISlotScreen> CreateMessageTest() {
    return nullptr;
}

} // namespace office_plug
} // namespace zel
