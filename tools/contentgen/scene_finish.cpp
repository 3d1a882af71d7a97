/*
 * Finishes rendered scene pictures so they read as paintings. SkyMask marks the pixels where the
 * painted picture still equals the sky render exactly, and FlipMask keeps that mask aligned with a
 * mirrored picture. PaintedFinish then softens, hazes and darkens the background with distance,
 * lays brush texture everywhere but the masked sky, and adds each lamp's glow and floor pool. The
 * mask compares exact bytes, so it has to be taken before PaintedFinish changes them. ColourGrade,
 * Flip and MirrorLeftHalf work on all four RGBA bytes of each pixel.
 */
#include "tools/contentgen/scene_finish.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace contentgen {

namespace {

// Mixes the cell and seed with wrapping unsigned arithmetic, then keeps the low 24 bits. Dividing
// by 2^24 − 1 gives a value from 0 to 1 inclusive.
double Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0;
}

// Smooth value noise in [0, 1] on a grid of unit cells.
double Noise(double x, double y, uint32_t seed) {
    // floor, not truncation, so x = −0.3 gives cell −1 with fraction 0.7.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Smoothstep 3f² − 2f³ makes the slope zero at cell edges, which hides the grid. f = 0.5 stays
    // 0.5 and f = 0.25 becomes 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Brush strokes: long thin streaks that change direction from patch to patch, as a painter's would.
double Strokes(double x, double y, uint32_t seed) {
    // The stroke direction is chosen per 140-pixel patch, between −0.9 and 0.9 rad.
    const double patch = Noise(x / 140.0, y / 140.0, seed + 7);
    const double angle = -0.9 + 1.8 * patch;
    const double ca = std::cos(angle), sa = std::sin(angle);
    // Scaled 46 along the stroke and 5 across, so streaks are about nine times longer than wide.
    // Mixed 0.65 to 0.35 with 9-pixel grain, the result stays in [0, 1].
    const double u = (x * ca + y * sa) / 46.0, v = (-x * sa + y * ca) / 5.0;
    return 0.65 * Noise(u, v, seed) + 0.35 * Noise(x / 9.0, y / 9.0, seed + 3);
}

uint8_t ToByte(double v) {
    // Clamping then adding 0.5 before truncation rounds to nearest: 254.6 becomes 255, and −3
    // becomes 0.
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
}

// A box blur of the picture's colour, two passes of radius r (close to a gaussian).
std::vector<float> Blurred(const TPicture& picture, int r) {
    const int w = picture.mWidth, h = picture.mHeight;
    // Three floats per pixel, RGB only. a holds the source and each pass's result, b the
    // horizontal intermediate.
    std::vector<float> a(static_cast<size_t>(w) * h * 3), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                a[(static_cast<size_t>(y) * w + x) * 3 + c] = picture.At(x, y)[c];
    // Each pass is horizontal then vertical, repeating edge pixels at the borders. Two box passes
    // of radius r make a kernel 4r + 1 wide, five pixels for r = 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    float s = 0;
                    for (int k = -r; k <= r; ++k)
                        s += a[(static_cast<size_t>(y) * w + std::clamp(x + k, 0, w - 1)) * 3 + c];
                    b[(static_cast<size_t>(y) * w + x) * 3 + c] = s / (2 * r + 1);
                }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    float s = 0;
                    for (int k = -r; k <= r; ++k)
                        s += b[(static_cast<size_t>(std::clamp(y + k, 0, h - 1)) * w + x) * 3 + c];
                    a[(static_cast<size_t>(y) * w + x) * 3 + c] = s / (2 * r + 1);
                }
    }
    return a;
}

} // namespace

// 1 where painted's RGB equals sky's exactly, 0 elsewhere; alpha is ignored. The sky picture is
// indexed with painted's coordinates, so both must be the same size.
std::vector<uint8_t> SkyMask(const TPicture& sky, const TPicture& painted) {
    std::vector<uint8_t> mask(static_cast<size_t>(painted.mWidth) * painted.mHeight);
    for (int y = 0; y < painted.mHeight; ++y)
        for (int x = 0; x < painted.mWidth; ++x)
            mask[static_cast<size_t>(y) * painted.mWidth + x] =
                std::equal(painted.At(x, y), painted.At(x, y) + 3, sky.At(x, y));
    return mask;
}

void FlipMask(std::vector<uint8_t>& mask, int width) {
    // Reverses each full row in place. A trailing partial row, if size is not a multiple of width,
    // is left alone.
    for (size_t row = 0; row + width <= mask.size(); row += width)
        std::reverse(mask.begin() + static_cast<long>(row), mask.begin() + static_cast<long>(row + width));
}

