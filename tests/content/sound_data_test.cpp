// The generated sounds: every one of the game's sound events loads through the game's sound bank
// with at least one sound, every sound decodes and is heard, and every music type has its loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/music_manager.h"
#include "game/audio/sounds_global.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/xml_config.h"
#include "tessel/platform/platform.h"
#include "tests/content/game_folder.h"
#include "tests/support/temp_dir.h"

namespace {

class DemoSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // No device: the test mixes by hand.
        setenv("VELTRANE_AUDIO_OUTPUT", "manual", 1);
        tessel::fs::SetPathsForTesting((std::string(content_test::GameDir()) + "/").c_str(),
                                       mUser.Path().c_str());
        tessel::cmdline::Clear();
        tessel::config::ResetDocuments();
        tessel::config::ReloadUserConfig();
        mAudio = std::make_unique<zel::TAudio>(tessel::platform::CreateAudioOutput());
    }
    void TearDown() override {
        mAudio.reset();
        tessel::config::ResetDocuments();
        unsetenv("VELTRANE_AUDIO_OUTPUT");
    }
    // The loudest sample of the next 'frames' mixed frames.
    float Peak(int frames) {
        std::vector<float> out(2 * 441);
        float peak = 0;
        for (int done = 0; done < frames; done += 441) {
            mAudio->System()->Mix(out.data(), 441);
            for (float v : out)
                peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }

    testing_support::TTempDir mUser;
    std::unique_ptr<zel::TAudio> mAudio;
};

TEST_F(DemoSounds, EveryEventLoadsAndEverySoundIsHeard) {
    zel::TSoundBank bank(mAudio.get());
    zel::TSoundsGlobal sounds(bank);
    sounds.Load();
    ASSERT_TRUE(sounds.IsLoaded());
    for (int slot = 0; slot < zel::GSE_COUNT; ++slot) {
        SCOPED_TRACE(zel::kGlobalSoundEventNames[slot]);
        zel::TSoundEvent& event = sounds.Event(static_cast<zel::TGlobalSoundEvent>(slot));
        EXPECT_FALSE(event.mSounds.empty());
    }
    for (size_t i = 0; i < bank.Size(); ++i) {
        SCOPED_TRACE(i);
        zel::TChannel channel = bank.Sound(i)->Play();
        ASSERT_TRUE(channel.IsStarted());
        EXPECT_GT(Peak(4410), 0.05f);
        channel.Stop();
    }
}

TEST_F(DemoSounds, EveryMusicTypeHasALoopThatPlays) {
    zel::TMusicManager music(mAudio.get()); // checks that every type's file exists
    for (int type = 0; type < zel::TMusicManager::kNumTypes; ++type) {
        SCOPED_TRACE(zel::TMusicManager::TypeName(type));
        music.SetMusic(static_cast<zel::TMusicManager::TMusicType>(type));
        for (int i = 0; i < 30 && music.IsFading(); ++i)
            music.Update(0.1f);
        music.Update(0.1f);
        EXPECT_EQ(music.CurrentType(), type);
    }
    EXPECT_GT(Peak(22050), 0.05f);
}

} // namespace
