// The XML files of the game folder that are written by hand: each is read from content/, checked
// against the rules the game applies when it loads it, and copied unchanged.
#include <cstring>
#include <map>
#include <set>

#include <tinyxml.h>

#include "game/localization/game_strings.h"
#include "game/packages/regions/map_places.h"
#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/fontbuilder/font_builder.h"

namespace contentgen {
namespace {

// Expands the game's string list macro so that each name becomes its quoted text, giving one C
// string per id that the game's code looks up by name; CheckStrings requires every one of them.
const char* const kBoundIds[] = {
#define ZEL_ID_NAME(name) #name,
    ZEL_GAME_LOC_STRINGS(ZEL_ID_NAME)
#undef ZEL_ID_NAME
};

// Parses 'text' into the caller's document and returns its root, which lives inside 'doc', so the
// document must outlive the pointer; a text with no root element throws with 'name' in the
// message.
const TiXmlElement* Root(TiXmlDocument& doc, const std::string& text, const char* name) {
    tessel::xml::ParseString(doc, text.c_str());
    const TiXmlElement* root = doc.RootElement();
    if (root == nullptr)
        tessel::ThrowError("content '%s': no root element", name);
    return root;
}

// Exactly one '%' and it is followed by 'conversion'.
bool IsFormat(const std::string& text, char conversion) {
    // Counts every '%' and keeps 'ok' only while each one is followed by 'conversion'. With 'd':
    // "%d left" passes; "%d of %d" fails on a count of 2; "50%" fails because the '%' is last;
    // "%%d" fails because it holds two.
    int count = 0;
    bool ok = true;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%') {
            ++count;
            ok = ok && i + 1 < text.size() && text[i + 1] == conversion;
        }
    return count == 1 && ok;
}

void AddCharacters(TGenerator& gen, const char* utf8) {
    gen.mTextCharacters += tools::Utf8ToUtf16(utf8);
}

// Each child element is one text: its tag name is the id and its attribute 't' is the text. Every
// id goes into 'ids', which CheckStageList reads afterwards.
void CheckStrings(TGenerator& gen, const std::string& text, std::set<std::string>& ids) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "strings.xml");
    std::map<std::string, std::string> texts;
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        const char* t = tessel::xml::RequireAttribute(e, "t");
        // emplace keeps the first text and reports false for a repeated id, so a duplicate stops
        // the run.
        if (!texts.emplace(e->Value(), t).second)
            tessel::ThrowError("strings.xml: id '%s' appears twice", e->Value());
        ids.insert(e->Value());
        AddCharacters(gen, t);
        tessel::Utf8ToWide(t); // the game's own conversion: no character above 0xFFFF
    }
    for (const char* id : kBoundIds)
        if (!texts.count(id))
            tessel::ThrowError("strings.xml: bound text '%s' is missing", id);
    // Length is counted in wide characters after conversion, not in UTF-8 bytes. A missing id
    // reads as an empty text through operator[] and passes this check.
    if (tessel::Utf8ToWide(texts["win_congratulation"]).size() > 19)
        tessel::ThrowError("strings.xml: 'win_congratulation' is longer than 19 characters");
    // A missing id gives an empty text here, which IsFormat rejects, so these ids are in effect
    // required as well.
    for (const char* id : {"game_clicks_penalty", "game_gui_items_left"})
        if (!IsFormat(texts[id], 'd'))
            tessel::ThrowError("strings.xml: '%s' must hold exactly one %%d", id);
    if (!IsFormat(texts["main_menu_welcome"], 's'))
        tessel::ThrowError("strings.xml: 'main_menu_welcome' must hold exactly one %%s");
    // The ids '_office_message_after_game_1' to '_3' must exist; their texts are not checked.
    for (int i = 1; i <= 3; ++i)
        if (!texts.count(tessel::Format("_office_message_after_game_%d", i)))
            tessel::ThrowError("strings.xml: after-game message %d is missing", i);
}

