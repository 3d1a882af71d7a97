#include "tools/contentgen/generator.h"

#include <fstream>
#include <sstream>

#include "game/packages/regions/global.h"
#include "game/packages/regions/minigames.h"
#include "game/packages/regions/room_office.h"
#include "game/packages/regions/small_packages.h"
#include "tessel/common/error.h"

namespace contentgen {
namespace {

template <size_t N> std::vector<std::string> List(const char* const (&paths)[N]) {
    return std::vector<std::string>(paths, paths + N);
}

} // namespace

namespace r = zel::regions;

TGenerator::TGenerator(std::string gameDir, std::string contentDir)
    : mGameDir(std::move(gameDir)), mContentDir(std::move(contentDir)),
      mGlobal(r::global::kName, r::global::kRegionCount, List(r::global::kTextures)),
      mChoosePlayer(r::choose_player::kName, r::choose_player::kRegionCount,
                    List(r::choose_player::kTextures)),
      mTheEnd(r::the_end::kName, r::the_end::kRegionCount, List(r::the_end::kTextures)),
      mOfficeMessageAfterGame(r::office_message_after_game::kName, r::office_message_after_game::kRegionCount,
                              List(r::office_message_after_game::kTextures)),
      mTableItemsFx(r::minigame_table_items::kName, r::minigame_table_items::kRegionCount,
                    List(r::minigame_table_items::kTextures)),
      mStones(r::minigame_stones::kName, r::minigame_stones::kRegionCount,
              List(r::minigame_stones::kTextures)),
      mPlummets(r::plummets_images::kName, r::plummets_images::kRegionCount,
                List(r::plummets_images::kTextures)),
      mAnagram(r::minigame_anagram::kName, r::minigame_anagram::kRegionCount,
               List(r::minigame_anagram::kTextures)),
      mDigitalLock(r::minigame_digital_lock::kName, r::minigame_digital_lock::kRegionCount,
                   List(r::minigame_digital_lock::kTextures)),
      mRoomOffice(r::room_office::kName, r::room_office::kRegionCount, List(r::room_office::kTextures)),
      mTables(r::minigame_tables::kName, r::minigame_tables::kRegionCount,
              List(r::minigame_tables::kTextures)) {}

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

std::vector<TPackage*> TGenerator::Packages() {
    return {&mGlobal,       &mChoosePlayer, &mTheEnd,   &mOfficeMessageAfterGame,
            &mTableItemsFx, &mStones,       &mPlummets, &mAnagram,
            &mDigitalLock,  &mRoomOffice,   &mTables};
}

void Generate(TGenerator& gen) {
    WriteTexts(gen);
    BuildFonts(gen);
    DrawMainMenu(gen);
    DrawSplashAndFinal(gen);
    DrawInterface(gen);
    DrawMap(gen);
    DrawOffice(gen);
    DrawPortraits(gen);
    DrawMinigames(gen);
    gen.mTextures.Finish(gen.mGameDir);
    for (TPackage* p : gen.Packages())
        WriteIfChanged(gen.mGameDir + "/package_info/" + p->mWriter.Name() + ".packbin", p->mWriter.Build());
    WriteLevelPack(gen);
    WriteSounds(gen);
}

} // namespace contentgen
