// TAudio, TSound and TChannel over the mixer.
#include <chrono>
#include <thread>

#include "tessel/platform/platform.h"
#include "tests/audio/audio_fixture.h"

using namespace zel;
using audio_test::AudioFixture;

namespace {
// Wraps a C string in the 64-character fixed string that the TSound constructors take as the
// sound's name.
TFixedString<char, 64> Name(const char* text) {
    return TFixedString<char, 64>(text);
}
} // namespace

// The log row records a buffer length of 512 while the mixer reports 1024, so the test expects the
// length to be raised above the logged request. The count of 4 buffers passes through unchanged.
TEST_F(AudioFixture, StartsWithConfiguredVolumesAndALargeEnoughBuffer) {
    TAudio& audio = Audio();
    ASSERT_TRUE(audio.IsAvailable());
    EXPECT_FLOAT_EQ(audio.GetVolume(SC_MUSIC), 0.8f);
    EXPECT_FLOAT_EQ(audio.GetVolume(SC_ORDINARY), 0.6f);
    unsigned length = 0;
    int buffers = 0;
    EXPECT_EQ(audio.System()->GetDSPBufferSize(&length, &buffers), mixer::MR_OK);
    EXPECT_EQ(length, 1024u);
    EXPECT_EQ(buffers, 4);
    const std::string log = LogText();
    EXPECT_NE(log.find("initializing sound system..."), std::string::npos);
    EXPECT_NE(log.find("mixer: buffer_length=512, num_buffers=4"), std::string::npos);
    EXPECT_NE(log.find("SDL audio device index = 0, num_devices = 0"), std::string::npos);
    EXPECT_NE(log.find("initializing sound system done."), std::string::npos);
}

TEST_F(AudioFixture, FrameLoopDrivesItThroughItsInterface) {
    WriteGameFile("sounds/a.wav", Level(0.5f, 1000));
    // The TAudio owns the platform output directly and is held only through the frame-loop
    // interface, so TAudio::Of is the only way back to the concrete type.
    std::unique_ptr<tessel::IFrameAudio> owned =
        std::make_unique<TAudio>(tessel::platform::CreateAudioOutput());
    TAudio* audio = TAudio::Of(owned.get());
    ASSERT_NE(audio, nullptr);
    TSound sound(audio, Name("a.wav"), false);
    TChannel channel = sound.Play();
    owned->PauseAll(true);
    // Mix writes interleaved stereo, so 32 frames fill all 64 floats.
    std::vector<float> out(64);
    audio->System()->Mix(out.data(), 32);
    // While paused, the first mix writes silence. The unpaused mix then carries the 0.5 level
    // scaled by the channel volume.
    EXPECT_EQ(out[0], 0.0f);
    owned->PauseAll(false);
    audio->System()->Mix(out.data(), 32);
    EXPECT_NE(out[0], 0.0f);
    // The channel has 1000 frames and at most 64 have been mixed, so Update must not reclaim it.
    owned->Update();
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(TAudio::Of(nullptr), nullptr);
}

TEST_F(AudioFixture, WithoutADeviceEverythingIsSilent) {
    unsetenv("VELTRANE_AUDIO_OUTPUT");
    // An unknown SDL driver makes mixer creation fail. TAudio then stays unavailable, and each
    // later call on it or on its sounds and channels does nothing.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    WriteGameFile("sounds/a.wav", Level(0.5f, 100));
    TAudio& audio = Audio();
    // The driver variable only matters while Audio() builds the mixer, so it is cleared at once to
    // keep later tests unaffected.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.IsAvailable());
    TSound sound(&audio, Name("a.wav"), false);
    EXPECT_FALSE(sound.IsLoaded());
    TChannel channel = sound.Play();
    EXPECT_FALSE(channel.IsStarted());
    EXPECT_FALSE(channel.IsPlaying());
    audio.PauseAll(true);
    audio.SetVolume(SC_MUSIC, 0.1f);
    EXPECT_FLOAT_EQ(audio.GetVolume(SC_MUSIC), 0.8f); // unavailable audio ignores it
    audio.Update(1.0);
    channel.Stop();
    const std::string log = LogText();
    // The creation failure is logged exactly once, even after the play, pause, volume, update and
    // stop calls that follow it.
    EXPECT_EQ(Count(log, "mixer::TMixerSystem::Create failed, 1(The audio subsystem could not be started.)"),
              1);
    EXPECT_NE(log.find("loading sound a.wav, looped=0"), std::string::npos);
}

