// The XML files and other text files of the game folder and the user data folder, each through
// the reader the game uses, from the file where the reader takes a file.
#include <tinyxml.h>

#include <string>

#include "fuzz/fuzz_target.h"
#include "game/audio/music_manager.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/core/stage_list.h"
#include "game/frontend/credits_screen.h"
#include "game/frontend/splash_system.h"
#include "game/localization/game_strings.h"
#include "game/localization/localization.h"
#include "game/scene/items_data.h"
#include "game/scene/level_description.h"
#include "game/story/characters.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/letterbox.h"
#include "tessel/saveload/archive.h"
#include "tessel/saveload/profile_files.h"

using namespace zel;

namespace {

std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Visits every element and attribute, as the readers do when they look for theirs.
void Walk(const TiXmlNode* node) {
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement* e = child->ToElement())
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                tessel::Utf8ToWide(std::string(a->Value()));
        Walk(child);
    }
}

// The values of every "file" attribute, with a suffix.
std::vector<std::string> FileAttributes(const uint8_t* data, size_t size, const char* suffix) {
    TiXmlDocument doc;
    tessel::xml::ParseText(doc, reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    const TiXmlNode* node = &doc;
    while (node) {
        if (const TiXmlElement* e = node->ToElement())
            if (const char* file = e->Attribute("file"))
                names.push_back(std::string(file) + suffix);
        // Depth first, without recursion.
        if (node->FirstChild()) {
            node = node->FirstChild();
            continue;
        }
        while (node && !node->NextSibling())
            node = node->Parent();
        if (node)
            node = node->NextSibling();
    }
    return names;
}

} // namespace

// The parser itself, as every XML file meets it.
VELTRANE_FUZZ_TARGET(xml) {
    TiXmlDocument doc;
    tessel::xml::ParseText(doc, reinterpret_cast<const char*>(data), size);
    if (!doc.Error())
        Walk(&doc);
}

VELTRANE_FUZZ_TARGET(strings) {
    static loc::TGameLocStrings slots;
    static const loc::TGameLocBinding binding(slots);
    // The holder publishes itself for lookups: built once from a minimal file, then reloaded.
    static loc::TLocalizationDataHolder* holder = nullptr;
    if (!holder) {
        static const uint8_t kMinimal[] = "<strings/>";
        fuzz::WriteGameFile(loc::kStringsPath, kMinimal, sizeof(kMinimal) - 1);
        static loc::TLocalizationDataHolder instance(binding.Entries(), loc::TGameLocBinding::kCount);
        holder = &instance;
    }
    fuzz::WriteGameFile(loc::kStringsPath, data, size);
    holder->Reload(loc::kStringsPath, binding.Array());
}

VELTRANE_FUZZ_TARGET(userconfig) {
    fuzz::WriteGameFile("userconfig.xml", data, size);
    fuzz::WriteUserFile("userconfig.xml", data, size);
    tessel::config::ReloadUserConfig();
    tessel::config::GetString("fullscreen");
}

// The user's "userconfig.xml" beside a sound game copy, and every setting read as the game reads it at
// start-up: nothing in the user's copy may stop the game.
VELTRANE_FUZZ_TARGET(user_settings) {
    static const uint8_t kGameCopy[] = "<config fullscreen=\"0\" is_custom_cursor=\"1\" music_volume=\"1\" "
                                       "ordinary_volume=\"1\" path_to_level_images_root=\"levels\"/>";
    fuzz::WriteGameFile("userconfig.xml", kGameCopy, sizeof(kGameCopy) - 1);
    fuzz::WriteUserFile("userconfig.xml", data, size);
    // The user's copy is read when it is newer than the game's.
    const char* argv[] = {"veltrane"};
    tessel::cmdline::Set(1, argv);
    tessel::config::ResetDocuments();
    tessel::config::ReloadUserConfig();
    tessel::config::GetInt("fullscreen");
    tessel::config::GetInt("is_custom_cursor");
    tessel::config::GetFloat("music_volume", 0.0f, 1.0f);
    tessel::config::GetFloat("ordinary_volume", 0.0f, 1.0f);
    tessel::config::GetString("path_to_level_images_root");
    tessel::d3d::ReadLetterboxSetting();
    tessel::config::UserInt("window_width", 0);
    tessel::config::UserInt("window_height", 0);
}

VELTRANE_FUZZ_TARGET(cmd_line) {
    const std::vector<std::string> args = tessel::cmdline::Tokenize(Text(data, size));
    (void)args;
}

VELTRANE_FUZZ_TARGET(profile) {
    tessel::TReadFromMem archive(data, size);
    TPlayer player;
    player.Walk(archive);
}

// The player list and the profile of its first player (two parts) in the user data folder, read
// through the game's own path: the list, the selection of the current player, setting a damaged file
// aside, and the save that follows.
VELTRANE_FUZZ_TARGET(profiles_folder) {
    const fuzz::TTwoParts parts = fuzz::SplitInTwo(data, size);
    fuzz::WriteUserFile("profiles/player_list.xml", parts.mFirst.data(), parts.mFirst.size());
    fuzz::WriteUserFile("profiles/0.profile", parts.mSecond.data(), parts.mSecond.size());
    TGameProfiles profiles(TPlayer(TFirstStage{"stage01", true}));
    profiles.Save();
}

VELTRANE_FUZZ_TARGET(player_list) {
    fuzz::WriteUserFile("profiles/player_list.xml", data, size);
    std::vector<tessel::TProfileEntry> entries;
    std::wstring current;
    tessel::profiles::ReadPlayerList(entries, current);
}

VELTRANE_FUZZ_TARGET(stage_list) {
    fuzz::WriteGameFile("levels/stages/game_stages_list.xml", data, size);
    TStageList list;
}

VELTRANE_FUZZ_TARGET(music) {
    fuzz::WriteGameFile("sounds/music.xml", data, size);
    // The music files it names are there (empty: only their presence is checked).
    fuzz::CreateNamedGameFiles("sounds/", FileAttributes(data, size, ""));
    TMusicManager music(nullptr);
}

VELTRANE_FUZZ_TARGET(characters) {
    TCharacterDatabase database;
    database.Parse(Text(data, size).c_str(), TCharacterDatabase::kPath);
}

VELTRANE_FUZZ_TARGET(splash) {
    fuzz::WriteGameFile("data/splash.xml", data, size);
    // The pictures it names are there (empty: they are only looked for).
    fuzz::CreateNamedGameFiles("", FileAttributes(data, size, ".mjp"));
    ReadSplashList("data/splash.xml");
}

VELTRANE_FUZZ_TARGET(credits) {
    ParseCredits(Text(data, size).c_str());
}

// A level file with its items data pair (three parts: the level, the ".dat_rata", the ".fix_rata"):
// options, the object list against the items, the shuffle.
VELTRANE_FUZZ_TARGET(level_file) {
    const std::vector<std::vector<uint8_t>> parts = fuzz::SplitInThree(data, size);
    TiXmlDocument doc;
    tessel::xml::ParseText(doc, reinterpret_cast<const char*>(parts[0].data()), parts[0].size());
    const TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root)
        return;
    const TLevelOptions options = ReadLevelOptions(*root);
    const TItemsData items = ParseItemsData(parts[1], parts[2], "fuzz");
    std::vector<TItemPlayState> states(items.mItems.size());
    TObjectList list = BuildObjectList(*root, options, items, states, "en", nullptr);
    ShuffleAndSelect(options, list.mList, states);
}
