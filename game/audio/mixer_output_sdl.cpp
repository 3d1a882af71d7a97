/*
 * Implements the output device on SDL. The static calls start and stop SDL's audio subsystem and
 * list device names. Open asks for stereo floats and unpauses the device, and Callback hands each
 * buffer to the stored mix function.
 */
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "game/audio/mixer_output.h"

namespace zel {
namespace mixer {

TResult TOutputDevice::StartSubsystem() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? MR_OK : MR_ERR_OUTPUT_INIT;
}

void TOutputDevice::StopSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int TOutputDevice::NumDrivers() {
    return std::max(SDL_GetNumAudioDevices(0), 0);
}

bool TOutputDevice::DriverName(int index, char* name, int capacity) {
    const char* text = SDL_GetAudioDeviceName(index, 0);
    if (!text || capacity <= 0)
        return false;
    // strncpy may leave no terminator, so the last byte is set by hand.
    std::strncpy(name, text, capacity - 1);
    name[capacity - 1] = 0;
    return true;
}

TResult TOutputDevice::Open(int* rate, unsigned bufferFrames, TMixFunction mix, void* context) {
    Close();
    mMix = mix;
    mContext = context;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = *rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // SDL's sample count is 16-bit, so a request of 40000 frames is capped to 32768.
    want.samples = static_cast<Uint16>(std::min<unsigned>(bufferFrames, 32768));
    want.callback = &TOutputDevice::Callback;
    // Callback finds the object through this pointer, so the object must not move while the device
    // is open.
    want.userdata = this;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0)
        return MR_ERR_OUTPUT_DEVICE;
    mDevice = device;
    *rate = have.freq;
    SDL_PauseAudioDevice(device, 0);
    return MR_OK;
}

void TOutputDevice::Close() {
    if (mDevice) {
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
    }
}

void TOutputDevice::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<TOutputDevice*>(self);
    // Converts bytes to stereo float frames: 4096 bytes / (2 × 4) = 512 frames.
    device->mMix(device->mContext, reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

} // namespace mixer
} // namespace zel
