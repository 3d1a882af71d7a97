// The music manager: types, location table, the fade out and in, and the per-file cache.
#include <tinyxml.h>

#include "game/audio/music_manager.h"
#include "tests/audio/audio_fixture.h"

using namespace zel;
using audio_test::AudioFixture;
using TM = TMusicManager;

namespace {

// Three tracks of 4410 frames at distinct levels let a mixed sample show which track is playing.
class MusicTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        WriteGameFile("sounds/music/menu.wav", Level(0.5f, 4410));
        WriteGameFile("sounds/music/game.wav", Level(0.25f, 4410));
        WriteGameFile("sounds/music/other.wav", Level(0.125f, 4410));
    }
    // Every type plays "game.wav" but the ones given here.
    void WriteMusicXml(const std::map<int, std::string>& files, int skip = -1) {
        std::string xml = "<music>\n";
        for (int type = 0; type < TM::kNumTypes; ++type) {
            // Leaving out one type lets a test produce a list with a missing entry.
            if (type == skip)
                continue;
            const auto it = files.find(type);
            xml += std::string("  <track type=\"") + TM::TypeName(type) + "\" file=\"" +
                   (it == files.end() ? "Music\\Game.wav" : it->second) + "\"/>\n";
        }
        mRoots.Dir().Write("game/sounds/music.xml", xml + "</music>\n");
    }
    TMusicManager& Manager() {
        if (!mManager) {
            // The default list is written only when no test has written its own, so a test that
            // writes one before the first Manager() call keeps it.
            if (!mRoots.Dir().Exists("game/sounds/music.xml"))
                WriteMusicXml({{TM::MAIN_MENU, "music/menu.wav"}, {TM::CREDITS, "music/other.wav"}});
            mManager = std::make_unique<TMusicManager>(&Audio());
        }
        return *mManager;
    }
    // Runs frames of 'dt' for 'seconds'.
    void Run(float seconds, float dt = 0.05f) {
        // The 1e-4 margin absorbs float drift in t. For example, 0.25 s at 0.05 runs five updates,
        // not six.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            Manager().Update(dt);
    }
    float MusicVolume() { return ChannelVolume(Manager().MusicChannel()); }
    void TearDown() override {
        // The manager is destroyed before the fixture tears down the audio its sounds and channels
        // depend on.
        mManager.reset();
        AudioFixture::TearDown();
    }
    std::unique_ptr<TMusicManager> mManager;
};

} // namespace

TEST(MusicTypes, NamesAndLocationTable) {
    EXPECT_STREQ(TM::TypeName(0), "MAIN_MENU");
    EXPECT_STREQ(TM::TypeName(22), "GAME_DIALOG_OFFICESTOREHOUSENOU");
    EXPECT_STREQ(TM::TypeName(30), "PACKBOX_SCREEN");
    // The valid types run from 0 to 30. Anything outside that range throws a TError.
    for (int bad : {-1, 31, 32}) {
        TExpectedErrorsScope quiet;
        try {
            TM::TypeName(bad);
            ADD_FAILURE() << bad;
        } catch (const TError& e) {
            EXPECT_STREQ(e.what(), "TMusicManager::TMusicType");
        }
    }
    struct TCase {
        const char* text;
        int game, dialog;
    };
    // Text that names no known location, including the empty text and "Museum", falls back to the
    // 3/4 pair. Both "officestorehouse" forms map to 19/20.
    for (const TCase& c : {TCase{"level_anticshop_2", 5, 6}, TCase{"theatre", 25, 26},
                           TCase{"officestorehousenou_night", 19, 20}, TCase{"officestorehouse", 19, 20},
                           TCase{"museum_factory", 11, 12}, TCase{"Museum", 3, 4}, TCase{"", 3, 4}}) {
        const TM::TLocationMusic music = TM::MusicForLocation(c.text);
        EXPECT_EQ(music.mGame, c.game) << c.text;
        EXPECT_EQ(music.mDialog, c.dialog) << c.text;
    }
}

