#include "ui_resources.h"

#include "game/core/global_resources.h"

namespace zel {

namespace {

// The game's own set: the global resources and the loaded strings. Without them nothing can be drawn
// or played, so sounds are skipped and a missing picture or text is an error.
class TGameUiResources : public IUiResources {
public:
    const d3d::TSprite& Region(int index) override { return Resources().Region(index); }
    TFont* Font(int slot) override { return &Resources().Font(slot); }
    void PlaySound(TGlobalSoundEvent slot) override {
        if (TGlobalResources* r = GetResources())
            r->PlaySound(slot);
    }
    const loc::TLocString& Text(loc::TLocString* loc::TGameLocStrings::*slot, const char* id) override {
        const loc::TGameLocStrings* strings = loc::GameStrings();
        if (!strings)
            ThrowError("text '%s' asked before the strings were loaded", id);
        return loc::Text(strings->*slot, id);
    }
    TAudio* Audio() override {
        TGlobalResources* r = GetResources();
        return r ? r->Audio() : nullptr;
    }

private:
    static TGlobalResources& Resources() {
        TGlobalResources* r = GetResources();
        if (!r)
            ThrowError("global resources used before they were loaded");
        return *r;
    }
};

TGameUiResources gGameResources;
IUiResources* gInstalled = nullptr;

} // namespace

IUiResources& Ui() {
    return gInstalled ? *gInstalled : gGameResources;
}
void SetUiResources(IUiResources* resources) {
    gInstalled = resources;
}

} // namespace zel
