#pragma once

namespace tessel {
namespace d3d {

class TD3DResourceManager;

// Every object that owns device memory derives from this and is listed with the resource manager
// for its whole life, so that device loss releases it and a new device re-creates it.
class TDeviceResource {
public:
    explicit TDeviceResource(TD3DResourceManager& manager);
    virtual ~TDeviceResource();
    TDeviceResource(const TDeviceResource&) = delete;
    TDeviceResource& operator=(const TDeviceResource&) = delete;

    // Re-creates device objects after a new device exists. May throw.
    virtual void OnDeviceRestore() = 0;
    // Releases device objects; must not fail.
    virtual void OnDeviceLost() = 0;

    TD3DResourceManager& Manager() const { return mManager; }

private:
    friend class TD3DResourceManager;
    TD3DResourceManager& mManager;
    TDeviceResource* mPrev = nullptr;
    TDeviceResource* mNext = nullptr;
};

} // namespace d3d
} // namespace tessel
