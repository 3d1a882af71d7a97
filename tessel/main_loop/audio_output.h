#pragma once
// The sound card under the game's mixer: the platform layer implements it, the mixer only pulls
// interleaved stereo floats through it.
namespace tessel {

class IAudioOutput {
public:
    // Called on the device's own thread for every buffer it needs.
    using TMixFunction = void (*)(void* context, float* out, int frames);

    virtual ~IAudioOutput() = default;
    // Starts the audio system; false when it cannot run on this machine.
    [[nodiscard]] virtual bool StartSubsystem() = 0;
    virtual void StopSubsystem() = 0;
    virtual int NumDrivers() const = 0;
    [[nodiscard]] virtual bool DriverName(int index, char* name, int capacity) const = 0;
    // Opens the default device for interleaved stereo floats and starts it; 'rate' becomes the rate the
    // device accepted. False when no device could be opened.
    [[nodiscard]] virtual bool Open(int* rate, unsigned bufferFrames, TMixFunction mix, void* context) = 0;
    // After Close no mix call runs any more.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // True once the open device has gone away (unplugged, its sound server stopped): it asks for no
    // more buffers and only Close is left to do.
    virtual bool IsLost() const { return false; }
    // Announces the open device's removal the way unplugging it does (tests, a developer switch).
    virtual void SimulateRemoval() {}
};

} // namespace tessel
