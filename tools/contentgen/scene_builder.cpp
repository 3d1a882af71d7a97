/*
 * Lays out a hidden-object scene on a 1024 x 768 place and writes its pictures and item records.
 * TSceneBuilder keeps every placed thing (front pieces, decoys, listed items, difference copies,
 * the cheese) in mThings, each with a picture, a screen position and a depth mZ where larger is
 * nearer. PickPlace, AngleFor, SizeAt and Position choose where and how big a thing is drawn;
 * Visible, ClickPoint and Fits reject placements that hide listed things or are hidden themselves.
 * Items should be reserved before AddDecoys, because each decoy pool is filtered against the
 * reserved words only when it is first built. Write lights and finishes the back layer, sorts the
 * things nearest first, records a click point for each listed thing, and adds every picture to the
 * pack with one item record each, the background last.
 */
#include "tools/contentgen/scene_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "tessel/common/error.h"
#include "tools/contentgen/scene_finish.h"
#include "tools/contentgen/scene_painting.h"
#include "tools/contentgen/textures.h"

namespace contentgen {

namespace {

// Things at least this long (centimetres) stand on the floor and are decoys once in a scene.
constexpr double kBigThing = 45.0;
// The hit test counts texels above this alpha as the item.
constexpr int kHitAlpha = 64;
// A click point of a thing is where it is at least this opaque (what is nearer hides it where the hit
// test would take that instead).
constexpr int kCoverAlpha = 110;

// Smallest power of two at or above n, as a float: 300 gives 512, 512 gives 512, and n of 1 or
// less gives 1.
float Pow2(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return static_cast<float>(p);
}

// Clamps x's position between e0 and e1 to t in [0, 1] and returns 3t² - 2t³, so the curve is flat
// at both ends; x halfway between the edges gives 0.5.
double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A Cairo surface of a straight-alpha picture (premultiplied, as Cairo wants it).
cairo_surface_t* Surface(const TPicture& picture) {
    // Each texel is one native 32-bit word with alpha in the top byte, then red, green and blue,
    // each multiplied by alpha / 255; red 200 at alpha 128 is stored as 100.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.mWidth, picture.mHeight);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x) {
            const uint8_t* p = picture.At(x, y);
            const uint32_t a = p[3];
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    // The data was written directly, so Cairo must be told before the surface is used as a source.
    cairo_surface_mark_dirty(s);
    // The caller owns the returned surface and destroys it after use.
    return s;
}

// Transparent texels take the colour of their opaque neighbours, so neither the picture's JPEG
// colour plane nor linear filtering at the outline pulls in black. The alpha stays as it is.
void BleedColour(TPicture& picture) {
    const int w = picture.mWidth, h = picture.mHeight;
    // A texel's colour counts as known when it has any alpha at all; only unknown texels are ever
    // changed.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            known[static_cast<size_t>(y) * w + x] = picture.At(x, y)[3] > 0;
    // Four passes grow the known region by one ring of texels each, so colour reaches at most four
    // texels past the outline; texels farther out keep their colour.
    for (int pass = 0; pass < 4; ++pass) {
        // New flags go to next, so a texel filled in this pass does not feed its neighbours until
        // the following pass.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x])
                    continue;
                // The fill is the plain average of the known texels among the eight neighbours:
                // neighbours with red 200 and 100 give 150.
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !known[static_cast<size_t>(ny) * w + nx])
                            continue;
                        const uint8_t* q = picture.At(nx, ny);
                        for (int c = 0; c < 3; ++c)
                            sum[c] += q[c];
                        ++n;
                    }
                // No known neighbour yet; a later pass may reach this texel.
                if (n == 0)
                    continue;
                uint8_t* p = picture.At(x, y);
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(sum[c] / n);
                next[static_cast<size_t>(y) * w + x] = 1;
            }
        known.swap(next);
    }
}

// The words of a key or name, lower-case ("Pepper mill", "pepper_mill": pepper, mill).
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    // The appended space ends the last word; every other non-alphanumeric character also ends one,
    // and words of one or two letters and "the" are dropped, so "A cup_of tea" gives cup and tea.
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word.size() > 2 && word != "the")
            words.insert(word);
        word.clear();
    }
    return words;
}

// The shadow of a picture whose top-left is at (x, y): where it stands, a soft contact shadow, and its
// outline, softened, down and to the right of the light.
void DrawShadow(cairo_t* cr, const TPicture& picture, double x, double y, bool standing) {
    const double w = picture.mWidth, h = picture.mHeight;
    // The contact shadow is a Glow centred at the bottom middle, squashed vertically by max(0.08,
    // 5 / w): 100 pixels wide gives 0.08, 40 wide gives 0.125.
    if (standing) {
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h - 1);
        cairo_scale(cr, 1.0, std::max(0.08, 5.0 / w));
        Glow(cr, 0, 0, w * 0.55, Rgb(0x000000, 0.55), 0.4);
        cairo_restore(cr);
    }
    cairo_surface_t* s = Surface(picture);
    // Three copies of the outline at slightly different offsets, each at alpha 0.16, stack into a
    // darker core with softer edges.
    const double offsets[][2] = {{3, 4}, {5, 6}, {4, 7}};
    for (const auto& o : offsets) {
        cairo_set_source_rgba(cr, 0.02, 0.02, 0.05, 0.16);
        // The picture's alpha is the mask, so the shadow takes exactly its shape.
        cairo_mask_surface(cr, s, x + o[0], y + o[1]);
    }
    cairo_surface_destroy(s);
}

// Photographs are brighter in colour than the painted rooms: a share of each pixel's colour goes to its
// grey so that they belong to the picture.
void Desaturate(TPicture& picture, double share) {
    for (size_t i = 0; i < picture.mRgba.size(); i += 4) {
        uint8_t* p = &picture.mRgba[i];
        // Luma weights 0.3, 0.59, 0.11; with share 0.18 a pure red (255, 0, 0) has grey 76.5 and
        // becomes (223, 14, 14). Alpha is left alone.
        const double grey = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(p[c] + (grey - p[c]) * share + 0.5);
    }
}

// Multiplies each colour channel by its own factor, truncating; alpha is untouched. The callers
// pass factors between 0.88 and 1.
void Tint(TPicture& picture, double r, double g, double b) {
    for (size_t i = 0; i < picture.mRgba.size(); i += 4) {
        picture.mRgba[i] = static_cast<uint8_t>(picture.mRgba[i] * r);
        picture.mRgba[i + 1] = static_cast<uint8_t>(picture.mRgba[i + 1] * g);
        picture.mRgba[i + 2] = static_cast<uint8_t>(picture.mRgba[i + 2] * b);
    }
}

} // namespace

