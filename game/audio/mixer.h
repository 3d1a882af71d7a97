#pragma once
// Our software mixer: sounds held as encoded bytes, a fixed set of channels that decode them while
// they play, per-channel volume and user data, a master group with a pause override, and an output
// device (or none: the caller then mixes by hand). The device's thread calls Mix; every other call
// comes from the main thread. One lock guards what both threads share.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "game/audio/mixer_decoder.h"
#include "game/audio/mixer_result.h"
#include "tessel/main_loop/audio_output.h"

namespace zel {
namespace mixer {

// A channel handle: slot and generation, so a handle of a reused slot is recognised as stale. 0 is none.
using TChannelId = uint32_t;

enum TOutputType {
    OUTPUT_DEVICE = 0, // the default audio device
    OUTPUT_MANUAL = 1, // no device: the owner calls Mix itself (tests, tools)
    OUTPUT_NONE = 2,   // behaves as a machine without a sound device: Init fails
};

// The output wanted by the environment: VELTRANE_AUDIO_OUTPUT=manual selects OUTPUT_MANUAL, =none
// OUTPUT_NONE; anything else the device.
TOutputType OutputFromEnvironment();

class TMixerSystem;
struct TChannelSlot;

// Encoded bytes the caller keeps alive, checked at creation, and whether plays loop.
class TMixerSound {
public:
    const TStreamFormat& Format() const { return mFormat; }
    bool Looped() const { return mLoop; }

private:
    friend class TMixerSystem;
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    TStreamFormat mFormat;
    bool mLoop = false;
};

// The group every channel belongs to.
class TChannelGroup {
public:
    // Channels that hold a sound (playing, paused, or finished but not yet reclaimed by Update).
    TResult GetNumChannels(int* count) const;
    TResult GetChannel(int index, TChannelId* channel) const;
    // While set, every channel is paused; clearing it resumes them where they were.
    TResult OverridePaused(bool paused);

private:
    friend class TMixerSystem;
    explicit TChannelGroup(TMixerSystem& system) : mSystem(system) {}
    TMixerSystem& mSystem;
};

class TMixerSystem {
public:
    static constexpr int kOutputRate = 44100;

    // OUTPUT_DEVICE needs the device (the platform's audio output) and starts its subsystem; no device
    // is opened yet. The other outputs ignore it.
    static TResult Create(TOutputType output, std::unique_ptr<tessel::IAudioOutput> device,
                          std::unique_ptr<TMixerSystem>& system);
    ~TMixerSystem();
    TMixerSystem(const TMixerSystem&) = delete;
    TMixerSystem& operator=(const TMixerSystem&) = delete;

    // The device buffer in frames; the number of buffers is kept for the log only. Before Init.
    TResult GetDSPBufferSize(unsigned* length, int* numBuffers) const;
    TResult SetDSPBufferSize(unsigned length, int numBuffers);
    TResult GetDriver(int* driver) const;
    TResult GetNumDrivers(int* count) const;
    TResult GetDriverName(int driver, char* name, int capacity) const;

    // Allocates the channels and opens the output.
    TResult Init(int maxChannels);
    // Reclaims the slots of finished channels; their handles become stale. When the device has gone
    // away it is closed, and from then on the channels play on silently by the clock ('now' in
    // seconds of any steady clock; the overload without it reads one), so sounds still end.
    TResult Update();
    TResult Update(double now);
    // The device went away while the game ran; sound is off from then on.
    bool IsDeviceLost() const { return mDeviceLost; }
    // The device announces its removal as if unplugged; the next Update finds it gone.
    void SimulateDeviceRemoval() {
        if (mDevice && IsDeviceOpen())
            mDevice->SimulateRemoval();
    }
    bool IsDeviceOpen() const;

    // The bytes must stay alive and unchanged until the sound is released.
    TResult CreateSound(const uint8_t* data, size_t size, bool loop, TMixerSound** sound);
    // Stops every channel that plays the sound, then frees it.
    TResult ReleaseSound(TMixerSound* sound);
    TResult PlaySound(TMixerSound* sound, bool paused, TChannelId* channel);

    TResult IsPlaying(TChannelId channel, bool* playing) const;
    TResult Stop(TChannelId channel);
    TResult SetPaused(TChannelId channel, bool paused);
    TResult GetPaused(TChannelId channel, bool* paused) const;
    TResult SetVolume(TChannelId channel, float volume);
    TResult GetVolume(TChannelId channel, float* volume) const;
    TResult SetUserData(TChannelId channel, void* data);
    TResult GetUserData(TChannelId channel, void** data) const;
    // Output frames the channel has produced since it started.
    TResult GetPosition(TChannelId channel, uint64_t* frames) const;

    TResult GetMasterChannelGroup(TChannelGroup** group);

    // Adds every playing channel into 'frames' interleaved stereo frames (overwriting them).
    void Mix(float* out, int frames);

private:
    friend class TChannelGroup;
    TMixerSystem(TOutputType output, std::unique_ptr<tessel::IAudioOutput> device);
    TChannelSlot* Find(TChannelId channel) const; // caller holds the lock
    void Reclaim(TChannelSlot& slot);             // caller holds the lock
    static void DeviceCallback(void* context, float* out, int frames);
    void PlaySilently(double now);

    TOutputType mOutput;
    bool mSubsystemStarted = false;
    bool mInitialized = false;
    unsigned mBufferLength = 512;
    int mNumBuffers = 4;
    int mOutputRate = kOutputRate;
    mutable std::mutex mLock;
    std::vector<std::unique_ptr<TChannelSlot>> mSlots;
    std::vector<std::unique_ptr<TMixerSound>> mSounds;
    std::atomic<bool> mMasterPaused{false};
    TChannelGroup mMaster{*this};
    std::unique_ptr<tessel::IAudioOutput> mDevice;
    bool mDeviceLost = false;
    double mSilentClock = 0.0;   // the time up to which the channels have played silently
    std::vector<float> mSilence; // where they play to
};

} // namespace mixer
} // namespace zel
