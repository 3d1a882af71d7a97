// The demo game's stones and scales levels: the rune stones of the grotto under the lighthouse
// (stage10) and the assayer's balance (stage11). The stones levels are laid out from their solved
// picture: every crossing of the solved links holds a crystal; the player finds the stones scattered.
// The scales levels were chosen for short unique-feeling solutions; the minigame tests solve every
// one of them again.
#include <string>
#include <vector>

#include "tools/contentgen/generator.h"

namespace contentgen {

namespace {

struct TStonePlace {
    int mNumber;
    int mType; // 0 movable, 1 fixed, 2 crystal
    int mX, mY;
};

void StonesLevel(TGenerator& gen, const std::string& name, const std::vector<TStonePlace>& stones,
                 const std::vector<std::pair<int, int>>& links) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"minigame_stones\">\n"
                      "  <options level_timeout=\"300\"/>\n  <graph>\n    <nodes_list>\n";
    for (const TStonePlace& s : stones)
        xml += "      <Stone x=\"" + std::to_string(s.mX) + "\" y=\"" + std::to_string(s.mY) +
               "\" number=\"" + std::to_string(s.mNumber) + "\" type=\"" + std::to_string(s.mType) + "\"/>\n";
    xml += "    </nodes_list>\n    <links_list>\n";
    for (const auto& [first, second] : links)
        xml += "      <Link first=\"" + std::to_string(first) + "\" second=\"" + std::to_string(second) +
               "\"/>\n";
    xml += "    </links_list>\n  </graph>\n</level>\n";
    gen.WriteGameFile("levels/stages/" + name + ".rata2lev", xml);
}

struct TPlummetKind {
    const char* mName;
    int mMass;
    int mImage;
};

struct TBar {
    int mHeight;
    const char* mLeft;
    const char* mRight;
};

void ScalesLevel(TGenerator& gen, const std::string& name, const std::vector<TBar>& bars,
                 const std::vector<TPlummetKind>& kinds, const std::vector<std::string>& stacks) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"minigame_scales\">\n"
                      "  <options level_timeout=\"300\"/>\n  <links>\n";
    for (const TBar& b : bars)
        xml += "    <link height=\"" + std::to_string(b.mHeight) + "\" left=\"" + b.mLeft + "\" right=\"" +
               b.mRight + "\"/>\n";
    xml += "  </links>\n  <weight_types>\n";
    for (const TPlummetKind& k : kinds)
        xml += std::string("    <weight name=\"") + k.mName + "\" w=\"" + std::to_string(k.mMass) +
               "\" image=\"" + std::to_string(k.mImage) + "\"/>\n";
    xml += "  </weight_types>\n  <weights>\n";
    const char* pegs[] = {"pos_l1", "pos_l2", "pos_l3", "pos_r1", "pos_r2", "pos_r3"};
    for (size_t p = 0; p < 6; ++p)
        xml += std::string("    <") + pegs[p] + ">" + stacks[p] + "</" + pegs[p] + ">\n";
    xml += "  </weights>\n</level>\n";
    gen.WriteGameFile("levels/stages/" + name + ".rata2lev", xml);
}

} // namespace

void WriteStonesAndScalesLevels(TGenerator& gen) {
    // Two fans of links from the four corner stones: solved when each movable stone stands on the far
    // side, so that the fans cross on the two crystals down the middle.
    StonesLevel(gen, "stage10_well",
                {{1, 1, 290, 250},
                 {2, 1, 730, 250},
                 {3, 1, 290, 520},
                 {4, 1, 730, 520},
                 {5, 0, 350, 390},
                 {6, 0, 670, 390},
                 {7, 2, 509, 315},
                 {8, 2, 509, 459}},
                {{1, 5}, {3, 5}, {2, 6}, {4, 6}});
    // A five-pointed star: two points fixed, three to be found; its five crossings are the crystals.
    StonesLevel(gen, "stage10_star",
                {{1, 1, 510, 220},
                 {2, 1, 628, 582},
                 {3, 0, 300, 260},
                 {4, 0, 740, 300},
                 {5, 0, 720, 560},
                 {6, 2, 554, 358},
                 {7, 2, 582, 443},
                 {8, 2, 510, 496},
                 {9, 2, 437, 443},
                 {10, 2, 465, 358}},
                {{1, 2}, {2, 5}, {5, 3}, {3, 4}, {4, 1}});

    // Four moves: 21 against 17 on the pans; the lightest weights ride the bars across.
    ScalesLevel(gen, "stage11_counter", {{305, "2", "23"}, {365, "13", "1"}},
                {{"bronze", 4, 1}, {"iron", 6, 3}, {"lead", 7, 6}},
                {"", "lead iron bronze", "bronze", "", "iron lead bronze", ""});
    // Seven moves: the light weights have to make room before the heavy ones can cross.
    ScalesLevel(gen, "stage11_assay", {{245, "13", "2"}, {290, "2", "13"}},
                {{"bronze", 3, 1}, {"iron", 4, 3}, {"lead", 6, 6}},
                {"iron bronze", "iron", "lead", "", "bronze lead lead", "iron"});
}

} // namespace contentgen
