#pragma once
// Pictures of the minigames, found by base name: a level names "cards_back" and the file on disk may
// be "cards_back.mjp", "cards_back.jpg" or "cards_back.png".
#include <string>

#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/d3d/texture_cacher.h"

namespace zel {

// A whole-texture picture, kept referenced as long as this object lives.
struct TMinigamePicture {
    d3d::TTextureRef mTexture;
    d3d::TSprite mSprite;

    int Width() const { return mSprite.mWidth; }
    int Height() const { return mSprite.mHeight; }
};

namespace minigame {

// The file a base name stands for, relative to the game folder: the name with ".mjp" appended, the
// name itself, with ".jpg", with ".png", and for a name with an extension that extension replaced by
// "mjp"; the first that exists wins. None: "can't find texture file for '%s'".
std::string FindPictureFile(const std::string& name);

// Finds the picture and loads it at once as a whole-texture sprite.
TMinigamePicture LoadPicture(d3d::TTextureCacher& textures, const std::string& name);

// The "file" attribute of the one child element 'child' of 'parent', looked up below 'folder'.
TMinigamePicture LoadChildPicture(d3d::TTextureCacher& textures, const TiXmlElement& parent,
                                  const char* child, const std::string& folder);

} // namespace minigame
} // namespace zel
