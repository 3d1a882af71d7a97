// The demo story's dialog scripts: every stage of the stage list has a readable UTF-8 source
// content/stages/<stage>.dia.txt, written as levels/stages/<stage>.dia in UTF-16 with its mark. The
// texts they show join the characters the fonts are built with.
#include <tinyxml.h>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/dialogwriter/dialog_writer.h"

namespace contentgen {

void WriteStoryScripts(TGenerator& gen) {
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("game_stages_list.xml").c_str());
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        tessel::ThrowError("content 'game_stages_list.xml': no root element");
    std::vector<std::string> scripts;
    for (const TiXmlElement* s = root->FirstChildElement("stage"); s; s = s->NextSiblingElement("stage"))
        scripts.push_back(tessel::xml::RequireAttribute(s, "file"));
    // The map's scripts, played without a stage.
    scripts.push_back("map_office_tutor");
    scripts.push_back("flames_to_richard");
    for (const std::string& name : scripts) {
        const std::string source = gen.ReadContent("stages/" + name + ".dia.txt");
        gen.WriteGameFile("levels/stages/" + name + ".dia", dialog_writer::EncodeScript(source));
        for (wchar_t c : dialog_writer::ScriptText(source))
            gen.mTextCharacters.push_back(static_cast<char16_t>(c));
    }
    // Levels written by hand: scenes of the demo reused with another list of things.
    for (const char* level : {"stage12_quay"})
        gen.WriteGameFile(std::string("levels/stages/") + level + ".rata2lev",
                          gen.ReadContent(std::string("stages/") + level + ".rata2lev"));
}

} // namespace contentgen
