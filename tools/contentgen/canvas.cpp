/*
 * Backs the generator's pictures with Cairo ARGB32 image surfaces. TCanvas owns a surface and its
 * context; Picture() turns Cairo's premultiplied pixels into a straight-alpha TPicture, and
 * Paint() premultiplies a TPicture again to draw it onto another canvas. Text and emoji go through
 * a process-wide cache of FreeType faces opened from the absolute font paths below, so each file
 * is opened once per run and a missing file raises an error. The other helpers build paths or set
 * sources on the caller's context, and Grain draws its noise from a seeded TRandom, so the same
 * seed gives the same noise on every run.
 */
#include "tools/contentgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "tessel/common/error.h"

namespace contentgen {

namespace fonts {
// Absolute paths; a path is only opened when a text or emoji helper first asks for it, and
// TFaceCache throws at that point if the file is absent.
const char* const kGaramond = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
const char* const kGaramondItalic = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf";
const char* const kGaramondBold = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf";
const char* const kLibertine = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf";
const char* const kLibertineBold = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf";
const char* const kLibertineDisplay = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_DR.otf";
const char* const kBiolinum = "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_R.otf";
const char* const kBiolinumBold = "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf";
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kDejaVuSansCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
const char* const kDejaVuSansCondensedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char* const kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
const char* const kSevenSegment = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf";
const char* const kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
} // namespace fonts

namespace {

// FreeType faces wrapped as Cairo font faces, opened once per file for the generator's run.
class TFaceCache {
public:
    // Function-local static: created on first use and kept for the whole run, so faces are never
    // closed while contexts may still reference them.
    static TFaceCache& Instance() {
        static TFaceCache cache;
        return cache;
    }
    // Keyed by file path alone: loadFlags only take effect on the call that first opens the file,
    // and later calls return the cached face whatever flags they pass. Face index 0 is always
    // used.
    cairo_font_face_t* Face(const std::string& file, int loadFlags) {
        auto it = mFaces.find(file);
        if (it != mFaces.end())
            return it->second.second;
        FT_Face face = nullptr;
        if (FT_New_Face(mLibrary, file.c_str(), 0, &face) != 0)
            tessel::ThrowError("can't open font file '%s' (is its Debian package installed?)", file.c_str());
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, loadFlags);
        mFaces[file] = {face, cf};
        return cf;
    }
    // Calls Face first so the map entry exists; without it operator[] would insert an empty pair
    // and return a null FT_Face.
    FT_Face FtFace(const std::string& file) {
        Face(file, 0);
        return mFaces[file].first;
    }

private:
    TFaceCache() { FT_Init_FreeType(&mLibrary); }
    FT_Library mLibrary = nullptr;
    std::map<std::string, std::pair<FT_Face, cairo_font_face_t*>> mFaces;
};

// Font face, size and options are set on the context itself and stay set afterwards, which is why
// DrawText wraps its call in cairo_save and cairo_restore.
void SelectFont(cairo_t* cr, const std::string& file, double size) {
    cairo_set_font_face(cr, TFaceCache::Instance().Face(file, 0));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

// Checks every fourth byte starting at 3, the alpha of each pixel; true at the first pixel that is
// not fully opaque, false for an empty picture.
bool TPicture::HasAlpha() const {
    for (size_t i = 3; i < mRgba.size(); i += 4)
        if (mRgba[i] != 255)
            return true;
    return false;
}

// Unpacks 0xRRGGBB into 0..1 channels, e.g. 0x3a2a12 gives r = 58/255, g = 42/255, b = 18/255.
TColour Rgb(uint32_t rgb, double a) {
    return TColour{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}

TCanvas::TCanvas(int width, int height) : mWidth(width), mHeight(height) {
    // Cairo creates new image surfaces transparent black, so a fresh canvas starts with every
    // pixel at alpha 0.
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    mCr = cairo_create(mSurface);
}

TCanvas::~TCanvas() {
    // The context holds the surface as its target, so it is destroyed first.
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

// Cairo keeps each ARGB32 pixel as a native-endian word with premultiplied colour; this divides
// each channel by alpha, rounding to nearest, e.g. a = 128 with stored red 64 gives (64*255 +
// 64)/128 = 128.
TPicture TCanvas::Picture() const {
    // Flush so pending drawing has reached the pixel data before it is read directly.
    cairo_surface_flush(mSurface);
    TPicture out(mWidth, mHeight);
    const uint8_t* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const uint32_t a = p >> 24;
            uint8_t* o = out.At(x, y);
            // Fully transparent pixels cannot be divided by alpha; they become all-zero bytes.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // The min clamp keeps rounding from pushing a channel whose stored value equals alpha
            // past 255.
            o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a));
            o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a));
            o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, ((p & 255) * 255 + a / 2) / a));
            o[3] = static_cast<uint8_t>(a);
        }
    return out;
}

