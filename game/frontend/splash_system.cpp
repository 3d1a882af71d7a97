/*
 * ReadSplashList parses the splash XML into timings and entries, checking every value and
 * resolving each picture file while reading. TSplashSystem gives each entry its own fade-in, show
 * and fade-out ramps, plus a texture when a cache is given. Each Update picks the first screen
 * that has not faded out and runs its ramps strictly one after another. It then draws the
 * background colour, the centred picture and a black box whose alpha makes the fade. Update
 * returns false once every screen has faded out, or after Finish has emptied the list.
 */
#include "splash_system.h"

#include <tinyxml.h>

#include <algorithm>

#include "game/binary/binary_stream.h"
#include "game/common/screen.h"
#include "game/core/draw_context.h"

namespace zel {

namespace {

// A splash that fades or stays longer than this is a broken list, not a slow one.
constexpr float kMaxSeconds = 600.0f;
// Limit on the dx and dy shifts, in pixels either way.
constexpr int kMaxShift = 10000;

bool Exists(const std::string& path) {
    return fs::FileExists(RD_GAME_ROOT, path.c_str());
}

} // namespace

std::string FindSplashPicture(const std::string& name) {
    // The first existing candidate wins: for "logo" that is logo.mjp, then logo, logo.jpg and
    // logo.png.
    for (const std::string& candidate : {name + ".mjp", name, name + ".jpg", name + ".png"})
        if (Exists(candidate))
            return candidate;
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // The dot must come after the last slash, so a dot in a folder name is not taken as an
    // extension; "pics/logo.png" becomes "pics/logo.mjp".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string replaced = name.substr(0, dot + 1) + "mjp";
        if (Exists(replaced))
            return replaced;
    }
    ThrowError("can't find texture file for '%s'", name.c_str());
}

