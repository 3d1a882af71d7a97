#include "tools/contentgen/scene_builder.h"

#include <algorithm>
#include <cmath>

#include "tessel/common/error.h"
#include "tools/contentgen/textures.h"

namespace contentgen {

namespace {

// The hit test counts texels above this alpha as the item.
constexpr int kHitAlpha = 64;
// A nearer thing hides what lies behind where it is at least this opaque.
constexpr int kCoverAlpha = 110;

float Pow2(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return static_cast<float>(p);
}

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A Cairo surface of a straight-alpha picture (premultiplied, as Cairo wants it).
cairo_surface_t* Surface(const TPicture& picture) {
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
    cairo_surface_mark_dirty(s);
    return s;
}

// Transparent texels take the colour of their opaque neighbours, so neither the picture's JPEG
// colour plane nor linear filtering at the outline pulls in black. The alpha stays as it is.
void BleedColour(TPicture& picture) {
    const int w = picture.mWidth, h = picture.mHeight;
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            known[static_cast<size_t>(y) * w + x] = picture.At(x, y)[3] > 0;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x])
                    continue;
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

void Tint(TPicture& picture, double r, double g, double b) {
    for (size_t i = 0; i < picture.mRgba.size(); i += 4) {
        picture.mRgba[i] = static_cast<uint8_t>(picture.mRgba[i] * r);
        picture.mRgba[i + 1] = static_cast<uint8_t>(picture.mRgba[i + 1] * g);
        picture.mRgba[i + 2] = static_cast<uint8_t>(picture.mRgba[i + 2] * b);
    }
}

} // namespace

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
    const double nx = (x - 512.0) / 512.0, ny = (y - 384.0) / 384.0;
    const double v = 1.0 - mVignette * SmoothStep(0.5, 1.45, std::sqrt(nx * nx + ny * ny));
    return TColour{std::min(1.0, c.r) * v, std::min(1.0, c.g) * v, std::min(1.0, c.b) * v, 1.0};
}

void TLighting::Apply(TPicture& picture, int x0, int y0) const {
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x) {
            uint8_t* p = picture.At(x, y);
            if (p[3] == 0)
                continue;
            const TColour m = At(x0 + x + 0.5, y0 + y + 0.5);
            p[0] = static_cast<uint8_t>(p[0] * m.r + 0.5);
            p[1] = static_cast<uint8_t>(p[1] * m.g + 0.5);
            p[2] = static_cast<uint8_t>(p[2] * m.b + 0.5);
        }
}

TPicture ObjectPicture(uint32_t code, int size, double angle, bool mirrored) {
    const int side = static_cast<int>(std::ceil(size * 1.45)) + 4;
    TCanvas c(side, side);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_rotate(cr, angle);
    if (mirrored)
        cairo_scale(cr, -1, 1);
    DrawEmoji(cr, code, -size / 2.0, -size / 2.0, size);
    const TPicture full = c.Picture();
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (full.At(x, y)[3] > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0)
        tessel::ThrowError("the emoji U+%04X draws nothing", code);
    TPicture out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        std::copy_n(full.At(x0, y), out.mWidth * 4, out.At(0, y - y0));
    return out;
}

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

void TSceneBuilder::Reserve(const std::vector<const TObjectKind*>& kinds) {
    for (const TObjectKind* k : kinds)
        mItemCodes.insert(k->mCode);
}