void PaintedFinish(TPicture& back, const TLighting& light, double horizon, uint32_t seed,
                   const std::vector<uint8_t>& sky) {
    const std::vector<float> soft = Blurred(back, 1);
    // The haze of the far wall takes the colour of the room's ambient light.
    const double haze[3] = {255 * light.mAmbient.r * 0.55, 255 * light.mAmbient.g * 0.55,
                            255 * light.mAmbient.b * 0.6};
    // floorDepth is at least 1 so near never divides by zero when the horizon is at or below the
    // bottom edge. For height 600 and horizon 400: at y = 500, near = 0.5 and fall = 1 − 0.18·0.25
    // = 0.955.
    const double floorDepth = std::max(1.0, back.mHeight - horizon);
    for (int y = 0; y < back.mHeight; ++y) {
        // 1 at the top of the far wall, 0 at the floor line and below.
        const double far = std::clamp((horizon - y) / horizon, 0.0, 1.0);
        // 0 at the floor line, 1 at the bottom edge (the nearest floor).
        const double near = std::clamp((y - horizon) / floorDepth, 0.0, 1.0);
        for (int x = 0; x < back.mWidth; ++x) {
            uint8_t* p = back.At(x, y);
            const size_t i = (static_cast<size_t>(y) * back.mWidth + x) * 3;
            // The blend towards the blurred copy rises from 35% at and below the horizon to 80% at
            // the top.
            const double softness = 0.35 + 0.45 * far;
            // The sky is smooth: the brush works on walls, things and the ground.
            const bool open = !sky.empty() && sky[static_cast<size_t>(y) * back.mWidth + x];
            // The brush varies brightness by up to ±7% and the weave by ±1.2%. Masked sky pixels
            // keep a factor of 1, but still get softening, haze, falloff and lamplight. An empty
            // mask brushes every pixel.
            const double stroke = open ? 1.0 : 1.0 + 0.07 * (Strokes(x, y, seed) - 0.5) * 2;
            const double weave = open ? 1.0 : 1.0 + 0.012 * std::sin(x * 1.7) * std::sin(y * 1.7);
            // Nearer floor is darker: the light falls off towards the viewer.
            const double fall = 1.0 - 0.18 * near * near;
            double rgb[3];
            for (int c = 0; c < 3; ++c) {
                double v = p[c] + (soft[i + c] - p[c]) * softness;
                v = v + (haze[c] - v) * 0.10 * far;
                rgb[c] = v * stroke * weave * fall;
            }
            // Light spilling into the air around each lamp, and its pool on the floor under it.
            for (const TLamp& l : light.mLamps) {
                // The glow fades cubically to zero at 0.55 of the lamp radius. At the centre it
                // adds 0.45.
                const double d = std::hypot(x - l.mX, y - l.mY) / (l.mRadius * 0.55);
                double add = d < 1.0 ? (1 - d) * (1 - d) * (1 - d) * 0.45 : 0.0;
                // Only a lamp above the horizon casts a pool, and only on floor pixels. The pool
                // is an ellipse 45% of the way down the floor, 0.75 radius wide and 0.22 of that
                // tall, adding up to 0.3.
                if (l.mY < horizon && y > horizon) {
                    const double poolY = horizon + floorDepth * 0.45;
                    const double rx = l.mRadius * 0.75, ry = rx * 0.22;
                    const double e = std::hypot((x - l.mX) / rx, (y - poolY) / ry);
                    if (e < 1.0)
                        add += (1 - e) * (1 - e) * 0.3;
                }
                if (add <= 0.0)
                    continue;
                const double s = add * l.mColour.a;
                // A screen blend that moves towards white by s times the lamp channel. With v =
                // 100, s = 0.45 and channel 1: 255 − 155·0.55 ≈ 170. Lamps apply in list order,
                // each on top of the last.
                rgb[0] = 255 - (255 - rgb[0]) * (1 - s * l.mColour.r);
                rgb[1] = 255 - (255 - rgb[1]) * (1 - s * l.mColour.g);
                rgb[2] = 255 - (255 - rgb[2]) * (1 - s * l.mColour.b);
            }
            for (int c = 0; c < 3; ++c)
                p[c] = ToByte(rgb[c]);
        }
    }
}

void ColourGrade(TPicture& picture) {
    // Fully transparent pixels are skipped. Alpha is never changed.
    for (size_t i = 0; i < picture.mRgba.size(); i += 4) {
        uint8_t* p = &picture.mRgba[i];
        if (p[3] == 0)
            continue;
        double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
        const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
        const double shadow = (1 - lum) * (1 - lum), high = lum * lum;
        // Shadows (weighted by (1 − lum)²) gain blue and lose red; highlights (lum²) gain red and
        // green and lose blue.
        r += -0.035 * shadow + 0.05 * high;
        g += -0.01 * shadow + 0.02 * high;
        b += 0.05 * shadow - 0.045 * high;
        // A gentle S curve around the middle grey.
        auto curve = [](double v) {
            v = std::clamp(v, 0.0, 1.0);
            // Fixes 0, 0.5 and 1 and steepens the middle: 0.25 becomes 0.233 and 0.75 becomes
            // 0.767.
            return v + 0.18 * v * (1 - v) * (2 * v - 1);
        };
        p[0] = ToByte(curve(r) * 255);
        p[1] = ToByte(curve(g) * 255);
        p[2] = ToByte(curve(b) * 255);
    }
}

void Flip(TPicture& picture) {
    // Swaps each left pixel with its mirror across the vertical centre line. For odd widths the
    // middle column stays in place.
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth / 2; ++x)
            std::swap_ranges(picture.At(x, y), picture.At(x, y) + 4, picture.At(picture.mWidth - 1 - x, y));
}

void MirrorLeftHalf(TPicture& picture) {
    // Copies the left half over the right, so the right half's pixels are lost. For odd widths the
    // middle column is unchanged.
    const int half = picture.mWidth / 2;
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < half; ++x)
            std::copy_n(picture.At(x, y), 4, picture.At(picture.mWidth - 1 - x, y));
}

} // namespace contentgen
