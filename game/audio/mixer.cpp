/*
 * Plays sounds through a fixed array of channel slots. PlaySound gives a free slot a decoder and
 * its first two source frames, and returns a handle made of the slot index and a generation. The
 * device thread's Mix then pulls frames from each active slot, resamples them to the output rate
 * by linear interpolation and sums them. A slot whose source has run out becomes FINISHED and
 * stays so until Update reclaims it or PlaySound takes it over. mLock guards the slots, which the
 * main thread's calls and Mix share; the master pause flag is atomic and read without it.
 */
#include "game/audio/mixer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zel {
namespace mixer {
namespace {
// Frames decoded at a time into a channel's buffer.
constexpr int kChunkFrames = 512;
constexpr int kMaxChannels = 255; // the slot index is the low byte of a handle
} // namespace

// One channel: the decoder for the sound it plays, the two source frames it interpolates between,
// and a generation that PlaySound bumps each time it reuses the slot.
struct TChannelSlot {
    enum TState { FREE, ACTIVE, FINISHED };

    int mIndex = 0;
    // Kept within 24 bits by PlaySound, so it fits above the index byte in a handle.
    uint32_t mGeneration = 0;
    TState mState = FREE;
    TMixerSound* mSound = nullptr;
    std::unique_ptr<TDecoder> mDecoder;
    float mVolume = 1.0f;
    void* mUserData = nullptr;
    bool mPaused = false;
    // Counted in output frames, so it advances at the output rate whatever the source rate is.
    uint64_t mPosition = 0;

    // Resampling by linear interpolation between the source frames A and B.
    int mSourceChannels = 2;
    double mStep = 1.0; // source frames per output frame
    // Fraction of the way from A to B; it is back in [0, 1) after each output frame.
    double mFrac = 0.0;
    float mA[2] = {0, 0};
    float mB[2] = {0, 0};
    bool mDraining = false; // the source has ended; B is the silence after its last frame

    std::vector<float> mBuffer; // decoded source frames, sized once
    // Frames decoded into mBuffer by the last Refill; mPos is the next one NextFrame hands out.
    int mCount = 0;
    int mPos = 0;

    // Example: slot 3 with generation 2 gives (2 << 8) | 3 = 515. Since PlaySound never leaves a
    // generation at 0, a live handle is never 0.
    TChannelId Id() const { return (mGeneration << 8) | static_cast<uint32_t>(mIndex); }

    bool Refill() {
        // The second attempt exists only for a looped sound: its stream is rewound once and read
        // again. A looped stream that still yields nothing ends instead of spinning.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int n = mDecoder->Read(mBuffer.data(), kChunkFrames);
            if (n > 0) {
                mCount = n;
                mPos = 0;
                return true;
            }
            // A looped sound starts over; one that yields nothing even then has ended.
            if (!mSound->Looped() || attempt == 1 || !mDecoder->Rewind())
                return false;
        }
        return false;
    }

    // Hands out one stereo frame, refilling the buffer when it is used up; false once the source
    // has ended.
    bool NextFrame(float frame[2]) {
        if (mPos >= mCount && !Refill())
            return false;
        const float* f = &mBuffer[static_cast<size_t>(mPos) * mSourceChannels];
        frame[0] = f[0];
        // A mono source is sent to both sides.
        frame[1] = mSourceChannels == 2 ? f[1] : f[0];
        ++mPos;
        return true;
    }

    // Adds this channel into 'frames' output frames. For a 22050 Hz sound at 44100 Hz mStep is
    // 0.5, so each source frame spans two output frames: one at frac 0 and one halfway to the
    // next.
    void Mix(float* out, int frames) {
        const float v = mVolume;
        for (int i = 0; i < frames; ++i) {
            const float f = static_cast<float>(mFrac);
            out[2 * i] += (mA[0] + (mB[0] - mA[0]) * f) * v;
            out[2 * i + 1] += (mA[1] + (mB[1] - mA[1]) * f) * v;
            mFrac += mStep;
            // A while rather than an if: with a step above 1, such as 96000 / 44100 ≈ 2.18, two or
            // three source frames are passed per output frame.
            while (mFrac >= 1.0) {
                mFrac -= 1.0;
                mA[0] = mB[0];
                mA[1] = mB[1];
                // The first time the source runs dry, B becomes silence so the last frame fades
                // out over one more interval. Running dry again while draining ends the channel.
                if (!NextFrame(mB)) {
                    if (mDraining) {
                        mState = FINISHED;
                        // Counts the frames written so far, including frame i.
                        mPosition += static_cast<uint64_t>(i) + 1;
                        return;
                    }
                    mDraining = true;
                    mB[0] = mB[1] = 0.0f;
                }
            }
        }
        mPosition += static_cast<uint64_t>(frames);
    }
};

