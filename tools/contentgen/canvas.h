#pragma once
// Drawing surfaces of the content generator: Cairo surfaces turned into straight-alpha pictures,
// and the few drawing helpers every picture of the demo game shares (palette, glows, noise, emoji).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

namespace contentgen {

// A picture in straight-alpha red, green, blue, alpha bytes.
struct TPicture {
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mRgba;

    TPicture() = default;
    TPicture(int w, int h) : mWidth(w), mHeight(h), mRgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &mRgba[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &mRgba[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    bool HasAlpha() const;
};

struct TColour {
    double r, g, b, a;
};
TColour Rgb(uint32_t rgb, double a = 1.0);

// The palette of the demo game: a night-time harbour city, lamp light on brass and ivory.
namespace palette {
constexpr uint32_t kNight = 0x0b1430;
constexpr uint32_t kDusk = 0x1d2b52;
constexpr uint32_t kHarbour = 0x173c4a;
constexpr uint32_t kInk = 0x060a16;
constexpr uint32_t kLamp = 0xf2b45a;
constexpr uint32_t kLampHot = 0xffe3a3;
constexpr uint32_t kBrass = 0xc9a45c;
constexpr uint32_t kBrassDark = 0x7a5a28;
constexpr uint32_t kIvory = 0xefe3c8;
constexpr uint32_t kPanel = 0x14213f;
constexpr uint32_t kPanelLight = 0x24365e;
constexpr uint32_t kTeal = 0x2f7f86;
constexpr uint32_t kWine = 0x6b2436;
} // namespace palette

class TCanvas {
public:
    TCanvas(int width, int height);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    cairo_t* Cr() const { return mCr; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TPicture Picture() const;
    // Draws a picture at (x, y) with a uniform scale.
    void Paint(const TPicture& picture, double x, double y, double scale = 1.0, double alpha = 1.0);

private:
    int mWidth, mHeight;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

// Deterministic pseudo-random numbers (the same sequence on every run).
class TRandom {
public:
    explicit TRandom(uint32_t seed) : mState(seed * 2654435761u + 1u) {}
    uint32_t Next();
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

private:
    uint32_t mState;
};

void SetColour(cairo_t* cr, const TColour& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// The path of a circle of radius r around (cx, cy) squashed to squash of its height: a plate, a rim or a
// shadow seen from the side.
void EllipsePath(cairo_t* cr, double cx, double cy, double r, double squash);
// A radial glow of colour c, fully opaque at the centre, fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, const TColour& c, double falloff = 1.0);
// A lock's brass plate: a soft shadow, a rounded rectangle shaded from 'light' at the top to 'dark' at the
// bottom, and a dark outline.
struct TBrassPlate {
    double left, top, right, bottom, radius;
    double shadowScale, shadowAlpha; // the shadow's radius (times the width) and opacity
    TColour light, dark;
};
void BrassPlate(cairo_t* cr, const TBrassPlate& plate);
// Fills the current path with 'fill' and outlines it with 'line' of that width.
void FillAndOutline(cairo_t* cr, const TColour& fill, const TColour& line, double width);
// Makes the source the gilt of the game's frames, lit from (x0, y0) and shaded towards (x1, y1).
void SetGilt(cairo_t* cr, double x0, double y0, double x1, double y1);
// Vertical gradient fill of a rectangle.
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, const TColour& top,
                      const TColour& bottom);
// Fine grain over the whole surface: breaks banding in gradients.
void Grain(TCanvas& canvas, uint32_t seed, double strength);

// Text drawn with a font file through FreeType; returns the advance width.
double DrawText(cairo_t* cr, const std::string& fontFile, double size, const std::string& utf8, double x,
                double y, const TColour& colour, bool centred = false);
double TextWidth(const std::string& fontFile, double size, const std::string& utf8);
// A colour-emoji glyph (one code point) drawn into a square of 'size' pixels at (x, y).
void DrawEmoji(cairo_t* cr, uint32_t codepoint, double x, double y, double size);
// The same, every pixel recoloured to 'tint' keeping its alpha (silhouettes).
TPicture EmojiPicture(uint32_t codepoint, int size, const TColour* tint = nullptr);

// Font files of the Debian font packages the generator uses.
namespace fonts {
extern const char* const kGaramond;
extern const char* const kGaramondItalic;
extern const char* const kGaramondBold;
extern const char* const kLibertine;
extern const char* const kLibertineBold;
extern const char* const kLibertineDisplay;
extern const char* const kBiolinum;
extern const char* const kBiolinumBold;
extern const char* const kDejaVuSans;
extern const char* const kDejaVuSansBold;
extern const char* const kDejaVuSansCondensed;
extern const char* const kDejaVuSansCondensedBold;
extern const char* const kDejaVuSerif;
extern const char* const kDejaVuMono;
extern const char* const kSevenSegment;
extern const char* const kEmoji;
} // namespace fonts

} // namespace contentgen
