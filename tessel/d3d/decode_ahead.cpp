/*
 * One helper thread decodes queued pictures in queue order, while the main thread takes or drops
 * them by id. Each job lives in mJobs under mMutex, and each change is announced on mChanged,
 * which both the helper and waiting callers watch. The helper starts with the first Queue and
 * rests while kMaxWaiting decoded pictures wait. It runs each fill without the lock, so Take and
 * Drop first wait until that id is not running. This keeps the helper's iterator to the job valid.
 */
#include "tessel/d3d/decode_ahead.h"

#include <algorithm>

#include "tessel/common/silent_errors.h"

namespace tessel {
namespace d3d {

// mStop is set under the lock so that the helper's wait predicate sees it. The helper then returns
// even with jobs left.
TDecodeAhead::~TDecodeAhead() {
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
}

std::list<TDecodeAhead::TJob>::iterator TDecodeAhead::Find(const void* id) {
    return std::find_if(mJobs.begin(), mJobs.end(), [id](const TJob& job) { return job.mId == id; });
}

void TDecodeAhead::Queue(const void* id, int maxSide, TFill fill) {
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // A second Queue for the same id keeps the first fill.
        if (Find(id) != mJobs.end())
            return;
        TJob job;
        job.mId = id;
        job.mMaxSide = maxSide;
        job.mFill = std::move(fill);
        mJobs.push_back(std::move(job));
        if (!mThread.joinable())
            mThread = std::thread([this] { Work(); });
    }
    mChanged.notify_all();
}

void TDecodeAhead::WaitWhileRunning(std::unique_lock<std::mutex>& lock, const void* id) {
    mChanged.wait(lock, [this, id] {
        const auto it = Find(id);
        return it == mJobs.end() || it->mState != JS_RUNNING;
    });
}

// A job still queued is erased unstarted, and a failed one is erased too; both return false.
bool TDecodeAhead::Take(const void* id, TImageRoundedToPow2& image) {
    bool taken = false;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        WaitWhileRunning(lock, id);
        const auto it = Find(id);
        if (it == mJobs.end())
            return false;
        if (it->mState == JS_DONE) {
            image = std::move(it->mImage);
            taken = true;
        }
        mJobs.erase(it);
    }
    // The helper may be resting at kMaxWaiting.
    mChanged.notify_all(); // a place for one more decoded picture
    return taken;
}

void TDecodeAhead::Drop(const void* id) {
    {
        std::unique_lock<std::mutex> lock(mMutex);
        WaitWhileRunning(lock, id);
        const auto it = Find(id);
        if (it != mJobs.end())
            mJobs.erase(it);
    }
    mChanged.notify_all();
}

void TDecodeAhead::DropAll() {
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // On return no fill is running, and none is left to start.
        mChanged.wait(lock, [this] {
            return std::none_of(mJobs.begin(), mJobs.end(),
                                [](const TJob& job) { return job.mState == JS_RUNNING; });
        });
        mJobs.clear();
    }
    mChanged.notify_all();
}

void TDecodeAhead::Work() {
    // A picture that fails here is decoded again by the main thread, which reports the error.
    const TSilentErrorsScope silent;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        std::list<TJob>::iterator job;
        // Only JS_DONE jobs count toward the limit. With four waiting, the helper sleeps even when
        // queued jobs remain, until one is taken.
        mChanged.wait(lock, [this, &job] {
            if (mStop)
                return true;
            const auto waiting =
                std::count_if(mJobs.begin(), mJobs.end(), [](const TJob& j) { return j.mState == JS_DONE; });
            job =
                std::find_if(mJobs.begin(), mJobs.end(), [](const TJob& j) { return j.mState == JS_QUEUED; });
            return waiting < kMaxWaiting && job != mJobs.end();
        });
        if (mStop)
            return;
        job->mState = JS_RUNNING;
        // Copied so the fill can run with the lock released.
        const TFill fill = job->mFill;
        TImageRoundedToPow2 image;
        image.mMaxSide = job->mMaxSide;
        // Unlocked so Queue, Take and Drop for other ids can proceed during the decode.
        lock.unlock();
        bool ok = true;
        try {
            fill(image);
        } catch (...) {
            ok = false;
        }
        lock.lock();
        // The job is still there: nobody erases a running job.
        job->mImage = std::move(image);
        job->mState = ok ? JS_DONE : JS_FAILED;
        mChanged.notify_all();
    }
}

} // namespace d3d
} // namespace tessel
