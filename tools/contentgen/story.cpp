// The demo story's dialog scripts: every stage of the stage list has a readable UTF-8 source
// content/stages/<stage>.dia.txt, written as levels/stages/<stage>.dia in UTF-16 with its mark. The
// texts they show join the characters the fonts are built with. After the levels, the story's own
// levels (copies of demo levels under the names its scripts use, backdrops, the office) and the
// solution file "levels/solution.json" (what a scripted player needs to play the story through).
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/dialogwriter/dialog_writer.h"

namespace contentgen {

namespace {

// Scripts outside the stage list: the alternative last stage (it uses stage22's levels), the office
// scene, the practice room of every minigame and the map's scripts.
const char* const kExtraScripts[] = {"stage22_2",         "office", "minigames", "map_office_tutor",
                                     "flames_to_richard", "mail01"};

// Levels of the story that are other levels of the demo under a new name.
const std::pair<const char*, const char*> kCopiedLevels[] = {
    {"stage14_wagon", "stage05_parlour"},     {"stage15_stalls", "stage07_market"},
    {"stage17_pantry", "stage05_kitchen"},    {"stage19_roof", "stage04_constellations"},
    {"stage20_winch", "stage11_counter"},     {"stage21_papers", "stage07_desk"},
    {"stage22_lens", "stage08_chart"},        {"minigames_cards", "stage05_parlour"},
    {"minigames_lock", "stage06_safe"},       {"minigames_table", "stage07_desk"},
    {"minigames_mosaic", "stage08_painting"}, {"minigames_anagram", "stage09_tide"},
    {"minigames_stones", "stage10_well"},     {"minigames_scales", "stage11_counter"},
};

// A demo scene shown behind a stage's dialog and minigame panels, with nothing to find.
const std::pair<const char*, const char*> kBackdrops[] = {
    {"stage14_backdrop", "stage06_conservatory"},
    {"stage18_hall", "stage03_gallery"},
    {"stage20_yard", "stage05_warehouse"},
};

// The office as a stage's backdrop (and a task that ends at once).
const char* const kOfficeLevels[] = {"stage21_room", "office_room"};

// Levels written by hand: scenes of the demo reused with another list of things.
const char* const kHandWrittenLevels[] = {"stage12_quay", "stage13_keeper", "stage16_crates", "stage22_pier"};

// content/stages/<file>.txt becomes levels/stages/<file>.
void WriteScript(TGenerator& gen, const std::string& file) {
    const std::string source = gen.ReadContent("stages/" + file + ".txt");
    gen.WriteGameFile("levels/stages/" + file, dialog_writer::EncodeScript(source));
    for (wchar_t c : dialog_writer::ScriptText(source))
        gen.mTextCharacters.push_back(static_cast<char16_t>(c));
}

std::string Json(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            r += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            r += c;
    }
    return r + "\"";
}

std::string BaseName(const std::string& picture) {
    std::string name = picture.substr(picture.find_last_of('/') + 1);
    const size_t dot = name.rfind(".mjp");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Per stage, its letters (name, picture, and what reading it brings) and its articles, as JSON.
std::string OfficeMail(const TGenerator& gen) {
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("game_stages_list.xml").c_str());
    std::string json;
    for (const TiXmlElement* s = doc.RootElement()->FirstChildElement("stage"); s;
         s = s->NextSiblingElement("stage")) {
        std::string letters, articles;
        for (const TiXmlElement* m = s->FirstChildElement("mail_message"); m;
             m = m->NextSiblingElement("mail_message")) {
            const char* kind = m->Attribute("dialog_file")     ? "dialog"
                               : m->Attribute("minigame_file") ? "puzzle"
                               : m->Attribute("message_box")   ? "box"
                               : m->Attribute("has_code")      ? "parcel"
                                                               : "plain";
            // A letter's dialog names its script without the extension, as the script list does.
            std::string dialog = m->Attribute("dialog_file") ? m->Attribute("dialog_file") : "";
            dialog = dialog.substr(0, dialog.rfind(".dia"));
            letters += std::string(letters.empty() ? "" : ", ") +
                       "{\"name\": " + Json(tessel::xml::RequireAttribute(m, "name")) +
                       ", \"image\": " + tessel::xml::RequireAttribute(m, "imageindex") +
                       ", \"kind\": " + Json(kind) + (dialog.empty() ? "" : ", \"dialog\": " + Json(dialog)) +
                       "}";
        }
        for (const TiXmlElement* a = s->FirstChildElement("internet_article"); a;
             a = a->NextSiblingElement("internet_article"))
            articles +=
                std::string(articles.empty() ? "" : ", ") + Json(tessel::xml::RequireAttribute(a, "name"));
        json += std::string(json.empty() ? "" : ",\n    ") + Json(tessel::xml::RequireAttribute(s, "file")) +
                ": {\"letters\": [" + letters + "], \"articles\": [" + articles + "]}";
    }
    return json;
}

std::vector<std::string> StageNames(const TGenerator& gen) {
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("game_stages_list.xml").c_str());
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        tessel::ThrowError("content 'game_stages_list.xml': no root element");
    std::vector<std::string> names;
    for (const TiXmlElement* s = root->FirstChildElement("stage"); s; s = s->NextSiblingElement("stage"))
        names.push_back(tessel::xml::RequireAttribute(s, "file"));
    return names;
}

