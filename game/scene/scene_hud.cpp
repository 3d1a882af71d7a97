/*
 * Draws the HUD of a hidden-object level from a TLevelState. DrawHud eases the level's HUD slide
 * ramp, places the list, corner and top panels by it, and passes the list panel's x to the
 * counter, hint, sign preview and list helpers. Levels without a shown limit get no list panel,
 * and their counter is lifted 310 pixels. DrawHud reports that lift and the slide's remaining x
 * offset through hudX and hudY. Text that needs the game strings is skipped when they are missing.
 */
#include "scene_hud.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/localization/game_strings.h"
#include "game/scene/level_description.h"
#include "game/scene/level_state.h"

namespace zel {

namespace {

constexpr float kPi = 3.14159265358979f;
// The sign name of by_sign_type: the widest line and the top of its first line.
constexpr float kSignNameWidth = 132.0f;
constexpr int kSignNameTop = 152;
// The sign preview's top (its points' offset from the top of the HUD), below the Menu and Goal captions.
constexpr int kSignPreviewTop = 86;
// The step between the lines of one broken name in the list.
constexpr int kNameLineStep = 18;
// The middle of the list panel, where the sign preview is centred.
constexpr float kSignPreviewCentreX = 70.0f;
// The middle of the counter's box from the panel's x, and the widest its caption may be drawn.
constexpr int kCounterCentreX = 70;
constexpr float kCounterTextWidth = 132.0f;

// The HUD's depths; a smaller depth is drawn over a larger one.
constexpr int kDiffMarkerDepth = 0;
constexpr int kDividerDepth = 300;
constexpr int kCounterTextDepth = 360;
constexpr int kSignPointDepth = 389;
constexpr int kSignLineDepth = 390;
constexpr int kNameListDepth = 500;
constexpr int kIconDepth = 929;
constexpr int kIconOutlineDepth = 930;
constexpr int kBasketGlowDepth = 947;
constexpr int kSparkleDepth = 948;
constexpr int kListPanelDepth = 950;
constexpr int kCornerPanelDepth = 951;
constexpr int kTopPanelDepth = 952;
// The pause text (8998) lies over its shadow (8999), which lies over the curtain (9000).
constexpr int kPauseTextDepth = 8998;
constexpr int kPauseShadowDepth = 8999;
constexpr int kPauseCurtainDepth = 9000;

// Fills one int into a wide printf-style format. If swprintf fails, which includes a result longer
// than the 512-character buffer, the unfilled format is returned instead.
std::wstring Formatted(const std::wstring& format, int value) {
    wchar_t buffer[512];
    const int n = std::swprintf(buffer, 512, format.c_str(), value);
    return n < 0 ? format : std::wstring(buffer, static_cast<size_t>(n));
}

// Both alignments are set to 1; the callers use these params to place sprites by their centre
// point.
d3d::TDrawParams Centred() {
    d3d::TDrawParams p;
    p.mHAlign = 1;
    p.mVAlign = 1;
    return p;
}

// Draws the objects-left caption and number at panelX + 70, at y0 + 423 and y0 + 445. A tooltip
// shows while the cursor is over the counter. Sign levels count the sign points still to find
// rather than the active items.
void DrawCounter(TLevelState& level, const TFrameInput& input, const TSceneArt& art, int panelX) {
    d3d::TGeometryKeeper& context = DrawContext(input);
    const TLevelOptions& o = level.Options();
    const int x = panelX + kCounterCentreX;
    // With y0 = -310 the caption moves from y 423 up to 113, since no list panel is shown.
    const int y0 = HasShowLimit(o.mPlayType) ? 0 : -310;
    int count = level.ActiveCount();
    if (level.IsSignType())
        count = level.SignPointsLeft();
    // The bound check also keeps SignName in range once every sign has been passed and CurrentSign
    // equals SignCount.
    if (o.mPlayType == PT_BY_SIGN_TYPE && level.CurrentSign() < level.SignCount()) {
        // Broken into lines that fit the list panel, and set below the sign's preview, so neither
        // runs over the other or out of the panel.
        const TFont& font = art.Font(FONT_BREEZE_DIALOG_2);
        const std::wstring name = WrapName(level.SignName(level.CurrentSign()), &font, kSignNameWidth);
        float previewBottom = 0.0f;
        for (const TPointF& p : level.SignPreview())
            previewBottom = std::max(previewBottom, p.y);
        // A preview reaching down to y 60 gives max(152, 86 + 60 + 16) = 162; a flatter preview
        // keeps the name at 152.
        const int top = std::max(kSignNameTop, kSignPreviewTop + static_cast<int>(previewBottom) + 16);
        DrawText(name.c_str(), font, context, TTextAlign{1, 0}, x, top, kCounterTextDepth, 0xFFFFFFFFu, 1.0f,
                 TSlant{});
    }
    const loc::TGameLocStrings* strings = loc::GameStrings();
    // Without strings the sign name still shows, but the caption, number and tooltip are skipped.
    if (!strings)
        return;
    // Caption and count share the middle of the counter's box; a caption wider than the box (a longer
    // translation) is drawn smaller instead of running off the screen.
    const std::wstring& caption =
        loc::Text(strings->game_level_objects_left, "game_level_objects_left").mText;
    const TFont& captionFont = art.Font(FONT_OBJECT_COUNT);
    const float captionWidth = TextWidth(captionFont, caption.c_str(), nullptr, 1.0f, 0.0f);
    // For example, a caption 165 pixels wide is drawn at 132 / 165 = 0.8 scale.
    const float captionScale = captionWidth > kCounterTextWidth ? kCounterTextWidth / captionWidth : 1.0f;
    DrawText(caption.c_str(), captionFont, context, TTextAlign{1, 0}, x, y0 + 423, kCounterTextDepth,
             0xFFFFFFFFu, captionScale, TSlant{});
    DrawText(Formatted(L"%d", count).c_str(), art.Font(FONT_OBJECT_COUNT_NUM), context, TTextAlign{1, 0}, x,
             y0 + 445, kCounterTextDepth, 0xFFFFFFFFu, 1.0f, TSlant{});
    // The tooltip's box is fixed at screen x 889 to 1004 and does not follow panelX while the HUD
    // slides; only its y follows y0.
    if (input.mCursorX >= 889 && input.mCursorX <= 1004 && input.mCursorY >= y0 + 420 &&
        input.mCursorY <= y0 + 473) {
        const std::wstring& format = loc::Text(strings->game_gui_items_left, "game_gui_items_left").mText;
        loc::CheckIntFormat(format, "game_gui_items_left");
        art.Tooltip(Formatted(format, count), input.mCursorX, input.mCursorY);
    }
}

// Lists the names of the items that can be found now, from y 160, with each name centred at panelX
// + 88.
void DrawNameList(TLevelState& level, const TFrameInput& input, const TSceneArt& art, int panelX) {
    // The font comes from the art as a non-const reference, so changing its line gap affects
    // everything that draws with it until the gap is restored.
    TFont& font = art.Font(FONT_OBJECT_NAME);
    const float gap = font.mLineGap;
    // The lines of a broken name step 18 pixels, as the list's own step of 18 per break expects; a
    // gap of 18 on top of the font's line height would push a name's second line into the next name.
    font.mLineGap = static_cast<float>(kNameLineStep - font.mLineHeight);
    int y = 160;
    for (int item : level.SearchableItems()) {
        const std::wstring& name = level.States()[static_cast<size_t>(item)].mName;
        DrawText(name.c_str(), font, DrawContext(input), TTextAlign{1, 3}, panelX + 88, y, kNameListDepth,
                 0xFFFFFFFFu, 1.0f, TSlant{});
        // A backslash breaks a name onto a further line. One break moves the next name down 54
        // pixels; a name without one moves it 36.
        y += 36 + 18 * static_cast<int>(std::count(name.begin(), name.end(), L'\\'));
    }
    // Restoring the shared font's gap keeps other text drawn with it unchanged.
    font.mLineGap = gap;
}

// Stacks silhouettes of the findable items downward from y 112. Each is scaled to at most 60
// pixels wide, with 20-pixel gaps between them. The whole stack shrinks uniformly when it would be
// taller than 300 pixels.
void DrawIconList(TLevelState& level, const TFrameInput& input, int panelX) {
    d3d::TGeometryKeeper& context = DrawContext(input);
    const std::vector<int> items = level.SearchableItems();
    std::vector<float> offsets, scales;
    float y = 0.0f, total = 0.0f;
    for (int item : items) {
        const TItemPicture& p = level.Drawing().Item(item).mLayers[0].mPicture;
        const float s = std::min(1.0f, 60.0f / static_cast<float>(p.mWidth));
        offsets.push_back(y);
        scales.push_back(s);
        // total is the bottom of the last icon without its trailing gap; offsets are truncated to
        // whole pixels.
        total = std::trunc(y + s * static_cast<float>(p.mHeight));
        y = std::trunc(y + s * static_cast<float>(p.mHeight) + 20.0f);
    }
    // A stack ending at 400 gets overall = 0.75, so it ends at 112 + 300 = 412. A stack ending at
    // exactly 300 keeps scale 1.
    const float overall = total >= 301.0f ? 300.0f / total : 1.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        const int item = items[i];
        const float scale = scales[i] * overall;
        const float top = 112.0f + offsets[i] * overall;
        const float x = static_cast<float>(panelX + 88);
        level.Drawing().DrawSilhouette(context, item, x, top, scale, 0xFFFFFFFFu, kIconDepth);
        // Eight black copies, each 2 pixels off in x, y or both and drawn behind the icon at depth
        // 930, form its outline.
        for (int dx = -2; dx <= 2; dx += 2)
            for (int dy = -2; dy <= 2; dy += 2)
                if (dx || dy)
                    level.Drawing().DrawSilhouette(context, item, x + static_cast<float>(dx),
                                                   top + static_cast<float>(dy), scale, 0xFF000000u,
                                                   kIconOutlineDepth);
    }
}

// Draws the current sign's shape. Each preview point is moved by its wobble offset, joined to the
// next by a line, and pulses while its item is connected. CurrentSignPoints needs an entry for
// every point placed.
void DrawSignPreview(TLevelState& level, const TFrameInput& input, const TSceneArt& art, int panelX, int y0) {
    d3d::TGeometryKeeper& context = DrawContext(input);
    const std::vector<TPointF>& preview = level.SignPreview();
    const std::vector<int>& points = level.CurrentSignPoints();
    // Centred across the panel: a preview of up to 85 pixels from panel x + 70 would run off the
    // screen's edge.
    float width = 0.0f;
    for (const TPointF& p : preview)
        width = std::max(width, p.x);
    // A widest x of 84 gives left = panelX + 70 - 42, so the preview spans panelX + 28 to panelX +
    // 112.
    const float left = static_cast<float>(panelX) + kSignPreviewCentreX - std::trunc(width / 2.0f);
    std::vector<TPointF> placed;
    // Only points that have a wobble entry are placed; any further preview points are dropped.
    for (size_t i = 0; i < preview.size() && static_cast<int>(i) < level.mWobble.Size(); ++i) {
        const TPointF w = level.mWobble.Offset(static_cast<int>(i));
        placed.push_back(TPointF{left + preview[i].x + w.x,
                                 static_cast<float>(y0 + kSignPreviewTop) + preview[i].y + w.y});
    }
    for (size_t i = 0; i + 1 < placed.size(); ++i)
        DrawLine(context, art.Region(kRegionSignLine), placed[i], placed[i + 1], kSignLineDepth, 1.0f);
    const float pulse = level.mSignPulse.Fraction();
    for (size_t i = 0; i < placed.size(); ++i) {
        d3d::TDrawParams params = Centred();
        params.mAngle = level.mWobble.Angle(static_cast<int>(i));
        params.mScale =
            level.States()[static_cast<size_t>(points[i])].mConnected ? (pulse + 1.0f) / 2.0f : 1.0f;
        context.DrawSprite(art.Region(kRegionSignPoint), placed[i].x, placed[i].y, kSignPointDepth, params);
    }
}

} // namespace