// Ambient light plus each lamp within its radius, falling off as (1 - d)² times the lamp's alpha:
// at half the radius a lamp adds a quarter of colour times alpha. Each channel is capped at 1,
// then multiplied by the vignette.
TColour TLighting::At(double x, double y) const {
    TColour c = mAmbient;
    for (const TLamp& l : mLamps) {
        const double d = std::hypot(x - l.mX, y - l.mY) / l.mRadius;
        if (d >= 1.0)
            continue;
        const double f = (1.0 - d) * (1.0 - d) * l.mColour.a;
        c.r += l.mColour.r * f;
        c.g += l.mColour.g * f;
        c.b += l.mColour.b * f;
    }
    // Distance from the screen centre, normalised so the middle of each edge is 1; smoothstep from
    // 0.5 to 1.45 leaves the middle untouched, and a corner (about 1.41) is darkened by about
    // 0.996 of mVignette.
    const double nx = (x - 512.0) / 512.0, ny = (y - 384.0) / 384.0;
    const double v = 1.0 - mVignette * SmoothStep(0.5, 1.45, std::sqrt(nx * nx + ny * ny));
    return TColour{std::min(1.0, c.r) * v, std::min(1.0, c.g) * v, std::min(1.0, c.b) * v, 1.0};
}

// x0 and y0 are the picture's top-left on screen, so each texel is lit by the light at its own
// screen position, sampled at the texel centre.
void TLighting::Apply(TPicture& picture, int x0, int y0) const {
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x) {
            uint8_t* p = picture.At(x, y);
            // Fully transparent texels keep their colour, which BleedColour later sets from their
            // neighbours.
            if (p[3] == 0)
                continue;
            const TColour m = At(x0 + x + 0.5, y0 + y + 0.5);
            p[0] = static_cast<uint8_t>(p[0] * m.r + 0.5);
            p[1] = static_cast<uint8_t>(p[1] * m.g + 0.5);
            p[2] = static_cast<uint8_t>(p[2] * m.b + 0.5);
        }
}

namespace {

// The photograph of a stamp, read once.
const TPicture& Stamp(const char* file) {
    // Cache keyed by file name, so each photograph is read once per run; references handed out
    // stay valid because map nodes do not move when others are inserted.
    static std::map<std::string, TPicture> stamps;
    auto it = stamps.find(file);
    if (it != stamps.end())
        return it->second;
    const std::string path = std::string(kStampFolder) + file;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // A photograph that cannot be loaded stops the run with an error naming the path.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        tessel::ThrowError("no photograph '%s' (the package tuxpaint-stamps-default)", path.c_str());
    // Pending drawing must be flushed before the raw data is read.
    cairo_surface_flush(s);
    TPicture picture(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Surfaces in other formats are taken as fully opaque; their texels are still read as 4-byte
    // words.
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x) {
            const uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const uint32_t a = alpha ? v >> 24 : 255;
            uint8_t* p = picture.At(x, y);
            for (int c = 0; c < 3; ++c) {
                const uint32_t premultiplied = (v >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplication, capped at 255: stored 64 at alpha 128 becomes 127.
                // A fully transparent texel gets black.
                p[c] = static_cast<uint8_t>(a > 0 ? std::min<uint32_t>(255, premultiplied * 255 / a) : 0);
            }
            p[3] = static_cast<uint8_t>(a);
        }
    cairo_surface_destroy(s);
    return stamps.emplace(file, std::move(picture)).first->second;
}

// A picture cut to the box of its visible pixels.
TPicture CutToOutline(const TPicture& full, const char* what) {
    // The box starts inverted so any texel with alpha above 8 sets it; x1 still -1 afterwards
    // means nothing was drawn.
    int x0 = full.mWidth, y0 = full.mHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < full.mHeight; ++y)
        for (int x = 0; x < full.mWidth; ++x)
            if (full.At(x, y)[3] > 8) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0)
        tessel::ThrowError("the object '%s' draws nothing", what);
    TPicture out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        std::copy_n(full.At(x0, y), out.mWidth * 4, out.At(0, y - y0));
    return out;
}

} // namespace