int TSceneBuilder::PickPlace() {
    double total = 0.0;
    std::vector<double> weights;
    for (const TSurface& s : mPlace.mSurfaces)
        weights.push_back(s.mX1 - s.mX0);
    for (const TArea& a : mPlace.mAreas)
        weights.push_back((a.mX1 - a.mX0) * (a.mY1 - a.mY0 + 20.0) / 80.0 * a.mWeight);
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

double TSceneBuilder::AngleFor(int place) {
    const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
    if (place < surfaces)
        return mRnd.Uniform(-0.14, 0.14);
    const TArea& a = mPlace.mAreas[static_cast<size_t>(place - surfaces)];
    if (a.mLying)
        return mRnd.Uniform(-1.4, 1.4);
    return a.mWall ? mRnd.Uniform(-0.25, 0.25) : mRnd.Uniform(-0.4, 0.4);
}

bool TSceneBuilder::Position(TThing& t, int place, bool forItem) {
    const int w = t.mPicture.mWidth, h = t.mPicture.mHeight;
    const double right = forItem ? mRules.mPlayRight : 1024.0;
    const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
    double x0, x1, baseY;
    if (place < surfaces) {
        const TSurface& s = mPlace.mSurfaces[static_cast<size_t>(place)];
        x0 = s.mX0, x1 = std::min(s.mX1, right);
        baseY = s.mY + mRnd.Int(1, 3);
        t.mZ = s.mY + mRnd.Uniform(0, 8);
        t.mStanding = true;
    } else {
        const TArea& a = mPlace.mAreas[static_cast<size_t>(place - surfaces)];
        x0 = a.mX0, x1 = std::min(a.mX1, right);
        baseY = mRnd.Uniform(a.mY0, a.mY1);
        t.mZ = baseY - (a.mWall ? 5000.0 : 0.0);
        t.mStanding = false;
    }
    if (x1 - x0 < w)
        return false;
    t.mX = static_cast<int>(mRnd.Uniform(x0, x1 - w));
    t.mY = static_cast<int>(baseY) - h;
    return !forItem || InPlay(t);
}

bool TSceneBuilder::InPlay(const TThing& t) const {
    const int w = t.mPicture.mWidth, h = t.mPicture.mHeight;
    if (t.mY < 8 || t.mY + h > 760 || t.mX < 4 || t.mX + w > mRules.mPlayRight)
        return false;
    for (const auto& r : mRules.mKeepOut)
        if (t.mX < r[2] && r[0] < t.mX + w && t.mY < r[3] && r[1] < t.mY + h)
            return false;
    return true;
}

const TObjectKind& TSceneBuilder::NextDecoyKind(const std::string& kinds) {
    auto it = mDecoyPools.find(kinds);
    if (it == mDecoyPools.end()) {
        std::vector<const TObjectKind*> pool;
        for (const TObjectKind* k : ObjectKinds(kinds))
            if (!mItemCodes.count(k->mCode) && std::string(k->mKey) != "cheese")
                pool.push_back(k);
        if (pool.empty())
            tessel::ThrowError("scene '%s': no kinds left for decoys", mFolder.c_str());
        for (size_t i = pool.size(); i > 1; --i)
            std::swap(pool[i - 1], pool[mRnd.Next() % i]);
        it = mDecoyPools.emplace(kinds, std::make_pair(pool, size_t{0})).first;
    }
    auto& [pool, next] = it->second;
    return *pool[next++ % pool.size()];
}

void TSceneBuilder::AddDecoys(int count, const std::string& kinds) {
    for (int n = 0; n < count; ++n) {
        const double u = std::pow(mRnd.Uniform(0, 1), 1.4);
        const int size =
            mRules.mMinDecoySize + static_cast<int>(u * (mRules.mMaxDecoySize - mRules.mMinDecoySize));
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int place = PickPlace();
            const int surfaces = static_cast<int>(mPlace.mSurfaces.size());
            const std::string& own = place < surfaces
                                         ? mPlace.mSurfaces[static_cast<size_t>(place)].mKinds
                                         : mPlace.mAreas[static_cast<size_t>(place - surfaces)].mKinds;
            const TObjectKind& kind = NextDecoyKind(own.empty() ? kinds : own);
            TThing t;
            t.mPicture = ObjectPicture(kind.mCode, size, AngleFor(place), mRnd.Int(0, 3) == 0);
            Tint(t.mPicture, mRnd.Uniform(0.8, 1.0), mRnd.Uniform(0.8, 1.0), mRnd.Uniform(0.8, 1.0));
            if (!Position(t, place, false))
                continue;
            t.mName = mFolder + "/d" + std::to_string(mDecoys++) + "_" + kind.mKey + ".mjp";
            mThings.push_back(std::move(t));
            break;
        }
    }
}

void TSceneBuilder::AddDecoyAt(const TObjectKind& kind, int size, double cx, double cy, double angle,
                               double z) {
    TThing t;
    t.mPicture = ObjectPicture(kind.mCode, size, angle, false);
    t.mX = static_cast<int>(cx - t.mPicture.mWidth / 2.0);
    t.mY = static_cast<int>(cy - t.mPicture.mHeight / 2.0);
    t.mZ = z;
    t.mName = mFolder + "/d" + std::to_string(mDecoys++) + "_" + kind.mKey + ".mjp";
    mThings.push_back(std::move(t));
}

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
                    o->mPicture.At(ox, oy)[3] >= kCoverAlpha) {
                    covered = true;
                    break;
                }
            }
            seen += covered ? 0 : 1;
        }
    return total > 0 ? static_cast<double>(seen) / total : 0.0;
}

bool TSceneBuilder::Fits(size_t index) const {
    const TThing& t = mThings[index];
    if (Visible(index) < mRules.mMinVisible)
        return false;
    for (size_t k = 0; k < mThings.size(); ++k) {
        const TThing& o = mThings[k];
        if (k == index || !o.mListed || o.mZ >= t.mZ)
            continue;
        if (o.mX >= t.mX + t.mPicture.mWidth || t.mX >= o.mX + o.mPicture.mWidth ||
            o.mY >= t.mY + t.mPicture.mHeight || t.mY >= o.mY + o.mPicture.mHeight)
            continue;
        if (Visible(k) < mRules.mMinVisible)
            return false;
    }
    return true;
}

