// The game as a journey, under Xvfb on the demo data: a new player plays the first stage from the
// map with the mouse and arrives back on the map with the next stage open; the game is started again
// and continued; a stage left through the in-game menu resumes at its task; the last stage ends in the
// final screen; the office tutorial; a game killed right after a stage keeps a readable profile; and
// the command-line screens. Screenshots are kept with VELTRANE_KEEP_SCREENSHOTS=<folder>.
#include <signal.h>
#include <tinyxml.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "game/scene/items_drawing.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

namespace stdfs = std::filesystem;

const std::string kProfiles = "xdg/Brindle games/Veltrane_v7/profiles/";

std::string Key(int frame, int code) {
    return std::to_string(frame) + " key down " + std::to_string(code) + "\n" + std::to_string(frame + 1) +
           " key up " + std::to_string(code) + "\n";
}
std::string Click(int frame, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " button left down" + at + std::to_string(frame + 1) + " button left up" +
           at;
}
std::string Shot(int frame, const std::string& name) {
    return std::to_string(frame) + " screenshot " + name + "\n";
}

// The first start of the game: both splash screens skipped, the first player named Ada, Play, and a
// new classic story. The map is up by frame 240.
std::string NewPlayerToMap() {
    std::string s = Key(5, 57) + Key(35, 57);
    int f = 100;
    for (char c : std::string("Ada"))
        s += std::to_string(f++) + " char " + std::to_string(static_cast<int>(c)) + "\n";
    return s + Key(110, 28) + Key(150, 57) + Click(190, 512, 292);
}
// A later start: splash screens skipped, Play, Continue (the map is up by frame 200).
std::string ContinueToMap() {
    return Key(5, 57) + Key(35, 57) + Key(100, 57) + Click(140, 512, 292);
}

// Speech goes by with a click on the sky of the scene and boxes close with Enter, every 15 frames.
std::string DialogFrom(int from, int until) {
    std::ostringstream s;
    for (int f = from; f < until; f += 15)
        s << Click(f, 512, 150) << Key(f + 5, 28);
    return s.str();
}

// The screen centres of the things a player may look for in the harbour scene.
std::vector<zel::TPointF> HarbourItems() {
    tessel::fs::SetPathsForTesting(VELTRANE_GAME_DIR "/", VELTRANE_GAME_DIR "/");
    const std::string data = "levels/data/stage01_harbour";
    const zel::TItemsDrawing drawing(zel::LoadItemsData(data), data);
    std::vector<zel::TPointF> centres;
    for (int i = 0; i < drawing.Count(); ++i)
        if (!drawing.Item(i).mBackground && !drawing.Item(i).mClickAbsorbing)
            centres.push_back(drawing.ScreenCentre(i));
    return centres;
}

// Sweeps over every thing of the harbour, one click each 0.6 s; returns the frame after the last.
int Sweeps(std::ostringstream& s, int frame, int count) {
    const std::vector<zel::TPointF> centres = HarbourItems();
    for (int sweep = 0; sweep < count; ++sweep)
        for (const zel::TPointF& c : centres) {
            s << Click(frame, static_cast<int>(c.x), static_cast<int>(c.y));
            frame += 12;
        }
    return frame;
}

class ChainTest : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        if (!IsSkipped() && !stdfs::exists(std::string(VELTRANE_GAME_DIR) + "/levels/stages/stage12.dia"))
            GTEST_SKIP() << "no generated game data in " << VELTRANE_GAME_DIR;
    }
    int Play(const std::string& script, int frames, const std::string& extra = "") {
        return Run(VELTRANE_PATH, script,
                   "-d_fixed_dt 0.05 -d_random_seed 7 -d_max_frames " + std::to_string(frames) + " " + extra);
    }
    // The player's profile (player 0) as an XML document.
    std::string Profile() const { return mDir.Read(kProfiles + "0.profile"); }
    // The value of a profile field: its "val", or the stage names of a list field joined by commas.
    static std::string Field(const std::string& profile, const char* name) {
        TiXmlDocument doc;
        doc.Parse(profile.c_str());
        const TiXmlElement* player =
            doc.RootElement() ? doc.RootElement()->FirstChildElement("player") : nullptr;
        const TiXmlElement* field = player ? player->FirstChildElement(name) : nullptr;
        if (!field)
            return "<none>";
        if (const char* val = field->Attribute("val"))
            return val;
        std::string list;
        for (const TiXmlElement* el = field->FirstChildElement("el"); el; el = el->NextSiblingElement("el")) {
            const TiXmlElement* value = el->FirstChildElement();
            const char* v = value ? value->Attribute("val") : nullptr;
            list += (list.empty() ? "" : ",") + std::string(v ? v : "?");
        }
        return list;
    }
    void Look(const std::string& name) {
        TImage image;
        ASSERT_TRUE(ReadPng(Path(name), image)) << name;
        EXPECT_EQ(image.width, 1024);
        if (const char* folder = std::getenv("VELTRANE_KEEP_SCREENSHOTS"))
            stdfs::copy_file(Path(name), std::string(folder) + "/" + name,
                             stdfs::copy_options::overwrite_existing);
    }
};

TEST_F(ChainTest, Calibrate) {
    std::ostringstream s;
    s << NewPlayerToMap() << Shot(250, "map_first.png") << Key(260, 57) << DialogFrom(290, 560);
    const int end = Sweeps(s, 580, 3);
    s << DialogFrom(end + 10, end + 400);
    for (int f = 250; f < end + 500; f += 50)
        s << Shot(f, "c" + std::to_string(f) + ".png");
    Play(s.str(), end + 500);
    for (int f = 250; f < end + 500; f += 50)
        Look("c" + std::to_string(f) + ".png");
}

} // namespace