// Draws a kind at a given size, turned by angle radians about its centre and optionally mirrored,
// by one of three paths: a photograph scaled so its longer side equals size, an emoji code, or a
// painted thing with the given variant. The square canvas is 1.45 × size + 4 so a turned drawing
// fits (a square turned 45° spans about 1.414 × size); size 60 gives 91. The result is cut to its
// visible pixels, so its dimensions depend on the angle.
TPicture ObjectPicture(const TObjectKind& kind, int size, double angle, bool mirrored, int variant) {
    const int side = static_cast<int>(std::ceil(size * 1.45)) + 4;
    TCanvas c(side, side);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_rotate(cr, angle);
    if (mirrored)
        cairo_scale(cr, -1, 1);
    if (kind.IsPhoto()) {
        const TPicture& stamp = Stamp(kind.mStamp);
        // A 400 × 300 photograph drawn at size 80 is scaled by 0.2.
        const double scale = size / static_cast<double>(std::max(stamp.mWidth, stamp.mHeight));
        cairo_scale(cr, scale, scale);
        cairo_surface_t* s = Surface(stamp);
        cairo_set_source_surface(cr, s, -stamp.mWidth / 2.0, -stamp.mHeight / 2.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_surface_destroy(s);
    } else if (kind.mCode != 0) {
        DrawEmoji(cr, kind.mCode, -size / 2.0, -size / 2.0, size);
    } else if (!paint::PaintedThing(cr, kind.mKey, size, variant)) {
        tessel::ThrowError("the object '%s' has no picture", kind.mKey);
    }
    return CutToOutline(c.Picture(), kind.mKey);
}

// Requires a 1024 x 768 back layer, which the screen coordinates elsewhere assume. Each front
// piece becomes a thing at depth 100000 plus its bottom edge, so front pieces sort above every
// placed thing and, among themselves, one reaching lower is nearer.
TSceneBuilder::TSceneBuilder(TGenerator& gen, tools::TLevelPackWriter& pack, std::set<std::string>& added,
                             std::string folder, TPlace place, uint32_t seed, TSceneRules rules)
    : mGen(gen), mPack(pack), mAdded(added), mFolder(std::move(folder)), mPlace(std::move(place)), mRnd(seed),
      mRules(std::move(rules)) {
    if (mPlace.mBack.mWidth != 1024 || mPlace.mBack.mHeight != 768)
        tessel::ThrowError("scene '%s': the back layer must be 1024 x 768", mFolder.c_str());
    for (size_t i = 0; i < mPlace.mFront.size(); ++i) {
        TThing t;
        t.mName = mFolder + "/front" + std::to_string(i) + ".mjp";
        t.mPicture = mPlace.mFront[i].mPicture;
        t.mX = mPlace.mFront[i].mX;
        t.mY = mPlace.mFront[i].mY;
        t.mZ = 100000.0 + t.mY + t.mPicture.mHeight;
        t.mFront = true;
        t.mAbsorbing = mPlace.mFront[i].mAbsorbing;
        mThings.push_back(std::move(t));
    }
}

// Records each kind's class and the words of its key and name; LooksListed compares decoy
// candidates against these so no decoy resembles an item.
void TSceneBuilder::Reserve(const std::vector<const TObjectKind*>& kinds) {
    for (const TObjectKind* k : kinds) {
        mItemClasses.insert(k->Class());
        for (const std::string& w : Words(k->mKey))
            mItemWords.insert(w);
        for (const std::string& w : Words(k->mName))
            mItemWords.insert(w);
    }
}

// Place indices run over the surfaces first, then the areas (area i is index surfaces + i). A
// surface weighs its width; an area weighs width × (height + 20) / 80 × mWeight, and a floor area
// 0.3 of that: a 200 × 60 area of weight 1 weighs 200, like a 200-wide shelf, or 60 on the floor.
// A uniform draw is walked through the weights, with the last index as the fallback at the top
// end.
int TSceneBuilder::PickPlace() {
    double total = 0.0;
    std::vector<double> weights;
    for (const TSurface& s : mPlace.mSurfaces)
        weights.push_back(s.mX1 - s.mX0);
    // The floor takes what is too big for furniture and a little more, not the room's clutter: things
    // stand on shelves and tables, and a heap on the floor strip reads as a prototype.
    const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
    for (size_t i = 0; i < mPlace.mAreas.size(); ++i) {
        const TArea& a = mPlace.mAreas[i];
        const bool floor = OnTheFloor(surfaces + static_cast<int>(i));
        weights.push_back((a.mX1 - a.mX0) * (a.mY1 - a.mY0 + 20.0) / 80.0 * a.mWeight * (floor ? 0.3 : 1.0));
    }
    for (double w : weights)
        total += w;
    double r = mRnd.Uniform(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i])
            return static_cast<int>(i);
        r -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

// Random tilt in radians: ±0.14 on a surface; in a lying area ±0.12 for photographs of 20 cm or
// more and ±1.4 otherwise; ±0.25 on a wall; ±0.4 in other areas.
double TSceneBuilder::AngleFor(int place, const TObjectKind& kind) {
    const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
    if (place < surfaces)
        return mRnd.Uniform(-0.14, 0.14);
    const TArea& a = mPlace.mAreas[static_cast<size_t>(place - surfaces)];
    // Small things lie any way they fell; what stands (a teapot, a dog) stands upright, or nearly.
    if (a.mLying)
        return kind.IsPhoto() && kind.mCentimetres >= 20.0 ? mRnd.Uniform(-0.12, 0.12)
                                                           : mRnd.Uniform(-1.4, 1.4);
    return a.mWall ? mRnd.Uniform(-0.25, 0.25) : mRnd.Uniform(-0.4, 0.4);
}

// Pixel size for a kind: with no real size it is random between max(lo, 34) and min(hi, 60).
// Otherwise mScale × cm^0.6 × depth × a ±8% jitter, clamped to lo..hi; depth grows from 0.75 at
// baseY 220 or above to 1.2 at 760 or below. With mScale 10, a 30 cm kind at baseY 490 has depth
// 0.975 and comes to about 75.
int TSceneBuilder::SizeAt(const TObjectKind& kind, double baseY, bool forItem) {
    const int lo = forItem ? mRules.mMinItemSize : mRules.mMinDecoySize;
    const int hi = forItem ? mRules.mMaxItemSize : mRules.mMaxDecoySize;
    if (kind.mCentimetres <= 0.0)
        return mRnd.Int(std::max(lo, 34), std::min(hi, 60));
    // Nearer the viewer is lower on the screen.
    const double depth = 0.75 + 0.45 * std::clamp((baseY - 220.0) / 540.0, 0.0, 1.0);
    const double size = mRules.mScale * std::pow(kind.mCentimetres, 0.6) * depth * mRnd.Uniform(0.92, 1.08);
    return std::clamp(static_cast<int>(size), lo, hi);
}

// Picks the x range and baseline from the place, sets mZ and mStanding, draws the picture, and
// puts its bottom on the baseline at a random x. Fails for a big thing anywhere but a lying area,
// when the range is narrower than the picture, for a decoy touching an mClear rectangle (or an
// mKeepOut one when mKeepOutDecoys is set), and for an item out of play. Rectangles are read as
// x0, y0, x1, y1. mDrawn keeps the size, angle and mirroring for Redrawn.
bool TSceneBuilder::Position(TThing& t, const TObjectKind& kind, int place, bool forItem, double angle) {
    const double right = forItem ? mRules.mPlayRight : mRules.mSceneRight;
    const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
    double x0, x1, baseY;
    // A big thing (a dog, a dustbin) stands on the floor, not on a shelf or a table.
    const bool big = kind.mCentimetres >= kBigThing;
    if (big && (place < surfaces || !mPlace.mAreas[static_cast<size_t>(place - surfaces)].mLying))
        return false;
    if (place < surfaces) {
        const TSurface& s = mPlace.mSurfaces[static_cast<size_t>(place)];
        x0 = s.mX0, x1 = std::min(s.mX1, right);
        baseY = s.mY + mRnd.Int(1, 3);
        // Things on one shelf share its line plus up to 8, so they layer at random among
        // themselves, and a lower shelf is nearer.
        t.mZ = s.mY + mRnd.Uniform(0, 8);
        t.mStanding = true;
    } else {
        const TArea& a = mPlace.mAreas[static_cast<size_t>(place - surfaces)];
        x0 = a.mX0, x1 = std::min(a.mX1, right);
        baseY = mRnd.Uniform(a.mY0, a.mY1);
        // Wall areas are pushed 5000 back, behind anything placed off the wall.
        t.mZ = baseY - (a.mWall ? 5000.0 : 0.0);
        // On a floor or a table top a thing stands too; on a wall or in the sky it hangs.
        t.mStanding = !a.mWall && kind.mCentimetres > 0.0;
    }
    mDrawn.mSize = SizeAt(kind, baseY, forItem);
    mDrawn.mAngle = angle;
    // A painted thing may carry writing, which a mirror would turn round.
    mDrawn.mMirrored = mRnd.Int(0, 3) == 0 && kind.IsPhoto();
    t.mPicture = ObjectPicture(kind, mDrawn.mSize, angle, mDrawn.mMirrored);
    t.mWriting = !kind.IsPhoto();
    const int w = t.mPicture.mWidth, h = t.mPicture.mHeight;
    if (x1 - x0 < w)
        return false;
    // x is uniform over the positions where the whole picture stays within x0..x1.
    t.mX = static_cast<int>(mRnd.Uniform(x0, x1 - w));
    t.mY = static_cast<int>(baseY) - h;
    // Items bake their shadow in before the checks below, which widens the picture and moves mX 4
    // left, so the checks see the final picture.
    if (forItem)
        KeepOwnShadow(t);
    if (!forItem) {
        for (const auto& r : mRules.mClear)
            if (t.mX < r[2] && r[0] < t.mX + w && t.mY < r[3] && r[1] < t.mY + h)
                return false;
        if (mRules.mKeepOutDecoys)
            for (const auto& r : mRules.mKeepOut)
                if (t.mX < r[2] && r[0] < t.mX + w && t.mY < r[3] && r[1] < t.mY + h)
                    return false;
    }
    // Items must also lie in play; decoys need only the checks above.
    return !forItem || InPlay(t);
}

// Widens the picture by 4 on the left, 10 on the right and 10 below, draws the shadow there, and
// paints the thing over it. The shadow's alpha is capped at kHitAlpha - 6 = 58, so Visible,
// ClickPoint and the hit test never count shadow texels. mOwnShadow tells AddShadows to skip it;
// mY is unchanged because nothing is added above.
void TSceneBuilder::KeepOwnShadow(TThing& t) const {
    // Room for the shadow below and to the right; the thing stays where it was on screen.
    constexpr int kLeft = 4, kRight = 10, kBelow = 10;
    TCanvas c(t.mPicture.mWidth + kLeft + kRight, t.mPicture.mHeight + kBelow);
    DrawShadow(c.Cr(), t.mPicture, kLeft, 0, t.mStanding);
    TPicture shadow = c.Picture();
    // Under the hit test's alpha: a click on the shadow is a click beside the thing.
    for (size_t i = 3; i < shadow.mRgba.size(); i += 4)
        shadow.mRgba[i] = std::min<uint8_t>(shadow.mRgba[i], kHitAlpha - 6);
    TCanvas out(shadow.mWidth, shadow.mHeight);
    out.Paint(shadow, 0, 0);
    out.Paint(t.mPicture, kLeft, 0);
    t.mPicture = out.Picture();
    t.mX -= kLeft;
    t.mOwnShadow = true;
}

// Sum of the bounding-box overlaps with every placed non-front thing, over the thing's own box
// area: a 50 × 40 thing overlapping 20 × 10 of one and 10 × 10 of another scores 300 / 2000 =
// 0.15. Stacked neighbours can push it above 1.
double TSceneBuilder::Crowding(const TThing& t) const {
    const int w = t.mPicture.mWidth, h = t.mPicture.mHeight;
    double filled = 0.0;
    for (const TThing& o : mThings) {
        if (o.mFront)
            continue;
        const int ix = std::min(t.mX + w, o.mX + o.mPicture.mWidth) - std::max(t.mX, o.mX);
        const int iy = std::min(t.mY + h, o.mY + o.mPicture.mHeight) - std::max(t.mY, o.mY);
        if (ix > 0 && iy > 0)
            filled += static_cast<double>(ix) * iy;
    }
    return filled / (static_cast<double>(w) * h);
}

// A kind looks listed if it shares a class with a reserved item or any word of its key or name: a
// "pepper_mill" decoy against a reserved "Salt mill" shares "mill".
bool TSceneBuilder::LooksListed(const TObjectKind& kind) const {
    if (mItemClasses.count(kind.Class()))
        return true;
    for (const std::string& w : Words(kind.mKey))
        if (mItemWords.count(w))
            return true;
    for (const std::string& w : Words(kind.mName))
        if (mItemWords.count(w))
            return true;
    return false;
}

// In play means at least 8 pixels from the top and bottom, 4 from the left, right edge within
// mPlayRight, and the bounding box clear of every mKeepOut rectangle.
bool TSceneBuilder::InPlay(const TThing& t) const {
    const int w = t.mPicture.mWidth, h = t.mPicture.mHeight;
    if (t.mY < 8 || t.mY + h > 760 || t.mX < 4 || t.mX + w > mRules.mPlayRight)
        return false;
    for (const auto& r : mRules.mKeepOut)
        if (t.mX < r[2] && r[0] < t.mX + w && t.mY < r[3] && r[1] < t.mY + h)
            return false;
    return true;
}

// A pool is built per kinds string on first use: every kind that does not look listed, cheese
// excluded (AddCheese places it), shuffled with mRnd. Kinds are then handed out round robin, so
// each comes once before any repeats. Items reserved after the pool is built do not filter it.
const TObjectKind& TSceneBuilder::NextDecoyKind(const std::string& kinds) {
    auto it = mDecoyPools.find(kinds);
    if (it == mDecoyPools.end()) {
        std::vector<const TObjectKind*> pool;
        for (const TObjectKind* k : ObjectKinds(kinds))
            if (!LooksListed(*k) && std::string(k->mKey) != "cheese")
                pool.push_back(k);
        if (pool.empty())
            tessel::ThrowError("scene '%s': no kinds left for decoys", mFolder.c_str());
        // Fisher–Yates shuffle: each slot from the end swaps with a random slot at or before it.
        for (size_t i = pool.size(); i > 1; --i)
            std::swap(pool[i - 1], pool[mRnd.Next() % i]);
        it = mDecoyPools.emplace(kinds, std::make_pair(pool, size_t{0})).first;
    }
    auto& [pool, next] = it->second;
    return *pool[next++ % pool.size()];
}

// The floor is a lying, non-wall area whose top is at or below the horizon; no surface counts.
bool TSceneBuilder::OnTheFloor(int place) const {
    const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
    if (place < surfaces)
        return false;
    const TArea& a = mPlace.mAreas[static_cast<size_t>(place - surfaces)];
    return a.mLying && !a.mWall && a.mY0 >= mPlace.mHorizon;
}

// Each decoy gets up to 80 attempts. Floor places take at most max(8, count / 8) decoys (120 give
// 15) and big kinds at most 3. mDecoyKinds caps each kind, across calls too, at one if 45 cm or
// more, two if 25 cm or more, four otherwise. A place with its own mKinds draws from those instead
// of kinds.
void TSceneBuilder::AddDecoys(int count, const std::string& kinds) {
    // The floor holds an eighth of the clutter at most and three big things (a dog, a dustbin): the rest
    // stands on the furniture.
    const int floorMost = std::max(8, count / 8), bigMost = 3;
    int onFloor = 0, big = 0;
    // mDecoys runs on across calls, keeping names unique, so the shortfall check counts this
    // call's decoys only.
    const int before = mDecoys;
    for (int n = 0; n < count; ++n) {
        for (int attempt = 0; attempt < 80; ++attempt) {
            const int place = PickPlace();
            if (OnTheFloor(place) && onFloor >= floorMost)
                continue;
            const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
            const std::string& own = place < surfaces
                                         ? mPlace.mSurfaces[static_cast<size_t>(place)].mKinds
                                         : mPlace.mAreas[static_cast<size_t>(place - surfaces)].mKinds;
            const TObjectKind& kind = NextDecoyKind(own.empty() ? kinds : own);
            // A big thing (a dog, a dustbin) once, a middling one (a rabbit, a kettle) twice: more would
            // make a herd.
            const int most = kind.mCentimetres >= kBigThing ? 1 : kind.mCentimetres >= 25.0 ? 2 : 4;
            if (mDecoyKinds[kind.mKey] >= most || (kind.mCentimetres >= kBigThing && big >= bigMost))
                continue;
            TThing t;
            if (!Position(t, kind, place, false, AngleFor(place, kind)))
                continue;
            // Spread out: later attempts accept a little more company.
            if (Crowding(t) > mRules.mMaxDecoyOverlap + attempt * 0.01 || OnAMove(t))
                continue;
            Tint(t.mPicture, mRnd.Uniform(0.88, 1.0), mRnd.Uniform(0.88, 1.0), mRnd.Uniform(0.88, 1.0));
            t.mName = mFolder + "/d" + std::to_string(mDecoys++) + "_" + kind.mKey + ".mjp";
            mThings.push_back(std::move(t));
            ++mDecoyKinds[kind.mKey];
            onFloor += OnTheFloor(place) ? 1 : 0;
            big += kind.mCentimetres >= kBigThing ? 1 : 0;
            break;
        }
    }
    // Only fewer than min(count, 80) placed decoys is an error: a request for 100 that places 85
    // passes.
    if (mDecoys - before < std::min(count, 80))
        tessel::ThrowError("scene '%s': room for %d decoys only (of %d): it needs more furniture",
                           mFolder.c_str(), mDecoys - before, count);
}

// Puts a decoy centred at (cx, cy) at the given depth, unmirrored, with no place, crowding, tint
// or per-kind checks.
void TSceneBuilder::AddDecoyAt(const TObjectKind& kind, int size, double cx, double cy, double angle,
                               double z) {
    TThing t;
    t.mPicture = ObjectPicture(kind, size, angle, false);
    t.mX = static_cast<int>(cx - t.mPicture.mWidth / 2.0);
    t.mY = static_cast<int>(cy - t.mPicture.mHeight / 2.0);
    t.mZ = z;
    t.mName = mFolder + "/d" + std::to_string(mDecoys++) + "_" + kind.mKey + ".mjp";
    mThings.push_back(std::move(t));
}

// Share of the thing's texels above kHitAlpha not hidden by a texel above kHitAlpha of any nearer
// thing (larger mZ); bounding boxes pick the candidates first. 400 such texels with 100 covered
// give 0.75; a thing with none gives 0.
double TSceneBuilder::Visible(size_t index) const {
    const TThing& t = mThings[index];
    std::vector<const TThing*> nearer;
    for (size_t j = 0; j < mThings.size(); ++j) {
        const TThing& o = mThings[j];
        if (j == index || o.mZ <= t.mZ)
            continue;
        if (o.mX >= t.mX + t.mPicture.mWidth || t.mX >= o.mX + o.mPicture.mWidth ||
            o.mY >= t.mY + t.mPicture.mHeight || t.mY >= o.mY + o.mPicture.mHeight)
            continue;
        nearer.push_back(&o);
    }
    int total = 0, seen = 0;
    for (int y = 0; y < t.mPicture.mHeight; ++y)
        for (int x = 0; x < t.mPicture.mWidth; ++x) {
            if (t.mPicture.At(x, y)[3] <= kHitAlpha)
                continue;
            ++total;
            const int sx = t.mX + x, sy = t.mY + y;
            bool covered = false;
            for (const TThing* o : nearer) {
                const int ox = sx - o->mX, oy = sy - o->mY;
                if (ox >= 0 && oy >= 0 && ox < o->mPicture.mWidth && oy < o->mPicture.mHeight &&
                    o->mPicture.At(ox, oy)[3] > kHitAlpha) {
                    covered = true;
                    break;
                }
            }
            seen += covered ? 0 : 1;
        }
    return total > 0 ? static_cast<double>(seen) / total : 0.0;
}

// A new thing fits when enough of it shows and it has a click point, when it stays off the old
// place of any moved or turned thing (front pieces excepted), and when every listed thing behind
// it whose box it meets still shows enough and keeps a click point. x and y are only scratch.
bool TSceneBuilder::Fits(size_t index) const {
    const TThing& t = mThings[index];
    int x = 0, y = 0;
    if (Visible(index) < mRules.mMinVisible || !ClickPoint(index, x, y))
        return false;
    for (size_t k = 0; k < mThings.size(); ++k) {
        const TThing& o = mThings[k];
        // Nothing goes where a moved or turned thing paints the room over its old place.
        if (k != index && o.mCovers >= 0 && o.mCovers != static_cast<int>(index) && !t.mFront &&
            Overlap(t, mThings[static_cast<size_t>(o.mCovers)]))
            return false;
        if (k == index || !o.mListed || o.mZ >= t.mZ)
            continue;
        if (o.mX >= t.mX + t.mPicture.mWidth || t.mX >= o.mX + o.mPicture.mWidth ||
            o.mY >= t.mY + t.mPicture.mHeight || t.mY >= o.mY + o.mPicture.mHeight)
            continue;
        if (Visible(k) < mRules.mMinVisible || !ClickPoint(k, x, y))
            return false;
    }
    return true;
}

// Items are never emoji; the kind is then reserved against look-alike decoys.
void TSceneBuilder::ReserveItem(const std::string& key, const TObjectKind& kind) {
    if (kind.mCode != 0)
        tessel::ThrowError("scene '%s': the item '%s' is an emoji", mFolder.c_str(), key.c_str());
    Reserve({&kind});
}

// Up to 400 attempts: each places the item at 0.8 of the usual tilt, tints it by up to 6%, and
// keeps it only if Fits passes, else removes it again.
void TSceneBuilder::AddItem(const std::string& key, const TObjectKind& kind, const std::string& group,
                            int groupSize) {
    ReserveItem(key, kind);
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int place = PickPlace();
        TThing t;
        if (!Position(t, kind, place, true, AngleFor(place, kind) * 0.8))
            continue;
        Tint(t.mPicture, mRnd.Uniform(0.94, 1.0), mRnd.Uniform(0.94, 1.0), mRnd.Uniform(0.94, 1.0));
        t.mListed = true;
        t.mName = mFolder + "/" + key + ".mjp";
        t.mGroup = group;
        t.mGroupSize = groupSize;
        mThings.push_back(std::move(t));
        if (Fits(mThings.size() - 1))
            return;
        mThings.pop_back();
    }
    tessel::ThrowError("scene '%s': no room for the item '%s'", mFolder.c_str(), key.c_str());
}

