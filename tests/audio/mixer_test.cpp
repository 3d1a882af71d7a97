// The mixer without a device: sounds are mixed by calling Mix on a buffer, which is deterministic.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>

#include "game/audio/mixer.h"
#include "tessel/platform/platform.h"
#include "tools/soundwriter/sound_encode.h"

using namespace zel::mixer;
using soundwriter::TBytes;

namespace {

// The fixture mixes by hand with no output device. The eight channels from Init are what
// AllChannelsBusyRefusesAPlay fills.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TMixerSystem::Create(OUTPUT_MANUAL, nullptr, mSystem), MR_OK);
        ASSERT_EQ(mSystem->Init(8), MR_OK);
    }
    // A failed creation is recorded as a test failure, but the helper still returns null, so
    // callers that use the sound must assert on it.
    TMixerSound* Sound(const TBytes& bytes, bool loop = false) {
        TMixerSound* sound = nullptr;
        EXPECT_EQ(mSystem->CreateSound(bytes.data(), bytes.size(), loop, &sound), MR_OK);
        return sound;
    }
    // On failure the returned id is 0, which later calls treat as an unknown handle.
    TChannelId Play(TMixerSound* sound) {
        TChannelId id = 0;
        EXPECT_EQ(mSystem->PlaySound(sound, false, &id), MR_OK);
        return id;
    }
    std::vector<float> Mix(int frames) {
        // The buffer is prefilled with 99 so that any frame the mixer leaves unwritten stands out.
        // Silence must come out as real zeros.
        std::vector<float> out(2 * frames, 99.0f);
        mSystem->Mix(out.data(), frames);
        return out;
    }
    bool Playing(TChannelId id) {
        // The result is ignored on purpose. A stale handle leaves playing false, so finished and
        // reclaimed channels both read as not playing.
        bool playing = false;
        (void)mSystem->IsPlaying(id, &playing);
        return playing;
    }
    std::unique_ptr<TMixerSystem> mSystem;
};

// A ramp that is easy to recognise after mixing: sample i of channel c is (i + 1 + c) / 1024.
std::vector<float> Ramp(int frames, int channels) {
    // The value wraps every 512 frames, so it stays within (0, 513/1024]. For example, frame 600
    // of channel 0 holds (88 + 1) / 1024.
    std::vector<float> s(frames * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = float((i % 512) + 1 + c) / 1024.0f;
    return s;
}

float Peak(const std::vector<float>& v) {
    // Starts at 0, so an empty or silent buffer has peak 0.
    float p = 0;
    for (float x : v)
        p = std::max(p, std::fabs(x));
    return p;
}

} // namespace

TEST_F(MixerTest, PcmWavPlaysSampleExactAndFinishes) {
    struct TCase {
        int channels, bits;
        float tolerance;
    };
    for (const TCase& c :
         {TCase{1, 16, 1e-4f}, TCase{2, 16, 1e-4f}, TCase{1, 8, 1e-2f}, TCase{2, 8, 1e-2f}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        const TBytes wav = soundwriter::EncodeWav(Ramp(300, c.channels), c.channels, 44100, c.bits);
        TMixerSound* sound = Sound(wav);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->Format().mChannels, c.channels);
        const TChannelId id = Play(sound);
        const std::vector<float> out = Mix(400);
        for (int i = 0; i < 300; ++i) {
            const float left = float(i + 1) / 1024.0f;
            // A mono source is copied to both output sides, so the right side then expects the
            // left value.
            const float right = c.channels == 2 ? float(i + 2) / 1024.0f : left;
            ASSERT_NEAR(out[2 * i], left, c.tolerance) << i;
            ASSERT_NEAR(out[2 * i + 1], right, c.tolerance) << i;
        }
        for (int i = 300; i < 400; ++i)
            ASSERT_EQ(out[2 * i], 0.0f) << i;
        EXPECT_FALSE(Playing(id));
        uint64_t position = 0;
        // GetPosition still answers for a finished channel before any Update, and it stops at the
        // sound's length.
        EXPECT_EQ(mSystem->GetPosition(id, &position), MR_OK);
        EXPECT_EQ(position, 300u);
        EXPECT_EQ(mSystem->ReleaseSound(sound), MR_OK);
    }
}

