// The demo story's dialog scripts: every stage of the stage list has a readable UTF-8 source
// content/stages/<stage>.dia.txt, written as levels/stages/<stage>.dia in UTF-16 with its mark. The
// texts they show join the characters the fonts are built with. After the levels, the story's own
// levels (copies of demo levels under the names its scripts use, backdrops, the office) and the
// solution file "levels/solution.json" (what a scripted player needs to play the story through).
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scene_catalogue.h"
#include "tools/dialogwriter/dialog_writer.h"

namespace contentgen {

namespace {

// Scripts outside the stage list: the alternative last stage (it uses stage22's levels), the office
// scene, the practice room of every minigame and the map's scripts.
const char* const kExtraScripts[] = {"stage22_2",         "office", "minigames", "map_office_tutor",
                                     "flames_to_richard", "mail01"};

// Levels of the story that are other levels of the demo under a new name.
const std::pair<const char*, const char*> kCopiedLevels[] = {
    {"stage14_wagon", "stage05_parlour"},    {"stage20_winch", "stage11_counter"},
    {"stage21_papers", "stage07_desk"},      {"stage22_lens", "stage08_chart"},
    {"minigames_cards", "stage05_parlour"},  {"minigames_lock", "stage06_safe"},
    {"minigames_table", "stage07_desk"},     {"minigames_mosaic", "stage08_painting"},
    {"minigames_anagram", "stage09_tide"},   {"minigames_stones", "stage10_well"},
    {"minigames_scales", "stage11_counter"},
};

// A demo scene shown behind a stage's dialog and minigame panels ("task_view"), with nothing to find:
// the scene of the place the stage's text speaks of.
const std::pair<const char*, const char*> kBackdrops[] = {
    {"stage05_glasshouse", "stage06_conservatory"},   // Orsolya's parlour at the winter circus
    {"stage06_study", "stage02_study"},               // the professor's study
    {"stage07_shop", "stage06_toyshop"},              // the curiosity shop
    {"stage08_gallery", "stage03_gallery"},           // the museum's gallery
    {"stage09_square", "stage07_market"},             // the square in front of the Lantern Theatre
    {"stage10_factory", "stage05_warehouse"},         // the rope factory's store
    {"stage11_shop", "stage06_toyshop"},              // the assayer's counter in the curiosity shop
    {"stage12_hall", "stage05_kitchen"},              // the Seamen's Dining Hall
    {"stage14_glasshouse", "stage06_conservatory"},   // outside Orsolya's glasshouse
    {"stage18_hall", "stage03_gallery"},              // the museum
    {"stage20_yard", "stage05_warehouse"},            // the rope factory's store
    {"minigames_glasshouse", "stage06_conservatory"}, // Orsolya's games room at the circus
};

// The office as a stage's backdrop (and a task that ends at once).
const char* const kOfficeLevels[] = {"stage21_room", "office_room"};

// Levels written by hand: scenes of the demo reused with another list of things.
const char* const kHandWrittenLevels[] = {"stage12_quay", "stage13_keeper", "stage16_crates", "stage22_pier"};

// A goal line may name what its scene asks for with "{list}": the groups of the next task's level
// ("3 apples, 2 amphorae and a teddy bear"), filled in once the scenes are built.
const char* const kListMark = "{list}";

// content/stages/<file>.txt becomes levels/stages/<file>.
void WriteScript(TGenerator& gen, const std::string& file, const std::string& source) {
    gen.WriteGameFile("levels/stages/" + file, dialog_writer::EncodeScript(source));
    for (wchar_t c : dialog_writer::ScriptText(source))
        gen.mTextCharacters.push_back(static_cast<char16_t>(c));
}

void WriteScript(TGenerator& gen, const std::string& file) {
    WriteScript(gen, file, gen.ReadContent("stages/" + file + ".txt"));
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

// Every script of the story: the stages in list order, then the scripts outside the list.
std::vector<std::string> ScriptNames(const TGenerator& gen) {
    std::vector<std::string> names = StageNames(gen);
    names.insert(names.end(), std::begin(kExtraScripts), std::end(kExtraScripts));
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

std::string Plural(const std::string& noun) {
    static const std::pair<const char*, const char*> kIrregular[] = {{"amphora", "amphorae"},
                                                                     {"knife", "knives"},
                                                                     {"mouse", "mice"},
                                                                     {"sheep", "sheep"},
                                                                     {"fish", "fish"}};
    const size_t space = noun.find_last_of(' ');
    const std::string head = space == std::string::npos ? "" : noun.substr(0, space + 1);
    const std::string last = noun.substr(head.size());
    for (const auto& [one, many] : kIrregular)
        if (last == one)
            return head + many;
    const auto ends = [&](const char* tail) {
        const std::string t = tail;
        return last.size() >= t.size() && last.compare(last.size() - t.size(), t.size(), t) == 0;
    };
    if (ends("s") || ends("x") || ends("ch") || ends("sh"))
        return noun + "es";
    if (ends("y") && last.size() > 1 && std::string("aeiou").find(last[last.size() - 2]) == std::string::npos)
        return noun.substr(0, noun.size() - 1) + "ies";
    return noun + "s";
}

// "a" or "an" by the sound of the noun's start.
std::string Article(const std::string& noun) {
    for (const char* silent : {"hour", "heir", "honest", "honour"})
        if (noun.rfind(silent, 0) == 0)
            return "an";
    for (const char* spoken : {"uni", "use", "one", "euro"})
        if (noun.rfind(spoken, 0) == 0)
            return "a";
    return std::string("aeiou").find(noun[0]) == std::string::npos ? "a" : "an";
}

// One group of a goal's list: "3 apples", "a teddy bear", "theatre masks".
std::string GroupName(std::string noun, int count) {
    noun[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(noun[0])));
    if (count > 1)
        return std::to_string(count) + " " + Plural(noun);
    if (noun.size() > 2 && noun.back() == 's' && noun[noun.size() - 2] != 's')
        return noun; // "theatre masks", but "an hourglass"
    return Article(noun) + " " + noun;
}

std::string JoinList(const std::vector<std::string>& parts, const std::string& level) {
    std::string list;
    for (size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    for (char c : list)
        if (static_cast<unsigned char>(c) >= 0x80)
            tessel::ThrowError("level '%s': the goal's list must be plain ASCII", level.c_str());
    return list;
}

// The groups of a table puzzle, named by the kind of their pictures ("table_items/clock_012").
std::string TableList(const TiXmlElement& options, const std::string& level) {
    static const std::pair<const char*, const char*> kKinds[] = {
        {"clock", "clock"},     {"office", "desk thing"},
        {"instrument", "tool"}, {"musicinst", "music instrument"},
        {"candle", "candle"},   {"amulet", "charm"},
        {"food", "food"},       {"cloth", "clothes"},
        {"device", "gadget"},   {"bag", "bag"},
        {"statue", "statue"},   {"paper", "scroll"}};
    std::vector<std::string> parts;
    for (const TiXmlElement* g = options.FirstChildElement("group"); g; g = g->NextSiblingElement("group")) {
        int count = 0;
        std::string kind;
        for (const TiXmlElement* item = g->FirstChildElement("item"); item;
             item = item->NextSiblingElement("item")) {
            const std::string file = BaseName(tessel::xml::RequireAttribute(item, "file"));
            kind = file.substr(0, file.find('_'));
            ++count;
        }
        const auto* name = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const auto& k) { return kind == k.first; });
        if (name == std::end(kKinds))
            tessel::ThrowError("level '%s': no name for the table's group of '%s'", level.c_str(),
                               kind.c_str());
        // "clothes" are counted as they are ("5 clothes", "clothes").
        const std::string noun = name->second;
        parts.push_back(noun == "clothes" ? (count > 1 ? std::to_string(count) + " " : "") + noun
                                          : GroupName(noun, count));
    }
    return JoinList(parts, level);
}

// "3 apples, 2 amphorae and a teddy bear": the groups of a by-class level, counted from its scene's
// things ("apples" is apple_1, apple_2 ...; a thing alone is named as itself), or of a table puzzle.
std::string ClassList(const TGenerator& gen, const std::string& level) {
    const std::string xml = ReadGameFile(gen, "levels/stages/" + level + ".rata2lev");
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, xml.c_str());
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* options = root ? root->FirstChildElement("options") : nullptr;
    if (options && root->Attribute("game_type") &&
        std::string(root->Attribute("game_type")) == "minigame_items_table")
        return TableList(*options, level);
    const TiXmlElement* objects = root ? root->FirstChildElement("objects") : nullptr;
    if (!options || !options->Attribute("file") || !objects)
        tessel::ThrowError("level '%s': a goal's list needs a scene with things to find", level.c_str());
    const auto points = gen.mClickPoints.find(options->Attribute("file"));
    if (points == gen.mClickPoints.end())
        tessel::ThrowError("level '%s': no click points of its scene", level.c_str());
    std::vector<std::string> parts;
    for (const TiXmlElement* o = objects->FirstChildElement("obj"); o; o = o->NextSiblingElement("obj")) {
        const std::string name = tessel::xml::RequireAttribute(o, "name");
        const std::string single = name.substr(0, name.size() - 1) + "_";
        int alone = 0, grouped = 0;
        for (const TGenerator::TClickPoint& p : points->second) {
            const std::string base = BaseName(p.mName);
            alone += base == name;
            grouped += base.rfind(single, 0) == 0;
        }
        if (alone + grouped == 0)
            tessel::ThrowError("level '%s': its scene has no '%s'", level.c_str(), name.c_str());
        parts.push_back(GroupName(ObjectKind(grouped ? single.substr(0, single.size() - 1) : name).mName,
                                  std::max(grouped, 1)));
    }
    return JoinList(parts, level);
}

// The script's source with every "{list}" of a goal line filled in from the level of the task after it.
std::string ExpandLists(const TGenerator& gen, const std::string& script, const std::string& source) {
    if (source.find(kListMark) == std::string::npos)
        return source;
    const std::string prefix = script == "stage22_2" ? "stage22" : script;
    std::vector<std::string> lines;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const size_t mark = line.find(kListMark);
        if (mark != std::string::npos) {
            if (line.rfind("message=", 0) != 0)
                tessel::ThrowError("script '%s': '{list}' stands only in a goal line", script.c_str());
            std::string task;
            for (size_t k = i + 1; k < lines.size() && task.empty(); ++k)
                if (lines[k].rfind("task=", 0) == 0)
                    task = lines[k].substr(5);
            if (task.empty())
                tessel::ThrowError("script '%s': a goal's '{list}' has no task after it", script.c_str());
            line.replace(mark, std::string(kListMark).size(), ClassList(gen, prefix + "_" + task));
        }
        out += line + "\n";
    }
    return out;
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
    const std::vector<std::string> scripts = ScriptNames(gen);
    const size_t stageCount = StageNames(gen).size();
    std::string stages, scriptJson, levels;
    std::vector<std::string> done;
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string& name = scripts[i];
        if (i < stageCount)
            stages += std::string(stages.empty() ? "" : ", ") + Json(name);
        std::vector<std::string> tasks;
        scriptJson +=
            std::string(scriptJson.empty() ? "" : ",\n    ") + Json(name) + ": " +
            ScriptCommands(ExpandLists(gen, name, gen.ReadContent("stages/" + name + ".dia.txt")), tasks);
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
    // The goals that list what their scene asks for, now that the scenes are built.
    for (const std::string& script : ScriptNames(gen)) {
        const std::string source = gen.ReadContent("stages/" + script + ".dia.txt");
        if (source.find(kListMark) != std::string::npos)
            WriteScript(gen, script + ".dia", ExpandLists(gen, script, source));
    }
    for (const char* level : kOfficeLevels)
        gen.WriteGameFile(
            std::string("levels/stages/") + level + ".rata2lev",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"minigame_office\">\n"
            "  <options/>\n</level>\n");
    WriteSolution(gen);
}

} // namespace contentgen
