/*
 * Loads the character table from XML into a name-keyed map, checking and converting each element's
 * attributes, and a global pointer exposes the loaded table. A stage's TStageCharacters copies a
 * table entry on first request and finds its portrait file. Given a texture cache, it also loads
 * the texture and keeps the reference alongside the instance. Place computes where the portrait
 * stands for a visibility between 0 and 1 according to the appear type, and Draw adds a slow sway
 * before drawing.
 */
#include "characters.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/common/screen.h"
#include "game/core/draw_context.h"

namespace zel {

namespace {

const TCharacterDatabase* gDatabase = nullptr;
// One sway phase shared by all characters; each Draw call advances it, so the sway keeps running
// across character changes.
double gSwayPhase = 0.0;

constexpr int kCharacterDepth = 3000;

TAppearType ParseAppear(const char* text) {
    // A name's index is its TAppearType value, matching the enum's 0 to 3.
    static const char* const kNames[] = {"left", "right", "bottom", "blend"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(text, kNames[i]) == 0)
            return static_cast<TAppearType>(i);
    ThrowError("can't convert '%s' to appear type of character(expected 'left/right/bottom/blend')", text);
}

float NonNegative(const TiXmlElement& e, const char* name) {
    const float value = ParseFloat(xml::RequireAttribute(&e, name));
    if (value < 0.0f)
        ThrowError("error, '%s' can't be less than zero", name);
    return value;
}

constexpr int kMaxPosition = 10000;

int IntAttribute(const TiXmlElement& e, const char* name) {
    return ParseInt(xml::RequireAttribute(&e, name));
}

void FillCharacter(const TiXmlElement& e, TCharacter& c) {
    c.mAppear = ParseAppear(xml::RequireAttribute(&e, "appear"));
    c.mName = xml::RequireAttribute(&e, "name");
    c.mAppearTime = NonNegative(e, "appear_time");
    c.mDisappearTime = NonNegative(e, "disappear_time");
    c.mImage = xml::RequireAttribute(&e, "image");
    // Positions on the screen; one ten screens away is damage, and the bound keeps the sums of the
    // portrait and bubble placement within an int.
    c.mX = xml::RequireIntWithin(&e, "x", -kMaxPosition, kMaxPosition);
    c.mY = xml::RequireIntWithin(&e, "y", -kMaxPosition, kMaxPosition);
    c.mDialogX = xml::RequireIntWithin(&e, "dialog_x", -kMaxPosition, kMaxPosition);
    c.mDialogY = xml::RequireIntWithin(&e, "dialog_y", -kMaxPosition, kMaxPosition);
    c.mIsTailLeft = IntAttribute(e, "is_tail_left") != 0;
    if (const char* title = e.Attribute("title"))
        c.mTitle = Utf8ToWide(std::string(title));
    if (const char* tint = e.Attribute("tint")) {
        char* end = nullptr;
        // Only the low 24 bits are kept, so any alpha byte in the text is dropped; an empty string
        // or trailing characters fail.
        c.mTint = static_cast<uint32_t>(std::strtoul(tint, &end, 16)) & 0xFFFFFFu;
        if (!*tint || *end)
            ThrowError("can't convert '%s' to a colour", tint);
    }
}

} // namespace

const TCharacterDatabase* GetCharacterDatabase() {
    return gDatabase;
}
void SetCharacterDatabase(const TCharacterDatabase* database) {
    gDatabase = database;
}

void TCharacterDatabase::Load() {
    xml::ReadingFile(kPath, [&] {
        TiXmlDocument doc;
        xml::LoadFile(kPath, RD_GAME_ROOT, doc);
        Read(doc);
    });
}

void TCharacterDatabase::Parse(const char* text, const char* path) {
    xml::ReadingFile(path, [&] {
        TiXmlDocument doc;
        xml::ParseString(doc, text);
        Read(doc);
    });
}

void TCharacterDatabase::Read(const TiXmlDocument& doc) {
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return;
    for (const TiXmlElement* e = root->FirstChildElement("char"); e; e = e->NextSiblingElement("char")) {
        const char* name = xml::RequireAttribute(e, "name");
        // A name met earlier, in this document or in an earlier Read into the same table, fails
        // instead of overwriting the entry.
        if (mCharacters.count(name))
            ThrowError("duplicated character name '%s'", name);
        TCharacter& c = mCharacters[name];
        try {
            // Errors inside the element are rethrown with the character's name prefixed.
            FillCharacter(*e, c);
        } catch (const TError& inner) {
            ThrowError("error during parsing character '%s':\n'%s'", name, inner.what());
        }
    }
}

const TCharacter& TCharacterDatabase::Find(const std::string& name) const {
    const auto it = mCharacters.find(name);
    if (it == mCharacters.end())
        ThrowError("can't find character '%s'", name.c_str());
    return it->second;
}

TStageCharacters::TStageCharacters(const TCharacterDatabase& database, d3d::TTextureCacher* textures)
    : mDatabase(database), mTextureCache(textures) {}

TCharacter* TStageCharacters::Get(const std::string& name) {
    // Both names yield no character without touching the table.
    if (name.empty() || name == "void")
        return nullptr;
    const auto found = mInstances.find(name);
    if (found != mInstances.end())
        return &found->second;
    // A copy of the table entry, so the portrait fields set below never reach the shared table.
    TCharacter instance = mDatabase.Find(name);
    const std::string mjp = Format("textures/characters/%s%s", instance.mImage.c_str(), ".mjp");
    const std::string png = Format("textures/characters/%s%s", instance.mImage.c_str(), ".png");
    // The .mjp file wins when both files exist.
    if (fs::FileExists(RD_GAME_ROOT, mjp.c_str()))
        instance.mPortraitPath = mjp;
    else if (fs::FileExists(RD_GAME_ROOT, png.c_str()))
        instance.mPortraitPath = png;
    else
        ThrowError("can't find '%s' character texture ('%s' or '%s')", instance.mImage.c_str(), mjp.c_str(),
                   png.c_str());
    if (mTextureCache) {
        d3d::TTextureRequest request;
        request.mRoot = RD_GAME_ROOT;
        request.mPath = instance.mPortraitPath.c_str();
        request.mLoadNow = true;
        d3d::TTextureRef texture = mTextureCache->GetTexture(request);
        instance.mPortrait = d3d::TSprite(texture.Get());
        instance.mHasPortrait = true;
        // Kept in mTextures so the sprite's texture stays referenced for as long as the instance
        // exists.
        mTextures.push_back(std::move(texture));
    }
    // std::map nodes keep their addresses across later insertions, so the returned pointer stays
    // valid for the stage's life.
    return &mInstances.emplace(name, std::move(instance)).first->second;
}

namespace characters {

TPlacement Place(const TCharacter& c, float v) {
    const float w = static_cast<float>(c.mPortrait.mWidth);
    const float h = static_cast<float>(c.mPortrait.mHeight);
    // mY counts from the screen's bottom: the portrait's bottom edge sits at kScreenHeight + mY.
    const float base = static_cast<float>(kScreenHeight + c.mY) - h;
    const float x = static_cast<float>(c.mX);
    TPlacement p;
    p.mTop = base;
    p.mLeft = x;
    switch (c.mAppear) {
    case AT_LEFT:
        // Linear slide from just off the left edge (-w) at v=0 to mX at v=1. For example, w=200,
        // mX=100 and v=0.5 give -50.
        p.mLeft = (1.0f - v) * -w + v * x;
        break;
    case AT_RIGHT:
        // Slides from the right screen edge to mX.
        p.mLeft = (1.0f - v) * static_cast<float>(kScreenWidth) + v * x;
        break;
    case AT_BOTTOM:
        // Rises from the screen's bottom edge to the resting top.
        p.mTop = (1.0f - v) * static_cast<float>(kScreenHeight) + v * base;
        break;
    case AT_BLEND:
        // Only the alpha changes: v=0.5 gives alpha 127 over white.
        p.mColour = 0x00FFFFFFu | static_cast<uint32_t>(static_cast<int>(v * 255.0f) & 0xFF) << 24;
        break;
    }
    return p;
}

void SwayOffset(double phase, float& dx, float& dy) {
    dx = static_cast<float>(0.5 * std::sin(phase));
    // The vertical motion runs at 1.2 times the horizontal rate, so the two drift out of step
    // instead of tracing a fixed loop quickly.
    dy = static_cast<float>(0.5 * std::cos(1.2 * phase) + 1.0);
}

void Draw(const TFrameInput& input, const TCharacter& character, float visibility) {
    const TPlacement p = Place(character, visibility);
    // The phase advances before the early return, so frames without a main loop or portrait still
    // move the sway on.
    gSwayPhase += input.mDt;
    float dx = 0.0f, dy = 0.0f;
    SwayOffset(gSwayPhase, dx, dy);
    if (!input.mMainLoop || !character.mHasPortrait)
        return;
    d3d::TDrawParams params;
    params.mColour = p.mColour;
    DrawContext(input).DrawSprite(character.mPortrait, p.mLeft + dx, p.mTop + dy, kCharacterDepth, params);
}

} // namespace characters

} // namespace zel