TEST_F(MixerTest, OtherRatesAreResampledToTheOutputRate) {
    for (int rate : {11025, 22050, 48000, 96000}) {
        SCOPED_TRACE(rate);
        // Every rate encodes 0.1 s, so the position, counted in output frames at 44100 Hz, should
        // come out near 4410 whatever the source rate.
        const int frames = rate / 10; // 0.1 s
        const TBytes wav =
            soundwriter::EncodeWav(soundwriter::MakeTone(frames, 1, rate, 440, 0.5f), 1, rate, 16);
        const TChannelId id = Play(Sound(wav));
        uint64_t position = 0;
        // The cap of 100 blocks of 256 frames, 25600 frames in all, bounds the loop even if the
        // channel never ends.
        for (int block = 0; block < 100 && Playing(id); ++block)
            Mix(256);
        EXPECT_EQ(mSystem->GetPosition(id, &position), MR_OK);
        EXPECT_NEAR(double(position), 4410.0, 3.0);
        // The tone survives resampling: its level stays near the encoded amplitude.
        const TChannelId again = Play(Sound(wav));
        // 2000 frames cover most of the 0.1 s tone, so the peak reflects its full amplitude after
        // resampling.
        const std::vector<float> out = Mix(2000);
        EXPECT_NEAR(Peak(out), 0.5f, 0.03f);
        (void)mSystem->Stop(again);
    }
}

TEST_F(MixerTest, OggVorbisDecodesWhilePlaying) {
    // 22050 stereo frames at 44100 Hz is half a second, and the position must reach exactly that
    // frame count.
    const std::vector<float> tone = soundwriter::MakeTone(22050, 2, 44100, 330, 0.6f);
    const TBytes ogg = soundwriter::EncodeOggVorbis(tone, 2, 44100, 0.4f);
    ASSERT_FALSE(ogg.empty());
    TMixerSound* sound = Sound(ogg);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Format().mCodec, CODEC_OGG_VORBIS);
    const TChannelId id = Play(sound);
    std::vector<float> all;
    // The 200000-float cap, 100000 stereo frames, stops the loop if decoding never ends.
    while (Playing(id) && all.size() < 200000) {
        const std::vector<float> out = Mix(1024);
        all.insert(all.end(), out.begin(), out.end());
    }
    EXPECT_FALSE(Playing(id));
    uint64_t position = 0;
    EXPECT_EQ(mSystem->GetPosition(id, &position), MR_OK);
    EXPECT_EQ(position, 22050u);
    // Lossy, but the waveform must match the source closely in the steady middle part.
    double error = 0;
    // Only left samples from frames 2000 to 20000 are compared, leaving out the start and end
    // where the lossy codec differs most. The mean absolute error must stay under 0.02.
    for (int i = 2000; i < 20000; ++i)
        error += std::fabs(all[2 * i] - tone[2 * i]);
    EXPECT_LT(error / 18000, 0.02);
}

TEST_F(MixerTest, LoopedSoundRepeatsUntilStopped) {
    const TBytes wav = soundwriter::EncodeWav(Ramp(100, 1), 1, 44100, 16);
    const TChannelId id = Play(Sound(wav, true));
    const std::vector<float> out = Mix(350);
    for (int i = 0; i < 350; ++i)
        ASSERT_NEAR(out[2 * i], float(i % 100 + 1) / 1024.0f, 1e-4f) << i;
    EXPECT_TRUE(Playing(id));
    EXPECT_EQ(mSystem->Stop(id), MR_OK);
    // Stop takes effect at once. The next mix is silent, and the handle is invalid even without an
    // Update.
    EXPECT_EQ(Peak(Mix(64)), 0.0f);
    bool playing = true;
    EXPECT_EQ(mSystem->IsPlaying(id, &playing), MR_ERR_INVALID_HANDLE);
    // IsPlaying writes false even when it rejects the handle.
    EXPECT_FALSE(playing);
}

TEST_F(MixerTest, MasterPauseHoldsEveryChannelAndResumesWhereItWas) {
    const TBytes wav = soundwriter::EncodeWav(Ramp(400, 1), 1, 44100, 16);
    const TChannelId a = Play(Sound(wav));
    const TChannelId b = Play(Sound(wav));
    Mix(100);
    TChannelGroup* master = nullptr;
    ASSERT_EQ(mSystem->GetMasterChannelGroup(&master), MR_OK);
    ASSERT_EQ(master->OverridePaused(true), MR_OK);
    // The master group's pause silences the output while both channels still report playing.
    EXPECT_EQ(Peak(Mix(500)), 0.0f);
    EXPECT_TRUE(Playing(a));
    ASSERT_EQ(master->OverridePaused(false), MR_OK);
    const std::vector<float> out = Mix(10);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(out[2 * i], 2 * float(100 + i + 1) / 1024.0f, 2e-4f) << i;
    uint64_t position = 0;
    EXPECT_EQ(mSystem->GetPosition(b, &position), MR_OK);
    EXPECT_EQ(position, 110u);
}

