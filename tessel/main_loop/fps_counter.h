#pragma once

namespace tessel {

// With the switch d_fps: logs the frame rate about once a second of game time.
class TFpsCounter {
public:
    TFpsCounter();
    explicit TFpsCounter(bool enabled) : mEnabled(enabled) {}
    void AddFrame(float dt);

private:
    bool mEnabled;
    int mFrames = 0;
    double mTime = 0.0;
};

} // namespace tessel
