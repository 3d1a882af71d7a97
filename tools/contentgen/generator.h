#pragma once
// The demo game's content generator: everything the game opens, drawn and written from the
// hand-written sources in content/ into a game folder.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/contentgen/textures.h"

namespace contentgen {

struct TGenerator {
    TGenerator(std::string gameDir, std::string contentDir);

    std::string mGameDir;
    std::string mContentDir;
    TTextureSet mTextures;

    TPackage mGlobal;
    TPackage mChoosePlayer;
    TPackage mTheEnd;
    TPackage mOfficeMessageAfterGame;
    TPackage mTableItemsFx;
    TPackage mStones;
    TPackage mPlummets;
    TPackage mAnagram;
    TPackage mDigitalLock;
    TPackage mRoomOffice;
    TPackage mTables;
    TPackage mTrophies;

    // Every character of every text the game draws from the data (strings, credits).
    std::u16string mTextCharacters;
    // Where a player clicks each searchable thing of a scene: items data file -> (picture name, x, y)
    // of a pixel of the thing that nothing nearer covers. The story's solution file lists them.
    struct TClickPoint {
        std::string mName;
        int mX = 0;
        int mY = 0;
    };
    std::map<std::string, std::vector<TClickPoint>> mClickPoints;
    // Portraits of the character table: image name, the speaker's tint, and whether the portrait
    // stands on the left and so faces right, towards its bubble.
    struct TPortraitSpec {
        std::string mImage;
        uint32_t mTint;
        bool mFacesRight;
    };
    std::vector<TPortraitSpec> mPortraits;
    // Splash picture base names (relative to the game folder).
    std::vector<std::string> mSplashPictures;

    std::string ReadContent(const std::string& name) const;
    void WriteGameFile(const std::string& relative, const std::string& bytes) const;
    std::vector<TPackage*> Packages();
};

// XML files read at start-up, checked and copied from content/ (fills the text characters).
void WriteTexts(TGenerator& gen);
// The fifteen fonts: page textures, their Global regions and the ".fontbin" files.
void BuildFonts(TGenerator& gen);
// Main-menu backdrop, splash pictures and the final screen.
void DrawMainMenu(TGenerator& gen);
void DrawSplashAndFinal(TGenerator& gen);
// Frames, buttons, sliders, check boxes, cursor, HUD, panels.
void DrawInterface(TGenerator& gen);
// The player dialogs' pictures (the ChoosePlayer package).
void DrawPlayerDialogs(TGenerator& gen);
// The trophies' medals.
void DrawTrophies(TGenerator& gen);
// City map pictures.
void DrawMap(TGenerator& gen);
// Office room and its sub-screens; portraits.
void DrawOffice(TGenerator& gen);
void DrawPortraits(TGenerator& gen);
// Minigame packages.
void DrawMinigames(TGenerator& gen);
// The stones and scales packages (part of DrawMinigames).
void DrawStonesAndScales(TGenerator& gen);
// The demo minigame levels (cards, digital locks, table items) with their pictures.
void WriteMinigameLevels(TGenerator& gen);
// The demo mosaics and anagrams (stages 8 and 9) with their pictures.
void WritePuzzleLevels(TGenerator& gen);
// The office's levels: the package box's locks and table puzzles, the letters' puzzles.
void WriteOfficeLevels(TGenerator& gen);
// The demo stones and scales levels of stages 10 and 11 with their backdrops.
void WriteStonesAndScalesLevels(TGenerator& gen);
// The level texture pack.
void WriteLevelPack(TGenerator& gen);
// Music list, sound description and sound pack.
void WriteSounds(TGenerator& gen);

// The stages' dialog scripts (before the fonts: their texts join the font character set).
void WriteStoryScripts(TGenerator& gen);
// The story's levels made from other levels (after those are written) and its solution file.
void WriteStoryLevels(TGenerator& gen);

// Runs everything in order.
void Generate(TGenerator& gen);

} // namespace contentgen