// Places an item around (cx, cy), the allowed offset growing 0.15 pixels per attempt to about 45
// at the last. The size is the given one, or SizeAt just below the point capped at 80. Unlike
// Position it may mirror any kind. mZ is its bottom plus up to 4. A thing with a real size drops
// onto a surface up to 32 pixels below, and once it fits Support may paint a shelf under it.
void TSceneBuilder::AddItemAt(const std::string& key, const TObjectKind& kind, int size, double cx,
                              double cy) {
    ReserveItem(key, kind);
    for (int attempt = 0; attempt < 300; ++attempt) {
        const double reach = attempt * 0.15;
        TThing t;
        // A sign's point holds a thing of the sign's size at most.
        const int side = size > 0 ? size : std::min(SizeAt(kind, cy + 20.0, true), 80);
        // Things that stand somewhere stand upright; things of the sky may turn any way.
        const double tilt = kind.mCentimetres > 0.0 ? 0.06 : 0.3;
        t.mPicture = ObjectPicture(kind, side, mRnd.Uniform(-tilt, tilt), mRnd.Int(0, 3) == 0);
        t.mX = static_cast<int>(cx + mRnd.Uniform(-reach, reach) - t.mPicture.mWidth / 2.0);
        t.mY = static_cast<int>(cy + mRnd.Uniform(-reach, reach) - t.mPicture.mHeight / 2.0);
        t.mZ = cy + t.mPicture.mHeight / 2.0 + mRnd.Uniform(0, 4);
        t.mListed = true;
        t.mName = mFolder + "/" + key + ".mjp";
        if (kind.mCentimetres > 0.0)
            SettleOnASurface(t);
        KeepOwnShadow(t);
        if (!InPlay(t))
            continue;
        mThings.push_back(std::move(t));
        if (Fits(mThings.size() - 1)) {
            if (kind.mCentimetres > 0.0)
                Support(mThings.back());
            return;
        }
        mThings.pop_back();
    }
    tessel::ThrowError("scene '%s': no room for the item '%s' near (%g, %g)", mFolder.c_str(), key.c_str(),
                       cx, cy);
}

