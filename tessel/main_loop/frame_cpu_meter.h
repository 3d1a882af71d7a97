#pragma once
// With the switch d_frame_cpu <first frame>: from that game frame on, the processor time the loop's thread
// spends in the game's frames (update and queuing) and in the batcher's flush (sorting, merging, device
// calls), summed over the run and logged as a per-frame mean when the loop ends. Thread time leaves out waits
// and other threads, so the figures hold on a busy machine.
namespace tessel {

class TFrameCpuMeter {
public:
    TFrameCpuMeter();
    TFrameCpuMeter(bool enabled, int firstFrame) : mEnabled(enabled), mFirstFrame(firstFrame) {}
    ~TFrameCpuMeter();
    TFrameCpuMeter(const TFrameCpuMeter&) = delete;
    TFrameCpuMeter& operator=(const TFrameCpuMeter&) = delete;

    // Whether the game frame with this number (counted from 0) is measured.
    bool Measures(int frame) const { return mEnabled && frame >= mFirstFrame; }
    // Processor time of the calling thread in seconds.
    static double ThreadSeconds();
    // Resident memory of the process in megabytes (0 where the system does not tell).
    static double ResidentMegabytes();

    void AddUpdate(double seconds) {
        mUpdate += seconds;
        ++mFrames;
    }
    // The flush of a measured frame and the number of pieces of geometry it drew.
    void AddBatching(double seconds, int records) {
        mBatching += seconds;
        mRecords += records;
    }
    void AddLoadingFrame() { ++mLoadingFrames; }
    // The decoded pictures held when the report is made, to set the resident memory beside: the
    // textures' pixels and the pictures kept in memory besides them, in bytes.
    void SetPictureBytes(double textureBytes, double keptBytes) {
        mTextureBytes = textureBytes;
        mKeptBytes = keptBytes;
    }
    // Logs the means so far ("frame cpu: ..."); called once when the loop ends.
    void Report();

private:
    bool mEnabled;
    int mFirstFrame = 0;
    bool mReported = false;
    long long mRecords = 0;
    int mFrames = 0;
    int mLoadingFrames = 0;
    double mUpdate = 0.0;
    double mBatching = 0.0;
    double mTextureBytes = 0.0;
    double mKeptBytes = 0.0;
};

} // namespace tessel