TEST_F(MixerTest, VolumeScalesAndClampsPerChannel) {
    // A constant 0.5 makes each channel's contribution equal its volume times 0.5.
    const TBytes wav = soundwriter::EncodeWav(std::vector<float>(200, 0.5f), 1, 44100, 16);
    TMixerSound* sound = Sound(wav);
    const TChannelId loud = Play(sound);
    const TChannelId soft = Play(sound);
    EXPECT_EQ(mSystem->SetVolume(soft, 0.25f), MR_OK);
    // The loud channel is at the default 1.0 and the soft one at 0.25, so the mix is 0.5 × 1.25 =
    // 0.625.
    EXPECT_NEAR(Mix(1)[0], 0.5f * 1.25f, 1e-4f);
    for (auto [asked, stored] : {std::pair<float, float>{-0.5f, 0.0f}, {3.0f, 1.0f}, {0.7f, 0.7f}}) {
        EXPECT_EQ(mSystem->SetVolume(loud, asked), MR_OK);
        float volume = -1;
        EXPECT_EQ(mSystem->GetVolume(loud, &volume), MR_OK);
        EXPECT_EQ(volume, stored);
    }
}

TEST_F(MixerTest, FinishedChannelsAreReclaimedAndOldHandlesGoStale) {
    const TBytes wav = soundwriter::EncodeWav(Ramp(10, 1), 1, 44100, 16);
    TMixerSound* sound = Sound(wav);
    const TChannelId first = Play(sound);
    int marker = 7;
    EXPECT_EQ(mSystem->SetUserData(first, &marker), MR_OK);
    TChannelGroup* master = nullptr;
    EXPECT_EQ(mSystem->GetMasterChannelGroup(&master), MR_OK);
    int count = 0;
    EXPECT_EQ(master->GetNumChannels(&count), MR_OK);
    EXPECT_EQ(count, 1);
    TChannelId listed = 0;
    // The channel found through the master group carries the same user data as the handle it was
    // set on.
    EXPECT_EQ(master->GetChannel(0, &listed), MR_OK);
    void* data = nullptr;
    EXPECT_EQ(mSystem->GetUserData(listed, &data), MR_OK);
    EXPECT_EQ(data, &marker);

    Mix(64);
    EXPECT_FALSE(Playing(first));
    // The finished channel is reclaimed only by Update. After it the master group is empty and the
    // old handle is rejected.
    EXPECT_EQ(mSystem->Update(), MR_OK);
    EXPECT_EQ(master->GetNumChannels(&count), MR_OK);
    EXPECT_EQ(count, 0);
    bool playing = true;
    EXPECT_EQ(mSystem->IsPlaying(first, &playing), MR_ERR_INVALID_HANDLE);
    const TChannelId second = Play(sound); // the same slot, a new generation
    EXPECT_NE(second, first);
    // The stale handle stays invalid after its slot is reused, so it cannot change the new
    // channel.
    EXPECT_EQ(mSystem->SetVolume(first, 0.5f), MR_ERR_INVALID_HANDLE);
    EXPECT_TRUE(Playing(second));
}

TEST_F(MixerTest, AllChannelsBusyRefusesAPlay) {
    const TBytes wav = soundwriter::EncodeWav(Ramp(100, 1), 1, 44100, 16);
    // The sound is looped so that none of the eight channels can end during the test.
    TMixerSound* sound = Sound(wav, true);
    for (int i = 0; i < 8; ++i)
        Play(sound);
    TChannelId id = 123;
    EXPECT_EQ(mSystem->PlaySound(sound, false, &id), MR_ERR_CHANNEL_ALLOC);
    // A refused play overwrites the caller's id with 0.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(mSystem->ReleaseSound(sound), MR_OK); // stops all eight
    TChannelGroup* master = nullptr;
    EXPECT_EQ(mSystem->GetMasterChannelGroup(&master), MR_OK);
    int count = -1;
    EXPECT_EQ(master->GetNumChannels(&count), MR_OK);
    // The channels freed by ReleaseSound are gone from the master group without an Update.
    EXPECT_EQ(count, 0);
}