TEST_F(AudioFixture, FailedDeviceOpenReleasesTheMixer) {
    // With "none" the mixer is created but Init cannot open an output. The audio is unavailable,
    // yet initialisation still logs that it is done.
    setenv("VELTRANE_AUDIO_OUTPUT", "none", 1);
    WriteGameFile("sounds/a.wav", Level(0.5f, 100));
    TAudio& audio = Audio();
    EXPECT_FALSE(audio.IsAvailable());
    TSound sound(&audio, Name("a.wav"), true);
    EXPECT_FALSE(sound.Play().IsStarted());
    audio.PauseAll(false);
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "mixer::TMixerSystem::Init failed, 2(No audio output device could be opened.)"), 1);
    // A play on unavailable audio never reaches the mixer, so no PlaySound failure row appears.
    EXPECT_EQ(Count(log, "mixer::TMixerSystem::PlaySound failed"), 0);
    EXPECT_NE(log.find("initializing sound system done."), std::string::npos);
}

TEST_F(AudioFixture, PlaysStopsAndPausesEverythingTogether) {
    WriteGameFile("sounds/a.wav", Level(0.5f, 44100));
    TAudio& audio = Audio();
    TSound sound(&audio, Name("a.wav"), false);
    ASSERT_TRUE(sound.IsLoaded());
    TChannel first = sound.Play();
    TChannel second = sound.Play(); // a sound plays on several channels at once
    ASSERT_TRUE(first.IsStarted());
    ASSERT_TRUE(second.IsStarted());
    EXPECT_EQ(first.Sound(), &sound);
    // Two channels of the same 0.5 level at the 0.6 ordinary volume sum to 0.6 in the first left
    // sample.
    EXPECT_NEAR(Mix(1)[0], 2 * 0.5f * 0.6f, 1e-3f); // both at the ordinary volume
    audio.PauseAll(true);
    // The hundred paused frames do not advance either channel, and both stay playing.
    EXPECT_EQ(Mix(100)[0], 0.0f);
    EXPECT_TRUE(first.IsPlaying());
    audio.PauseAll(false);
    uint64_t position = 0;
    Mix(10);
    EXPECT_EQ(audio.System()->GetPosition(first.Id(), &position), mixer::MR_OK);
    // One frame mixed before the pause plus ten after it gives position 11. The paused hundred
    // frames are not counted.
    EXPECT_EQ(position, 11u); // resumed where it was
    // Stop releases the handle and clears the started flag. Only the second channel, at 0.5 × 0.6,
    // is left in the mix.
    first.Stop();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_FALSE(first.IsStarted());
    EXPECT_NEAR(Mix(1)[0], 0.5f * 0.6f, 1e-3f);
    EXPECT_NE(LogText().find("stopping sound, (mixer channel"), std::string::npos);
    EXPECT_NE(LogText().find("playing sound  'a.wav'(mixer channel"), std::string::npos);
}