// Needs 'ids' as filled by CheckStrings, so strings.xml has to be checked first. Only <stage>
// children of the root are read; other elements are ignored.
void CheckStageList(const std::string& text, const std::set<std::string>& ids) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "game_stages_list.xml");
    int stages = 0, codes = 0;
    auto need = [&ids](const std::string& id) {
        if (!ids.count(id))
            tessel::ThrowError("game_stages_list.xml needs the text '%s' in strings.xml", id.c_str());
    };
    for (const TiXmlElement* s = root->FirstChildElement("stage"); s; s = s->NextSiblingElement("stage")) {
        ++stages;
        const std::string file = tessel::xml::RequireAttribute(s, "file");
        // A stage file name may hold no underscore at all: 'harbour' passes and 'old_harbour'
        // throws.
        if (file.find('_') != std::string::npos)
            tessel::ThrowError("stage '%s': stage names have no '_'", file.c_str());
        // The place attribute is optional. When it is given, FindPlace must know it; kCount is its
        // answer for an unknown name.
        if (const char* place = s->Attribute("place"))
            if (zel::regions::map_places::FindPlace(place) == zel::regions::map_places::kCount)
                tessel::ThrowError("stage '%s': unknown map place '%s'", file.c_str(), place);
        // An article named 'moon' needs the ids '_article_header__moon' and '_article__moon', with
        // two underscores before the name.
        for (const TiXmlElement* a = s->FirstChildElement("internet_article"); a;
             a = a->NextSiblingElement("internet_article")) {
            const std::string name = tessel::xml::RequireAttribute(a, "name");
            need("_article_header__" + name);
            need("_article__" + name);
        }
        for (const TiXmlElement* m = s->FirstChildElement("mail_message"); m;
             m = m->NextSiblingElement("mail_message")) {
            const std::string name = tessel::xml::RequireAttribute(m, "name");
            need("_mail_" + name);
            // Only the attribute's presence counts, so even message_box="0" requires
            // '_mail_<name>_box'.
            if (m->Attribute("message_box"))
                need("_mail_" + name + "_box");
            const int index = tessel::ParseInt(tessel::xml::RequireAttribute(m, "imageindex"));
            if (index < 0 || index > 4)
                tessel::ThrowError("letter '%s': imageindex %d outside 0..4", name.c_str(), index);
            // A letter counts as carrying the code only when has_code is present and parses to
            // nonzero; an absent attribute or "0" does not count.
            if (m->Attribute("has_code") && tessel::ParseInt(m->Attribute("has_code")) != 0)
                ++codes;
        }
    }
    if (stages < 2)
        tessel::ThrowError("game_stages_list.xml: the office needs at least two stages");
    // The count runs over the letters of all stages together, so two stages that each have a code
    // letter fail with 'found 2'.
    if (codes != 1)
        tessel::ThrowError("game_stages_list.xml: exactly one letter carries the parcel code (found %d)",
                           codes);
}

// Collects the characters of every block title and line. The file may hold no blocks, and each
// block may hold zero to ten lines.
void CheckCredits(TGenerator& gen, const std::string& text) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "credits.xml");
    for (const TiXmlElement* b = root->FirstChildElement("cred_block"); b;
         b = b->NextSiblingElement("cred_block")) {
        AddCharacters(gen, tessel::xml::RequireAttribute(b, "title"));
        int lines = 0;
        for (const TiXmlElement* l = b->FirstChildElement("line"); l; l = l->NextSiblingElement("line")) {
            AddCharacters(gen, tessel::xml::RequireAttribute(l, "text"));
            ++lines;
        }
        if (lines > 10)
            tessel::ThrowError("credits.xml: a block holds more than ten lines");
    }
}

void CheckCharacters(TGenerator& gen, const std::string& text) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "characters.xml");
    std::set<std::string> names;
    // All listed attributes are required before any is read, so the Attribute calls below never
    // get a missing one.
    for (const TiXmlElement* c = root->FirstChildElement("char"); c; c = c->NextSiblingElement("char")) {
        for (const char* a : {"appear", "name", "appear_time", "disappear_time", "image", "x", "y",
                              "dialog_x", "dialog_y", "is_tail_left"})
            tessel::xml::RequireAttribute(c, a);
        const std::string appear = c->Attribute("appear");
        if (appear != "left" && appear != "right" && appear != "bottom" && appear != "blend")
            tessel::ThrowError("characters.xml: unknown appearance '%s'", appear.c_str());
        if (!names.insert(c->Attribute("name")).second)
            tessel::ThrowError("characters.xml: '%s' twice", c->Attribute("name"));
        // The speaker's tint colours the bubble and the portrait's paper; the title names the speaker.
        tessel::xml::RequireAttribute(c, "title");
        // The tint is hexadecimal text parsed by std::stoul in base 16: "ff8040" gives 0xFF8040,
        // and an optional "0x" prefix is accepted. Text with no hex digits makes stoul throw
        // std::invalid_argument.
        const uint32_t tint =
            static_cast<uint32_t>(std::stoul(tessel::xml::RequireAttribute(c, "tint"), nullptr, 16));
        gen.mPortraits.push_back(
            {c->Attribute("image"), tint, tessel::ParseInt(c->Attribute("is_tail_left")) != 0});
    }
}