// Any value other than the two named ones, or an unset variable, selects the device.
TOutputType OutputFromEnvironment() {
    const char* value = std::getenv("VELTRANE_AUDIO_OUTPUT");
    if (value && std::strcmp(value, "manual") == 0)
        return OUTPUT_MANUAL;
    if (value && std::strcmp(value, "none") == 0)
        return OUTPUT_NONE;
    return OUTPUT_DEVICE;
}

// ---- group ----

TResult TChannelGroup::GetNumChannels(int* count) const {
    // Counts FINISHED slots too, since they still hold a sound until Update reclaims them.
    if (!count)
        return MR_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mSystem.mLock);
    *count = 0;
    for (const auto& slot : mSystem.mSlots)
        *count += slot->mState != TChannelSlot::FREE;
    return MR_OK;
}

TResult TChannelGroup::GetChannel(int index, TChannelId* channel) const {
    if (!channel || index < 0)
        return MR_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mSystem.mLock);
    // Takes the index-th occupied slot in slot order; an index past the last one is rejected.
    for (const auto& slot : mSystem.mSlots) {
        if (slot->mState != TChannelSlot::FREE && index-- == 0) {
            *channel = slot->Id();
            return MR_OK;
        }
    }
    return MR_ERR_INVALID_PARAM;
}

TResult TChannelGroup::OverridePaused(bool paused) {
    if (!mSystem.mInitialized)
        return MR_ERR_NOT_INITIALIZED;
    // An atomic flag read by Mix without the lock; channel positions do not move while it is set.
    mSystem.mMasterPaused = paused;
    return MR_OK;
}

// ---- system ----

TMixerSystem::TMixerSystem(TOutputType output, std::unique_ptr<tessel::IAudioOutput> device)
    : mOutput(output), mDevice(std::move(device)) {}

TResult TMixerSystem::Create(TOutputType output, std::unique_ptr<tessel::IAudioOutput> device,
                             std::unique_ptr<TMixerSystem>& system) {
    // Left empty on every failure; an early return destroys 'created' along with the device it
    // holds.
    system.reset();
    if (output == OUTPUT_DEVICE && !device)
        return MR_ERR_INVALID_PARAM;
    // Only the device output keeps the device; the others discard it here.
    if (output != OUTPUT_DEVICE)
        device.reset();
    std::unique_ptr<TMixerSystem> created(new TMixerSystem(output, std::move(device)));
    if (output == OUTPUT_DEVICE) {
        if (!created->mDevice->StartSubsystem())
            return MR_ERR_OUTPUT_INIT;
        created->mSubsystemStarted = true;
    }
    system = std::move(created);
    return MR_OK;
}

// The device is closed before the slots are cleared so Mix cannot run over freed slots, and the
// subsystem stops last.
TMixerSystem::~TMixerSystem() {
    if (mDevice)
        mDevice->Close(); // no callback runs after this
    mSlots.clear();
    mSounds.clear();
    if (mSubsystemStarted)
        mDevice->StopSubsystem();
}

TResult TMixerSystem::GetDSPBufferSize(unsigned* length, int* numBuffers) const {
    if (!length || !numBuffers)
        return MR_ERR_INVALID_PARAM;
    *length = mBufferLength;
    *numBuffers = mNumBuffers;
    return MR_OK;
}

TResult TMixerSystem::SetDSPBufferSize(unsigned length, int numBuffers) {
    // Init passes the length to the device when it opens it, so a later change would have no
    // effect.
    if (mInitialized)
        return MR_ERR_ALREADY_INIT;
    if (length < 64 || length > 32768 || numBuffers < 2)
        return MR_ERR_INVALID_PARAM;
    mBufferLength = length;
    mNumBuffers = numBuffers;
    return MR_OK;
}