// Rebuilds a premultiplied surface from the straight-alpha bytes, truncating (e.g. 128 * 128 / 255
// = 64), then paints it under the canvas's current transform plus the given offset and scale, so a
// transform set on Cr() beforehand also applies.
void TCanvas::Paint(const TPicture& picture, double x, double y, double scale, double alpha) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.mWidth, picture.mHeight);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int py = 0; py < picture.mHeight; ++py)
        for (int px = 0; px < picture.mWidth; ++px) {
            const uint8_t* p = picture.At(px, py);
            const uint32_t a = p[3];
            const uint32_t v =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
            *reinterpret_cast<uint32_t*>(data + py * stride + px * 4) = v;
        }
    // Required after writing pixel bytes directly, or Cairo may use stale cached contents of the
    // surface.
    cairo_surface_mark_dirty(s);
    // Save and restore keep the translate and scale from leaking into later drawing on this
    // canvas.
    cairo_save(mCr);
    cairo_translate(mCr, x, y);
    cairo_scale(mCr, scale, scale);
    cairo_set_source_surface(mCr, s, 0, 0);
    cairo_paint_with_alpha(mCr, alpha);
    cairo_restore(mCr);
    cairo_surface_destroy(s);
}

// Xorshift with shifts 13, 17 and 5; the sequence depends only on the seed passed to the
// constructor.
uint32_t TRandom::Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState;
}

void SetColour(cairo_t* cr, const TColour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Starts a new sub-path so the shape is not joined to an earlier current point; arcs run clockwise
// from the top-right corner. The outline is only a rounded rectangle while 2r fits in both w and
// h.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Cairo stores path points in device space, so restoring the matrix keeps the squashed shape while
// a later stroke's line width is not squashed.
void EllipsePath(cairo_t* cr, double cx, double cy, double r, double squash) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, squash);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Order matters: the shadow glow goes down first so the plate covers its middle, and fill_preserve
// keeps the rectangle path for the 3-pixel outline stroke.
void BrassPlate(cairo_t* cr, const TBrassPlate& plate) {
    const double w = plate.right - plate.left, h = plate.bottom - plate.top;
    Glow(cr, (plate.left + plate.right) / 2, (plate.top + plate.bottom) / 2, w * plate.shadowScale,
         Rgb(0x000000, plate.shadowAlpha), 0.6);
    RoundedRect(cr, plate.left, plate.top, w, h, plate.radius);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, plate.top, 0, plate.bottom);
    cairo_pattern_add_color_stop_rgb(brass, 0, plate.light.r, plate.light.g, plate.light.b);
    cairo_pattern_add_color_stop_rgb(brass, 1, plate.dark.r, plate.dark.g, plate.dark.b);
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Rgb(0x3a2a12));
    cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, const TColour& c, double falloff) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        const double a = c.a * std::pow(1.0 - t, 1.0 + falloff);
        cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, a);
    }
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void FillAndOutline(cairo_t* cr, const TColour& fill, const TColour& line, double width) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The pattern can be released right away because the context keeps its own reference to its
// source.
void SetGilt(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.89, 0.64);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.79, 0.64, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 0.65, 0.48, 0.35, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.84, 0.68, 0.38);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, const TColour& top,
                      const TColour& bottom) {
    // The gradient runs along y only, from y to y + h, whatever the rectangle's x and width.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Edits the canvas's premultiplied bytes in place. On a little-endian machine byte 3 of each pixel
// is alpha; transparent pixels are skipped and the offset is scaled by alpha, e.g. strength 6,
// alpha 255 and a draw of 0.5 give d = 3.
void Grain(TCanvas& canvas, uint32_t seed, double strength) {
    cairo_t* cr = canvas.Cr();
    cairo_surface_t* target = cairo_get_target(cr);
    // Flush before touching the bytes, and mark dirty afterwards, so Cairo and the direct writes
    // see each other's changes.
    cairo_surface_flush(target);
    uint8_t* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    TRandom rnd(seed);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            uint8_t* p = data + y * stride + x * 4;
            const int a = p[3];
            if (a == 0)
                continue;
            const int d = static_cast<int>(std::lround((rnd.Uniform(-1, 1)) * strength * a / 255.0));
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::clamp(p[c] + d, 0, a));
        }
    cairo_surface_mark_dirty(target);
}