TEST_F(MusicTest, LoadsNormalisedFilesForEveryType) {
    TMusicManager& manager = Manager();
    EXPECT_EQ(manager.File(TM::MAIN_MENU), "music/menu.wav");
    // File paths are normalised to lower case with forward slashes.
    EXPECT_EQ(manager.File(TM::GAME_DEFAULT), "music/game.wav"); // from "Music\Game.wav"
    EXPECT_EQ(manager.CurrentType(), TM::NONE);
    EXPECT_FALSE(manager.IsChannelHeld());
    EXPECT_EQ(manager.CachedSounds(), 0u);
}

TEST_F(MusicTest, BrokenListsStopTheProgram) {
    TExpectedErrorsScope quiet;
    struct TCase {
        std::map<int, std::string> files;
        int skip;
        const char* message;
    };
    const TCase cases[] = {
        {{}, TM::CREDITS, "can't find element with 'type' attribute with value='CREDITS' in 'music' element"},
        {{{TM::OFFICE_SCREEN, "music/absent.ogg"}}, -1, "can't find 'music/absent.ogg'"},
    };
    for (const TCase& c : cases) {
        WriteMusicXml(c.files, c.skip);
        try {
            TMusicManager manager(&Audio());
            ADD_FAILURE() << c.message;
        } catch (const TError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    mRoots.Dir().Write("game/sounds/music.xml",
                       "<music><track type=\"MAIN_MENU\" file=\"music/menu.wav\"/>"
                       "<track type=\"MAIN_MENU\" file=\"music/menu.wav\"/></music>");
    // A list that repeats MAIN_MENU and has no other types also makes the constructor throw.
    EXPECT_THROW(TMusicManager manager(&Audio()), TError);
}

TEST_F(MusicTest, FirstTrackFadesInFromSilence) {
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::MAIN_MENU);
    EXPECT_EQ(manager.CurrentType(), TM::NONE); // nothing happens before the update
    manager.Update(0.05f);
    EXPECT_EQ(manager.CurrentType(), TM::MAIN_MENU);
    ASSERT_TRUE(manager.IsChannelHeld());
    EXPECT_TRUE(manager.MusicChannel().IsStarted());
    // The first update starts the track at volume 0 without advancing the fade.
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(manager.IsFading());
    Run(0.25f);
    // After 0.25 s the volume is half of the 0.8 music volume, so a fade lasts 0.5 s.
    EXPECT_NEAR(MusicVolume(), 0.5f * 0.8f, 1e-4f);
    Run(0.25f);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_NEAR(MusicVolume(), 0.8f, 1e-4f);
    // The track plays looped at the music volume.
    EXPECT_NEAR(Mix(9000)[2 * 8999], 0.5f * 0.8f, 1e-3f);
}

TEST_F(MusicTest, ChangeFadesOutThenInAndCachesEachFileOnce) {
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::MAIN_MENU);
    Run(0.6f);
    const mixer::TChannelId menuChannel = manager.MusicChannel().Id();
    manager.SetMusic(TM::CREDITS);
    manager.Update(0.125f);
    // The fade out starts from the current level and falls linearly over 0.5 s. After 0.125 s it
    // reads 0.375 / 0.5 × 0.8 = 0.6.
    EXPECT_NEAR(MusicVolume(), 0.375f / 0.5f * 0.8f, 1e-4f); // fading out from the start level
    // Three more updates of 0.125 s complete the 0.5 s fade out. The old channel is then stopped
    // and its handle goes stale.
    Run(0.375f, 0.125f);
    EXPECT_NE(manager.MusicChannel().Id(), menuChannel); // the new track started
    bool playing = true;
    EXPECT_EQ(Audio().System()->IsPlaying(menuChannel, &playing), mixer::MR_ERR_INVALID_HANDLE);
    Run(0.6f);
    EXPECT_FALSE(manager.IsFading());
    manager.SetMusic(TM::MAIN_MENU);
    Run(1.2f);
    EXPECT_EQ(manager.CurrentType(), TM::MAIN_MENU);
    // Returning to the menu reuses the cached sound, so only two files are ever loaded.
    EXPECT_EQ(manager.CachedSounds(), 2u);
    EXPECT_EQ(Count(LogText(), "loading sound music/menu.wav, looped=1"), 1);
}

