// Music list, music loops, the sound description and the sound pack of the demo game.
#include <map>
#include <set>

#include <tinyxml.h>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/synth.h"
#include "tools/contentgen/textures.h"
#include "tools/soundwriter/sound_writers.h"

namespace contentgen {
namespace {

// The music loops: each "music/<mood>.ogg" is synthesized from its mood.
void WriteMusic(TGenerator& gen) {
    // Each child of the root must have a unique type and a file. Files go into a set, so a file
    // shared by several types is synthesized once.
    const std::string text = gen.ReadContent("music.xml");
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, text.c_str());
    const TiXmlElement* root = doc.FirstChildElement();
    if (root == nullptr)
        tessel::ThrowError("music.xml: no root element");
    std::set<std::string> types, files;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (!types.insert(tessel::xml::RequireAttribute(e, "type")).second)
            tessel::ThrowError("music.xml: type '%s' twice", e->Attribute("type"));
        files.insert(tessel::xml::RequireAttribute(e, "file"));
    }
    // Exactly 31 distinct types are required.
    if (types.size() != 31)
        tessel::ThrowError("music.xml: %zu music types, the game asks for 31", types.size());
    // The text is copied unchanged, and only after the checks above pass.
    gen.WriteGameFile("sounds/music.xml", text);
    for (const std::string& file : files) {
        const size_t slash = file.rfind('/'), dot = file.rfind('.');
        // The path must come back unchanged from TextureFilePath and must have an extension.
        if (file != TextureFilePath(file) || dot == std::string::npos)
            tessel::ThrowError("music file '%s' must be a lower-case path with an extension", file.c_str());
        // The mood is the base name without its extension. For "night/calm.ogg", slash = 5 and dot
        // = 10, giving substr(6, 4) = "calm". With no slash, slash is npos and dot - npos - 1
        // wraps round to dot, so "calm.ogg" gives substr(0, 4).
        const std::string mood = file.substr(slash == std::string::npos ? 0 : slash + 1, dot - slash - 1);
        const std::vector<float> samples = SynthMusic(mood, 32.0);
        const soundwriter::TBytes ogg = soundwriter::EncodeOggVorbis(samples, 2, kSoundRate, 0.4f);
        // An empty result counts as the encoder refusing the input.
        if (ogg.empty())
            tessel::ThrowError("the Ogg Vorbis encoder refused music '%s'", file.c_str());
        WriteIfChanged(gen.mGameDir + "/sounds/" + file, ogg);
    }
}

} // namespace

void WriteSounds(TGenerator& gen) {
    WriteMusic(gen);
    const soundwriter::TSoundDescription description =
        soundwriter::ParseSoundDescription(gen.ReadContent("sound_events.txt"));
    std::vector<soundwriter::TPackInput> pack;
    for (const std::string& name : description.mSounds) {
        const size_t dot = name.rfind('.');
        // The name without ".wav" selects the synthesized effect, which is written as mono 16-bit
        // WAV.
        if (dot == std::string::npos || name.substr(dot) != ".wav")
            tessel::ThrowError("sound '%s': the generator writes \".wav\" effects", name.c_str());
        pack.push_back({name, soundwriter::EncodeWav(SynthEffect(name.substr(0, dot)), 1, kSoundRate, 16)});
    }
    soundwriter::TBytes index, data, info, fix;
    // The index and data files come from the pack, and the info and fix files from the
    // description. WriteIfChanged writes each one.
    soundwriter::WriteSoundPack(pack, index, data);
    soundwriter::WriteSoundInfo(description, info, fix);
    WriteIfChanged(gen.mGameDir + "/sounds/sound_pack.pinf", index);
    WriteIfChanged(gen.mGameDir + "/sounds/sound_pack.pdat", data);
    WriteIfChanged(gen.mGameDir + "/sounds/sound_info.snd_dat", info);
    WriteIfChanged(gen.mGameDir + "/sounds/sound_info.snd_fix", fix);
}

} // namespace contentgen