TEST_F(MixerTest, DamagedDataIsRefusedOrEndsQuietly) {
    const TBytes wav = soundwriter::EncodeWav(Ramp(100, 2), 2, 44100, 16);
    const TBytes ogg =
        soundwriter::EncodeOggVorbis(soundwriter::MakeTone(44100, 1, 44100, 440, 0.5f), 1, 44100, 0.3f);
    // Takes the bytes by value and returns a copy with the given bytes written at the offset,
    // leaving the original encoding intact.
    auto patched = [](TBytes b, size_t at, std::initializer_list<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), b.begin() + at);
        return b;
    };
    struct TCase {
        const char* what;
        TBytes bytes;
        TResult expected;
    };
    // Unrecognised or unsupported data yields MR_ERR_FORMAT, while a recognised but inconsistent
    // WAV yields MR_ERR_FILE_BAD. Each WAV patch rewrites the little-endian header field that its
    // case names.
    const TCase cases[] = {
        {"empty", TBytes{}, MR_ERR_FORMAT},
        {"text", TBytes{'h', 'e', 'l', 'l', 'o', ' ', 'w'}, MR_ERR_FORMAT},
        {"riff only", TBytes(wav.begin(), wav.begin() + 12), MR_ERR_FILE_BAD},
        {"fmt cut", TBytes(wav.begin(), wav.begin() + 30), MR_ERR_FILE_BAD},
        {"24 bits", patched(wav, 34, {24, 0}), MR_ERR_FORMAT},
        {"compressed tag", patched(wav, 20, {2, 0}), MR_ERR_FORMAT},
        {"six channels", patched(wav, 22, {6, 0}), MR_ERR_FORMAT},
        {"bad block align", patched(wav, 32, {3, 0}), MR_ERR_FILE_BAD},
        {"chunk size past end", patched(wav, 16, {0xff, 0xff, 0xff, 0x7f}), MR_ERR_FILE_BAD},
        {"ogg header cut", TBytes(ogg.begin(), ogg.begin() + 40), MR_ERR_FORMAT},
        {"ogg not vorbis", patched(ogg, 29, {'x', 'x', 'x'}), MR_ERR_FORMAT},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The output pointer starts non-null so the test can show that a failed CreateSound writes
        // null into it.
        TMixerSound* sound = reinterpret_cast<TMixerSound*>(1);
        EXPECT_EQ(mSystem->CreateSound(c.bytes.data(), c.bytes.size(), false, &sound), c.expected);
        EXPECT_EQ(sound, nullptr);
    }
    // Audio pages damaged after valid headers: the sound plays what it can and ends, never crashes.
    for (size_t cut : {ogg.size() * 3 / 4, ogg.size() - 10}) {
        TBytes damaged = ogg;
        // Every seventh byte from two thirds of the data up to the cut is flipped, and then the
        // tail is cut off, so the headers stay valid while the audio pages are damaged.
        for (size_t i = ogg.size() * 2 / 3; i < cut; i += 7)
            damaged[i] ^= 0x5A;
        damaged.resize(cut);
        TMixerSound* sound = Sound(damaged, true);
        ASSERT_NE(sound, nullptr);
        const TChannelId id = Play(sound);
        // The bounded mix and the explicit Stop keep the looped case finite whether or not the
        // damaged channel ends on its own.
        for (int i = 0; i < 400 && Playing(id); ++i)
            Mix(512);
        (void)mSystem->Stop(id);
        EXPECT_EQ(mSystem->ReleaseSound(sound), MR_OK);
    }
}

TEST_F(MixerTest, RandomDamageNeverCrashes) {
    const TBytes wav = soundwriter::EncodeWav(soundwriter::MakeTone(2000, 2, 22050, 440, 0.5f), 2, 22050, 8);
    const TBytes ogg =
        soundwriter::EncodeOggVorbis(soundwriter::MakeTone(8000, 2, 44100, 440, 0.5f), 2, 44100, 0.1f);
    // The fixed seed makes every run apply the same damage.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        TBytes bytes = round % 2 ? wav : ogg;
        // One to eight bytes are replaced with random values.
        for (int n = 1 + random() % 8; n > 0; --n)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        if (round % 5 == 0)
            bytes.resize(random() % bytes.size());
        TMixerSound* sound = nullptr;
        if (mSystem->CreateSound(bytes.data(), bytes.size(), round % 3 == 0, &sound) != MR_OK)
            continue;
        const TChannelId id = Play(sound);
        for (int i = 0; i < 40 && Playing(id); ++i)
            Mix(512);
        // The sound may still be playing, but releasing it stops its channel, as
        // AllChannelsBusyRefusesAPlay shows.
        EXPECT_EQ(mSystem->ReleaseSound(sound), MR_OK);
    }
    // The damaged rounds left no channel or sound behind, and the mixer still plays a clean sound.
    TChannelGroup* master = nullptr;
    ASSERT_EQ(mSystem->GetMasterChannelGroup(&master), MR_OK);
    EXPECT_EQ(mSystem->Update(), MR_OK);
    int busy = -1;
    ASSERT_EQ(master->GetNumChannels(&busy), MR_OK);
    EXPECT_EQ(busy, 0);
    const TBytes clean = soundwriter::EncodeWav(Ramp(300, 2), 2, 44100, 16);
    TMixerSound* sound = Sound(clean);
    ASSERT_NE(sound, nullptr);
    const TChannelId id = Play(sound);
    const std::vector<float> out = Mix(400);
    EXPECT_NEAR(out[0], Ramp(300, 2)[0], 1e-4f);
    // The largest clean sample is frame 299 on the right side, (299 + 1 + 1) / 1024.
    EXPECT_NEAR(Peak(out), float(300 + 1) / 1024.0f, 1e-3f);
    Mix(512);
    EXPECT_FALSE(Playing(id));
}

