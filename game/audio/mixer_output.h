#pragma once
// The audio device under the mixer. Only its implementation talks to SDL.
#include <cstdint>

#include "game/audio/mixer_result.h"

namespace zel {
namespace mixer {

class TOutputDevice {
public:
    using TMixFunction = void (*)(void* context, float* out, int frames);

    static TResult StartSubsystem();
    static void StopSubsystem();
    static int NumDrivers();
    static bool DriverName(int index, char* name, int capacity);

    TOutputDevice() = default;
    ~TOutputDevice() { Close(); }
    TOutputDevice(const TOutputDevice&) = delete;
    TOutputDevice& operator=(const TOutputDevice&) = delete;

    // Opens the default device for interleaved stereo floats and starts it; the device thread
    // then calls 'mix'. 'rate' is updated to the rate the device accepted.
    TResult Open(int* rate, unsigned bufferFrames, TMixFunction mix, void* context);
    void Close();
    bool IsOpen() const { return mDevice != 0; }

private:
    uint32_t mDevice = 0;
    TMixFunction mMix = nullptr;
    void* mContext = nullptr;
    static void Callback(void* self, uint8_t* stream, int length);
};

} // namespace mixer
} // namespace zel