// Draws the kind again at the size and angle of the last Position call (mDrawn), so it is
// meaningful only right after positioning the thing it replaces, as AddDifference does; the shadow
// follows like's standing.
TPicture TSceneBuilder::Redrawn(const TThing& like, const TObjectKind& kind, bool mirrored,
                                int variant) const {
    TThing v;
    v.mPicture = ObjectPicture(kind, mDrawn.mSize, mDrawn.mAngle, mirrored, variant);
    v.mStanding = like.mStanding;
    KeepOwnShadow(v);
    return v.mPicture;
}

// Pixel test over the two boxes' intersection: true at the first screen texel where both have any
// alpha, baked shadows included; disjoint boxes run no loop and give false.
bool TSceneBuilder::Overlap(const TThing& a, const TThing& b) {
    const int x0 = std::max(a.mX, b.mX), x1 = std::min(a.mX + a.mPicture.mWidth, b.mX + b.mPicture.mWidth);
    const int y0 = std::max(a.mY, b.mY), y1 = std::min(a.mY + a.mPicture.mHeight, b.mY + b.mPicture.mHeight);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (a.mPicture.At(x - a.mX, y - a.mY)[3] > 0 && b.mPicture.At(x - b.mX, y - b.mY)[3] > 0)
                return true;
    return false;
}

