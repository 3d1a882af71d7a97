#pragma once
// Reads a screenshot (8-bit RGB or RGBA PNG) for pixel checks.
#include <string>
#include <vector>

namespace testing_support {

struct TImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // 0xRRGGBB
    unsigned Pixel(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }
};

bool ReadPng(const std::string& path, TImage& image);

} // namespace testing_support
