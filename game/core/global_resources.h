#pragma once
// The global resource set: the Global package, the game's sounds, fonts and level pictures, and the
// game-wide objects every screen reaches through one process-wide pointer.
#include <array>
#include <memory>

#include "game/audio/audio.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_events.h"
#include "game/audio/sounds_global.h"
#include "game/common/zel_base.h"
#include "game/core/game_options.h"
#include "game/core/screen_fade.h"
#include "game/core/stage_list.h"
#include "game/core/tooltip.h"
#include "game/packages/package.h"
#include "game/resources/font.h"
#include "game/resources/level_texture_source.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

// Font slots of the set.
enum TFontSlot {
    FONT_CANDRA_MAIN_MENU = 0,
    FONT_BREEZE_DIALOG = 1,
    FONT_TITLE = 2,
    FONT_TITLE_B1 = 3,
    FONT_TITLE_B2 = 4,
    FONT_ARIAL_BUTTON = 5,
    FONT_ARIAL_BUTTON_B1 = 6,
    FONT_ARIAL_BUTTON_B2 = 7,
    FONT_INGAME_BUTTON = 8,
    FONT_NOTEBOOK_ARTICLE = 9,
    FONT_OBJECT_NAME = 10,
    FONT_OBJECT_COUNT = 11,
    FONT_OBJECT_COUNT_NUM = 12,
    FONT_CLOCK_DIGITS = 13,
    FONT_DIALOG_SPEECH = 14,
    FONT_BREEZE_DIALOG_2 = 15,
    FONT_CANDRA_MAIN_MENU_2 = 16,
    FONT_CANDRA_MAIN_MENU_3 = 17,
    FONT_OBJECT_NAME_2 = 18,
    FONT_COUNT = 19
};

class TGlobalResources {
public:
    // Built by the game object with its first frame's input (the audio system and the texture cache).
    explicit TGlobalResources(const TFrameInput& first);
    ~TGlobalResources();
    TGlobalResources(const TGlobalResources&) = delete;
    TGlobalResources& operator=(const TGlobalResources&) = delete;

    TAudio* Audio() const { return mAudio; }
    d3d::TTextureCacher& Textures() const { return mTextures; }
    const TResourcePackage& Global() const { return *mGlobal; }
    const d3d::TSprite& Region(int index) const { return mGlobal->Region(index); }
    TSoundsGlobal& Sounds() { return *mSounds; }
    // Plays a sound event of the set.
    TChannel PlaySound(TGlobalSoundEvent slot) { return mSounds->Play(slot); }
    TFont& Font(int slot) { return mFonts[static_cast<size_t>(slot)]; }
    TLevelTexturePack& LevelPack() { return *mLevelPack; }
    // A level picture by its name in the level pack (or the loose folder), counted like any texture.
    d3d::TTextureRef GetLevelTexture(const char* name, bool keepImage);
    TMusicManager& Music() { return *mMusic; }
    // The miss-click penalty settings of "data/game_options.xml".
    const TGameOptions& GameOptions() const { return mGameOptions; }
    const TStageList& Stages() const { return *mStageList; }
    // A package loaded on first use and kept until the game ends (the table items' pictures).
    const TResourcePackage& KeptPackage(TPackageId id);
    // A package shared by the screens that use it at the same time (the office's room): loaded for
    // its first user, unloaded when the last one lets go. Hold it through TSharedPackageUse.
    const TResourcePackage& AcquireSharedPackage(TPackageId id);
    void ReleaseSharedPackage(TPackageId id);
    int SharedPackageUsers(TPackageId id) const { return mSharedUsers.at(static_cast<size_t>(id)); }

    TScreenFade& Fade() { return mFade; }
    TTooltip& Tooltip() { return mTooltip; }

    bool mCheatMode = false;
    // Set by screens that want the quit confirmation (the main menu's exit button).
    bool mAskToQuit = false;

private:
    TAudio* mAudio;
    d3d::TTextureCacher& mTextures;
    std::unique_ptr<TResourcePackage> mGlobal;
    std::unique_ptr<TSoundBank> mSoundBank;
    std::unique_ptr<TSoundsGlobal> mSounds;
    std::array<TFont, FONT_COUNT> mFonts;
    std::unique_ptr<TLevelTexturePack> mLevelPack;
    TGameOptions mGameOptions;
    std::unique_ptr<TStageList> mStageList;
    std::unique_ptr<TMusicManager> mMusic;
    std::array<std::unique_ptr<TResourcePackage>, PKG_COUNT> mKeptPackages;
    std::array<std::unique_ptr<TResourcePackage>, PKG_COUNT> mSharedPackages;
    std::array<int, PKG_COUNT> mSharedUsers{};
    TScreenFade mFade;
    TTooltip mTooltip;
};

// One user of a shared package of the global resource set, for the user's whole life.
class TSharedPackageUse {
public:
    TSharedPackageUse(TGlobalResources& resources, TPackageId id)
        : mResources(resources), mId(id), mPackage(resources.AcquireSharedPackage(id)) {}
    ~TSharedPackageUse() { mResources.ReleaseSharedPackage(mId); }
    TSharedPackageUse(const TSharedPackageUse&) = delete;
    TSharedPackageUse& operator=(const TSharedPackageUse&) = delete;

    const TResourcePackage& Package() const { return mPackage; }
    const d3d::TSprite& Region(int index) const { return mPackage.Region(index); }

private:
    TGlobalResources& mResources;
    TPackageId mId;
    const TResourcePackage& mPackage;
};

// The process-wide pointer to the set, kept by the game object (null outside its life).
TGlobalResources* GetResources();
void SetResources(TGlobalResources* resources);

} // namespace zel
