/*
 * Resolves a picture's base name to a file that exists below the game root. It then requests that
 * file from the texture cache and wraps the whole texture in a sprite. LoadChildPicture first
 * takes the name from a unique child element. A failed lookup throws.
 */
#include "minigame_picture.h"

#include <tinyxml.h>

namespace zel {
namespace minigame {

std::string FindPictureFile(const std::string& name) {
    // The order sets priority: "back.mjp" wins over a file named just "back".
    for (const std::string& candidate : {name + ".mjp", name, name + ".jpg", name + ".png"})
        if (fs::FileExists(RD_GAME_ROOT, candidate.c_str()))
            return candidate;
    const size_t slash = name.find_last_of("\\/");
    const size_t dot = name.find_last_of('.');
    // Only a dot after the last slash counts as an extension: "back.png" also tries "back.mjp",
    // while "dir.v/back" tries nothing more.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string mjp = name.substr(0, dot + 1) + "mjp";
        if (fs::FileExists(RD_GAME_ROOT, mjp.c_str()))
            return mjp;
    }
    ThrowError("can't find texture file for '%s'", name.c_str());
}

TMinigamePicture LoadPicture(d3d::TTextureCacher& textures, const std::string& name) {
    const std::string file = FindPictureFile(name);
    d3d::TTextureRequest request;
    request.mRoot = RD_GAME_ROOT;
    request.mPath = file.c_str();
    request.mLoadNow = true;
    TMinigamePicture picture;
    picture.mTexture = textures.GetTexture(request);
    picture.mSprite = d3d::TSprite(picture.mTexture.Get());
    return picture;
}

TMinigamePicture LoadChildPicture(d3d::TTextureCacher& textures, const TiXmlElement& parent,
                                  const char* child, const std::string& folder) {
    const TiXmlElement& element = xml::RequireUniqueChild(&parent, child);
    return LoadPicture(textures, folder + xml::RequireAttribute(&element, "file"));
}

} // namespace minigame
} // namespace zel
