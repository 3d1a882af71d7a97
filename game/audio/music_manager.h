#pragma once
// One looping music track at a time, cross-faded: the current track fades out, then the new one
// starts silent and fades in. Screens name the music they want by type; "sounds/music.xml" names
// the file of each type.
#include <map>
#include <memory>
#include <string>

#include "game/audio/audio.h"
#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TMusicManager {
public:
    enum TMusicType {
        MAIN_MENU = 0,
        CHOOSE_STAGE,
        CREDITS,
        GAME_DEFAULT,
        GAME_DIALOG_DEFAULT,
        GAME_ANTICSHOP,
        GAME_DIALOG_ANTICSHOP,
        GAME_CURSEESTATE,
        GAME_DIALOG_CURSEESTATE,
        GAME_DINNERHALL,
        GAME_DIALOG_DINNERHALL,
        GAME_FACTORY,
        GAME_DIALOG_FACTORY,
        GAME_JOURNALISTHOUSE,
        GAME_DIALOG_JOURNALISTHOUSE,
        GAME_MAGICIANHOUSE,
        GAME_DIALOG_MAGICIANHOUSE,
        GAME_MUSEUM,
        GAME_DIALOG_MUSEUM,
        GAME_OFFICESTOREHOUSE,
        GAME_DIALOG_OFFICESTOREHOUSE,
        GAME_OFFICESTOREHOUSENOU,
        GAME_DIALOG_OFFICESTOREHOUSENOU,
        GAME_RICHARDROOM,
        GAME_DIALOG_RICHARDROOM,
        GAME_THEATRE,
        GAME_DIALOG_THEATRE,
        FINISH_GAME_SCREEN,
        OFFICE_SCREEN,
        NOTEBOOK_SCREEN,
        PACKBOX_SCREEN,
        NONE, // no music
    };
    static constexpr int kNumTypes = NONE;

    struct TLocationMusic {
        TMusicType mGame;
        TMusicType mDialog;
    };

    // The name of a type in "sounds/music.xml"; throws for values outside 0..30.
    static const char* TypeName(int type);
    // The first location of the fixed table whose name occurs in 'text' (case-sensitive); the
    // default pair when none does.
    static TLocationMusic MusicForLocation(const char* text);

    // Loads "sounds/music.xml" and checks that every track exists.
    explicit TMusicManager(TAudio* audio);
    ~TMusicManager();
    TMusicManager(const TMusicManager&) = delete;
    TMusicManager& operator=(const TMusicManager&) = delete;

    // Asks for another track; it takes effect at the next update.
    void SetMusic(TMusicType type);
    // Once per frame; only the frame time counts (0 while the window is inactive, so fades pause).
    void Update(const TFrameInput& frame) { Update(frame.mDt); }
    void Update(float frameTime);

    int CurrentType() const { return mCurrentType; }
    bool IsFading() const { return mFading; }
    const TChannel& MusicChannel() const { return mMusicChannel; }
    bool IsChannelHeld() const { return mChannelHeld; }
    const std::string& File(int type) const { return mFiles[type]; }
    size_t CachedSounds() const { return mSoundCache.size(); }

private:
    void FadeStep(float dt);
    TSound* SoundOf(int type);

    TAudio* mAudio;
    int mCurrentType = NONE;
    TMayBe<TMusicType> mRequestedType{NONE};
    std::string mFiles[kNumTypes];
    std::map<std::string, std::unique_ptr<TSound>> mSoundCache;
    TChannel mMusicChannel;
    bool mChannelHeld = false;
    bool mFading = false;
    TTimeRamp mFadeLevel{0.5f, 0.0f, 1.0f};
    float mFadeOutStartLevel = 0.5f;
};

} // namespace zel