std::string ReadGameFile(const TGenerator& gen, const std::string& relative) {
    std::ifstream in(gen.mGameDir + "/" + relative, std::ios::binary);
    if (!in)
        tessel::ThrowError("story level '%s' not written", relative.c_str());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The commands of a script source, "name=value" with comments cut, as a JSON list of pairs.
std::string ScriptCommands(const std::string& source, std::vector<std::string>& tasks) {
    std::istringstream lines(source);
    std::string json = "[";
    for (std::string line; std::getline(lines, line);) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos)
            line.erase(comment);
        line.erase(0, line.find_first_not_of(" \t\r"));
        const size_t eq = line.find('=');
        if (line.empty() || eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        if (name == "task" || name == "task_view")
            tasks.push_back(value);
        json += std::string(json.size() > 1 ? ", " : "") + "[" + Json(name) + ", " + Json(value) + "]";
    }
    return json + "]";
}

// What a player needs to know of one level: its play type and, for a hidden-object scene, where to
// click each thing on its list; for a digital lock, its codes.
std::string LevelSolution(const TGenerator& gen, const std::string& level) {
    const std::string xml = ReadGameFile(gen, "levels/stages/" + level + ".rata2lev");
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, xml.c_str());
    const TiXmlElement* root = doc.RootElement();
    const std::string type = root && root->Attribute("game_type") ? root->Attribute("game_type") : "";
    std::string json = "{\"game_type\": " + Json(type);
    const TiXmlElement* options = root ? root->FirstChildElement("options") : nullptr;
    if (type.rfind("by_", 0) == 0 && options && options->Attribute("file")) {
        const auto points = gen.mClickPoints.find(options->Attribute("file"));
        if (points == gen.mClickPoints.end())
            tessel::ThrowError("level '%s': no click points of its scene", level.c_str());
        std::string clicks;
        const TiXmlElement* objects = root->FirstChildElement("objects");
        // Each click names the sign its thing belongs to (signs are separated by "-"; -1 without signs),
        // in the order of the sign's points.
        int sign = -1;
        for (const TiXmlElement* o = objects ? objects->FirstChildElement("obj") : nullptr; o;
             o = o->NextSiblingElement("obj")) {
            const std::string want = BaseName(o->Attribute("name") ? o->Attribute("name") : "-");
            if (want == "-")
                ++sign;
            // A class names its group in the plural: "apples" is apple_1, apple_2 ...
            const std::string single = want.empty() ? want : want.substr(0, want.size() - 1);
            for (const TGenerator::TClickPoint& p : points->second) {
                const std::string base = BaseName(p.mName);
                if (base == want || base.rfind(single + "_", 0) == 0)
                    clicks += std::string(clicks.empty() ? "" : ", ") + "[" + Json(base) + ", " +
                              std::to_string(p.mX) + ", " + std::to_string(p.mY) + ", " +
                              std::to_string(sign) + "]";
            }
        }
        const char* limit = options->Attribute("objects_show_limit");
        json += ", \"file\": " + Json(options->Attribute("file")) +
                ", \"show_limit\": " + (limit ? limit : "0") + ", \"clicks\": [" + clicks + "]";
    }
    if (type == "minigame_digitallock" && options) {
        std::string codes;
        for (const TiXmlElement* l = options->FirstChildElement("lock"); l; l = l->NextSiblingElement("lock"))
            codes += std::string(codes.empty() ? "" : ", ") +
                     Json(l->Attribute("code") ? l->Attribute("code") : "");
        json += ", \"codes\": [" + codes + "]";
    }
    return json + "}";
}