// The five options are attributes on the root element. Each is parsed only to prove it is a number
// of the right kind, and the values are dropped.
void CheckGameOptions(const std::string& text) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "game_options.xml");
    for (const char* a : {"MissClicksTolerateDuration", "MissClicksPenaltyTime", "MissClicksBetweenDistanse"})
        tessel::ParseFloat(tessel::xml::RequireAttribute(root, a));
    for (const char* a : {"MissClicksTolerateNum", "MissClicksBeFreeAfterPenalty"})
        tessel::ParseInt(tessel::xml::RequireAttribute(root, a));
}

void CheckUserConfig(const std::string& text) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "userconfig.xml");
    for (const char* a : {"fullscreen", "is_custom_cursor"})
        tessel::ParseInt(tessel::xml::RequireAttribute(root, a));
    for (const char* a : {"music_volume", "ordinary_volume"})
        tessel::ParseFloat(tessel::xml::RequireAttribute(root, a));
    // The attribute must be present and empty; any path there fails the build.
    if (std::strcmp(tessel::xml::RequireAttribute(root, "path_to_level_images_root"), "") != 0)
        tessel::ThrowError("userconfig.xml: the demo reads its level pictures from the pack");
}

// fade_time and show_time must be numbers. Each <screen> adds its file to the splash pictures in
// file order and must hold exactly one <color> child.
void CheckSplash(TGenerator& gen, const std::string& text) {
    TiXmlDocument doc;
    const TiXmlElement* root = Root(doc, text, "splash.xml");
    tessel::ParseFloat(tessel::xml::RequireAttribute(root, "fade_time"));
    tessel::ParseFloat(tessel::xml::RequireAttribute(root, "show_time"));
    for (const TiXmlElement* s = root->FirstChildElement("screen"); s; s = s->NextSiblingElement("screen")) {
        gen.mSplashPictures.push_back(tessel::xml::RequireAttribute(s, "file"));
        int colours = 0;
        for (const TiXmlElement* c = s->FirstChildElement("color"); c; c = c->NextSiblingElement("color"))
            ++colours;
        if (colours != 1)
            tessel::ThrowError("splash.xml: each screen has exactly one colour");
    }
}

} // namespace

// Each file is checked before it is written, so a failing check throws before that file is
// written, while the files before it are already out. strings.xml goes first because the stage
// list check needs its ids. The text written is exactly the text read.
void WriteTexts(TGenerator& gen) {
    std::set<std::string> ids;
    const std::string strings = gen.ReadContent("strings.xml");
    CheckStrings(gen, strings, ids);
    gen.WriteGameFile("data/localization/strings.xml", strings);

    const std::string stages = gen.ReadContent("game_stages_list.xml");
    CheckStageList(stages, ids);
    gen.WriteGameFile("levels/stages/game_stages_list.xml", stages);

    const std::string credits = gen.ReadContent("credits.xml");
    CheckCredits(gen, credits);
    gen.WriteGameFile("data/localization/credits.xml", credits);

    const std::string characters = gen.ReadContent("characters.xml");
    CheckCharacters(gen, characters);
    gen.WriteGameFile("levels/characters.xml", characters);

    const std::string options = gen.ReadContent("game_options.xml");
    CheckGameOptions(options);
    gen.WriteGameFile("data/game_options.xml", options);

    const std::string config = gen.ReadContent("userconfig.xml");
    CheckUserConfig(config);
    gen.WriteGameFile("userconfig.xml", config);

    const std::string splash = gen.ReadContent("splash.xml");
    CheckSplash(gen, splash);
    gen.WriteGameFile("data/splash.xml", splash);
}

} // namespace contentgen