TSplashList ReadSplashList(const char* path) {
    TByteVector bytes;
    ReadWholeFile(path, bytes);
    TiXmlDocument doc;
    xml::ParseText(doc, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Parse errors with a known row report row and column; other parse errors report only the
    // description.
    if (doc.Error() && doc.ErrorRow() > 0)
        ThrowError("TSplashSystem: can't parse '%s':\n%s row=%d, col=%d", path, doc.ErrorDesc(),
                   doc.ErrorRow(), doc.ErrorCol());
    if (doc.Error())
        ThrowError("TSplashSystem: can't parse '%s':\n%s", path, doc.ErrorDesc());
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        ThrowError("can't find root in file '%s'", path);

    // Every error of the list names its file.
    return xml::ReadingFile(path, [&] {
        TSplashList list;
        list.mFadeTime = ParseFloat(xml::RequireAttribute(root, "fade_time"));
        list.mShowTime = ParseFloat(xml::RequireAttribute(root, "show_time"));
        // The fade and show times are checked alike.
        for (const float seconds : {list.mFadeTime, list.mShowTime})
            if (seconds < 0.0f || seconds > kMaxSeconds)
                ThrowError("a splash time of %g s; times are 0 to %g s", static_cast<double>(seconds),
                           static_cast<double>(kMaxSeconds));
        for (const TiXmlElement* screen = root->FirstChildElement("screen"); screen;
             screen = screen->NextSiblingElement("screen")) {
            TSplashList::TEntry entry;
            const char* file = xml::RequireAttribute(screen, "file");
            // Shifts of the picture from the screen's centre, added to it when drawn.
            entry.mDx = xml::RequireIntWithin(screen, "dx", -kMaxShift, kMaxShift);
            entry.mDy = xml::RequireIntWithin(screen, "dy", -kMaxShift, kMaxShift);
            const TiXmlElement* colour = &xml::RequireUniqueChild(screen, "color");
            // Each component keeps only its low 8 bits, so 300 becomes 44 and -1 becomes 255
            // rather than failing.
            const uint32_t r = static_cast<uint32_t>(ParseInt(xml::RequireAttribute(colour, "r"))) & 0xFF;
            const uint32_t g = static_cast<uint32_t>(ParseInt(xml::RequireAttribute(colour, "g"))) & 0xFF;
            const uint32_t b = static_cast<uint32_t>(ParseInt(xml::RequireAttribute(colour, "b"))) & 0xFF;
            // Builds opaque ARGB: r = 16, g = 32, b = 48 gives 0xFF102030.
            entry.mBackground = 0xFF000000u | r << 16 | g << 8 | b;
            // Resolving here makes a missing picture fail while the list is read.
            entry.mPicturePath = FindSplashPicture(file);
            list.mEntries.push_back(entry);
        }
        return list;
    });
}

TSplashSystem::TSplashSystem(const TSplashList& list, d3d::TTextureCacher* textures) {
    for (const TSplashList::TEntry& entry : list.mEntries) {
        TScreen screen;
        screen.mFadeIn = TTimeRamp(list.mFadeTime, 0.0f, 1.0f);
        screen.mShow = TTimeRamp(list.mShowTime, 0.0f, 1.0f);
        // Fade-in and fade-out both use mFadeTime.
        screen.mFadeOut = TTimeRamp(list.mFadeTime, 0.0f, 1.0f);
        screen.mDx = entry.mDx;
        screen.mDy = entry.mDy;
        screen.mBackground = entry.mBackground;
        // Without a cache, mTexture stays empty and no picture is drawn.
        if (textures) {
            d3d::TTextureRequest request;
            request.mPath = entry.mPicturePath.c_str();
            screen.mTexture = textures->GetTexture(request);
        }
        mScreens.push_back(std::move(screen));
    }
}

void TSplashSystem::Finish() {
    mScreens.clear();
}

bool TSplashSystem::Update(const TFrameInput& input) {
    TScreen* screen = nullptr;
    // Screens run in list order; the current one is the first whose fade-out has not ended.
    for (TScreen& s : mScreens)
        if (!s.mFadeOut.IsAtEnd()) {
            screen = &s;
            break;
        }
    if (!screen)
        return false;
    // A press ends the standing time; a fade-in under way still completes, then the fade-out
    // begins at once.
    if (input.AnyPressed())
        screen->mShow.mValue = screen->mShow.mDuration;
    screen->mFadeIn.Advance(input.mDt);
    // Each ramp advances only after the one before it has ended.
    if (screen->mFadeIn.IsAtEnd()) {
        screen->mShow.Advance(input.mDt);
        if (screen->mShow.IsAtEnd())
            screen->mFadeOut.Advance(input.mDt);
    }

    // Without a main loop only the timing runs.
    if (!input.mMainLoop)
        return true;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    DrawBox(keeper, screen->mBackground, 0, 0, kScreenWidth, kScreenHeight, kBackgroundDepth);
    // The picture's texture is read when first drawn, so a splash never waits for all of them.
    if (screen->mTexture && !screen->mPicture.mTexture)
        screen->mPicture = d3d::TSprite(screen->mTexture.Get());
    const d3d::TSprite& picture = screen->mPicture;
    keeper.DrawSpriteSimple(0xFFFFFFFFu, picture, kScreenCenterX + screen->mDx - picture.mWidth / 2,
                            kScreenCenterY + screen->mDy - picture.mHeight / 2, kPictureDepth);
    // The black overlay is 1 when the fade-in starts, 0 once the picture is fully in, and rises
    // back to 1 over the fade-out; halfway through the fade-in it is 0.5.
    const float opacity = std::max(screen->mFadeOut.Fraction(), 1.0f - screen->mFadeIn.Fraction());
    // The opacity becomes alpha over black: 0.5 gives 127, so the box is 0x7F000000.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int>(opacity * 255.0f) & 0xFF);
    DrawBox(keeper, alpha << 24, 0, 0, kScreenWidth, kScreenHeight, kFadeDepth);
    return true;
}

} // namespace zel