TResult TMixerSystem::GetDriver(int* driver) const {
    if (!driver)
        return MR_ERR_INVALID_PARAM;
    *driver = 0;
    return MR_OK;
}

TResult TMixerSystem::GetNumDrivers(int* count) const {
    if (!count)
        return MR_ERR_INVALID_PARAM;
    *count = mDevice ? mDevice->NumDrivers() : 0;
    return MR_OK;
}

TResult TMixerSystem::GetDriverName(int driver, char* name, int capacity) const {
    if (!name || capacity <= 0)
        return MR_ERR_INVALID_PARAM;
    const int count = mDevice ? mDevice->NumDrivers() : 0;
    // With no device the count is 0, so the range test fails before the device is touched.
    if (driver < 0 || driver >= count || !mDevice->DriverName(driver, name, capacity))
        return MR_ERR_DRIVER_INDEX;
    return MR_OK;
}

TResult TMixerSystem::Init(int maxChannels) {
    if (mInitialized)
        return MR_ERR_ALREADY_INIT;
    // Capped at 255 because a handle holds the slot index in its low byte.
    if (maxChannels < 1 || maxChannels > kMaxChannels)
        return MR_ERR_INVALID_PARAM;
    mSlots.clear();
    for (int i = 0; i < maxChannels; ++i) {
        auto slot = std::make_unique<TChannelSlot>();
        slot->mIndex = i;
        // Room for a full chunk of stereo frames, the widest source.
        slot->mBuffer.resize(kChunkFrames * 2);
        mSlots.push_back(std::move(slot));
    }
    mOutputRate = kOutputRate;
    // mInitialized stays false on both failures, so Init can be called again.
    if (mOutput == OUTPUT_NONE) {
        mSlots.clear();
        return MR_ERR_OUTPUT_DEVICE;
    }
    if (mOutput == OUTPUT_DEVICE) {
        // The device may change mOutputRate to the rate it actually runs at; PlaySound derives
        // each channel's step from it.
        if (!mDevice->Open(&mOutputRate, mBufferLength, &TMixerSystem::DeviceCallback, this)) {
            mSlots.clear();
            return MR_ERR_OUTPUT_DEVICE;
        }
    }
    mInitialized = true;
    return MR_OK;
}

bool TMixerSystem::IsDeviceOpen() const {
    return mDevice && mDevice->IsOpen();
}

void TMixerSystem::DeviceCallback(void* context, float* out, int frames) {
    static_cast<TMixerSystem*>(context)->Mix(out, frames);
}

TResult TMixerSystem::Update() {
    return Update(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

TResult TMixerSystem::Update(double now) {
    if (!mInitialized)
        return MR_ERR_NOT_INITIALIZED;
    // Loss is detected once. The silent clock starts at the current time, so time that passed
    // before the loss is not played.
    if (mOutput == OUTPUT_DEVICE && !mDeviceLost && mDevice->IsLost()) {
        mDevice->Close();
        mDeviceLost = true;
        mSilentClock = now;
    }
    if (mDeviceLost)
        PlaySilently(now);
    std::lock_guard<std::mutex> lock(mLock);
    // Reclaiming here makes the handles of finished channels stale, so IsPlaying on them then
    // reports an invalid handle.
    for (auto& slot : mSlots)
        if (slot->mState == TChannelSlot::FINISHED)
            Reclaim(*slot);
    return MR_OK;
}

// Without a device nothing pulls the channels: they are mixed into a scratch buffer for the time
// that passed, so a sound the game waits for still ends and its channel comes free. A long stall
// plays at most a quarter of a second.
void TMixerSystem::PlaySilently(double now) {
    // Example: a 1 s stall is cut to 0.25 s, so 11025 frames at 44100 Hz are played in 22 chunks.
    if (now - mSilentClock > 0.25)
        mSilentClock = now - 0.25;
    int frames = static_cast<int>((now - mSilentClock) * mOutputRate);
    if (frames <= 0)
        return;
    // The part of a frame left over is played on the next update.
    mSilentClock += static_cast<double>(frames) / mOutputRate;
    mSilence.resize(static_cast<size_t>(kChunkFrames) * 2);
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        // This goes through the system Mix, so the master pause and the lock apply as they do for
        // the device.
        Mix(mSilence.data(), n);
        frames -= n;
    }
}

// The generation is left alone: a FREE slot already fails Find, and PlaySound bumps the generation
// when it reuses the slot.
void TMixerSystem::Reclaim(TChannelSlot& slot) {
    slot.mState = TChannelSlot::FREE;
    slot.mSound = nullptr;
    slot.mDecoder.reset();
    slot.mUserData = nullptr;
}

TChannelSlot* TMixerSystem::Find(TChannelId channel) const {
    // The low byte is the slot index and the upper 24 bits must match the slot's generation.
    const uint32_t index = channel & 0xFF;
    if (channel == 0 || index >= mSlots.size())
        return nullptr;
    TChannelSlot* slot = mSlots[index].get();
    if (slot->mState == TChannelSlot::FREE || slot->mGeneration != (channel >> 8))
        return nullptr;
    return slot;
}

TResult TMixerSystem::CreateSound(const uint8_t* data, size_t size, bool loop, TMixerSound** sound) {
    if (!sound)
        return MR_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!mInitialized)
        return MR_ERR_NOT_INITIALIZED;
    // The sound is owned by mSounds, so the returned pointer stays valid until ReleaseSound.
    // Without the lock, since Mix does not touch mSounds.
    auto created = std::make_unique<TMixerSound>();
    const TResult rc = ProbeFormat(data, size, created->mFormat);
    if (rc != MR_OK)
        return rc;
    created->mData = data;
    created->mSize = size;
    created->mLoop = loop;
    *sound = created.get();
    mSounds.push_back(std::move(created));
    return MR_OK;
}