// True when t touches a moved or turned listed thing or the under copy it paints over.
bool TSceneBuilder::OnAMove(const TThing& t) const {
    for (const TThing& o : mThings)
        if (o.mCovers >= 0 && (Overlap(t, o) || Overlap(t, mThings[static_cast<size_t>(o.mCovers)])))
            return true;
    return false;
}

// True when the thing touches no other thing at any texel with alpha, ignoring only except.
bool TSceneBuilder::Alone(size_t index, size_t except) const {
    // Nothing behind it (the listed picture would hide it in one copy) and nothing in front, a piece
    // of the front layer neither (the listed picture, which paints this place over, is to be seen whole).
    for (size_t k = 0; k < mThings.size(); ++k) {
        const TThing& o = mThings[k];
        if (k != index && k != except && Overlap(mThings[index], o))
            return false;
    }
    return true;
}

// One placement yields two things: under, an unlisted copy as placed, and t, the listed changed
// copy 0.01 nearer; under goes in first so mCovers can hold its index. kColour rotates the
// channels one way or the other. kPart cuts between 35% and 50% down the visible height (top 10,
// bottom 90 cut between 38 and 50): t keeps the rows above the cut and under the rows below.
// kMoved shifts t max(22, two thirds of its width) left or right.
void TSceneBuilder::AddDifference(const std::string& key, const TObjectKind& kind, TChange change) {
    if (change == TChange::kWhole) {
        AddItem(key, kind);
        return;
    }
    ReserveItem(key, kind);
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int place = PickPlace();
        TThing t;
        if (!Position(t, kind, place, true, AngleFor(place, kind) * 0.8))
            continue;
        TThing under = t;
        under.mName = mFolder + "/" + key + "_under.mjp";
        t.mListed = true;
        t.mName = mFolder + "/" + key + ".mjp";
        t.mZ += 0.01;
        if (change == TChange::kColour) {
            // Its colours turned round (red to green, green to blue, blue to red), or the other way.
            const bool forward = mRnd.Int(0, 1) == 0;
            for (size_t i = 0; i < t.mPicture.mRgba.size(); i += 4) {
                uint8_t* p = &t.mPicture.mRgba[i];
                const uint8_t r = p[0], g = p[1], b = p[2];
                p[0] = forward ? b : g, p[1] = forward ? r : b, p[2] = forward ? g : r;
            }
        } else if (change == TChange::kPart) {
            // Its top part, down to a cut through the upper half of what shows, is the difference.
            int top = -1, bottom = -1;
            for (int y = 0; y < t.mPicture.mHeight; ++y)
                for (int x = 0; x < t.mPicture.mWidth; ++x)
                    if (t.mPicture.At(x, y)[3] > kHitAlpha) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
            // Rows above the cut lose their alpha in under, the others in t, so the two halves
            // never overlap.
            const int cut = top + static_cast<int>((bottom - top) * mRnd.Uniform(0.35, 0.5));
            for (int y = 0; y < t.mPicture.mHeight; ++y)
                for (int x = 0; x < t.mPicture.mWidth; ++x)
                    (y < cut ? under : t).mPicture.At(x, y)[3] = 0;
        } else if (change == TChange::kMoved) {
            // A hand's breadth along what it stands on.
            const int shift = std::max(22, t.mPicture.mWidth * 2 / 3);
            t.mX += mRnd.Int(0, 1) == 0 ? -shift : shift;
            t.mCovers = static_cast<int>(mThings.size());
        } else {
            // Drawn again facing the other way, or with another number; it keeps its bottom middle.
            const bool turned = change == TChange::kTurned;
            TPicture again = Redrawn(t, kind, turned ? !mDrawn.mMirrored : mDrawn.mMirrored, turned ? 0 : 1);
            // Keeps the bottom middle: an old width of 60 and a new one of 50 move mX 5 right.
            // Only a turned thing gets mCovers; another variant does not.
            t.mX += (t.mPicture.mWidth - again.mWidth) / 2;
            t.mY += t.mPicture.mHeight - again.mHeight;
            t.mPicture = std::move(again);
            if (turned)
                t.mCovers = static_cast<int>(mThings.size());
        }
        mThings.push_back(std::move(under));
        mThings.push_back(std::move(t));
        const size_t u = mThings.size() - 2, l = mThings.size() - 1;
        // What the listed picture paints over must be the room alone (nothing else behind it to hide).
        const bool clear =
            mThings[l].mCovers < 0 || (Alone(u, l) && InPlay(mThings[l]) && mThings[l].mX >= 0 &&
                                       mThings[l].mX + mThings[l].mPicture.mWidth <= mRules.mPlayRight);
        if (clear && Fits(l))
            return;
        mThings.pop_back();
        mThings.pop_back();
    }
    tessel::ThrowError("scene '%s': no room for the difference '%s'", mFolder.c_str(), key.c_str());
}