void TSceneBuilder::AddItem(const std::string& key, const TObjectKind& kind, const std::string& group,
                            int groupSize) {
    mItemCodes.insert(kind.mCode);
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int place = PickPlace();
        const int size = mRnd.Int(mRules.mMinItemSize, mRules.mMaxItemSize);
        TThing t;
        t.mPicture = ObjectPicture(kind.mCode, size, AngleFor(place) * 0.8, mRnd.Int(0, 3) == 0);
        Tint(t.mPicture, mRnd.Uniform(0.9, 1.0), mRnd.Uniform(0.9, 1.0), mRnd.Uniform(0.9, 1.0));
        if (!Position(t, place, true))
            continue;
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

void TSceneBuilder::AddItemAt(const std::string& key, const TObjectKind& kind, int size, double cx,
                              double cy) {
    mItemCodes.insert(kind.mCode);
    for (int attempt = 0; attempt < 300; ++attempt) {
        const double reach = attempt * 0.15;
        TThing t;
        t.mPicture = ObjectPicture(kind.mCode, size, mRnd.Uniform(-0.3, 0.3), mRnd.Int(0, 3) == 0);
        t.mX = static_cast<int>(cx + mRnd.Uniform(-reach, reach) - t.mPicture.mWidth / 2.0);
        t.mY = static_cast<int>(cy + mRnd.Uniform(-reach, reach) - t.mPicture.mHeight / 2.0);
        t.mZ = cy + t.mPicture.mHeight / 2.0 + mRnd.Uniform(0, 4);
        t.mListed = true;
        t.mName = mFolder + "/" + key + ".mjp";
        if (!InPlay(t))
            continue;
        mThings.push_back(std::move(t));
        if (Fits(mThings.size() - 1))
            return;
        mThings.pop_back();
    }
    tessel::ThrowError("scene '%s': no room for the item '%s' near (%g, %g)", mFolder.c_str(), key.c_str(),
                       cx, cy);
}

void TSceneBuilder::AddCheese() {
    const TObjectKind& cheese = ObjectKind("cheese");
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int place = PickPlace();
        TThing t;
        t.mPicture = ObjectPicture(cheese.mCode, mRnd.Int(30, 40), AngleFor(place), mRnd.Int(0, 1) == 0);
        if (!Position(t, place, true))
            continue;
        t.mName = mFolder + "/cheese.mjp";
        mThings.push_back(std::move(t));
        // Found by an exact click only: most of it must show.
        if (Visible(mThings.size() - 1) >= 0.7)
            return;
        mThings.pop_back();
    }
    tessel::ThrowError("scene '%s': no room for the cheese", mFolder.c_str());
}

void TSceneBuilder::AddShadows(TCanvas& back) const {
    cairo_t* cr = back.Cr();
    for (const TThing& t : mThings) {
        if (t.mFront || (t.mListed && !mRules.mShadowsOfItems))
            continue;
        const double w = t.mPicture.mWidth, h = t.mPicture.mHeight;
        if (t.mStanding) {
            // Contact shadow where it stands.
            cairo_save(cr);
            cairo_translate(cr, t.mX + w / 2, t.mY + h - 1);
            cairo_scale(cr, 1.0, std::max(0.08, 5.0 / w));
            Glow(cr, 0, 0, w * 0.55, Rgb(0x000000, 0.55), 0.4);
            cairo_restore(cr);
        }
        // The cast shadow: the outline, softened, down and to the right of the light.
        cairo_surface_t* s = Surface(t.mPicture);
        const double offsets[][2] = {{3, 4}, {5, 6}, {4, 7}};
        for (const auto& o : offsets) {
            cairo_set_source_rgba(cr, 0.02, 0.02, 0.05, 0.16);
            cairo_mask_surface(cr, s, t.mX + o[0], t.mY + o[1]);
        }
        cairo_surface_destroy(s);
    }
}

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
    Grain(canvas, static_cast<uint32_t>(mThings.size()) * 77u + 5u, 0.03);
    TPicture back = canvas.Picture();
    mPlace.mLight.Apply(back, 0, 0);

    std::vector<size_t> order(mThings.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return mThings[a].mZ > mThings[b].mZ; });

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
    std::vector<TGenerator::TClickPoint>& clicks = mGen.mClickPoints[file];
    for (size_t i = 0; i < mThings.size(); ++i) {
        if (mThings[i].mAbsorbing || !mThings[i].mListed)
            continue;
        TGenerator::TClickPoint c{mThings[i].mName, 0, 0};
        if (!ClickPoint(i, c.mX, c.mY))
            tessel::ThrowError("scene '%s': no place to click '%s'", file.c_str(), c.mName.c_str());
        clicks.push_back(c);
    }
    std::vector<tools::TItemsDataItem> records;
    for (size_t i : order) {
        const TThing& t = mThings[i];
        TPicture picture = t.mPicture;
        mPlace.mLight.Apply(picture, t.mX, t.mY);
        tools::TItemsDataItem r = record(t.mName, std::move(picture));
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
