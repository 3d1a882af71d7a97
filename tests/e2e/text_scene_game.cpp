// A text scene for the end-to-end tests: loads the game's texts, the Global package with its fonts and
// the level pack from the generated game folder, and draws localized lines in several fonts.
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/localization/game_strings.h"
#include "tessel/main_loop/game_interface.h"

namespace {

using namespace zel;

class TTextScene : public TGame {
public:
    // The members are built in declaration order: mStrings first, then mBinding over it, then
    // mHolder from mBinding's entries. Reordering the fields would hand them objects that are not
    // yet constructed.
    explicit TTextScene(const TFrameInput& first)
        : mBinding(mStrings), mHolder(mBinding.Entries(), loc::TGameLocBinding::kCount) {
        loc::SetGameStrings(&mStrings);
        mResources = std::make_unique<TGlobalResources>(first);
        // mResources owns the object and SetResources only receives a raw pointer. The destructor
        // body clears it, and that body runs before the members are destroyed.
        SetResources(mResources.get());
        // The end-to-end test looks for this "text scene: " line in the log.
        LOG_INFO("text scene: %d level pictures", static_cast<int>(mResources->LevelPack().EntryCount()));
    }
    ~TTextScene() override {
        SetResources(nullptr);
        loc::SetGameStrings(nullptr);
    }
    void OnFrame(TFrameInput& input, TGame*&) override {
        d3d::TGeometryKeeper& k = DrawContext(input);
        // The background box is at depth 1000. The text lines at depths 10 to 12 and the paper box
        // at 20 all lie in front of it.
        DrawBox(k, 0xFF181C2Cu, 0, 0, 1024, 768, 1000);
        // Each call returns a copy of the localized text for its slot and id.
        const auto text = [&](loc::TLocString* slot, const char* id) { return loc::Text(slot, id).mText; };
        TGlobalResources& r = *mResources;
        const std::wstring title = text(mStrings.main_menu_title, "main_menu_title");
        // The title is drawn three times, at depths 12, 11 and 10, with the first copy 4 pixels
        // lower, so the later fonts are layered over the earlier ones.
        DrawText(title.c_str(), r.Font(FONT_TITLE_B2), k, TTextAlign{1, 0}, 512, 44, 12, 0xFFFFFFFFu, 1.0f,
                 TSlant{});
        DrawText(title.c_str(), r.Font(FONT_TITLE_B1), k, TTextAlign{1, 0}, 512, 40, 11, 0xFFFFFFFFu, 1.0f,
                 TSlant{});
        DrawText(title.c_str(), r.Font(FONT_TITLE), k, TTextAlign{1, 0}, 512, 40, 10, 0xFFFFFFFFu, 1.0f,
                 TSlant{});
        // The literal holds single backslashes and one double backslash, which the line's own
        // words describe as breaks and a short gap.
        DrawText(L"A letter, three lines:\\the second one,\\\\and a third after a short gap.",
                 r.Font(FONT_DIALOG_SPEECH), k, TTextAlign{0, 0}, 80, 160, 10, 0xFF202020u, 1.0f, TSlant{});
        // This box is drawn after the text but at depth 20, so it lies behind the text drawn at
        // depth 10.
        DrawBox(k, 0xFFE8DCC0u, 60, 150, 480, 150, 20);
        const std::wstring complete = text(mStrings.game_level_complete, "game_level_complete");
        DrawText(complete.c_str(), r.Font(FONT_BREEZE_DIALOG), k, TTextAlign{2, 0}, 964, 360, 10, 0xFFFFFFFFu,
                 1.0f, TSlant{0.2f, 0.0f});
        DrawText(L"07:45", r.Font(FONT_CLOCK_DIGITS), k, TTextAlign{1, 0}, 512, 440, 10, 0xFFFFFFFFu, 2.0f,
                 TSlant{});
        DrawText(L"Objects left", r.Font(FONT_OBJECT_COUNT), k, TTextAlign{1, 0}, 300, 560, 10, 0xFFFFFFFFu,
                 1.0f, TSlant{});
        DrawText(L"12", r.Font(FONT_OBJECT_COUNT_NUM), k, TTextAlign{1, 0}, 300, 590, 10, 0xFFFFFFFFu, 1.0f,
                 TSlant{});
        DrawText(L"silver pocket watch\\brass key", r.Font(FONT_OBJECT_NAME), k, TTextAlign{1, 0}, 700, 560,
                 10, 0xFFFFFFFFu, 1.0f, TSlant{});
    }
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

private:
    loc::TGameLocStrings mStrings;
    loc::TGameLocBinding mBinding;
    loc::TLocalizationDataHolder mHolder;
    std::unique_ptr<TGlobalResources> mResources;
};

class TTextSceneFactory : public TEmbeddedGameFactory<TTextScene> {
public:
    void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode&) override {
        wanted = d3d::TVideoMode{false, 1024, 768};
    }
};

} // namespace

int main(int argc, char** argv) {
    TTextSceneFactory factory;
    TStartParams params;
    params.argc = argc;
    params.argv = argv;
    params.applicationName = "Veltrane_text_scene";
    params.windowTitle = L"Text scene";
    params.gameFactory = &factory;
    return StartMainLoop(params);
}
