#pragma once
// The people of the dialog scenes: the table read once from "levels/characters.xml", the instances a
// stage keeps with their portraits loaded, and the drawing of the current character.
#include <map>
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_input.h"

class TiXmlDocument;

namespace zel {

enum TAppearType { AT_LEFT = 0, AT_RIGHT = 1, AT_BOTTOM = 2, AT_BLEND = 3 };

struct TCharacter {
    std::string mName;
    TAppearType mAppear = AT_LEFT;
    float mAppearTime = 0.0f;
    float mDisappearTime = 0.0f;
    std::string mImage;
    int mX = 0;
    int mY = 0;
    d3d::TSprite mPortrait;
    bool mHasPortrait = false;
    int mDialogX = 0;
    int mDialogY = 0;
    bool mIsTailLeft = false;
    // The speaker's name on the bubble's name plate (none when empty) and the bubble's tint (RGB; 0 keeps
    // the plain speech colour). Optional attributes "title" and "tint" of the table.
    std::wstring mTitle;
    uint32_t mTint = 0;
    // The portrait file a stage's instance was given (empty in the table).
    std::string mPortraitPath;
};

class TCharacterDatabase {
public:
    static constexpr const char* kPath = "levels/characters.xml";

    // Reads "levels/characters.xml" from the game folder.
    void Load();
    // The same from XML text; 'path' names the file in errors.
    void Parse(const char* text, const char* path);

    // Fails with "can't find character '%s'".
    const TCharacter& Find(const std::string& name) const;
    const std::map<std::string, TCharacter>& All() const { return mCharacters; }

private:
    void Read(const TiXmlDocument& doc);
    std::map<std::string, TCharacter> mCharacters;
};

// The character table of the global resource set (null outside its life).
const TCharacterDatabase* GetCharacterDatabase();
void SetCharacterDatabase(const TCharacterDatabase* database);

// A stage's own copies of the characters its script names, each with its portrait loaded; the
// textures are held as long as the instances.
class TStageCharacters {
public:
    // Without a texture cache the portrait files are only looked for (headless checks).
    TStageCharacters(const TCharacterDatabase& database, d3d::TTextureCacher* textures);

    // None for "" and "void"; created with its portrait on first use, the same instance afterwards.
    TCharacter* Get(const std::string& name);

private:
    const TCharacterDatabase& mDatabase;
    d3d::TTextureCacher* mTextureCache;
    std::map<std::string, TCharacter> mInstances;
    std::vector<d3d::TTextureRef> mTextures;
};

namespace characters {

// Where the portrait stands at that visibility (0 fully out, 1 fully shown), before the sway; the
// colour carries the blend-in alpha.
struct TPlacement {
    float mLeft = 0.0f;
    float mTop = 0.0f;
    uint32_t mColour = 0xFFFFFFFFu;
};
TPlacement Place(const TCharacter& character, float visibility);

// The sway offset for a phase: at most half a pixel each way horizontally, +0.5 to +1.5 vertically.
void SwayOffset(double phase, float& dx, float& dy);

// Draws the current character of a stage at depth 3000, advancing the run-wide sway phase.
void Draw(const TFrameInput& input, const TCharacter& character, float visibility);

} // namespace characters

} // namespace zel
