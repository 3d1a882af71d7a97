// The profile archives and the player record's field walk.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "game/core/player.h"
#include "log_capture.h"
#include "tessel/common/error.h"
#include "tessel/saveload/archive.h"
#include "tests/support/error_text.h"

using namespace tessel;
using testing_support::ErrorOf;
using testing_support::TLogCapture;
using testing_support::TTestRoots;
using zel::TPlayer;

namespace {

// The writer's whole document as text.
std::string TextOf(const TWriteToVec& w) {
    const std::vector<uint8_t> bytes = w.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Parses the text at once: broken markup or empty text makes this throw TError.
TReadFromMem ReaderOf(const std::string& text) {
    return TReadFromMem(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The player starts as a copy of defaults, so fields absent from the text keep those values; Begin
// must find the player element before Walk reads it.
TPlayer ReadPlayer(const std::string& text, const TPlayer& defaults = TPlayer()) {
    TReadFromMem r = ReaderOf(text);
    TPlayer player(defaults);
    EXPECT_TRUE(r.Begin("player"));
    player.Walk(r);
    r.End();
    return player;
}

// Walk runs on a copy of source, which is const; the writer wraps the player element in root.
std::string WritePlayer(const TPlayer& source) {
    TPlayer player(source);
    TWriteToVec w;
    w.Begin("player");
    player.Walk(w);
    w.End();
    return TextOf(w);
}

// Every field differs from its default, and the stage names include XML special characters and
// UTF-8, so escaping is exercised on the way out and back in.
TPlayer Elaborate() {
    TPlayer p(zel::TFirstStage{"stage01", true});
    p.mOpenedStages = {"stage01", "stage02 & <odd> \"name\"", "\xc3\xa9t\xc3\xa9"};
    p.mCurrentPlayingStage.Set(zel::TPlayingStage{"stage02", zel::TStageState{"inspector", "find_2"}});
    p.mOfficeState.LocksState = {1, 0, 1};
    p.mOfficeState.MiniGamesState = {0, 1, 1};
    p.mNumHints = 6;
    p.mIsHintAboutHintUsed = 1;
    p.mOpened = 0;
    p.mOfficeButtonWasShow = 1;
    p.mFiveHintsAdded = 1;
    p.mAnagramMinigameState = {7, 3, 12};
    p.mMapWindowsLight = {0, 17, 185};
    p.mTimeLimited = 0;
    p.mMapWasEntered = 1;
    p.mGameOptionSound = 0.25f;
    p.mGameOptionMusic = 0.75f;
    p.mGameOptionIsFullScreen = 0;
    p.mGameOptionIsGameCursor = 0;
    return p;
}

TEST(ArchiveTest, WriterNestsElementsAndReaderWalksThemBack) {
    TWriteToVec w;
    EXPECT_FALSE(w.IsReading());
    w.Begin("a");
    w.WriteValue("v", "1");
    // Next closes the current element and opens a sibling of the same name.
    w.Next("a");
    w.WriteValue("v", "2");
    // End returns to the implicit root element, which the writer puts around everything.
    w.End();
    w.WriteValue("tail", "t");
    // A writer answers no reads.
    EXPECT_EQ(w.ReadValue("tail"), nullptr);
    // Each level indents by four spaces, and every value is an element with a val attribute.
    EXPECT_EQ(TextOf(w),
              "<root>\n    <a>\n        <v val=\"1\" />\n    </a>\n    <a>\n        <v val=\"2\" />\n"
              "    </a>\n    <tail val=\"t\" />\n</root>\n");

    TReadFromMem r = ReaderOf(TextOf(w));
    EXPECT_TRUE(r.IsReading());
    // A failed Begin stays on the root.
    EXPECT_FALSE(r.Begin("missing"));
    // Values are found by name, not position: tail is read before the a elements that precede it.
    EXPECT_STREQ(r.ReadValue("tail"), "t");
    ASSERT_TRUE(r.Begin("a"));
    EXPECT_STREQ(r.ReadValue("v"), "1");
    EXPECT_EQ(r.ReadValue("w"), nullptr);
    // Next moves to the following sibling of that name.
    ASSERT_TRUE(r.Next("a"));
    EXPECT_STREQ(r.ReadValue("v"), "2");
    EXPECT_FALSE(r.Next("a")); // leaves the root current
    EXPECT_STREQ(r.ReadValue("tail"), "t");
}

TEST(ArchiveTest, LeavingTheRootAndBrokenTextAreErrors) {
    TTestRoots roots;
    TLogCapture logCapture(roots);
    TReadFromMem r = ReaderOf("<root><a/></root>");
    // End at the root is an error for both reader and writer.
    EXPECT_EQ(ErrorOf([&] { r.End(); }), "mCurNode");
    TWriteToVec w;
    EXPECT_EQ(ErrorOf([&] { w.End(); }), "mCurNode");
    EXPECT_THROW(ReaderOf("<root><a></root>"), TError);
    // Empty text is refused like broken markup.
    EXPECT_THROW(ReaderOf(""), TError);
}

TEST(PlayerTest, DefaultsAndNewGames) {
    const TPlayer none;
    EXPECT_TRUE(none.mOpenedStages.empty());
    EXPECT_FALSE(none.mCurrentPlayingStage.IsPresent());
    EXPECT_EQ(none.mOfficeState.LocksState, std::vector<int>({0, 0, 0}));
    EXPECT_EQ(none.mOfficeState.MiniGamesState, std::vector<int>({0, 0, 0}));
    // The defaults are no stages, no resume point, three zero locks and minigames, 4 hints,
    // mOpened and mTimeLimited 1, full sound and the game cursor on.
    EXPECT_EQ(none.mNumHints, 4);
    EXPECT_EQ(none.mOpened, 1);
    EXPECT_EQ(none.mTimeLimited, 1);
    EXPECT_EQ(none.mGameOptionSound, 1.0f);
    EXPECT_EQ(none.mGameOptionIsGameCursor, 1);

    const TPlayer withMail(zel::TFirstStage{"stage01", true});
    const TPlayer noMail(zel::TFirstStage{"stage01", false});
    // The first stage is opened, and its flag decides mOpened.
    EXPECT_EQ(withMail.mOpenedStages, std::vector<std::string>({"stage01"}));
    EXPECT_EQ(withMail.mOpened, 1);
    EXPECT_EQ(noMail.mOpened, 0);
    EXPECT_EQ(noMail.mNumHints, 4); // the first stage brings no hint bonus

    // A new game resets the progress to the defaults and keeps the options.
    TPlayer p = Elaborate();
    // StartNewGame makes the progress equal to the given new game, while the option fields and
    // mTimeLimited keep the values they had.
    p.StartNewGame(0, noMail);
    TPlayer expected = noMail;
    expected.mTimeLimited = 0;
    expected.mGameOptionSound = 0.25f;
    expected.mGameOptionMusic = 0.75f;
    expected.mGameOptionIsFullScreen = 0;
    expected.mGameOptionIsGameCursor = 0;
    EXPECT_TRUE(p == expected);
    TPlayer q = Elaborate();
    // Reset with 1 and no first stage clears the stages, leaves mOpened at 1 and keeps the
    // options.
    q.Reset(1, nullptr);
    EXPECT_TRUE(q.mOpenedStages.empty());
    EXPECT_EQ(q.mOpened, 1);
    EXPECT_EQ(q.mGameOptionSound, 0.25f);
}

TEST(PlayerTest, EveryFieldSurvivesAWalkOutAndIn) {
    TTestRoots roots;
    TLogCapture logCapture(roots);
    const TPlayer source = Elaborate();
    const TPlayer back = ReadPlayer(WritePlayer(source));
    // Besides ==, the stage list and the nested task name are compared to show the walk restored
    // every field.
    EXPECT_TRUE(back == source);
    EXPECT_EQ(back.mOpenedStages, source.mOpenedStages);
    EXPECT_EQ(back.mCurrentPlayingStage.Get().mStageState.mTaskName, "find_2");

    // An absent resume point and empty lists come back as such over different defaults.
    TPlayer bare;
    // Read over source as defaults, bare's absent resume point and empty lists must come back
    // absent and empty, so the writer records them as elements rather than leaving them out.
    bare.mAnagramMinigameState.clear();
    const TPlayer back2 = ReadPlayer(WritePlayer(bare), source);
    EXPECT_TRUE(back2 == bare);
}

TEST(PlayerTest, ProfileDocumentShape) {
    TPlayer p;
    p.mOpenedStages = {"s1", "s2"};
    p.mCurrentPlayingStage.Set(zel::TPlayingStage{"s2", zel::TStageState{"", "t"}});
    p.mGameOptionMusic = 0.5f;
    TiXmlDocument doc;
    doc.Parse(WritePlayer(p).c_str());
    ASSERT_FALSE(doc.Error());
    const TiXmlElement* root = doc.RootElement();
    ASSERT_STREQ(root->Value(), "root");
    const TiXmlElement* player = root->FirstChildElement();
    ASSERT_STREQ(player->Value(), "player");
    EXPECT_EQ(player->NextSiblingElement(), nullptr);
    std::vector<std::string> names;
    for (const TiXmlElement* e = player->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Value());
    // Fields appear in this fixed order, each named after its member.
    EXPECT_EQ(names, std::vector<std::string>({"mOpenedStages", "mCurrentPlayingStage", "mOfficeState",
                                               "mNumHints", "mIsHintAboutHintUsed", "mOpened",
                                               "mOfficeButtonWasShow", "mFiveHintsAdded",
                                               "mAnagramMinigameState", "mMapWindowsLight", "mTimeLimited",
                                               "mMapWasEntered", "mGameOptionSound", "mGameOptionMusic",
                                               "mGameOptionIsFullScreen", "mGameOptionIsGameCursor"}));
    const TiXmlElement* stages = player->FirstChildElement("mOpenedStages");
    // A list holds one el per item, and each item wraps its value in an inner el.
    const TiXmlElement* second = stages->FirstChildElement("el")->NextSiblingElement("el");
    EXPECT_STREQ(second->FirstChildElement("el")->Attribute("val"), "s2");
    const TiXmlElement* resume = player->FirstChildElement("mCurrentPlayingStage")->FirstChildElement("el");
    std::vector<std::string> resumeNames;
    for (const TiXmlElement* e = resume->FirstChildElement(); e; e = e->NextSiblingElement())
        resumeNames.push_back(std::string(e->Value()) + "=" + e->Attribute("val"));
    // A present optional value is one el whose members are named with an x. prefix, empty strings
    // included.
    EXPECT_EQ(resumeNames, std::vector<std::string>(
                               {"x.mStageName=s2", "x.mStageState.mCharName=", "x.mStageState.mTaskName=t"}));
    const TiXmlElement* office = player->FirstChildElement("mOfficeState");
    EXPECT_NE(office->FirstChildElement("x.LocksState"), nullptr);
    EXPECT_NE(office->FirstChildElement("x.MiniGamesState"), nullptr);
    // Floats are written with six decimals.
    EXPECT_STREQ(player->FirstChildElement("mGameOptionMusic")->Attribute("val"), "0.500000");
    EXPECT_STREQ(player->FirstChildElement("mNumHints")->Attribute("val"), "4");
    // An empty list is written as an element with no children.
    EXPECT_EQ(player->FirstChildElement("mMapWindowsLight")->FirstChild(), nullptr); // empty list
}

TEST(PlayerTest, MissingFieldsKeepTheirDefaults) {
    TTestRoots roots;
    TLogCapture logCapture(roots);
    const TPlayer defaults(zel::TFirstStage{"stage01", false});
    // An empty mCurrentPlayingStage reads as absent, an mTimeLimited without val keeps its
    // default, and a locks list given in full replaces the default.
    const TPlayer p =
        ReadPlayer("<root><player><mNumHints val=\"2\"/><mCurrentPlayingStage/>"
                   "<mOfficeState><x.LocksState><el><el val=\"1\"/></el><el><el val=\"1\"/></el>"
                   "<el><el val=\"0\"/></el></x.LocksState></mOfficeState>"
                   "<mTimeLimited/></player></root>",
                   defaults);
    TPlayer expected = defaults;
    expected.mNumHints = 2;
    expected.mOfficeState.LocksState = {1, 1, 0};
    EXPECT_TRUE(p == expected);
    EXPECT_FALSE(p.mCurrentPlayingStage.IsPresent());
}

// Values that index fixed tables elsewhere are brought into range after a load.
TEST(PlayerTest, OutOfRangeValuesAreMended) {
    TTestRoots roots;
    TLogCapture logCapture(roots);
    struct TCase {
        const char* fields;
        int hints;
        std::vector<int> windows, locks, games;
    };
    // Builds a list element in the nested el form the writer uses.
    const auto list = [](const char* name, std::vector<int> values) {
        std::string text = std::string("<") + name + ">";
        for (int v : values)
            text += "<el><el val=\"" + std::to_string(v) + "\"/></el>";
        return text + "</" + name + ">";
    };
    // The locks list is too short and the minigames list too long.
    const std::string office = "<mOfficeState>" + list("x.LocksState", {1}) +
                               list("x.MiniGamesState", {1, 1, 0, 1, 1}) + "</mOfficeState>";
    // Hints above 6 drop to 6 and below 0 rise to 0. Office lists of any length other than three
    // are padded with zeros or cut to three, and an empty or absent list becomes three zeros.
    const TCase cases[] = {
        {"<mNumHints val=\"9\"/>", 6, {}, {0, 0, 0}, {0, 0, 0}},
        {"<mNumHints val=\"-2\"/>", 0, {}, {0, 0, 0}, {0, 0, 0}},
        {"<mNumHints val=\"0\"/>", 0, {}, {0, 0, 0}, {0, 0, 0}},
        {"<mOfficeState/>", 4, {}, {0, 0, 0}, {0, 0, 0}},
        {"<mOfficeState><x.LocksState/><x.MiniGamesState/></mOfficeState>", 4, {}, {0, 0, 0}, {0, 0, 0}},
        {office.c_str(), 4, {}, {1, 0, 0}, {1, 1, 0}},
    };
    for (const TCase& c : cases) {
        const TPlayer p = ReadPlayer(std::string("<root><player>") + c.fields + "</player></root>");
        EXPECT_EQ(p.mNumHints, c.hints) << c.fields;
        EXPECT_EQ(p.mOfficeState.LocksState, c.locks) << c.fields;
        EXPECT_EQ(p.mOfficeState.MiniGamesState, c.games) << c.fields;
    }
    const TPlayer w = ReadPlayer("<root><player>" + list("mMapWindowsLight", {-1, 0, 185, 186, 40, 100000}) +
                                 "</player></root>");
    // Window values outside 0 to 185 are removed and the rest keep their order: -1, 186 and 100000
    // go.
    EXPECT_EQ(w.mMapWindowsLight, std::vector<int>({0, 185, 40}));
}

} // namespace
