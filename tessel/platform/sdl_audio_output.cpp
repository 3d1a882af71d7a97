/*
 * Plays the engine's mixed sound through an SDL audio device. The audio subsystem is started and
 * stopped apart from the device. Open asks for stereo 32-bit float at the caller's rate, writes
 * back the rate SDL granted and unpauses at once. From then on SDL calls Callback on its audio
 * thread, which hands the buffer to the caller's mix function as a frame count. An event watch,
 * added in Open and removed in Close, marks the device as removed, and IsLost reports that.
 */
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "tessel/platform/platform.h"

namespace tessel {
namespace platform {

namespace {

class TSdlAudioOutput final : public IAudioOutput {
public:
    ~TSdlAudioOutput() override { Close(); }

    bool StartSubsystem() override { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
    void StopSubsystem() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    int NumDrivers() const override { return std::max(SDL_GetNumAudioDevices(0), 0); }

    bool DriverName(int index, char* name, int capacity) const override {
        const char* text = SDL_GetAudioDeviceName(index, 0);
        if (!text || capacity <= 0)
            return false;
        // strncpy leaves no terminator when the name is too long, so the last byte is zeroed: with
        // capacity 8, "Speakers HD" becomes "Speaker".
        std::strncpy(name, text, capacity - 1);
        name[capacity - 1] = 0;
        return true;
    }

    bool Open(int* rate, unsigned bufferFrames, TMixFunction mix, void* context) override {
        // Closing first drops any previous device and its watch before the mix function and
        // context are replaced.
        Close();
        mMix = mix;
        mContext = context;
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = *rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        // SDL_AudioSpec::samples is a Uint16, so the request is clamped: 100000 frames asks for
        // 32768.
        want.samples = static_cast<Uint16>(std::min<unsigned>(bufferFrames, 32768));
        want.callback = &TSdlAudioOutput::Callback;
        want.userdata = this;
        const SDL_AudioDeviceID device =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0)
            return false;
        // Only the frequency may differ from the request, so have.freq is the one value passed
        // back; SDL converts the float stereo format if the hardware differs.
        mDevice = device;
        mRemoved = false;
        SDL_AddEventWatch(&TSdlAudioOutput::WatchEvent, this);
        *rate = have.freq;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    void Close() override {
        if (mDevice) {
            SDL_DelEventWatch(&TSdlAudioOutput::WatchEvent, this);
            SDL_CloseAudioDevice(mDevice);
            mDevice = 0;
        }
    }

    bool IsOpen() const override { return mDevice != 0; }
    SDL_AudioDeviceID Device() const { return mDevice; }

    // SDL announces a removed device with an event; a device that stopped on its own (SDL gave up on
    // it) counts as gone as well.
    bool IsLost() const override {
        return mDevice != 0 && (mRemoved || SDL_GetAudioDeviceStatus(mDevice) == SDL_AUDIO_STOPPED);
    }

    void SimulateRemoval() override {
        // Pushing needs the events subsystem, and the init/quit pair around the push leaves SDL's
        // reference count as it was. Event watches also see pushed events, so WatchEvent marks
        // this device as removed.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_Event event{};
        event.type = SDL_AUDIODEVICEREMOVED;
        event.adevice.which = mDevice;
        event.adevice.iscapture = 0;
        SDL_PushEvent(&event);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

private:
    // Runs on whichever thread queues the event (the device's own, for a removal).
    static int WatchEvent(void* self, SDL_Event* event) {
        auto* output = static_cast<TSdlAudioOutput*>(self);
        if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
            event->adevice.which == output->mDevice)
            output->mRemoved = true;
        return 1;
    }

    static void Callback(void* self, Uint8* stream, int length) {
        auto* output = static_cast<TSdlAudioOutput*>(self);
        // length is in bytes, and each frame holds two floats: 4096 bytes are 512 frames. The mix
        // function writes into SDL's buffer in place.
        output->mMix(output->mContext, reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
    }

    SDL_AudioDeviceID mDevice = 0;
    // Atomic because WatchEvent writes it on the thread that queues the event, while IsLost reads
    // it on the caller's thread.
    std::atomic<bool> mRemoved{false};
    TMixFunction mMix = nullptr;
    void* mContext = nullptr;
};

} // namespace

std::unique_ptr<IAudioOutput> CreateAudioOutput() {
    return std::make_unique<TSdlAudioOutput>();
}

} // namespace platform
} // namespace tessel