TEST_F(AudioFixture, LoopedSoundKeepsPlaying) {
    WriteGameFile("sounds/loop.wav", Level(0.25f, 50));
    TAudio& audio = Audio();
    TSound sound(&audio, Name("loop.wav"), true);
    TChannel channel = sound.Play();
    const std::vector<float> out = Mix(500);
    // The 50-frame loop has wrapped nine times by frame 499, whose left sample sits at index 2 ×
    // 499, and still carries 0.25 × 0.6.
    EXPECT_NEAR(out[2 * 499], 0.25f * 0.6f, 1e-3f);
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(AudioFixture, MusicVolumeChangesOnlyPlayingMusicChannels) {
    WriteGameFile("sounds/a.wav", Level(0.5f, 44100));
    TAudio& audio = Audio();
    TSound music(&audio, Name("a.wav"), true);
    music.SetVolumeClass(SC_MUSIC);
    TSound ordinary(&audio, Name("a.wav"), false);
    TChannel musicChannel = music.Play();
    TChannel ordinaryChannel = ordinary.Play();
    // A sound in the music class starts at the 0.8 music volume. The default class starts at the
    // 0.6 ordinary volume.
    EXPECT_FLOAT_EQ(ChannelVolume(musicChannel), 0.8f);
    EXPECT_FLOAT_EQ(ChannelVolume(ordinaryChannel), 0.6f);
    // Changing the class volume rewrites only the playing channels of that class.
    audio.SetVolume(SC_MUSIC, 0.3f);
    EXPECT_FLOAT_EQ(ChannelVolume(musicChannel), 0.3f);
    EXPECT_FLOAT_EQ(ChannelVolume(ordinaryChannel), 0.6f);
    // Played later, music takes the new volume; a channel volume overrides it for that channel only.
    TChannel later = music.Play();
    EXPECT_FLOAT_EQ(ChannelVolume(later), 0.3f);
    later.SetVolume(0.1f);
    EXPECT_FLOAT_EQ(ChannelVolume(later), 0.1f);
    EXPECT_FLOAT_EQ(ChannelVolume(musicChannel), 0.3f);
}

TEST_F(AudioFixture, SetVolumeClampsAndSaveVolumesWritesTheConfiguration) {
    TAudio& audio = Audio();
    // Each volume is clamped into [0, 1]. For example, -0.5 is stored as 0 and 3.0 as 1, while
    // 0.25 is kept.
    for (auto [asked, stored] : {std::pair<float, float>{-0.5f, 0.0f}, {3.0f, 1.0f}, {0.25f, 0.25f}}) {
        audio.SetVolume(SC_ORDINARY, asked);
        EXPECT_EQ(audio.GetVolume(SC_ORDINARY), stored);
    }
    audio.SetVolume(SC_MUSIC, 0.5f);
    // SaveVolumes writes both class volumes to the configuration as text with six decimals,
    // including the ordinary volume left at 0.25 by the loop.
    audio.SaveVolumes();
    EXPECT_STREQ(config::GetString("music_volume"), "0.500000");
    EXPECT_STREQ(config::GetString("ordinary_volume"), "0.250000");
}

TEST_F(AudioFixture, FinishedChannelReportsNotPlayingAndBecomesEmpty) {
    WriteGameFile("sounds/short.wav", Level(0.5f, 20));
    TAudio& audio = Audio();
    TSound sound(&audio, Name("short.wav"), false);
    TChannel channel = sound.Play();
    ASSERT_TRUE(channel.IsPlaying());
    // The 20-frame sound ends within these 64 frames.
    Mix(64);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FALSE(channel.IsHeld());
    // A finished channel is no longer held but still reports that it was started.
    EXPECT_TRUE(channel.IsStarted());
    channel.Stop(); // nothing left to stop: no log row
    EXPECT_EQ(LogText().find("stopping sound"), std::string::npos);
    // Moving a channel clears the source.
    TChannel other = sound.Play();
    // A move leaves the source handle empty, so only the destination can stop or query the
    // channel.
    TChannel moved(std::move(other));
    EXPECT_FALSE(other.IsHeld());
    EXPECT_TRUE(moved.IsPlaying());
}

TEST_F(AudioFixture, UpdateReclaimsFinishedChannelsAtMostSixtyTimesASecond) {
    WriteGameFile("sounds/short.wav", Level(0.5f, 20));
    TAudio& audio = Audio();
    TSound sound(&audio, Name("short.wav"), false);
    // The first Update at 10.0 sets the time that the rate limit measures from.
    audio.Update(10.0);
    const TChannel channel = sound.Play();
    Mix(64);
    bool playing = true;
    // 0.01 s is less than 1/60 s, so this Update skips reclaiming and the finished channel's
    // handle still answers.
    audio.Update(10.01); // too soon: the finished channel is still there
    EXPECT_EQ(audio.System()->IsPlaying(channel.Id(), &playing), mixer::MR_OK);
    // 0.02 s after the last reclaim is more than 1/60 s, so the finished channel is freed and its
    // handle goes stale.
    audio.Update(10.02);
    EXPECT_EQ(audio.System()->IsPlaying(channel.Id(), &playing), mixer::MR_ERR_INVALID_HANDLE);
}

TEST_F(AudioFixture, BrokenSoundsStaySilentWithTheirLogRows) {
    // The first file has an Ogg-style header and the second a RIFF/WAVE header, but neither
    // carries playable data behind it.
    WriteGameFile("sounds/bad.ogg", soundwriter::TBytes{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8});
    WriteGameFile("sounds/bad.wav", soundwriter::TBytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    TAudio& audio = Audio();
    TSound missing(&audio, Name("missing.wav"), false);
    TSound ogg(&audio, Name("bad.ogg"), true);
    TSound wav(&audio, Name("bad.wav"), false);
    const soundwriter::TBytes garbage(100, 0x42);
    // This constructor loads from a memory buffer. Its log rows carry "(from pack)" in place of a
    // file path.
    TSound packed(&audio, Name("packed.ogg"), garbage.size(), garbage.data());
    // A failed load leaves the sound unloaded, and its plays return channels that never started.
    for (TSound* sound : {&missing, &ogg, &wav, &packed}) {
        EXPECT_FALSE(sound->IsLoaded()) << sound->Name();
        EXPECT_FALSE(sound->Play().IsStarted());
    }
    const std::string log = LogText();
    EXPECT_NE(log.find("TSound::TSound(missing.wav) failed, ("), std::string::npos);
    EXPECT_NE(log.find("can't open file sounds/missing.wav"), std::string::npos);
    EXPECT_NE(log.find("loading sound bad.ogg, looped=1"), std::string::npos);
    EXPECT_NE(log.find("mixer::TMixerSystem::CreateSound(bad.ogg) failed, 8(Unsupported sound format.)"),
              std::string::npos);
    EXPECT_NE(log.find("mixer::TMixerSystem::CreateSound(bad.wav) failed, 9(The sound data is damaged.)"),
              std::string::npos);
    EXPECT_NE(log.find("loading sound packed.ogg, looped=0 (from pack)"), std::string::npos);
    EXPECT_NE(
        log.find(
            "mixer::TMixerSystem::CreateSound(packed.ogg) failed (from pack), 8(Unsupported sound format.)"),
        std::string::npos);
}

TEST_F(AudioFixture, OnlyTheFirstFailedPlayIsLogged) {
    WriteGameFile("sounds/loop.wav", Level(0.1f, 100));
    TAudio& audio = Audio();
    TSound sound(&audio, Name("loop.wav"), true);
    std::vector<TChannel> channels;
    for (int i = 0; i < 100; ++i)
        channels.push_back(sound.Play());
    // The test expects exactly a hundred looped plays to start. The two after them fail for want
    // of a free channel, but only the first failure is logged.
    EXPECT_TRUE(channels.back().IsStarted());
    EXPECT_FALSE(sound.Play().IsStarted());
    EXPECT_FALSE(sound.Play().IsStarted());
    EXPECT_EQ(Count(LogText(), "mixer::TMixerSystem::PlaySound failed, 7(No free channel could be found.)"),
              1);
}

TEST_F(AudioFixture, SoundsOutlivingTheAudioGoSilent) {
    WriteGameFile("sounds/a.wav", Level(0.5f, 100));
    auto sound = std::make_unique<TSound>(&Audio(), Name("a.wav"), false);
    TChannel channel = sound->Play();
    ASSERT_TRUE(channel.IsStarted());
    // Destroying the TAudio while the sound and channel live makes the sound report unloaded and
    // its plays start nothing. The sound reset and the channel's destruction at scope end then run
    // without the audio.
    mAudio.reset();
    EXPECT_FALSE(sound->IsLoaded());
    EXPECT_FALSE(sound->Play().IsStarted());
    sound.reset();
}

TEST_F(AudioFixture, DummyDeviceFinishesASoundInRealTime) {
    unsetenv("VELTRANE_AUDIO_OUTPUT");
    // The dummy SDL driver mixes on its device thread in real time. The 2205 frames, 0.05 s at the
    // 44100 Hz output rate, should end well within the 3 s polling limit.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteGameFile("sounds/a.wav", Level(0.5f, 2205));
    TAudio& audio = Audio();
    ASSERT_TRUE(audio.IsAvailable());
    EXPECT_TRUE(audio.System()->IsDeviceOpen());
    TSound sound(&audio, Name("a.wav"), false);
    TChannel channel = sound.Play();
    for (int i = 0; i < 300 && channel.IsPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(channel.IsPlaying());
    unsetenv("SDL_AUDIODRIVER");
}

// The device goes away while a sound, a looped sound and nothing else play: the game goes on, the
// loss is logged once, and sounds keep starting and ending (silently, by the clock).
TEST_F(AudioFixture, LosingTheDeviceGoesOnSilentlyAndLogsOnce) {
    unsetenv("VELTRANE_AUDIO_OUTPUT");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteGameFile("sounds/short.wav", Level(0.5f, 4410)); // 0.1 s
    WriteGameFile("sounds/loop.wav", Level(0.25f, 441));
    std::unique_ptr<tessel::IAudioOutput> output = tessel::platform::CreateAudioOutput();
    // A reference to the device is kept before its ownership moves into TAudio, so the test can
    // remove it later.
    tessel::IAudioOutput& device = *output;
    mAudio = std::make_unique<TAudio>(std::move(output));
    TAudio& audio = *mAudio;
    ASSERT_TRUE(audio.IsAvailable());
    TSound shortSound(&audio, Name("short.wav"), false);
    TSound loop(&audio, Name("loop.wav"), true);
    TChannel looping = loop.Play();
    TChannel before = shortSound.Play();
    audio.Update(10.0);
    EXPECT_FALSE(device.IsLost());

    // SimulateRemoval only marks the device lost. The next Update notices the loss, switches the
    // mixer to its lost state and closes the device.
    device.SimulateRemoval();
    EXPECT_TRUE(device.IsLost());
    audio.Update(11.0);
    EXPECT_TRUE(audio.System()->IsDeviceLost());
    EXPECT_FALSE(device.IsOpen());
    // A second of game time plays the short sound to its end; the loop goes on.
    for (int i = 1; i <= 60; ++i)
        audio.Update(11.0 + i / 59.0);
    EXPECT_FALSE(before.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    TChannel after = shortSound.Play();
    EXPECT_TRUE(after.IsPlaying());
    // Starting from 12.1 keeps every step later than the previous loop's last time of about
    // 12.017.
    for (int i = 1; i <= 60; ++i)
        audio.Update(12.1 + i / 59.0);
    EXPECT_FALSE(after.IsPlaying());
    unsetenv("SDL_AUDIODRIVER");
    // The loss row appears once, although many updates ran after the device was gone.
    EXPECT_EQ(Count(LogText(), "the audio device is gone: the game goes on without sound"), 1);
}
