#pragma once
// The game's sound system: one TAudio per process over our mixer, sounds held as encoded bytes in
// memory, and the channels they play on. When no output can be opened every operation is silent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/audio/mixer.h"
#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_services.h"

namespace zel {

enum TSoundClass { SC_ORDINARY = 0, SC_MUSIC = 1 };

class TSound;
class TChannel;

// The frame loop owns it (through the game factory's CreateAudio) and pauses and updates it.
class TAudio : public tessel::IFrameAudio {
public:
    // Starts the mixer over the output (the platform's audio device; null plays silently unless the
    // environment asks for a manual mixer), then reads both volumes from the configuration.
    explicit TAudio(std::unique_ptr<tessel::IAudioOutput> output);
    ~TAudio() override;
    TAudio(const TAudio&) = delete;
    TAudio& operator=(const TAudio&) = delete;

    // 'now' in seconds (timer::Get); runs the mixer's update at most 60 times a second.
    void Update(double now);
    // The same at the current time.
    void Update() override;
    void SimulateDeviceRemoval() override {
        if (mSystem)
            mSystem->SimulateDeviceRemoval();
    }
    // Pauses or resumes every channel together.
    void PauseAll(bool paused) override;
    // Volume of a class (TSoundClass), clamped to 0..1; also applied to that class's playing channels.
    void SetVolume(int soundClass, float volume);
    float GetVolume(int soundClass) const { return mVolumes[soundClass == SC_MUSIC ? 1 : 0]; }
    // Writes both volumes into the user configuration; the caller saves it.
    void SaveVolumes();

    // The audio of a frame record (TFrameInput::mAudio), or null when there is none.
    static TAudio* Of(tessel::IFrameAudio* audio) { return dynamic_cast<TAudio*>(audio); }

    bool IsAvailable() const { return mSystem != nullptr; }
    // The mixer, or null when audio is unavailable.
    mixer::TMixerSystem* System() const { return mSystem.get(); }

private:
    friend class TSound;
    void InitializeIndependently(std::unique_ptr<tessel::IAudioOutput> output);
    void LogAudioDeviceNames();
    void Link(TSound* sound);
    void Unlink(TSound* sound);

    std::unique_ptr<mixer::TMixerSystem> mSystem;
    TSound* mSounds = nullptr; // head of the list of live sounds
    bool mOwnsSystem = false;
    float mVolumes[2] = {1.0f, 1.0f};
    bool mPlayFailureReported = false;
    double mLastUpdateTime = -1000.0;
    bool mDeviceLossLogged = false;
};

// A playing (or played) sound. Moving one clears the source.
class TChannel {
public:
    TChannel() = default;
    TChannel(TAudio* audio, mixer::TChannelId channel, TSound* sound)
        : mAudio(audio), mChannel(channel), mStarted(channel != 0), mSound(sound) {}
    TChannel(TChannel&& other) noexcept { Swap(other); }
    TChannel& operator=(TChannel&& other) noexcept {
        if (this != &other) {
            TChannel empty;
            Swap(empty);
            Swap(other);
        }
        return *this;
    }
    TChannel(const TChannel&) = delete;
    TChannel& operator=(const TChannel&) = delete;
    void Swap(TChannel& other) noexcept;

    // Asks the mixer; a channel that has ended (or whose slot was reused) becomes empty.
    bool IsPlaying();
    // This channel's volume, replacing its class volume.
    void SetVolume(float volume);
    void Stop();

    bool IsStarted() const { return mStarted; }
    bool IsHeld() const { return mChannel != 0; }
    mixer::TChannelId Id() const { return mChannel; }
    TSound* Sound() const { return mSound; }

private:
    TAudio* mAudio = nullptr; // to reach the mixer; not one of the three specified fields
    mixer::TChannelId mChannel = 0;
    bool mStarted = false;
    TSound* mSound = nullptr;
};

class TSound {
public:
    static constexpr uint32_t kMagic = 0xA8347C3Fu;

    // From the file "sounds/<name>" of the game folder. Never throws: a failure leaves it silent.
    TSound(TAudio* audio, const TFixedString<char, 64>& name, bool looped) noexcept;
    // From a block of the sound pack (copied). Never looped.
    TSound(TAudio* audio, const TFixedString<char, 64>& name, size_t size, const uint8_t* data) noexcept;
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    // Starts a new channel; an empty channel when the sound is silent or the play fails.
    TChannel Play();

    const char* Name() const { return mName.c_str(); }
    bool IsLoaded() const { return mSound != nullptr; }
    void SetVolumeClass(int soundClass) { mVolumeClass = soundClass; }
    uint32_t Magic() const { return mMagic; }

private:
    friend class TAudio;
    void Begin(TAudio* audio, const TFixedString<char, 64>& name, bool looped, const char* fromPack);
    void CreateMixerSound(const char* fromPack);
    void Release();

    TSound* mPrev = nullptr;
    TSound* mNext = nullptr;
    uint32_t mMagic = kMagic;
    TFixedString<char, 64> mName;
    std::vector<uint8_t> mData;
    mixer::TMixerSound* mSound = nullptr;
    TAudio* mOwner = nullptr;
    int mVolumeClass = SC_ORDINARY;
    bool mLooped = false;
};

} // namespace zel
