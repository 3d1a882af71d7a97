/*
 * Builds and tears down the game-wide resource set and keeps the process-wide pointer to it. The
 * constructor loads the Global package first, because the fonts read its extra files and regions.
 * It then loads the sounds, fonts, level pack, options, stage list and music, and the destructor
 * resets these in the reverse order. Packages are held in two ways: kept ones are created on first
 * request and held to the end, and shared ones are counted by their users and freed when the count
 * returns to zero.
 */
#include "global_resources.h"

#include <cstring>

#include "tessel/d3d/texture_cacher.h"

namespace zel {

namespace {

// Only this file can see it, and it holds whatever SetResources last stored; GetResources returns
// null before the first call.
TGlobalResources* gResources = nullptr;

// Where a font slot's glyph file and page picture come from; mRegion indexes the Global package's
// regions.
struct TFontSource {
    int mFile; // index among the Global package's extra files
    int mRegion;
};

// Font file and page region of each slot.
const TFontSource kFontSources[FONT_COUNT] = {
    {GEF_FIRST_FONT + 2, 3},   {GEF_FIRST_FONT + 1, 2},   {GEF_FIRST_FONT + 3, 4},
    {GEF_FIRST_FONT + 4, 5},   {GEF_FIRST_FONT + 5, 6},   {GEF_FIRST_FONT + 6, 7},
    {GEF_FIRST_FONT + 7, 8},   {GEF_FIRST_FONT + 8, 9},   {GEF_FIRST_FONT + 9, 10},
    {GEF_FIRST_FONT + 10, 11}, {GEF_FIRST_FONT + 11, 12}, {GEF_FIRST_FONT + 12, 13},
    {GEF_FIRST_FONT + 13, 14}, {GEF_FIRST_FONT + 14, 15}, {GEF_FIRST_FONT + 0, 1},
    {GEF_FIRST_FONT + 1, 2},   {GEF_FIRST_FONT + 2, 3},   {GEF_FIRST_FONT + 2, 3},
    {GEF_FIRST_FONT + 11, 12},
};

// The texture cache calls back with the key; the level pack wants the key's path.
void LoadLevelImage(void* pack, d3d::TImageRoundedToPow2& image, const d3d::TTextureKey& key) {
    TLevelTexturePack::LoadImage(pack, image, key.mPath.c_str());
}

} // namespace

TGlobalResources* GetResources() {
    return gResources;
}
void SetResources(TGlobalResources* resources) {
    gResources = resources;
}

// mAudio stays null when the first frame carries no audio system, and the sound bank and music
// manager are then built with that null.
TGlobalResources::TGlobalResources(const TFrameInput& first)
    : mAudio(first.mAudio ? TAudio::Of(first.mAudio) : nullptr), mTextures(*first.mTextureCache) {
    mGlobal = std::make_unique<TResourcePackage>(PKG_GLOBAL, mTextures);
    mSoundBank = std::make_unique<TSoundBank>(mAudio);
    mSounds = std::make_unique<TSoundsGlobal>(*mSoundBank);
    mSounds->Load();
    // Fonts load in slot order from kFontSources, and several slots share a source: slots 0, 16
    // and 17 all read font file 2 with region 3, and slots 1 and 15 read file 1 with region 2.
    for (int i = 0; i < FONT_COUNT; ++i) {
        const TFontSource& s = kFontSources[i];
        const char* path = GlobalExtraFilePath(s.mFile);
        mFonts[static_cast<size_t>(i)] =
            LoadFont(mGlobal->ExtraFile(s.mFile), mGlobal->Region(s.mRegion), path);
    }
    // The title fonts are set more compactly than their files say.
    for (int i : {FONT_TITLE, FONT_TITLE_B1, FONT_TITLE_B2})
        mFonts[static_cast<size_t>(i)].mLineHeight =
            static_cast<int>(static_cast<float>(mFonts[static_cast<size_t>(i)].mLineHeight) * 0.7f);
    mLevelPack = std::make_unique<TLevelTexturePack>();
    mGameOptions = LoadGameOptions();
    // A public flag set once from the command line; nothing here reads it again.
    mCheatMode = cmdline::HasSwitch("game_cheat");
    mStageList = std::make_unique<TStageList>();
    mMusic = std::make_unique<TMusicManager>(mAudio);
}

TGlobalResources::~TGlobalResources() {
    mTextures.DropDecodesAhead(); // pictures decoded ahead read the level pack
    // The on-demand packages are reset first and the Global package last, which reverses the
    // constructor's order.
    for (auto& package : mKeptPackages)
        package.reset();
    for (auto& package : mSharedPackages)
        package.reset();
    mMusic.reset();
    mStageList.reset();
    mLevelPack.reset();
    mSounds.reset();
    mSoundBank.reset();
    mGlobal.reset();
}

const TResourcePackage& TGlobalResources::KeptPackage(TPackageId id) {
    // at() throws std::out_of_range for an id outside PKG_COUNT instead of indexing past the
    // array.
    std::unique_ptr<TResourcePackage>& slot = mKeptPackages.at(static_cast<size_t>(id));
    if (!slot)
        slot = std::make_unique<TResourcePackage>(id, mTextures);
    return *slot;
}

const TResourcePackage& TGlobalResources::AcquireSharedPackage(TPackageId id) {
    const size_t i = static_cast<size_t>(id);
    std::unique_ptr<TResourcePackage>& slot = mSharedPackages.at(i);
    if (!slot) {
        slot = std::make_unique<TResourcePackage>(id, mTextures);
        LOG_INFO("package '%s' loaded for its first user", PackageInfo(id).mName);
    }
    // A user is counted on every call, also when the package was already loaded, so each acquire
    // needs exactly one ReleaseSharedPackage; TSharedPackageUse pairs them for its own lifetime.
    ++mSharedUsers[i];
    return *slot;
}

void TGlobalResources::ReleaseSharedPackage(TPackageId id) {
    const size_t i = static_cast<size_t>(id);
    // Called from destructors: a release without a user is a bug worth a log line, not a throw.
    if (mSharedUsers.at(i) <= 0) {
        LOG_ERROR("package '%s' released more often than acquired", PackageInfo(id).mName);
        return;
    }
    // The package is freed as soon as the count reaches zero, and a later acquire builds it again
    // from scratch.
    if (--mSharedUsers[i] == 0) {
        mSharedPackages[i].reset();
        LOG_INFO("package '%s' unloaded with its last user", PackageInfo(id).mName);
    }
}

// The level pack decides where the picture lives; the loader callback, with the pack as its user
// pointer, is installed only when the pack says it holds the picture itself, and otherwise the
// cache reads r.mPath under r.mRoot.
d3d::TTextureRef TGlobalResources::GetLevelTexture(const char* name, bool keepImage) {
    const TLevelTextureRequest r = mLevelPack->Request(name);
    d3d::TTextureRequest request;
    request.mRoot = r.mRoot;
    // request.mPath points into r, which lives until the function returns and so outlasts the
    // GetTexture call.
    request.mPath = r.mPath.c_str();
    request.mKeepImage = keepImage;
    if (r.mUsePackLoader) {
        request.mLoader = LoadLevelImage;
        request.mLoaderUser = mLevelPack.get();
    }
    return mTextures.GetTexture(request);
}

} // namespace zel
