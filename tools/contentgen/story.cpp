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
    for (const TiXmlElement* s = root->FirstChildElement("stage"); s; s = s->NextSiblingElement("stage")) {
        const std::string name = tessel::xml::RequireAttribute(s, "file");
        const std::string source = gen.ReadContent("stages/" + name + ".dia.txt");
        gen.WriteGameFile("levels/stages/" + name + ".dia", dialog_writer::EncodeScript(source));
        for (wchar_t c : dialog_writer::ScriptText(source))
            gen.mTextCharacters.push_back(static_cast<char16_t>(c));
    }
}

} // namespace contentgen
