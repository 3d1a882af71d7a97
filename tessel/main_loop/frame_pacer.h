#pragma once
// Keeps the loop from running more frames than the display shows. Where presenting waits for the
// display's refresh the frame already lasts a refresh period and nothing is added; where it does not
// (no vsync from the driver, a virtual X server) the loop sleeps out the rest of the period instead
// of drawing frames nobody sees. Replays with a fixed frame time are not paced: they run as fast as
// the machine allows.
namespace tessel {

class TFramePacer {
public:
    // refreshRate: frames a second of the display, 0 when unknown (60 is assumed then).
    TFramePacer(bool enabled, int refreshRate);

    // Called once a frame after presenting, with the monotonic time in seconds; returns the time
    // to sleep before the next frame starts (0 when the frame took a period or more).
    double WaitAfterFrame(double now);
    // The next frame starts now; after a sleep, the time it woke.
    void FrameStarts(double now) { mFrameStart = now; }

private:
    bool mEnabled;
    double mPeriod;
    double mFrameStart = -1.0;
};

} // namespace tessel
