/*
 * Keeps a lit flag per map window. Each frame it toggles the window under a left click, glows the
 * hovered dark window, draws the lit windows additively and, above 50 lit, draws a count. When
 * every window is lit, a picture slides in and the all-lit dialog script runs. Once the picture is
 * fully in and the runner reports the script done, all windows go dark, the picture slides out,
 * and the script is loaded afresh for the next time.
 */
#include "city_windows.h"

#include <algorithm>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/map_windows.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace global = regions::global;
namespace places = regions::map_windows;
static_assert(places::kCount == TCityWindows::kCount, "one place per window");
static_assert(global::kMapWindowCount == TCityWindows::kCount, "one picture per window");

constexpr int kCountTextDepth = 5980;
constexpr int kAllLitDepth = 5970;
constexpr int kShowCountFrom = 50;
constexpr uint32_t kCountColour = 0xFFFFFF00u;

// Destination blend ONE adds the window picture onto whatever lies under it; the alpha scales its
// strength.
void DrawWindow(d3d::TGeometryKeeper& context, int i, float alpha) {
    d3d::TDrawParams params;
    params.SetAlpha(alpha);
    params.mDestBlend = d3d::BLEND_ONE;
    const places::TWindowPlace& place = places::kPlaces[i];
    context.DrawSprite(Ui().Region(global::kMapWindow0 + i), place.mX, place.mY, TCityWindows::kDepth,
                       params);
}

} // namespace

TCityWindows::TCityWindows() {
    LoadScript();
}

TCityWindows::~TCityWindows() = default;

void TCityWindows::LoadScript() {
    // The runner is released before the script and factory it was built from are replaced.
    mRunner.reset();
    mScript = LoadDialogScript(std::string(kAllLitScript) + ".dia", nullptr);
    mFactory = std::make_unique<TDialogActionFactory>(nullptr);
    mRunner = std::make_unique<TDialogRunner>(mScript, *mFactory);
}

void TCityWindows::SetLit(const std::vector<int>& indices) {
    mLit.fill(0);
    // Out-of-range saved indices are ignored, and duplicates just light the same window.
    for (int i : indices)
        if (i >= 0 && i < kCount)
            mLit[static_cast<size_t>(i)] = 1;
}

std::vector<int> TCityWindows::LitIndices() const {
    std::vector<int> lit;
    for (int i = 0; i < kCount; ++i)
        if (mLit[static_cast<size_t>(i)])
            lit.push_back(i);
    return lit;
}

int TCityWindows::LitCount() const {
    return static_cast<int>(std::count(mLit.begin(), mLit.end(), 1));
}

int TCityWindows::WindowAt(int x, int y) const {
    for (int i = 0; i < kCount; ++i) {
        const places::TWindowPlace& p = places::kPlaces[i];
        // Edges are inclusive and places are tested in index order, so where two places overlap
        // the lower index wins.
        if (x >= p.mX && x <= p.mX + p.mWidth && y >= p.mY && y <= p.mY + p.mHeight)
            return i;
    }
    return -1;
}

void TCityWindows::Update(TFrameInput& input, bool cheatMode) {
    // While the all-lit script plays the windows stand still.
    const int under = mAllLit ? -1 : WindowAt(input.mCursorX, input.mCursorY);
    if (under >= 0) {
        if (input.LeftPressed()) {
            // XOR with 1 toggles between the 0 and 1 the array holds.
            mLit[static_cast<size_t>(under)] ^= 1;
            LOG_DEBUG("map window %d %s", under, mLit[static_cast<size_t>(under)] ? "lit" : "dark");
        }
        mHover.mSpeed = 1.0f;
        // A lit window gets no glow target, though the glow ramp still rises while the cursor is
        // over it.
        mHovered = IsLit(under) ? -1 : under;
    } else {
        mHover.mSpeed = -1.0f;
    }
    mHover.Advance(input.mDt);
    mAllLitRamp.Advance(input.mDt);
    const bool draw = input.mMainLoop != nullptr;
    // The glow stays on the last hovered window while the ramp falls, so it fades out after the
    // cursor leaves, at up to half strength.
    if (draw && mHover.mValue > 0.0f && mHovered >= 0)
        DrawWindow(DrawContext(input), mHovered, mHover.Fraction() * 0.5f);
    if (cheatMode) {
        if (input.KeyPressed(tessel::keys::kF10)) {
            mLit.fill(1);
            mLitByShortcut = true;
        }
        if (input.KeyPressed(tessel::keys::kF11))
            mDebug = !mDebug;
    }
    const int lit = LitCount();
    if (draw) {
        d3d::TGeometryKeeper& context = DrawContext(input);
        for (int i = 0; i < kCount; ++i) {
            // The glowing window is skipped here, having been drawn just above.
            if (i == mHovered && mHover.mValue > 0.0f)
                continue;
            if (IsLit(i))
                DrawWindow(context, i, 1.0f);
            else if (mDebug)
                DrawWindow(context, i, 0.5f);
        }
        if (lit > kShowCountFrom) {
            if (const TFont* font = Ui().Font(FONT_ARIAL_BUTTON)) {
                const std::wstring text = std::to_wstring(lit) + L"/" + std::to_wstring(kCount);
                DrawText(text.c_str(), *font, context, TTextAlign{2, 0}, 1019, 5, kCountTextDepth,
                         kCountColour, 1.0f, TSlant{});
            }
        }
        if (mAllLitRamp.mValue > 0.0f) {
            // Slides up from y=800 at the ramp's start to y=300 when full; halfway gives 550.
            const int y = static_cast<int>(300.0f + (1.0f - mAllLitRamp.Fraction()) * 500.0f);
            context.DrawSpriteSimple(0xFFFFFFFFu, Ui().Region(global::kMapAllLit), 300, y, kAllLitDepth);
        }
    }
    // The count includes an F10 press in this same frame. mAllLit stops later frames from
    // retriggering, and it also makes the cursor ignored above.
    if (!mAllLit && lit == kCount) {
        mAllLit = true;
        mAllLitRamp.mSpeed = 1.0f;
        LOG_INFO("map: every window lit");
        // Windows lit by the F10 key skip the journal record.
        if (!mLitByShortcut)
            journal::CityLit();
    }
    // The runner is only updated once the picture has fully slid in; when it reports the script
    // finished, everything resets.
    if (mAllLit && mAllLitRamp.IsAtEnd() && !mRunner->Update(input)) {
        mAllLitRamp.mSpeed = -1.0f;
        mLit.fill(0);
        mAllLit = false;
        mLitByShortcut = false;
        LoadScript();
        LOG_INFO("map: the all-lit script has ended, the city goes dark");
    }
}

} // namespace zel