TResult TMixerSystem::ReleaseSound(TMixerSound* sound) {
    const auto it = std::find_if(mSounds.begin(), mSounds.end(),
                                 [sound](const std::unique_ptr<TMixerSound>& s) { return s.get() == sound; });
    if (it == mSounds.end())
        return MR_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(mLock);
        // Done before the erase, under the lock, because a playing slot reads its sound's loop
        // flag from Mix.
        for (auto& slot : mSlots)
            if (slot->mState != TChannelSlot::FREE && slot->mSound == sound)
                Reclaim(*slot);
    }
    mSounds.erase(it);
    return MR_OK;
}

TResult TMixerSystem::PlaySound(TMixerSound* sound, bool paused, TChannelId* channel) {
    if (!channel || !sound)
        return MR_ERR_INVALID_PARAM;
    *channel = 0;
    if (!mInitialized)
        return MR_ERR_NOT_INITIALIZED;
    // Header parsing allocates: done before the lock so the device thread never waits for it.
    std::unique_ptr<TDecoder> decoder;
    // Returns any decoder error without touching a slot.
    const TResult rc = CreateDecoder(sound->mData, sound->mSize, sound->mFormat, decoder);
    if (rc != MR_OK)
        return rc;

    std::lock_guard<std::mutex> lock(mLock);
    TChannelSlot* slot = nullptr;
    for (auto& s : mSlots) {
        if (s->mState == TChannelSlot::FREE) {
            slot = s.get();
            break;
        }
    }
    // With no free slot, a finished one that Update has not reclaimed yet is taken; its old handle
    // goes stale.
    if (!slot) {
        for (auto& s : mSlots) {
            if (s->mState == TChannelSlot::FINISHED) {
                slot = s.get();
                break;
            }
        }
    }
    if (!slot)
        return MR_ERR_CHANNEL_ALLOC;
    Reclaim(*slot);
    // Wraps within 24 bits and skips 0: after 0xFFFFFF comes 1.
    slot->mGeneration = (slot->mGeneration + 1) & 0xFFFFFF;
    if (slot->mGeneration == 0)
        slot->mGeneration = 1;
    slot->mSound = sound;
    slot->mDecoder = std::move(decoder);
    slot->mVolume = 1.0f;
    slot->mPaused = paused;
    slot->mPosition = 0;
    slot->mSourceChannels = sound->mFormat.mChannels;
    // Example: a 22050 Hz sound at a 44100 Hz output gives a step of 0.5 source frames per output
    // frame.
    slot->mStep = static_cast<double>(sound->mFormat.mRate) / mOutputRate;
    slot->mFrac = 0.0;
    slot->mCount = slot->mPos = 0;
    slot->mDraining = false;
    slot->mState = TChannelSlot::ACTIVE;
    // A and B are loaded before the handle is returned so Mix can interpolate from the first
    // output frame. A source with a single frame starts out draining.
    if (!slot->NextFrame(slot->mA))
        slot->mState = TChannelSlot::FINISHED; // nothing to play: a silent, finished channel
    else if (!slot->NextFrame(slot->mB)) {
        slot->mDraining = true;
        slot->mB[0] = slot->mB[1] = 0.0f;
    }
    *channel = slot->Id();
    return MR_OK;
}

