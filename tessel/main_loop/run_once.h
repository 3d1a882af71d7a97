#pragma once
// The single-instance check: a second start of the program wakes the first one and is told to exit.
#include <atomic>

namespace tessel {
namespace system {

// Something the watcher can bring to the front. RequestActivation is called from the watcher thread
// and must be safe there.
class IActivationTarget {
public:
    virtual ~IActivationTarget() = default;
    virtual void RequestActivation() = 0;
};

// Returns false when the check could not be made (the program then runs on). Otherwise true, with
// alreadyRunning telling whether another instance owns the name; that instance has been woken. The
// first instance keeps a watcher thread that activates *window (null until the window exists).
bool CheckIfAlreadyRunningAndNotifyOrLock(const char* name, bool& alreadyRunning,
                                          std::atomic<IActivationTarget*>* window);

} // namespace system
} // namespace tessel
