/*
 * Builds the demo game's content through one TGenerator, which holds the game and content folders,
 * the shared texture set and twelve packages, each constructed with its package id. Generate runs
 * the drawing and writing steps in a fixed order: texts first, because fonts need their
 * characters; then every picture step; then the texture set is finished. After that each package's
 * ".packbin" is written, followed by the level pack and the sounds. ReadContent reads a source
 * whole and throws if it is missing, and WriteGameFile writes under the game folder only when the
 * bytes change.
 */
#include "tools/contentgen/generator.h"

#include <fstream>
#include <sstream>

#include "tessel/common/error.h"

namespace contentgen {

TGenerator::TGenerator(std::string gameDir, std::string contentDir)
    : mGameDir(std::move(gameDir)), mContentDir(std::move(contentDir)), mGlobal(zel::PKG_GLOBAL),
      mChoosePlayer(zel::PKG_CHOOSE_PLAYER), mTheEnd(zel::PKG_THE_END),
      mOfficeMessageAfterGame(zel::PKG_OFFICE_MESSAGE_AFTER_GAME),
      mTableItemsFx(zel::PKG_MINIGAME_TABLE_ITEMS), mStones(zel::PKG_MINIGAME_STONES),
      mPlummets(zel::PKG_PLUMMETS_IMAGES), mAnagram(zel::PKG_MINIGAME_ANAGRAM),
      mDigitalLock(zel::PKG_MINIGAME_DIGITAL_LOCK), mRoomOffice(zel::PKG_ROOM_OFFICE),
      mTables(zel::PKG_MINIGAME_TABLES), mTrophies(zel::PKG_TROPHIES) {}

// Reads in binary mode, so the bytes come back unchanged.
std::string TGenerator::ReadContent(const std::string& name) const {
    std::ifstream in(mContentDir + "/" + name, std::ios::binary);
    if (!in)
        tessel::ThrowError("content source '%s' not found in '%s'", name.c_str(), mContentDir.c_str());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void TGenerator::WriteGameFile(const std::string& relative, const std::string& bytes) const {
    WriteIfChanged(mGameDir + "/" + relative, tools::TByteVector(bytes.begin(), bytes.end()));
}

// All twelve packages in declaration order. The pointers are valid only while gen lives.
std::vector<TPackage*> TGenerator::Packages() {
    return {&mGlobal,       &mChoosePlayer, &mTheEnd,   &mOfficeMessageAfterGame,
            &mTableItemsFx, &mStones,       &mPlummets, &mAnagram,
            &mDigitalLock,  &mRoomOffice,   &mTables,   &mTrophies};
}

void Generate(TGenerator& gen) {
    WriteTexts(gen);
    BuildFonts(gen);
    DrawMainMenu(gen);
    DrawSplashAndFinal(gen);
    DrawInterface(gen);
    DrawPlayerDialogs(gen);
    DrawTrophies(gen);
    DrawMap(gen);
    DrawOffice(gen);
    DrawPortraits(gen);
    DrawMinigames(gen);
    WriteMinigameLevels(gen);
    WritePuzzleLevels(gen);
    WriteOfficeLevels(gen);
    WriteStonesAndScalesLevels(gen);
    // The texture set is finished only after every drawing step has added its regions, and before
    // any package is built.
    gen.mTextures.Finish(gen.mGameDir);
    for (TPackage* p : gen.Packages())
        WriteIfChanged(gen.mGameDir + "/package_info/" + p->mWriter.Name() + ".packbin", p->mWriter.Build());
    WriteLevelPack(gen);
    WriteSounds(gen);
}

} // namespace contentgen
