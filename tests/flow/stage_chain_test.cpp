/*
 * These tests check the stage-chain helpers against a stage list read from a temporary game
 * folder: the next stage and a stage's index, opening stages with their hint bonus, the last
 * opened stage, map places, and parse errors. Each TListFolder writes the list file before a
 * TStageList is built, and the list reads that file when it is constructed. ErrorOf turns a
 * failing call into the text of its error.
 */
#include <gtest/gtest.h>

#include "game/core/player.h"
#include "game/core/stage_list.h"
#include "game/flow/stages_game_chain.h"
#include "game/packages/regions/map_places.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using testing_support::ErrorOf;

namespace {

// A game folder holding only a stage list.
struct TListFolder {
    // mRoots is constructed before this body runs, so its folder exists when the list file is
    // written into it.
    explicit TListFolder(const std::string& stages) {
        mRoots.Dir().Write("game/levels/stages/game_stages_list.xml", "<stages>" + stages + "</stages>");
    }
    testing_support::TTestRoots mRoots;
};

const char* const kThree =
    "<stage file='a' place='museum'/><stage file='b'/><stage file='c' place='theatre'/>";

TEST(StageChain, NextStageOfTheList) {
    TListFolder folder(kThree);
    const TStageList list;
    EXPECT_EQ(TStagesGameChain::GoToNextStageName(list, "a").Get(), "b");
    EXPECT_EQ(TStagesGameChain::GoToNextStageName(list, "b").Get(), "c");
    // After the last stage, and for a name the list does not hold (logged), there is none.
    EXPECT_FALSE(TStagesGameChain::GoToNextStageName(list, "c").IsPresent());
    EXPECT_FALSE(TStagesGameChain::GoToNextStageName(list, "x").IsPresent());
    // Indices count from 0, so the third stage, c, is 2.
    EXPECT_EQ(TStagesGameChain::StageIndex(list, "c"), 2);
    EXPECT_EQ(ErrorOf([&] { TStagesGameChain::StageIndex(list, "x"); }), "Wrong level name x");
}

TEST(StageChain, OpeningAStageBringsThreeHintsUpToSix) {
    struct Case {
        int hints;
        int after;
    } const cases[] = {{0, 3}, {3, 6}, {5, 6}, {6, 6}};
    for (const Case& c : cases) {
        TPlayer player;
        player.mOpenedStages = {"a"};
        player.mNumHints = c.hints;
        EXPECT_TRUE(TStagesGameChain::OpenStage(player, "b"));
        EXPECT_EQ(player.mNumHints, c.after) << c.hints;
        // Opening it again changes nothing.
        player.mNumHints = c.hints;
        // A stage already opened returns false, leaves the hints unchanged and is not added a
        // second time.
        EXPECT_FALSE(TStagesGameChain::OpenStage(player, "b"));
        EXPECT_EQ(player.mNumHints, c.hints);
        EXPECT_EQ(player.mOpenedStages, (std::vector<std::string>{"a", "b"}));
    }
}

TEST(StageChain, LastOpenedStageIndexAndMapPlaces) {
    TListFolder folder(kThree);
    const TStageList list;
    TPlayer player;
    player.mOpenedStages = {};
    // With no opened stages the result is 0.
    EXPECT_EQ(TStagesGameChain::LastOpenedStageIndex(list, player), 0);
    player.mOpenedStages = {"c", "a"};
    // The order in mOpenedStages does not count: c is last in the list, so the result is 2.
    EXPECT_EQ(TStagesGameChain::LastOpenedStageIndex(list, player), 2);
    // The places of the map: named, or taken from the list position.
    namespace places = regions::map_places;
    EXPECT_EQ(list.Stages()[0].mPlace, places::kMuseum);
    // Stage b names no place, so it takes its list position, 1.
    EXPECT_EQ(list.Stages()[1].mPlace, 1);
    EXPECT_EQ(list.Stages()[2].mPlace, places::kTheatre);
}

TEST(StageChain, ListErrorsNameTheFileAndAListWithoutStagesIsOne) {
    const struct {
        const char* stages;
        const char* error;
    } cases[] = {
        {"<stage file='a' place='lighthouse'/>", "unknown map place 'lighthouse' of stage 'a'"},
        {"", "no 'stage' element: the story has no stage to start with"},
        {"<other file='a'/>", "no 'stage' element: the story has no stage to start with"},
    };
    for (const auto& c : cases) {
        // Each case writes its own folder. Both an empty list and one with only other elements
        // give the same error.
        TListFolder folder(c.stages);
        EXPECT_EQ(ErrorOf([] { TStageList list; }),
                  std::string("error during parsing file 'levels/stages/game_stages_list.xml':\n'") +
                      c.error + "'")
            << c.stages;
    }
}

} // namespace