TEST_F(MusicTest, SameTypeOrSameFileKeepsTheTrackPlaying) {
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::GAME_DEFAULT);
    Run(0.6f);
    const mixer::TChannelId channel = manager.MusicChannel().Id();
    manager.SetMusic(TM::GAME_DEFAULT);
    tessel::TFrameInput frame;
    frame.mDt = 0.05f;
    // The frame-input overload of Update advances by the frame's mDt.
    manager.Update(frame);
    EXPECT_FALSE(manager.IsFading());
    manager.SetMusic(TM::GAME_ANTICSHOP); // another type naming the same file
    manager.Update(0.05f);
    EXPECT_EQ(manager.CurrentType(), TM::GAME_ANTICSHOP);
    EXPECT_FALSE(manager.IsFading());
    // The same file under another type changes the current type without a fade or a new channel.
    EXPECT_EQ(manager.MusicChannel().Id(), channel);
    EXPECT_NEAR(MusicVolume(), 0.8f, 1e-4f);
}

TEST_F(MusicTest, NoneFadesToSilenceAndStaysThere) {
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::MAIN_MENU);
    Run(0.6f);
    manager.SetMusic(TM::NONE);
    Run(0.25f);
    EXPECT_TRUE(manager.IsFading());
    // 0.55 s in all ends the 0.5 s fade. The channel is then released and the mixer holds no
    // channels.
    Run(0.3f);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_FALSE(manager.IsChannelHeld());
    EXPECT_EQ(Mix(100)[0], 0.0f);
    int channels = -1;
    mixer::TChannelGroup* master = nullptr;
    ASSERT_EQ(Audio().System()->GetMasterChannelGroup(&master), mixer::MR_OK);
    EXPECT_EQ(master->GetNumChannels(&channels), mixer::MR_OK);
    EXPECT_EQ(channels, 0);
}

TEST_F(MusicTest, FadesWaitWhileTheFrameTimeIsZero) {
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::MAIN_MENU);
    manager.Update(0.05f);
    Run(0.1f);
    const float volume = MusicVolume();
    for (int i = 0; i < 10; ++i)
        manager.Update(0.0f);
    EXPECT_EQ(MusicVolume(), volume);
    EXPECT_TRUE(manager.IsFading());
}

TEST_F(MusicTest, ChangingTheMusicVolumeAppliesAtOnceButAFadeOverridesIt) {
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::MAIN_MENU);
    Run(0.6f);
    Audio().SetVolume(SC_MUSIC, 0.4f);
    // A class volume change reaches the playing track at once. The fade out that follows scales
    // from the new 0.4.
    EXPECT_NEAR(MusicVolume(), 0.4f, 1e-5f);
    manager.SetMusic(TM::CREDITS);
    manager.Update(0.25f);
    EXPECT_NEAR(MusicVolume(), 0.25f / 0.5f * 0.4f, 1e-5f);
}

TEST_F(MusicTest, UndecodableTrackIsSilentButFadesAsIfItPlayed) {
    WriteGameFile("sounds/music/broken.ogg", soundwriter::TBytes(64, 0x11));
    WriteMusicXml({{TM::MAIN_MENU, "music/menu.wav"}, {TM::CREDITS, "music/broken.ogg"}});
    TMusicManager& manager = Manager();
    manager.SetMusic(TM::CREDITS);
    Run(0.3f);
    EXPECT_TRUE(manager.IsChannelHeld());
    // The manager holds a channel for the undecodable track even though it never started, and it
    // times the fade in as usual.
    EXPECT_FALSE(manager.MusicChannel().IsStarted());
    Run(0.3f);
    EXPECT_FALSE(manager.IsFading());
    manager.SetMusic(TM::MAIN_MENU);
    // 1.1 s covers the 0.5 s fade out of the silent track and the 0.5 s fade in of the menu.
    Run(1.1f);
    EXPECT_NEAR(MusicVolume(), 0.8f, 1e-4f);
    EXPECT_NE(LogText().find("mixer::TMixerSystem::CreateSound(music/broken.ogg) failed"), std::string::npos);
}
