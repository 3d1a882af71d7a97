/*
 * Turns drawn pictures into the game's texture files and fills each package's region table from
 * where those pictures landed. Every texture is keyed by its normalized path and kept either as a
 * row-packed atlas or as one whole picture, never both. The region calls only queue a rectangle,
 * because a texture's final size is known only once everything is drawn. Finish composes, encodes
 * and writes each texture and then hands every queued region to its package's writer, so all
 * drawing must happen before Finish.
 */
#include "tools/contentgen/textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tessel/common/error.h"
#include "tools/writers/image_encoders.h"

namespace contentgen {

// Backslashes become '/', ASCII capitals become lower case and runs of '/' collapse to one, so
// "UI\Menu//Back.PNG" gives "ui/menu/back.png"; other bytes pass through unchanged.
std::string TextureFilePath(const std::string& listedPath) {
    std::string out;
    for (char c : listedPath) {
        if (c == '\\')
            c = '/';
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    return out;
}

// Returns early when the existing file equals 'bytes'. A missing or unopenable file, or any
// difference, means the file is written.
void WriteIfChanged(const std::string& fullPath, const tools::TByteVector& bytes) {
    if (FILE* f = std::fopen(fullPath.c_str(), "rb")) {
        tools::TByteVector old;
        uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
            old.insert(old.end(), buffer, buffer + n);
        std::fclose(f);
        if (old == bytes)
            return;
    }
    tools::WriteFileBytes(fullPath, bytes);
}

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// JPEG keeps no alpha, so each colour channel is multiplied by alpha over black, using integer
// division: red 200 at alpha 128 gives 200*128/255 = 100.
std::vector<uint8_t> OverBlack(const TPicture& p) {
    std::vector<uint8_t> rgb(static_cast<size_t>(p.mWidth) * p.mHeight * 3);
    for (size_t i = 0, n = static_cast<size_t>(p.mWidth) * p.mHeight; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<uint8_t>(p.mRgba[i * 4 + c] * p.mRgba[i * 4 + 3] / 255);
    return rgb;
}

} // namespace

// Endings are compared case-sensitively, and TextureFilePath keys are already lower case.
// 'lossless' only affects ".mjp".
tools::TByteVector EncodeTexture(const std::string& path, const TPicture& picture, bool lossless) {
    if (EndsWith(path, ".jpg")) {
        const auto rgb = OverBlack(picture);
        tools::TJpegOptions options;
        options.mQuality = 88;
        return tools::EncodeJpeg(rgb.data(), picture.mWidth, picture.mHeight, options);
    }
    if (EndsWith(path, ".png"))
        return tools::EncodePng(picture.mRgba.data(), picture.mWidth, picture.mHeight,
                                tools::TPngColour::Rgba);
    if (EndsWith(path, ".mjp")) {
        tools::TMjpOptions options;
        options.mQuality = 88;
        options.mWithAlpha = picture.HasAlpha();
        if (lossless)
            options.mColourCodec = tools::TPlaneCodec::Png;
        return tools::EncodeMjp(picture.mRgba.data(), picture.mWidth, picture.mHeight, options);
    }
    tessel::ThrowError("texture '%s': the game reads only .jpg, .png and .mjp", path.c_str());
}

// Packs pictures left to right with a 2-texel gap. When a picture would cross the right edge, a
// new row starts below the tallest picture plus the gap. At width 1024, a 600x100 picture lands at
// (0,0) and mX becomes 602; a 500x50 picture then overruns (1102 > 1024) and lands at (0,102).
tools::TRegionRect TAtlas::Add(const TPicture& picture, bool atOrigin) {
    const int gap = 2;
    if (atOrigin && !mItems.empty())
        tessel::ThrowError("atlas: only the first picture can sit at the origin");
    if (picture.mWidth > mWidth)
        tessel::ThrowError("atlas: a picture %d wide does not fit a texture %d wide", picture.mWidth, mWidth);
    if (mX > 0 && mX + picture.mWidth > mWidth) {
        mX = 0;
        mY += mRowHeight + gap;
        mRowHeight = 0;
    }
    tools::TRegionRect rect{mX, mY, picture.mWidth, picture.mHeight};
    mItems.push_back({picture, rect});
    mX += picture.mWidth + gap;
    mRowHeight = std::max(mRowHeight, picture.mHeight);
    return rect;
}

// The bottom of the last row, with no gap below it, and at least 1 for an empty atlas.
int TAtlas::Height() const {
    return std::max(1, mY + mRowHeight);
}

TPicture TAtlas::Compose() const {
    TPicture out(mWidth, Height());
    for (const auto& item : mItems)
        for (int y = 0; y < item.mRect.mHeight; ++y)
            std::memcpy(out.At(item.mRect.mX, item.mRect.mY + y), item.mPicture.At(0, y),
                        static_cast<size_t>(item.mRect.mWidth) * 4);
    return out;
}

// 'width' matters only when the atlas is created; later calls return the existing atlas whatever
// width they pass.
TAtlas& TTextureSet::Atlas(const std::string& listedPath, int width) {
    const std::string key = TextureFilePath(listedPath);
    if (mWhole.count(key))
        tessel::ThrowError("texture '%s' is a whole picture, not an atlas", key.c_str());
    auto& slot = mAtlases[key];
    if (!slot)
        slot = std::make_unique<TAtlas>(width);
    return *slot;
}

tools::TRegionRect TTextureSet::Region(TPackage& package, int region, int textureIndex,
                                       const TPicture& picture, bool atOrigin) {
    const tools::TRegionRect rect = Atlas(package.mTextures.at(textureIndex)).Add(picture, atOrigin);
    RegionAt(package, region, textureIndex, rect);
    return rect;
}

// Keeps a pointer to 'package', which must stay alive until Finish fills the region.
void TTextureSet::RegionAt(TPackage& package, int region, int textureIndex, const tools::TRegionRect& rect) {
    mPending.push_back(
        {&package, region, textureIndex, TextureFilePath(package.mTextures.at(textureIndex)), rect});
}

// Each path may be drawn only once. A path already used as an atlas throws here, just as Atlas
// throws for a whole picture.
void TTextureSet::Whole(const std::string& listedPath, const TPicture& picture) {
    const std::string key = TextureFilePath(listedPath);
    if (mAtlases.count(key) || mWhole.count(key))
        tessel::ThrowError("texture '%s' drawn twice", key.c_str());
    mWhole[key] = picture;
}

tools::TRegionRect TTextureSet::WholeRegion(TPackage& package, int region, int textureIndex,
                                            const TPicture& picture) {
    Whole(package.mTextures.at(textureIndex), picture);
    const tools::TRegionRect rect{0, 0, picture.mWidth, picture.mHeight};
    RegionAt(package, region, textureIndex, rect);
    return rect;
}

// Every composed texture is written, whether or not a region names it, before any queued region is
// resolved. Each region then receives the final width and height of its texture.
void TTextureSet::Finish(const std::string& gameDir) {
    for (const auto& [key, atlas] : mAtlases)
        mComposed[key] = atlas->Compose();
    for (const auto& [key, picture] : mWhole)
        mComposed[key] = picture;
    for (const auto& [key, picture] : mComposed)
        WriteIfChanged(gameDir + "/textures/" + key, EncodeTexture(key, picture, mLossless.count(key) > 0));
    for (const auto& p : mPending) {
        const auto it = mComposed.find(p.mKey);
        if (it == mComposed.end())
            tessel::ThrowError("region %d names texture '%s' that was never drawn", p.mRegion,
                               p.mKey.c_str());
        p.mPackage->mWriter.SetRegion(p.mRegion, p.mTexture, p.mRect, it->second.mWidth, it->second.mHeight);
    }
}

} // namespace contentgen
