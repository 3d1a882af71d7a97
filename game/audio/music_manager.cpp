/*
 * Keeps one music channel and cross-fades between tracks. SetMusic only records a request, and
 * Update applies it on the next frame and starts a fade. FadeStep ramps the volume down, stops the
 * old channel, starts the new track silent and ramps it up again. The constructor reads each
 * type's file from "sounds/music.xml" and checks the files up front. Sounds are created on first
 * use and cached by file name, so types that share a file share one sound.
 */
#include "game/audio/music_manager.h"

#include <cstring>
#include <tinyxml.h>

namespace zel {
namespace {

// Indexed by TMusicType, so the order must match the enum; the constructor looks up each XML entry
// by these names.
const char* const kTypeNames[TMusicManager::kNumTypes] = {
    "MAIN_MENU",
    "CHOOSE_STAGE",
    "CREDITS",
    "GAME_DEFAULT",
    "GAME_DIALOG_DEFAULT",
    "GAME_ANTICSHOP",
    "GAME_DIALOG_ANTICSHOP",
    "GAME_CURSEESTATE",
    "GAME_DIALOG_CURSEESTATE",
    "GAME_DINNERHALL",
    "GAME_DIALOG_DINNERHALL",
    "GAME_FACTORY",
    "GAME_DIALOG_FACTORY",
    "GAME_JOURNALISTHOUSE",
    "GAME_DIALOG_JOURNALISTHOUSE",
    "GAME_MAGICIANHOUSE",
    "GAME_DIALOG_MAGICIANHOUSE",
    "GAME_MUSEUM",
    "GAME_DIALOG_MUSEUM",
    "GAME_OFFICESTOREHOUSE",
    "GAME_DIALOG_OFFICESTOREHOUSE",
    "GAME_OFFICESTOREHOUSENOU",
    "GAME_DIALOG_OFFICESTOREHOUSENOU",
    "GAME_RICHARDROOM",
    "GAME_DIALOG_RICHARDROOM",
    "GAME_THEATRE",
    "GAME_DIALOG_THEATRE",
    "FINISH_GAME_SCREEN",
    "OFFICE_SCREEN",
    "NOTEBOOK_SCREEN",
    "PACKBOX_SCREEN",
};

struct TLocationRow {
    const char* mLocation;
    TMusicManager::TMusicType mGame;
    TMusicManager::TMusicType mDialog;
};

// Searched in this order: "officestorehouse" comes before "officestorehousenou" and wins for it.
const TLocationRow kLocations[] = {
    {"anticshop", TMusicManager::GAME_ANTICSHOP, TMusicManager::GAME_DIALOG_ANTICSHOP},
    {"curseestate", TMusicManager::GAME_CURSEESTATE, TMusicManager::GAME_DIALOG_CURSEESTATE},
    {"dinnerhall", TMusicManager::GAME_DINNERHALL, TMusicManager::GAME_DIALOG_DINNERHALL},
    {"factory", TMusicManager::GAME_FACTORY, TMusicManager::GAME_DIALOG_FACTORY},
    {"journalisthouse", TMusicManager::GAME_JOURNALISTHOUSE, TMusicManager::GAME_DIALOG_JOURNALISTHOUSE},
    {"magicianhouse", TMusicManager::GAME_MAGICIANHOUSE, TMusicManager::GAME_DIALOG_MAGICIANHOUSE},
    {"museum", TMusicManager::GAME_MUSEUM, TMusicManager::GAME_DIALOG_MUSEUM},
    {"officestorehouse", TMusicManager::GAME_OFFICESTOREHOUSE, TMusicManager::GAME_DIALOG_OFFICESTOREHOUSE},
    {"officestorehousenou", TMusicManager::GAME_OFFICESTOREHOUSENOU,
     TMusicManager::GAME_DIALOG_OFFICESTOREHOUSENOU},
    {"richardroom", TMusicManager::GAME_RICHARDROOM, TMusicManager::GAME_DIALOG_RICHARDROOM},
    {"theatre", TMusicManager::GAME_THEATRE, TMusicManager::GAME_DIALOG_THEATRE},
};

} // namespace

const char* TMusicManager::TypeName(int type) {
    // NONE (31) is rejected as well, because it has no name.
    if (type < 0 || type >= kNumTypes)
        ThrowError("TMusicManager::TMusicType");
    return kTypeNames[type];
}

TMusicManager::TLocationMusic TMusicManager::MusicForLocation(const char* text) {
    // A null text never matches and falls through to the default pair; otherwise the first hit in
    // table order wins.
    for (const TLocationRow& row : kLocations)
        if (text && std::strstr(text, row.mLocation))
            return {row.mGame, row.mDialog};
    return {GAME_DEFAULT, GAME_DIALOG_DEFAULT};
}

TMusicManager::TMusicManager(TAudio* audio) : mAudio(audio) {
    TiXmlDocument doc;
    xml::LoadFile("sounds/music.xml", RD_GAME_ROOT, doc);
    const TiXmlElement* root = doc.FirstChildElement();
    if (!root)
        ThrowError("can't find element with '%s' attribute with value='%s' in '%s' element", "type",
                   kTypeNames[0], "sounds/music.xml");
    for (int type = 0; type < kNumTypes; ++type) {
        const TiXmlElement* entry = xml::RequireChildByType(root, kTypeNames[type]);
        mFiles[type] = fs::NormalizePathKey(xml::RequireAttribute(entry, "file"));
        const TFixedString<char, 64> soundName(
            mFiles[type].c_str()); // a longer name fails here, not mid-game
        const std::string path = "sounds/" + mFiles[type];
        // Existence is checked under "sounds/", while mFiles keeps the bare name that serves as
        // the cache key and sound name.
        if (!fs::FileExists(RD_GAME_ROOT, path.c_str()))
            ThrowError("can't find '%s'", mFiles[type].c_str());
    }
}

TMusicManager::~TMusicManager() {
    mMusicChannel.Stop();
}

void TMusicManager::SetMusic(TMusicType type) {
    mRequestedType.Set(type);
}

void TMusicManager::Update(float frameTime) {
    if (mRequestedType.IsPresent()) {
        const int requested = mRequestedType.Get();
        if (requested != mCurrentType) {
            // Two types mapped to the same file keep playing without a fade. For example, a switch
            // from GAME_FACTORY to GAME_DIALOG_FACTORY that share one file only changes the
            // current type.
            const bool sameFile =
                requested != NONE && mCurrentType != NONE && mFiles[requested] == mFiles[mCurrentType];
            if (!sameFile) {
                mFading = true;
                // The fade-out restarts from mFadeOutStartLevel on a falling ramp, whatever level
                // a fade-in had reached.
                mFadeLevel.mValue = mFadeOutStartLevel;
                mFadeLevel.mSpeed = -1.0f;
            }
            mCurrentType = requested;
        }
        // Clearing the flag makes each request act once, so a repeated SetMusic of the current
        // type does nothing.
        mRequestedType.mPresent = false;
    }
    if (mFading)
        FadeStep(frameTime);
}

void TMusicManager::FadeStep(float dt) {
    if (mChannelHeld) {
        mFadeLevel.Advance(dt);
        // The channel volume is the ramp's fraction of its duration times the music class volume.
        // For example, level 0.25, duration 0.5 and class volume 0.8 give 0.4. With no audio
        // object the channel is silenced.
        const float volume = mAudio ? mAudio->GetVolume(SC_MUSIC) : 0.0f;
        mMusicChannel.SetVolume(mFadeLevel.mValue / mFadeLevel.mDuration * volume);
    } else {
        // With no channel playing there is nothing to fade out, so the step goes straight to
        // starting the next track.
        mFadeLevel.mValue = 0.0f;
    }
    if (mFadeLevel.mValue <= 0.0f) {
        if (mChannelHeld) {
            mMusicChannel.Stop();
            mChannelHeld = false;
        }
        if (mCurrentType == NONE) {
            mFading = false;
            return;
        }
        TSound* sound = SoundOf(mCurrentType);
        sound->SetVolumeClass(SC_MUSIC);
        mMusicChannel = sound->Play();
        mChannelHeld = true;
        // The track starts silent, so the fade-in ramps up from 0; reaching the duration ends the
        // fade in the next branch.
        mMusicChannel.SetVolume(0.0f);
        mFadeLevel.mSpeed = 1.0f;
    } else if (mFadeLevel.mValue >= mFadeLevel.mDuration) {
        mFading = false;
    }
}

TSound* TMusicManager::SoundOf(int type) {
    // operator[] inserts an empty slot for a new file name, and that slot is filled once below;
    // later calls reuse it.
    std::unique_ptr<TSound>& cached = mSoundCache[mFiles[type]];
    if (!cached)
        cached = std::make_unique<TSound>(mAudio, TFixedString<char, 64>(mFiles[type].c_str()), true);
    return cached.get();
}

} // namespace zel