// Finds the lowest row with a texel above kHitAlpha; the first surface spanning the thing's centre
// and lying 1 to 32 pixels below that row takes it, moving it down so that row is 1 below the
// surface line.
void TSceneBuilder::SettleOnASurface(TThing& t) const {
    int bottom = -1;
    for (int y = 0; y < t.mPicture.mHeight; ++y)
        for (int x = 0; x < t.mPicture.mWidth; ++x)
            if (t.mPicture.At(x, y)[3] > kHitAlpha)
                bottom = y;
    const double cx = t.mX + t.mPicture.mWidth / 2.0, base = t.mY + bottom;
    for (const TSurface& s : mPlace.mSurfaces)
        if (cx >= s.mX0 && cx <= s.mX1 && s.mY > base && s.mY - base <= 32) {
            t.mY += static_cast<int>(s.mY - base) + 1;
            return;
        }
}

// Leaves the thing be when its visible base is at or below the horizon, within 8 of a surface
// spanning its centre, or within 6 of a non-wall area spanning it. Otherwise paints into the back
// layer a shelf from 10 left to 10 right of its visible texels, 1 below its base, with brackets at
// x0 + 8 and x1 - 14 reaching 12 to 30 pixels under the board.
void TSceneBuilder::Support(const TThing& t) {
    int left = t.mPicture.mWidth, right = -1, bottom = -1;
    for (int y = 0; y < t.mPicture.mHeight; ++y)
        for (int x = 0; x < t.mPicture.mWidth; ++x)
            if (t.mPicture.At(x, y)[3] > kHitAlpha)
                left = std::min(left, x), right = std::max(right, x), bottom = y;
    const double cx = t.mX + (left + right) / 2.0, base = t.mY + bottom;
    // Below the far wall's foot it stands on the floor.
    if (base >= mPlace.mHorizon)
        return;
    for (const TSurface& s : mPlace.mSurfaces)
        if (cx >= s.mX0 && cx <= s.mX1 && std::fabs(base - s.mY) <= 8)
            return;
    for (const TArea& a : mPlace.mAreas)
        if (!a.mWall && cx >= a.mX0 && cx <= a.mX1 && base >= a.mY0 - 6 && base <= a.mY1 + 6)
            return;
    // A little wall shelf on two brackets, its board just under the thing.
    TCanvas c(mPlace.mBack.mWidth, mPlace.mBack.mHeight);
    c.Paint(mPlace.mBack, 0, 0);
    cairo_t* cr = c.Cr();
    const double x0 = t.mX + left - 10, x1 = t.mX + right + 10, y = base + 1;
    for (double bx : {x0 + 8, x1 - 14}) {
        cairo_move_to(cr, bx, y + 12);
        cairo_line_to(cr, bx + 6, y + 12);
        cairo_line_to(cr, bx + 6, y + 30);
        cairo_close_path(cr);
        SetColour(cr, Rgb(0x2a1a10));
        cairo_fill(cr);
    }
    paint::Shelf(cr, x0, x1, y, 0x4a2f1c);
    mPlace.mBack = c.Picture();
}

// The cheese is sized and kept in play like an item but is not listed, so it gets no click record;
// it must show at least 70% and pass Fits.
void TSceneBuilder::AddCheese() {
    const TObjectKind& cheese = ObjectKind("cheese");
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int place = PickPlace();
        TThing t;
        if (!Position(t, cheese, place, true, AngleFor(place, cheese)))
            continue;
        t.mName = mFolder + "/cheese.mjp";
        mThings.push_back(std::move(t));
        // Found by an exact click only: most of it must show; and it hides no listed thing.
        if (Visible(mThings.size() - 1) >= 0.7 && Fits(mThings.size() - 1))
            return;
        mThings.pop_back();
    }
    tessel::ThrowError("scene '%s': no room for the cheese", mFolder.c_str());
}

// Things with a baked shadow and front pieces get none here; Write calls this before the back is
// lit.
void TSceneBuilder::AddShadows(TCanvas& back) const {
    for (const TThing& t : mThings)
        if (!t.mFront && !t.mOwnShadow)
            DrawShadow(back.Cr(), t.mPicture, t.mX, t.mY, t.mStanding);
}

// Searches the picture for the texel nearest its centre where that texel and the four texels 2
// pixels away all have alpha of at least kCoverAlpha and none is covered by a texel above
// kHitAlpha of a nearer thing. Texels no nearer than the best so far are skipped before testing.
// On success x and y get the screen position; with no such texel it returns false and leaves them
// unchanged.
bool TSceneBuilder::ClickPoint(size_t index, int& x, int& y) const {
    const TThing& t = mThings[index];
    std::vector<const TThing*> nearer;
    for (size_t j = 0; j < mThings.size(); ++j) {
        const TThing& o = mThings[j];
        if (j != index && o.mZ > t.mZ && o.mX < t.mX + t.mPicture.mWidth && t.mX < o.mX + o.mPicture.mWidth &&
            o.mY < t.mY + t.mPicture.mHeight && t.mY < o.mY + o.mPicture.mHeight)
            nearer.push_back(&o);
    }
    auto hits = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= t.mPicture.mWidth || py >= t.mPicture.mHeight ||
            t.mPicture.At(px, py)[3] < kCoverAlpha)
            return false;
        const int sx = t.mX + px, sy = t.mY + py;
        for (const TThing* o : nearer) {
            const int ox = sx - o->mX, oy = sy - o->mY;
            if (ox >= 0 && oy >= 0 && ox < o->mPicture.mWidth && oy < o->mPicture.mHeight &&
                o->mPicture.At(ox, oy)[3] > kHitAlpha)
                return false;
        }
        return true;
    };
    const int cx = t.mPicture.mWidth / 2, cy = t.mPicture.mHeight / 2;
    long best = -1;
    for (int py = 0; py < t.mPicture.mHeight; ++py)
        for (int px = 0; px < t.mPicture.mWidth; ++px) {
            const long d = static_cast<long>(px - cx) * (px - cx) + static_cast<long>(py - cy) * (py - cy);
            if (best >= 0 && d >= best)
                continue;
            if (hits(px, py) && hits(px - 2, py) && hits(px + 2, py) && hits(px, py - 2) &&
                hits(px, py + 2)) {
                best = d;
                x = t.mX + px;
                y = t.mY + py;
            }
        }
    return best >= 0;
}

