#pragma once
// The 186 windows of the city map that the player can switch on and off; lighting every one of them
// plays a short script, after which the city goes dark again.
#include <array>
#include <memory>
#include <vector>

#include "game/common/zel_base.h"
#include "game/story/dialog_runner.h"
#include "game/story/dialog_script.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TCityWindows {
public:
    static constexpr int kCount = 186;
    static constexpr int kDepth = 5990;
    static constexpr const char* kAllLitScript = "levels/stages/flames_to_richard";

    // Loads the all-lit script (a broken one is fatal).
    TCityWindows();
    ~TCityWindows();

    // Lights the windows of those indices (the player's saved list); others go dark.
    void SetLit(const std::vector<int>& indices);
    // The indices of the lit windows, ascending.
    std::vector<int> LitIndices() const;
    int LitCount() const;
    bool IsLit(int i) const { return mLit[static_cast<size_t>(i)] != 0; }
    bool IsAllLitRunning() const { return mAllLit; }

    // One frame: hover glow, clicks that toggle a window, the cheat keys, drawing, and the all-lit script.
    void Update(TFrameInput& input, bool cheatMode);

private:
    void LoadScript();
    int WindowAt(int x, int y) const;

    std::array<uint8_t, kCount> mLit{};
    int mHovered = -1;
    TTimeRamp mHover{0.1f, 0.0f, 0.0f};
    bool mAllLit = false;
    TTimeRamp mAllLitRamp{0.5f, 0.0f, 0.0f};
    bool mDebug = false;
    bool mLitByShortcut = false; // the developer key lit them: no trophy for that
    TDialogScript mScript;
    std::unique_ptr<TDialogActionFactory> mFactory;
    std::unique_ptr<TDialogRunner> mRunner;
};

} // namespace zel
