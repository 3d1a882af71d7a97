// The demo story's scripts in content/ load and play through a stage with the demo characters.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/core/player.h"
#include "game/flow/stage.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/story/story_fakes.h"
#include "tests/support/temp_dir.h"
#include "tools/dialogwriter/dialog_writer.h"

using namespace zel;
using namespace story_test;

namespace {

// A missing file gives an empty string; the first test checks for that on the character table.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(VELTRANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lists the stems of the demo stage scripts (files ending in .dia.txt). A file named only
// ".dia.txt" is passed over because of the size check. The names are sorted because readdir
// returns them in no set order.
std::vector<std::string> DemoStages() {
    std::vector<std::string> names;
    const std::string folder = std::string(VELTRANE_SOURCE_DIR) + "/content/stages";
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            const std::string suffix = ".dia.txt";
            if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(n.substr(0, n.size() - suffix.size()));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Parses every demo script, plays it as a stage with fake tasks, and checks that the scripts use
// exactly the expected set of commands.
TEST(DemoScripts, EveryStageOfTheListLoadsAndPlaysToItsEnd) {
    const std::string table = ReadSource("content/characters.xml");
    ASSERT_FALSE(table.empty()) << "no demo character table in content/";
    testing_support::TFakeUiResources ui;
    testing_support::TFrameBuilder frameBuilder;
    testing_support::TTestRoots roots;
    TCharacterDatabase characters;
    characters.Parse(table.c_str(), "levels/characters.xml");
    // A stub .mjp for each character lets TStageCharacters find a portrait; the file's content is
    // never decoded here.
    for (const auto& c : characters.All())
        roots.Dir().Write("game/textures/characters/" + c.second.mImage + ".mjp", "x");
    // The stage reaches the characters and the player through these global setters; both are
    // cleared at the end so later tests do not see objects from this stack frame.
    SetCharacterDatabase(&characters);
    TPlayer player;
    SetCurrentPlayer(&player);

    const std::vector<std::string> stages = DemoStages();
    ASSERT_GE(stages.size(), 2u);
    // The stage list names only stages that have a script.
    const std::string list = ReadSource("content/game_stages_list.xml");
    // (Letters name files of their own: dialog_file, minigame_file.)
    const std::string key = "<stage file=\"";
    // Searching again from at + 1 finds each <stage file="..."> in turn. Only this exact key is
    // matched, so the dialog_file and minigame_file attributes are not mistaken for stages.
    for (size_t at = list.find(key); at != std::string::npos; at = list.find(key, at + 1)) {
        const size_t begin = at + key.size();
        const std::string name = list.substr(begin, list.find('"', begin) - begin);
        EXPECT_TRUE(std::count(stages.begin(), stages.end(), name)) << name;
    }

    std::set<std::string> used;
    for (const std::string& name : stages) {
        const std::string source = ReadSource("content/stages/" + name + ".dia.txt");
        // The stage loads the encoded .dia from the test roots, just as the game loads the file
        // that the writer produces.
        roots.Dir().Write("game/levels/stages/" + name + ".dia", dialog_writer::EncodeScript(source));
        // The scenes themselves belong to the hidden-object levels; here every task is a stand-in.
        TDialogScript script;
        script.mPath = "levels/stages/" + name + ".dia";
        // The script is parsed separately, with no stage, only to collect its command names and
        // the task lines that need a fake level.
        dialog_script::Parse(Utf16(dialog_writer::ScriptText(source)), script, nullptr);
        for (const auto& c : script.mCommands) {
            used.insert(c->mName);
            // Each task gets a fake level whose game_type 'fake' ends after 5 frames, so the stage
            // can move past it.
            if (c->mName == "task" || c->mName == "task_view")
                roots.Dir().Write("game/" + dialog_script::TaskLevelPath(script.mPath, WideToUtf8(c->mValue)),
                                  "<level game_type='fake' frames='5'><options/></level>");
        }
        TStage stage("levels/stages/" + name, TMayBe<std::string>(name), nullptr, false);
        int frames = 0;
        // The cap is 5000 frames of 0.05 s, 250 s of play; a script that is still running at the
        // cap fails the check below.
        for (; frames < 5000; ++frames) {
            frameBuilder.Next().Dt(0.05f);
            // Space and Enter alternate every five frames, which is enough to move both speech
            // bubbles and boxes on.
            if (frames % 10 == 4)
                frameBuilder.Key(57); // Space for the speeches
            if (frames % 10 == 9)
                frameBuilder.Key(28); // Enter for the boxes
            if (stage.Update(frameBuilder.Input()).IsDone())
                break;
        }
        EXPECT_LT(frames, 5000) << name;
        // A result of 0 is the stage's normal end.
        EXPECT_EQ(stage.mResult.Get(), 0) << name;
        // Only tasks tied to a script line must have run; any others the stage holds are not
        // checked.
        for (const auto& task : stage.Tasks()) {
            if (task->mCommandIndex.IsPresent()) {
                EXPECT_GT(static_cast<TFakeTask&>(*task).mUpdates, 0) << name << " " << task->mName;
            }
        }
    }
    const std::set<std::string> commands = {"v",
                                            "h",
                                            "message",
                                            "pers",
                                            "char",
                                            "pers_instant",
                                            "pause",
                                            "task",
                                            "task_view",
                                            "fade_to_light",
                                            "fade_from_light",
                                            "fade_to_dark",
                                            "fade_from_dark"};
    // Equality, not inclusion: every command in this set is used by at least one demo script, and
    // no other command is.
    EXPECT_EQ(used, commands);
    SetCurrentPlayer(nullptr);
    SetCharacterDatabase(nullptr);
}

TEST(DemoScripts, WriterEncodesUtf16WithItsMark) {
    // The output starts with the FF FE byte-order mark and is UTF-16 little-endian; the two-byte
    // UTF-8 sequence becomes one 16-bit unit. The lengths are given explicitly because the strings
    // contain zero bytes.
    EXPECT_EQ(dialog_writer::EncodeScript("h=\xC3\xA9!"), std::string("\xFF\xFEh\0=\0\xE9\0!\0", 10));
    // A leading UTF-8 byte-order mark in the source is dropped, not encoded.
    EXPECT_EQ(dialog_writer::EncodeScript("\xEF\xBB\xBFh="), std::string("\xFF\xFEh\0=\0", 6));
}

} // namespace
