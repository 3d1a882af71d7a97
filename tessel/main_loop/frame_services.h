#pragma once
// What the frame loop needs from the texture cache, the sprite batcher and the audio system. Each
// has a do-nothing default so the loop runs before (and without) them.

namespace tessel {

class ITextureLoading {
public:
    virtual ~ITextureLoading() = default;
    // Loads one waiting texture; progress = loaded fraction; true while more wait.
    virtual bool LoadPendingTexture(float& progress) {
        progress = 1.0f;
        return false;
    }
    virtual bool HasPendingTextures() const { return false; }
    virtual void LoadUsedTextures() {}
    virtual void MarkDrawnTargets() {}
    virtual void DeleteUnreferenced() {}
};

class IFrameBatcher {
public:
    virtual ~IFrameBatcher() = default;
    // Draws everything queued during the frame, in depth order.
    virtual void Flush() {}
    // Empties the queue (and the texture-size statistics) for the next frame.
    virtual void ResetFrame() {}
};

class IFrameAudio {
public:
    virtual ~IFrameAudio() = default;
    virtual void PauseAll(bool paused) = 0;
    virtual void Update() = 0;
    // The audio device goes away as if unplugged (a developer switch).
    virtual void SimulateDeviceRemoval() {}
};

} // namespace tessel
