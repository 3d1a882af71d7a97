// The demo story's dialog scripts: every stage of the stage list has a readable UTF-8 source
// content/stages/<stage>.dia.txt, written as levels/stages/<stage>.dia in UTF-16 with its mark. The
// texts they show join the characters the fonts are built with.
#include <tinyxml.h>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/dialogwriter/dialog_writer.h"

namespace contentgen {

namespace {

// content/stages/<file>.txt becomes levels/stages/<file>.
void WriteScript(TGenerator& gen, const std::string& file) {
    const std::string source = gen.ReadContent("stages/" + file + ".txt");
    gen.WriteGameFile("levels/stages/" + file, dialog_writer::EncodeScript(source));
    for (wchar_t c : dialog_writer::ScriptText(source))
        gen.mTextCharacters.push_back(static_cast<char16_t>(c));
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
    // The map's scripts, played without a stage.
    for (const char* name : {"map_office_tutor", "flames_to_richard"})
        WriteScript(gen, std::string(name) + ".dia");
    // Levels written by hand: scenes of the demo reused with another list of things.
    for (const char* level : {"stage12_quay"})
        gen.WriteGameFile(std::string("levels/stages/") + level + ".rata2lev",
                          gen.ReadContent(std::string("stages/") + level + ".rata2lev"));
}

} // namespace contentgen