void TSceneBuilder::Write(const std::string& file) {
    TCanvas canvas(1024, 768);
    canvas.Paint(mPlace.mBack, 0, 0);
    AddShadows(canvas);
    TPicture back = canvas.Picture();
    mPlace.mLight.Apply(back, 0, 0);
    // The finish's seed is a multiply-and-xor hash of the folder name, so each scene's finish is
    // the same on every run.
    uint32_t seed = 2166136261u;
    for (char c : mFolder)
        seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
    PaintedFinish(back, mPlace.mLight, mPlace.mHorizon, seed, mPlace.mSky);
    ColourGrade(back);

    std::vector<size_t> order(mThings.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Nearest first; stable sorting keeps insertion order among equal depths.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return mThings[a].mZ > mThings[b].mZ; });

    // Each name may enter the pack once in the whole run (mAdded is shared), a repeat being an
    // error. Colour is bled before encoding. The texture transform scales by picture size over the
    // power-of-two size: 300 wide gives 300 / 512 ≈ 0.586.
    auto record = [this](const std::string& name, TPicture picture) {
        BleedColour(picture);
        if (mAdded.insert(name).second)
            mPack.Add(name, EncodeTexture(name, picture));
        else
            tessel::ThrowError("scene picture '%s' written twice", name.c_str());
        tools::TItemsDataItem r;
        r.mLayers[0].mImageName = name;
        r.mLayers[0].mWidth = picture.mWidth;
        r.mLayers[0].mHeight = picture.mHeight;
        // The picture fills the top-left part of its power-of-two texture.
        r.mLayers[0].mTexTransform[0] = static_cast<float>(picture.mWidth) / Pow2(picture.mWidth);
        r.mLayers[0].mTexTransform[5] = static_cast<float>(picture.mHeight) / Pow2(picture.mHeight);
        return r;
    };
    // Click points are taken before the patches below move mX and mY of moved or turned things.
    std::vector<TGenerator::TClickPoint>& clicks = mGen.mClickPoints[file];
    for (size_t i = 0; i < mThings.size(); ++i) {
        if (mThings[i].mAbsorbing || !mThings[i].mListed)
            continue;
        TGenerator::TClickPoint c{mThings[i].mName, 0, 0};
        if (!ClickPoint(i, c.mX, c.mY))
            tessel::ThrowError("scene '%s': no place to click '%s'", file.c_str(), c.mName.c_str());
        clicks.push_back(c);
    }
    // Every thing as the scene shows it: a photograph a little greyer, all in the room's light and grade.
    std::vector<TPicture> shown(mThings.size());
    // Every placed thing is desaturated, not only photographs; front pieces are not. Lighting uses
    // each thing's own screen position.
    for (size_t i = 0; i < mThings.size(); ++i) {
        const TThing& t = mThings[i];
        shown[i] = t.mPicture;
        if (!t.mFront)
            Desaturate(shown[i], 0.18);
        mPlace.mLight.Apply(shown[i], t.mX, t.mY);
        ColourGrade(shown[i]);
    }
    // A moved or turned thing's picture covers where the thing stood in the other copy with the room.
    for (size_t i = 0; i < mThings.size(); ++i) {
        TThing& t = mThings[i];
        if (t.mCovers < 0)
            continue;
        const TThing& u = mThings[static_cast<size_t>(t.mCovers)];
        const int x0 = std::min(t.mX, u.mX), y0 = std::min(t.mY, u.mY);
        const int x1 = std::max(t.mX + t.mPicture.mWidth, u.mX + u.mPicture.mWidth);
        const int y1 = std::max(t.mY + t.mPicture.mHeight, u.mY + u.mPicture.mHeight);
        // The patch spans both the thing and its old place; under the old copy's visible texels it
        // holds the lit back, opaque, with the new picture over it, so in this copy the old place
        // shows the room.
        TPicture patch(x1 - x0, y1 - y0);
        for (int y = 0; y < u.mPicture.mHeight; ++y)
            for (int x = 0; x < u.mPicture.mWidth; ++x) {
                const int sx = u.mX + x, sy = u.mY + y;
                if (u.mPicture.At(x, y)[3] == 0 || sx < 0 || sy < 0 || sx >= 1024 || sy >= 768)
                    continue;
                std::copy_n(back.At(sx, sy), 3, patch.At(sx - x0, sy - y0));
                patch.At(sx - x0, sy - y0)[3] = 255;
            }
        TCanvas c(patch.mWidth, patch.mHeight);
        c.Paint(patch, 0, 0);
        c.Paint(shown[i], t.mX - x0, t.mY - y0);
        shown[i] = c.Picture();
        t.mX = x0, t.mY = y0;
    }
    // Nearest-first order is walked backwards, so farther things are painted first and nearer ones
    // over them; each lands at x' = 1024 - x - width. Only the right half of the result is copied
    // back into the back.
    if (mRules.mSceneRight <= 512) {
        // A differences scene furnishes its left half only; as a stage's backdrop the whole picture shows,
        // so the right half is the left one in a mirror, with the things that never change baked in.
        // Things with writing keep it the right way round.
        MirrorLeftHalf(back);
        TCanvas whole(1024, 768);
        whole.Paint(back, 0, 0);
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const TThing& t = mThings[*it];
            if (t.mFront || t.mListed || t.mName == mFolder + "/cheese.mjp")
                continue;
            TPicture picture = shown[*it];
            if (!t.mWriting)
                Flip(picture);
            whole.Paint(picture, 1024 - t.mX - picture.mWidth, t.mY);
        }
        const TPicture furnished = whole.Picture();
        for (int y = 0; y < 768; ++y)
            std::copy_n(furnished.At(512, y), 512 * 4, back.At(512, y));
    }
    std::vector<tools::TItemsDataItem> records;
    // Records go out nearest first, then the background; its index, the last, goes to
    // WriteItemsData.
    for (size_t i : order) {
        const TThing& t = mThings[i];
        tools::TItemsDataItem r = record(t.mName, std::move(shown[i]));
        r.PlaceAt(static_cast<float>(t.mX), static_cast<float>(t.mY));
        r.mClickAbsorbing = t.mAbsorbing;
        r.mGroupName = t.mGroup;
        r.mGroupSize = t.mGroupSize;
        records.push_back(r);
    }
    tools::TItemsDataItem b = record(mFolder + "/back.mjp", std::move(back));
    b.mBackground = true;
    b.PlaceAt(0.0f, 0.0f);
    records.push_back(b);
    tools::WriteItemsData(mGen.mGameDir + "/levels/data/" + file, records,
                          static_cast<int>(records.size()) - 1);
}

} // namespace contentgen