// levels/solution.json: the stage list in order, every script's commands, and every level a script
// plays with what solves it.
void WriteSolution(TGenerator& gen) {
    std::vector<std::string> scripts = StageNames(gen);
    const size_t stageCount = scripts.size();
    for (const char* extra : kExtraScripts)
        scripts.push_back(extra);
    std::string stages, scriptJson, levels;
    std::vector<std::string> done;
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string& name = scripts[i];
        if (i < stageCount)
            stages += std::string(stages.empty() ? "" : ", ") + Json(name);
        std::vector<std::string> tasks;
        scriptJson += std::string(scriptJson.empty() ? "" : ",\n    ") + Json(name) + ": " +
                      ScriptCommands(gen.ReadContent("stages/" + name + ".dia.txt"), tasks);
        // The alternative last stage plays the levels of the stage it replaces.
        const std::string prefix = name == "stage22_2" ? "stage22" : name;
        for (const std::string& task : tasks) {
            const std::string level = prefix + "_" + task;
            if (std::find(done.begin(), done.end(), level) != done.end())
                continue;
            done.push_back(level);
            levels +=
                std::string(levels.empty() ? "" : ",\n    ") + Json(level) + ": " + LevelSolution(gen, level);
        }
    }
    gen.WriteGameFile("levels/solution.json", "{\n  \"stages\": [" + stages + "],\n  \"office\": {\n    " +
                                                  OfficeMail(gen) + "\n  },\n  \"scripts\": {\n    " +
                                                  scriptJson + "\n  },\n  \"levels\": {\n    " + levels +
                                                  "\n  }\n}\n");
}

} // namespace

void WriteStoryScripts(TGenerator& gen) {
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("game_stages_list.xml").c_str());
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        tessel::ThrowError("content 'game_stages_list.xml': no root element");
    for (const TiXmlElement* s = root->FirstChildElement("stage"); s; s = s->NextSiblingElement("stage")) {
        const std::string name = tessel::xml::RequireAttribute(s, "file");
        WriteScript(gen, name + ".dia");
        // The dialogs of the stage's letters, played in the office.
        for (const TiXmlElement* m = s->FirstChildElement("mail_message"); m;
             m = m->NextSiblingElement("mail_message"))
            if (const char* dialog = m->Attribute("dialog_file"))
                WriteScript(gen, dialog);
    }
    for (const char* name : kExtraScripts)
        WriteScript(gen, std::string(name) + ".dia");
    for (const char* level : kHandWrittenLevels)
        gen.WriteGameFile(std::string("levels/stages/") + level + ".rata2lev",
                          gen.ReadContent(std::string("stages/") + level + ".rata2lev"));
}

void WriteStoryLevels(TGenerator& gen) {
    for (const auto& [level, source] : kCopiedLevels)
        gen.WriteGameFile(std::string("levels/stages/") + level + ".rata2lev",
                          ReadGameFile(gen, std::string("levels/stages/") + source + ".rata2lev"));
    for (const auto& [level, scene] : kBackdrops)
        gen.WriteGameFile(
            std::string("levels/stages/") + level + ".rata2lev",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"by_class\">\n"
                        "  <options disappear_type=\"to_basket\" file=\"") +
                scene + "\"/>\n  <objects/>\n</level>\n");
    for (const char* level : kOfficeLevels)
        gen.WriteGameFile(
            std::string("levels/stages/") + level + ".rata2lev",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"minigame_office\">\n"
            "  <options/>\n</level>\n");
    WriteSolution(gen);
}

} // namespace contentgen