double DrawText(cairo_t* cr, const std::string& fontFile, double size, const std::string& utf8, double x,
                double y, const TColour& colour, bool centred) {
    cairo_save(cr);
    SelectFont(cr, fontFile, size);
    cairo_text_extents_t ext;
    // Measured before drawing so a centred line can start half its advance to the left; y is the
    // baseline.
    cairo_text_extents(cr, utf8.c_str(), &ext);
    SetColour(cr, colour);
    cairo_move_to(cr, centred ? x - ext.x_advance / 2 : x, y);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
    return ext.x_advance;
}

double TextWidth(const std::string& fontFile, double size, const std::string& utf8) {
    // A tiny scratch canvas only provides a context to measure with; the surface size does not
    // affect the extents.
    TCanvas scratch(4, 4);
    SelectFont(scratch.Cr(), fontFile, size);
    cairo_text_extents_t ext;
    cairo_text_extents(scratch.Cr(), utf8.c_str(), &ext);
    return ext.x_advance;
}

void DrawEmoji(cairo_t* cr, uint32_t codepoint, double x, double y, double size) {
    FT_Face face = TFaceCache::Instance().FtFace(fonts::kEmoji);
    // FreeType returns glyph index 0 when the font has no glyph for the code point, so that case
    // is reported instead of drawing nothing.
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0)
        tessel::ThrowError("the colour-emoji font has no glyph U+%04X", codepoint);
    cairo_save(cr);
    cairo_set_font_face(cr, TFaceCache::Instance().Face(fonts::kEmoji, FT_LOAD_COLOR));
    cairo_set_font_size(cr, size);
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ext;
    cairo_glyph_extents(cr, &glyph, 1, &ext);
    // Scales the glyph's ink box to fit the square, e.g. size 64 and ink 128 by 100 give fit =
    // min(0.5, 0.64) = 0.5; the floor of 1 avoids dividing by zero for an empty box.
    const double fit = std::min(size / std::max(1.0, ext.width), size / std::max(1.0, ext.height));
    cairo_translate(cr, x + size / 2, y + size / 2);
    cairo_scale(cr, fit, fit);
    // Places the glyph so the centre of its ink box sits on the translated origin, the middle of
    // the square.
    glyph.x = -(ext.x_bearing + ext.width / 2);
    glyph.y = -(ext.y_bearing + ext.height / 2);
    cairo_show_glyphs(cr, &glyph, 1);
    cairo_restore(cr);
}

// With a tint, red, green and blue of every pixel become the tint's, and alpha is multiplied by
// tint->a, which works because the picture is already straight alpha.
TPicture EmojiPicture(uint32_t codepoint, int size, const TColour* tint) {
    TCanvas c(size, size);
    DrawEmoji(c.Cr(), codepoint, 0, 0, size);
    TPicture p = c.Picture();
    if (tint != nullptr)
        for (int y = 0; y < p.mHeight; ++y)
            for (int x = 0; x < p.mWidth; ++x) {
                uint8_t* o = p.At(x, y);
                o[0] = static_cast<uint8_t>(tint->r * 255);
                o[1] = static_cast<uint8_t>(tint->g * 255);
                o[2] = static_cast<uint8_t>(tint->b * 255);
                o[3] = static_cast<uint8_t>(o[3] * tint->a);
            }
    return p;
}

} // namespace contentgen