// Locks, then returns MR_ERR_INVALID_HANDLE for 0, an out-of-range index, a free slot or an old
// generation. The lock stays held for the rest of the calling method.
#define MIXER_WITH_SLOT(channel)                                                                             \
    std::lock_guard<std::mutex> lock(mLock);                                                                 \
    TChannelSlot* slot = Find(channel);                                                                      \
    if (!slot)                                                                                               \
    return MR_ERR_INVALID_HANDLE

TResult TMixerSystem::IsPlaying(TChannelId channel, bool* playing) const {
    if (!playing)
        return MR_ERR_INVALID_PARAM;
    *playing = false;
    MIXER_WITH_SLOT(channel);
    *playing = slot->mState == TChannelSlot::ACTIVE;
    return MR_OK;
}

TResult TMixerSystem::Stop(TChannelId channel) {
    MIXER_WITH_SLOT(channel);
    Reclaim(*slot);
    return MR_OK;
}

TResult TMixerSystem::SetPaused(TChannelId channel, bool paused) {
    MIXER_WITH_SLOT(channel);
    slot->mPaused = paused;
    return MR_OK;
}

TResult TMixerSystem::GetPaused(TChannelId channel, bool* paused) const {
    if (!paused)
        return MR_ERR_INVALID_PARAM;
    MIXER_WITH_SLOT(channel);
    *paused = slot->mPaused;
    return MR_OK;
}

TResult TMixerSystem::SetVolume(TChannelId channel, float volume) {
    MIXER_WITH_SLOT(channel);
    // Clamped to [0, 1]: 1.5 becomes 1 and -0.2 becomes 0. NaN fails the comparison and becomes 0.
    slot->mVolume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    return MR_OK;
}

TResult TMixerSystem::GetVolume(TChannelId channel, float* volume) const {
    if (!volume)
        return MR_ERR_INVALID_PARAM;
    MIXER_WITH_SLOT(channel);
    *volume = slot->mVolume;
    return MR_OK;
}

TResult TMixerSystem::SetUserData(TChannelId channel, void* data) {
    MIXER_WITH_SLOT(channel);
    slot->mUserData = data;
    return MR_OK;
}

TResult TMixerSystem::GetUserData(TChannelId channel, void** data) const {
    if (!data)
        return MR_ERR_INVALID_PARAM;
    *data = nullptr;
    MIXER_WITH_SLOT(channel);
    *data = slot->mUserData;
    return MR_OK;
}

TResult TMixerSystem::GetPosition(TChannelId channel, uint64_t* frames) const {
    if (!frames)
        return MR_ERR_INVALID_PARAM;
    MIXER_WITH_SLOT(channel);
    *frames = slot->mPosition;
    return MR_OK;
}

#undef MIXER_WITH_SLOT

TResult TMixerSystem::GetMasterChannelGroup(TChannelGroup** group) {
    if (!group)
        return MR_ERR_INVALID_PARAM;
    *group = nullptr;
    if (!mInitialized)
        return MR_ERR_NOT_INITIALIZED;
    *group = &mMaster;
    return MR_OK;
}

void TMixerSystem::Mix(float* out, int frames) {
    // The buffer is cleared first, so a master pause outputs silence.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (mMasterPaused)
        return;
    std::lock_guard<std::mutex> lock(mLock);
    for (auto& slot : mSlots)
        if (slot->mState == TChannelSlot::ACTIVE && !slot->mPaused)
            slot->Mix(out, frames);
    // The sum of several channels can exceed full scale, so each sample is clipped to [-1, 1].
    for (size_t i = 0, n = 2 * static_cast<size_t>(frames); i < n; ++i)
        out[i] = std::min(1.0f, std::max(-1.0f, out[i]));
}

} // namespace mixer
} // namespace zel
