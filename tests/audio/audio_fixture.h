#pragma once
// Common set-up of the audio tests: temporary game and user folders with a configuration, an open
// log with debug rows, and a TAudio whose mixer has no device, so tests mix by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio.h"
#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"
#include "tessel/platform/platform.h"
#include "tests/support/temp_dir.h"
#include "tools/soundwriter/sound_encode.h"

namespace audio_test {

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELTRANE_AUDIO_OUTPUT", "manual", 1);
        tessel::cmdline::Clear();
        tessel::config::ResetDocuments();
        mRoots.Dir().Write("game/userconfig.xml", "<config music_volume=\"0.8\" ordinary_volume=\"0.6\"/>");
        tessel::config::ReloadUserConfig();
        tessel::log::Init(false, true);
    }
    void TearDown() override {
        mAudio.reset();
        tessel::log::Close();
        tessel::config::ResetDocuments();
        unsetenv("VELTRANE_AUDIO_OUTPUT");
    }
    zel::TAudio& Audio() {
        if (!mAudio)
            mAudio = std::make_unique<zel::TAudio>(tessel::platform::CreateAudioOutput());
        return *mAudio;
    }
    void WriteGameFile(const std::string& relative, const soundwriter::TBytes& bytes) {
        mRoots.Dir().Write("game/" + relative, std::string(bytes.begin(), bytes.end()));
    }
    // A constant-level mono WAV: easy to tell apart in a mix.
    static soundwriter::TBytes Level(float level, int frames) {
        return soundwriter::EncodeWav(std::vector<float>(frames, level), 1, 44100, 16);
    }
    std::vector<float> Mix(int frames) {
        std::vector<float> out(2 * frames);
        Audio().System()->Mix(out.data(), frames);
        return out;
    }
    float ChannelVolume(const zel::TChannel& channel) {
        float volume = -1.0f;
        EXPECT_EQ(Audio().System()->GetVolume(channel.Id(), &volume), zel::mixer::MR_OK);
        return volume;
    }
    std::string LogText() { return mRoots.Dir().Read(std::string("user/") + tessel::log::CurrentFileName()); }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    testing_support::TTestRoots mRoots;
    std::unique_ptr<zel::TAudio> mAudio;
};

} // namespace audio_test
