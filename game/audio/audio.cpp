/*
 * Runs the game's sound over the mixer. TAudio creates and owns the mixer system, keeps the two
 * class volumes and heads a doubly linked list of live TSound objects. Each TSound links itself
 * into its owner's list when built and unlinks when destroyed, holds its encoded bytes and a mixer
 * sound, and on Play starts a channel tagged with its own pointer as user data. TChannel keeps one
 * channel id and forgets it once the mixer reports the channel ended. When the mixer cannot be
 * created or initialized, mSystem stays null and the calls that need it return early.
 */
#include "game/audio/audio.h"

#include "tessel/common/timer.h"

#include <algorithm>
#include <utility>

namespace zel {
namespace {
// Number of channels handed to the mixer's Init.
constexpr int kChannels = 100;
// Floor for the mixer buffer length: a reported 512 is raised to 1024, while 2048 is kept.
constexpr unsigned kMinBufferLength = 1024;
// Minimum gap between mixer updates, in seconds (60 per second).
constexpr double kUpdatePeriod = 1.0 / 60.0;

// A mixer call whose failure play can live with: logged, and play goes on. A stale channel handle is
// the normal end of a sound, not a failure.
void Tolerate(mixer::TResult rc, const char* call) {
    if (rc != mixer::MR_OK && rc != mixer::MR_ERR_INVALID_HANDLE)
        LOG_WARNING("%s failed, %d(%s)", call, static_cast<int>(rc), mixer::ResultString(rc));
}
} // namespace

// ---- TAudio ----

TAudio::TAudio(std::unique_ptr<tessel::IAudioOutput> output) {
    LOG_INFO("initializing sound system...");
    InitializeIndependently(std::move(output));
    LOG_INFO("initializing sound system done.");
    // The volumes are read even when the mixer failed, so GetVolume and SaveVolumes still have the
    // configured values.
    mVolumes[SC_MUSIC] = config::GetFloat("music_volume", 0.0f, 1.0f);
    mVolumes[SC_ORDINARY] = config::GetFloat("ordinary_volume", 0.0f, 1.0f);
}

TAudio::~TAudio() {
    // Sounds that outlive the audio go silent; their mixer sounds die with the mixer.
    while (mSounds) {
        TSound* sound = mSounds;
        Unlink(sound);
        // Clearing mOwner makes the sound's own destructor skip Release's mixer call and Unlink,
        // so it never reaches this freed TAudio.
        sound->mSound = nullptr;
        sound->mOwner = nullptr;
    }
    // mOwnsSystem is false after a failed Init, when mSystem was already reset.
    if (mOwnsSystem)
        mSystem.reset();
}

void TAudio::InitializeIndependently(std::unique_ptr<tessel::IAudioOutput> output) {
    // Created into a local so mSystem stays null when Create fails.
    std::unique_ptr<mixer::TMixerSystem> system;
    mixer::TResult rc =
        mixer::TMixerSystem::Create(mixer::OutputFromEnvironment(), std::move(output), system);
    if (rc != mixer::MR_OK) {
        LOG_ERROR("mixer::TMixerSystem::Create failed, %d(%s)", rc, mixer::ResultString(rc));
        return;
    }
    mSystem = std::move(system);
    mOwnsSystem = true;

    unsigned length = 0;
    int numBuffers = 0;
    // The buffer size is queried and raised between Create and Init, before the system starts.
    if (mSystem->GetDSPBufferSize(&length, &numBuffers) == mixer::MR_OK) {
        LOG_INFO("mixer: buffer_length=%d, num_buffers=%d", static_cast<int>(length), numBuffers);
        Tolerate(mSystem->SetDSPBufferSize(std::max(length, kMinBufferLength), numBuffers),
                 "SetDSPBufferSize");
    }
    LogAudioDeviceNames();

    rc = mSystem->Init(kChannels);
    if (rc != mixer::MR_OK) {
        LOG_ERROR("mixer::TMixerSystem::Init failed, %d(%s)", rc, mixer::ResultString(rc));
        // A system that failed Init is dropped, so IsAvailable reports false and every sound stays
        // silent.
        mSystem.reset();
        mOwnsSystem = false;
    }
}

void TAudio::LogAudioDeviceNames() {
    if (!mSystem) {
        LOG_WARNING("mixer system is NULL");
        return;
    }
    int driver = 0;
    int count = 0;
    Tolerate(mSystem->GetDriver(&driver), "GetDriver");
    Tolerate(mSystem->GetNumDrivers(&count), "GetNumDrivers");
    LOG_INFO("SDL audio device index = %d, num_devices = %d", driver, count);
    for (int i = 0; i < count; ++i) {
        // Zeroed so the name is an empty string if the mixer writes nothing; sizeof caps the copy
        // at 200 bytes.
        char name[200] = {};
        // Device names come as UTF-8 already; no code-page conversion is needed here.
        if (mSystem->GetDriverName(i, name, sizeof(name)) == mixer::MR_OK)
            LOG_INFO("SDL audio device %d: '%s'", i, name);
    }
}

void TAudio::Update(double now) {
    // mLastUpdateTime starts at -1000, so the first call always runs. With a last update at
    // 10.000, a call at 10.010 is skipped (0.010 <= 0.0167) and one at 10.020 runs.
    if (now - mLastUpdateTime <= kUpdatePeriod)
        return;
    if (mSystem) {
        Tolerate(mSystem->Update(now), "Update");
        // The loss is logged once for the life of this TAudio.
        if (mSystem->IsDeviceLost() && !mDeviceLossLogged) {
            LOG_WARNING("the audio device is gone: the game goes on without sound");
            mDeviceLossLogged = true;
        }
    }
    mLastUpdateTime = now;
}

void TAudio::Update() {
    Update(timer::Get());
}

void TAudio::PauseAll(bool paused) {
    if (!mSystem)
        return;
    mixer::TChannelGroup* master = nullptr;
    mixer::TResult rc = mSystem->GetMasterChannelGroup(&master);
    if (rc != mixer::MR_OK) {
        LOG_ERROR("mixer::TMixerSystem::GetMasterChannelGroup failed, %d(%s)", rc, mixer::ResultString(rc));
        return;
    }
    // Overriding the pause on the master group pauses or resumes all channels at once.
    rc = master->OverridePaused(paused);
    if (rc != mixer::MR_OK)
        LOG_ERROR("mixer::TChannelGroup::OverridePaused failed, %d(%s)", rc, mixer::ResultString(rc));
}

void TAudio::SetVolume(int soundClass, float volume) {
    if (!mSystem)
        return;
    // Clamped to 0..1: 1.5 becomes 1.0 and -0.2 becomes 0.
    volume = std::min(1.0f, std::max(0.0f, volume));
    LOG_DEBUG("TAudio::SetVolume");
    // Any class other than SC_MUSIC maps to slot 0, matching GetVolume.
    const int index = soundClass == SC_MUSIC ? 1 : 0;
    mixer::TChannelGroup* master = nullptr;
    const mixer::TResult rc = mSystem->GetMasterChannelGroup(&master);
    if (rc != mixer::MR_OK) {
        LOG_ERROR("mixer::TMixerSystem::GetMasterChannelGroup failed, %d(%s)", rc, mixer::ResultString(rc));
        return;
    }
    int count = 0;
    if (master->GetNumChannels(&count) != mixer::MR_OK)
        return;
    for (int i = 0; i < count; ++i) {
        mixer::TChannelId channel = 0;
        void* data = nullptr;
        // Play stored the TSound pointer as the channel's user data; channels where it cannot be
        // read are skipped.
        if (master->GetChannel(i, &channel) != mixer::MR_OK ||
            mSystem->GetUserData(channel, &data) != mixer::MR_OK)
            continue;
        const TSound* sound = static_cast<const TSound*>(data);
        // Only channels whose user data carries TSound's magic value and the given class receive
        // the new volume.
        if (sound && sound->mMagic == TSound::kMagic && sound->mVolumeClass == soundClass)
            Tolerate(mSystem->SetVolume(channel, volume), "SetVolume");
    }
    // Stored even if no channel is playing, so later Play calls pick it up through GetVolume.
    mVolumes[index] = volume;
}

void TAudio::SaveVolumes() {
    config::SetFloat("music_volume", mVolumes[SC_MUSIC]);
    config::SetFloat("ordinary_volume", mVolumes[SC_ORDINARY]);
}

void TAudio::Link(TSound* sound) {
    sound->mPrev = nullptr;
    // New sounds go to the head of the list.
    sound->mNext = mSounds;
    if (mSounds)
        mSounds->mPrev = sound;
    mSounds = sound;
}

void TAudio::Unlink(TSound* sound) {
    if (sound->mPrev)
        sound->mPrev->mNext = sound->mNext;
    else if (mSounds == sound)
        mSounds = sound->mNext;
    if (sound->mNext)
        sound->mNext->mPrev = sound->mPrev;
    // Nulling both links makes a second Unlink change nothing.
    sound->mPrev = sound->mNext = nullptr;
}

// ---- TSound ----

TSound::TSound(TAudio* audio, const TFixedString<char, 64>& name, bool looped) noexcept {
    // Begin links the sound before the mixer checks, so a silent sound is still in the list and is
    // detached by ~TAudio.
    Begin(audio, name, looped, "");
    if (!mOwner || !mOwner->mSystem)
        return;
    try {
        TPathString path("sounds/");
        path += name.c_str();
        // A TError from reading the file or creating the sound is caught below; mSound then stays
        // null and Play returns an empty channel.
        fs::ReadWholeFile(path.c_str(), RD_GAME_ROOT, mData);
        CreateMixerSound("");
    } catch (const TError& e) {
        LOG_ERROR("TSound::TSound(%s) failed, (%s)", mName.c_str(), e.what());
    }
}

TSound::TSound(TAudio* audio, const TFixedString<char, 64>& name, size_t size, const uint8_t* data) noexcept {
    Begin(audio, name, false, " (from pack)");
    if (!mOwner || !mOwner->mSystem)
        return;
    try {
        // The pack block is copied into mData, which CreateMixerSound then passes to the mixer.
        mData.assign(data, data + size);
        CreateMixerSound(" (from pack)");
    } catch (const TError& e) {
        LOG_ERROR("TSound::TSound(%s) failed (from pack), (%s)", mName.c_str(), e.what());
    }
}

void TSound::Begin(TAudio* audio, const TFixedString<char, 64>& name, bool looped, const char* fromPack) {
    mMagic = kMagic;
    mOwner = audio;
    mVolumeClass = SC_ORDINARY;
    mLooped = looped;
    mName = name;
    LOG_DEBUG("loading sound %s, looped=%d%s", mName.c_str(), looped ? 1 : 0, fromPack);
    if (mOwner)
        mOwner->Link(this);
}

void TSound::CreateMixerSound(const char* fromPack) {
    const mixer::TResult rc = mOwner->mSystem->CreateSound(mData.data(), mData.size(), mLooped, &mSound);
    if (rc != mixer::MR_OK) {
        LOG_ERROR("mixer::TMixerSystem::CreateSound(%s) failed%s, %d(%s)", mName.c_str(), fromPack, rc,
                  mixer::ResultString(rc));
        // A failed create leaves the sound silent: IsLoaded is false and Play returns an empty
        // channel.
        mSound = nullptr;
    }
}

void TSound::Release() {
    // After ~TAudio has detached this sound, mOwner is null and only the pointer is cleared.
    if (mSound && mOwner && mOwner->mSystem)
        Tolerate(mOwner->mSystem->ReleaseSound(mSound), "ReleaseSound");
    mSound = nullptr;
}

TSound::~TSound() {
    Release();
    if (mOwner)
        mOwner->Unlink(this);
}

TChannel TSound::Play() {
    if (!mSound || !mOwner || !mOwner->mSystem)
        return TChannel();
    mixer::TMixerSystem& system = *mOwner->mSystem;
    mixer::TChannelId channel = 0;
    const mixer::TResult rc = system.PlaySound(mSound, false, &channel);
    LOG_DEBUG("playing sound %s '%s'(mixer channel 0x%x)", mLooped ? "(looped)" : "", mName.c_str(),
              static_cast<unsigned>(channel));
    if (rc != mixer::MR_OK) {
        // The play failure is logged once per TAudio, not once per call.
        if (!mOwner->mPlayFailureReported) {
            LOG_ERROR("mixer::TMixerSystem::PlaySound failed, %d(%s)", rc, mixer::ResultString(rc));
            mOwner->mPlayFailureReported = true;
        }
        return TChannel();
    }
    // The user data lets TAudio::SetVolume find this sound's class on the channel later.
    Tolerate(system.SetUserData(channel, this), "SetUserData");
    Tolerate(system.SetVolume(channel, mOwner->GetVolume(mVolumeClass)), "SetVolume");
    return TChannel(mOwner, channel, this);
}

// ---- TChannel ----

void TChannel::Swap(TChannel& other) noexcept {
    // The move constructor swaps with a default-built object, which is how the source ends up
    // empty.
    std::swap(mAudio, other.mAudio);
    std::swap(mChannel, other.mChannel);
    std::swap(mStarted, other.mStarted);
    std::swap(mSound, other.mSound);
}

bool TChannel::IsPlaying() {
    if (!mChannel)
        return false;
    bool playing = false;
    mixer::TMixerSystem* system = mAudio ? mAudio->System() : nullptr;
    // The id is cleared when the system is gone, the query fails, or the channel has ended.
    if (!system || system->IsPlaying(mChannel, &playing) != mixer::MR_OK || !playing) {
        mChannel = 0;
        return false;
    }
    return true;
}

void TChannel::SetVolume(float volume) {
    if (!IsPlaying())
        return;
    // A failed volume change forgets the channel, as IsPlaying does.
    if (mAudio->System()->SetVolume(mChannel, volume) != mixer::MR_OK)
        mChannel = 0;
}

void TChannel::Stop() {
    if (mChannel) {
        LOG_DEBUG("stopping sound, (mixer channel 0x%x, old_channel = 0x%x)", static_cast<unsigned>(mChannel),
                  static_cast<unsigned>(mChannel));
        // Refreshing first means a channel that already ended is cleared without calling the
        // mixer's Stop.
        IsPlaying();
        if (mChannel)
            Tolerate(mAudio->System()->Stop(mChannel), "Stop");
        mChannel = 0;
    }
    // mStarted is cleared even when no channel was held.
    mStarted = false;
}

} // namespace zel
