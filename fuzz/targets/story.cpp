// Dialog scripts and the minigames' level readers.
#include <tinyxml.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "game/minigames/scales/scales_level.h"
#include "game/minigames/stones/stones_graph.h"
#include "game/story/dialog_script.h"
#include "tessel/common/tixml.h"

using namespace zel;

VELTRANE_FUZZ_TARGET(dialog_script) {
    const std::vector<uint8_t> bytes(data, data + size);
    TDialogScript script;
    dialog_script::Parse(bytes, script, nullptr);
}

namespace {

const TiXmlElement* ParseRoot(TiXmlDocument& doc, const uint8_t* data, size_t size) {
    tessel::xml::ParseString(doc, std::string(reinterpret_cast<const char*>(data), size).c_str());
    return doc.RootElement();
}

} // namespace

VELTRANE_FUZZ_TARGET(stones_level) {
    TiXmlDocument doc;
    if (const TiXmlElement* root = ParseRoot(doc, data, size))
        stones::ReadGraph(*root);
}

VELTRANE_FUZZ_TARGET(scales_level) {
    TiXmlDocument doc;
    if (const TiXmlElement* root = ParseRoot(doc, data, size)) {
        const TScalesLevel level = scales::ReadBarsAndTypes(*root);
        scales::ReadStacks(*root, level.mTypes);
    }
}
