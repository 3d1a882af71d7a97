#pragma once
// What the lines of a dialog script act on: the stage that plays the script. A script played without
// a stage (map and office scripts) has none.
#include <cstdint>
#include <memory>
#include <string>

#include "game/audio/music_manager.h"
#include "tessel/d3d/render_state.h"

namespace zel {

class TTask;
class TDialogAction;
struct TCharacter;

// An RGB colour with the alpha of a 0..1 strength (truncated to a byte).
inline uint32_t WithAlpha(uint32_t rgb, float a) {
    return (rgb & 0xFFFFFFu) | static_cast<uint32_t>(static_cast<int>(a * 255.0f) & 0xFF) << 24;
}

// The 1024x768 rectangle the fade lines of a script draw over everything.
struct TFadeOverlay {
    uint32_t mColour = 0;
    tessel::d3d::TBlend mSrcBlend = tessel::d3d::BLEND_SRCALPHA;
    tessel::d3d::TBlend mDestBlend = tessel::d3d::BLEND_INVSRCALPHA;
    bool mActive = false;
};

class TDialogStage {
public:
    virtual ~TDialogStage() = default;

    // The character on screen and how far it is shown (0..1); set together.
    virtual TCharacter* CurrentCharacter() = 0;
    virtual float CharacterVisibility() const = 0;
    virtual void SetCurrentCharacter(TCharacter* character, float visibility) = 0;
    // The stage's instance of a character, its portrait loaded; null for "" and "void".
    virtual TCharacter* CharacterInstance(const std::string& name) = 0;

    virtual TFadeOverlay& FadeOverlay() = 0;
    // Sets the goal text and opens the goal box with it (the script waits while it is open).
    virtual void ShowScriptMessage(const std::wstring& text) = 0;

    // Registers the task of a "task" or "task_view" line while the script is parsed.
    virtual void AddTask(const std::string& levelPath, const std::string& name) = 0;
    virtual TTask& FindTask(const std::string& name) = 0;
    // The action of a "task" line; a task is used by one such line only.
    virtual std::unique_ptr<TDialogAction> UseTask(const std::string& name, int commandIndex) = 0;
    // Draws that task's scene behind the dialog (and keeps it as the backdrop when it has no own view).
    virtual void ViewTask(TTask& task) = 0;
    virtual void SetSkippingDialog(bool skipping) = 0;

    virtual TMusicManager::TMusicType TaskMusic() const = 0;
    virtual TMusicManager::TMusicType DialogMusic() const = 0;
};

} // namespace zel