TEST(MixerDevice, DummyDriverPlaysInRealTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<TMixerSystem> system;
    // OUTPUT_DEVICE mixes on the platform output's own thread, so the test can only poll for the
    // end.
    ASSERT_EQ(TMixerSystem::Create(OUTPUT_DEVICE, tessel::platform::CreateAudioOutput(), system), MR_OK);
    ASSERT_EQ(system->SetDSPBufferSize(1024, 4), MR_OK);
    ASSERT_EQ(system->Init(100), MR_OK);
    EXPECT_TRUE(system->IsDeviceOpen());
    // 2205 frames at 22050 Hz is 0.1 s of audio. The 300 polls of 10 ms allow up to 3 s.
    const TBytes wav = soundwriter::EncodeWav(soundwriter::MakeTone(2205, 1, 22050, 440, 0.5f), 1, 22050, 16);
    TMixerSound* sound = nullptr;
    ASSERT_EQ(system->CreateSound(wav.data(), wav.size(), false, &sound), MR_OK);
    TChannelId id = 0;
    ASSERT_EQ(system->PlaySound(sound, false, &id), MR_OK);
    bool playing = true;
    for (int i = 0; i < 300 && playing; ++i) { // the device thread finishes it within 0.1 s of audio
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        (void)system->IsPlaying(id, &playing);
    }
    EXPECT_FALSE(playing);
}

TEST(MixerDevice, MainThreadCallsWhileTheDeviceMixes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<TMixerSystem> system;
    // For 300 ms the main thread keeps creating, playing, changing, pausing, stopping and
    // releasing sounds while the dummy device mixes on its thread.
    ASSERT_EQ(TMixerSystem::Create(OUTPUT_DEVICE, tessel::platform::CreateAudioOutput(), system), MR_OK);
    ASSERT_EQ(system->SetDSPBufferSize(256, 4), MR_OK);
    ASSERT_EQ(system->Init(16), MR_OK);
    const TBytes wav = soundwriter::EncodeWav(soundwriter::MakeTone(300, 1, 22050, 440, 0.5f), 1, 22050, 16);
    const TBytes ogg =
        soundwriter::EncodeOggVorbis(soundwriter::MakeTone(3000, 2, 44100, 440, 0.5f), 2, 44100, 0.1f);
    TChannelGroup* master = nullptr;
    EXPECT_EQ(system->GetMasterChannelGroup(&master), MR_OK);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        const TBytes& bytes = i % 2 ? wav : ogg;
        TMixerSound* sound = nullptr;
        ASSERT_EQ(system->CreateSound(bytes.data(), bytes.size(), i % 3 == 0, &sound), MR_OK);
        TChannelId id = 0;
        (void)system->PlaySound(sound, false, &id);
        (void)system->SetVolume(id, 0.5f);
        // Every seventh iteration pauses the master group and the others unpause it, so pausing
        // flips while the device mixes.
        EXPECT_EQ(master->OverridePaused(i % 7 == 0), MR_OK);
        bool playing = false;
        (void)system->IsPlaying(id, &playing);
        (void)system->Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (i % 4 == 0)
            (void)system->Stop(id);
        EXPECT_EQ(system->ReleaseSound(sound), MR_OK);
    }
    // The loop can end paused, so the master group is unpaused before the system is destroyed.
    EXPECT_EQ(master->OverridePaused(false), MR_OK);
}

TEST(MixerDevice, UnknownDriverFailsAtCreation) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::unique_ptr<TMixerSystem> system;
    // Creation fails on an unknown driver and leaves the output pointer null.
    EXPECT_EQ(TMixerSystem::Create(OUTPUT_DEVICE, tessel::platform::CreateAudioOutput(), system),
              MR_ERR_OUTPUT_INIT);
    EXPECT_EQ(system, nullptr);
    unsetenv("SDL_AUDIODRIVER");
}