void DrawHud(TLevelState& level, const TFrameInput& input, int& hudX, int& hudY) {
    const TSceneArt& art = level.Art();
    d3d::TGeometryKeeper& context = DrawContext(input);
    const TLevelOptions& o = level.Options();
    const float r = level.mHudSlide.Fraction();
    // Ease-out: r = 0.5 gives c = 0.75, so three quarters of each panel is on screen halfway
    // through the ramp.
    const float c = 1.0f - (1.0f - r) * (1.0f - r);
    const d3d::TSprite& list = art.Region(kRegionListPanel);
    const d3d::TSprite& corner = art.Region(kRegionCornerPanel);
    const d3d::TSprite& top = art.Region(kRegionTopPanel);
    // panelX runs from the screen's right edge at c = 0 to kScreenWidth minus the list panel's
    // width at c = 1.
    const int panelX =
        static_cast<int>(static_cast<float>(kScreenWidth) - static_cast<float>(list.mWidth) * c);
    const bool limit = HasShowLimit(o.mPlayType);
    const int y0 = limit ? 0 : -310;

    DrawCounter(level, input, art, panelX);
    level.Hint().Draw(input, panelX);
    if (o.mPlayType == PT_BY_DIFF) {
        // by_diff: the marker is drawn at the cursor's mirror point on the other half, half a
        // screen away, and is skipped while the cursor is off screen.
        if (input.mCursorX < kScreenWidth && input.mCursorY < kScreenHeight) {
            const float mx =
                static_cast<float>(input.mCursorX < kScreenCenterX ? input.mCursorX + kScreenCenterX
                                                                   : input.mCursorX - kScreenCenterX);
            context.DrawSprite(art.Region(kRegionDiffMarker), mx + 11.0f,
                               static_cast<float>(input.mCursorY) + 8.0f, kDiffMarkerDepth, Centred());
        }
        // A copy of the divider sprite is stretched to the screen's height, so the shared region
        // stays unchanged.
        d3d::TSprite divider = art.Region(kRegionDiffDivider);
        divider.mHeight = kScreenHeight;
        context.DrawSpriteSimple(0xFFFFFFFFu, divider, kScreenCenterX, 0, kDividerDepth);
    }
    context.DrawSpriteSimple(
        0xFFFFFFFFu, corner,
        static_cast<int>(static_cast<float>(kScreenWidth) - static_cast<float>(corner.mWidth) * c),
        static_cast<int>(static_cast<float>(kScreenHeight) - static_cast<float>(corner.mHeight) * c),
        kCornerPanelDepth);
    if (level.IsSignType()) {
        DrawSignPreview(level, input, art, panelX, y0);
    } else {
        // Sparkles move with the corner panel, shifted by the part of it still off screen.
        const float dx = std::trunc(static_cast<float>(corner.mWidth) * (1.0f - c));
        const float dy = std::trunc(static_cast<float>(corner.mHeight) * (1.0f - c));
        for (const TAmbientSparkle& s : level.mSparkles) {
            // a = sin(0.769 * phase) + phase + offset. The sparkle circles (934, 678) at mRadius
            // with a varying speed, and the angle -pi * a turns the sprite as well.
            const float a = static_cast<float>(std::sin(0.769 * s.mPhase) + s.mPhase) + s.mAngleOffset;
            d3d::TDrawParams params = Centred();
            params.mScale = 0.75f;
            params.mAngle = -kPi * a;
            params.mDestBlend = d3d::BLEND_ONE;
            context.DrawSprite(
                art.Region(kRegionSparkle), 934.0f + static_cast<float>(s.mRadius) * std::sin(a) + dx,
                678.0f + static_cast<float>(s.mRadius) * std::cos(a) + dy, kSparkleDepth, params);
        }
    }
    // hudX is the part of the list panel's width still off screen: the full width at the start, 0
    // once the panel has slid in.
    hudX = static_cast<int>((1.0f - c) * static_cast<float>(list.mWidth));
    context.DrawSpriteSimple(0xFFFFFFFFu, top, panelX + list.mWidth - top.mWidth, 0, kTopPanelDepth);
    if (limit) {
        hudY = 0;
        context.DrawSpriteSimple(0xFFFFFFFFu, list, panelX, 106, kListPanelDepth);
        if (o.mPlayType == PT_BY_NAME || level.IsSignType())
            DrawNameList(level, input, art, panelX);
        else if (o.mPlayType == PT_BY_ICON)
            DrawIconList(level, input, panelX);
        else
            ThrowError("mPlayType");
    } else {
        // With no list panel, hudY takes the same -310 lift as the counter.
        hudY = -310;
    }
}

// The scale is 4 * clamp(p, 0.7, 1), so it stays at 2.8 until p reaches 0.7. Alpha = 4 * (0.25 -
// (p - 0.5)^2) is 0 at p = 0 and p = 1 and peaks at 1 when p = 0.5.
void DrawBasketGlow(TLevelState& level, const TFrameInput& input) {
    const float p = level.mBasketGlow.Fraction();
    d3d::TDrawParams params = Centred();
    params.mScale = 4.0f * std::min(1.0f, std::max(0.7f, p));
    params.SetAlpha(std::max(0.0f, std::min(1.0f, 4.0f * (0.25f - (p - 0.5f) * (p - 0.5f)))));
    params.mDestBlend = d3d::BLEND_ONE;
    DrawContext(input).DrawSprite(level.Art().Region(kRegionBasketGlow), 934.0f, 678.0f, kBasketGlowDepth,
                                  params);
}

void DrawPauseOverlay(const TSceneArt& art, const TFrameInput& input) {
    // Nothing is drawn without the frame's main loop. Without strings the curtain is drawn but no
    // text.
    if (!input.mMainLoop)
        return;
    d3d::TGeometryKeeper& context = DrawContext(input);
    DrawBox(context, 0xFF000000u, 0, 0, kScreenWidth, kScreenHeight, kPauseCurtainDepth);
    const loc::TGameLocStrings* strings = loc::GameStrings();
    if (!strings)
        return;
    const std::wstring& text = loc::Text(strings->game_paused, "game_paused").mText;
    const TFont& font = art.Font(FONT_CANDRA_MAIN_MENU_3);
    // The shadow copy sits 1 pixel right and 2 down, in dark grey, under the text.
    DrawText(text.c_str(), font, context, TTextAlign{1, 0}, kScreenCenterX + 1, kScreenCenterY + 2,
             kPauseShadowDepth, 0xFF282828u, 1.0f, TSlant{});
    DrawText(text.c_str(), font, context, TTextAlign{1, 0}, kScreenCenterX, kScreenCenterY, kPauseTextDepth,
             0xFFFAFCFFu, 1.0f, TSlant{});
}

} // namespace zel
