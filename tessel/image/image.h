#pragma once
// Decoded pictures and the decoders that make them from JPEG, PNG and the colour-plus-alpha format
// ".mjp". Every decoder works on a memory block and never reads past its end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessel {
namespace d3d {

// The largest picture side any decoder accepts, whatever the device allows: a damaged header must
// not make the loader ask for gigabytes before it has decoded a row.
constexpr int kMaxPictureSide = 8192;

// An allocator that leaves bytes made by resize() as they are: a decoder writes every byte of a
// picture, and clearing megabytes first only to overwrite them costs a pass over the memory.
template <typename T> class TUninitialisedAllocator : public std::allocator<T> {
public:
    // The standard looks for this name; the one inherited would rebind to std::allocator.
    template <typename U> struct rebind { // NOLINT(readability-identifier-naming)
        using other = TUninitialisedAllocator<U>;
    };
    TUninitialisedAllocator() = default;
    template <typename U> TUninitialisedAllocator(const TUninitialisedAllocator<U>&) noexcept {}
    template <typename U> void construct(U*) noexcept {
        static_assert(std::is_trivially_default_constructible<U>::value, "only for plain bytes");
    }
    template <typename U, typename... TArgs> void construct(U* p, TArgs&&... args) {
        std::allocator<U> base;
        std::allocator_traits<std::allocator<U>>::construct(base, p, std::forward<TArgs>(args)...);
    }
};
using TPixelBuffer = std::vector<uint8_t, TUninitialisedAllocator<uint8_t>>;

// A picture padded to power-of-two sizes, 4 bytes a pixel in blue, green, red, alpha order (the
// memory order of A8R8G8B8). The area outside the picture is transparent black.
struct TImageRoundedToPow2 {
    int mWidth = 0;       // the picture's width rounded up to a power of two
    int mHeight = 0;      // the same for the height
    int mChannels = 0;    // 3: no alpha, every alpha byte is 255; 4: has alpha
    TPixelBuffer mPixels; // mWidth * mHeight * 4 bytes
    int mPictureWidth = 0;
    int mPictureHeight = 0;
    // Set by the caller before decoding: the largest padded side the texture may have (the device's
    // limit). A picture whose header declares more is refused before anything is allocated.
    int mMaxSide = kMaxPictureSide;

    bool Empty() const { return mPixels.empty(); }
    const uint8_t* Pixel(int x, int y) const { return &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    // Clears and sizes the image for a picture, every byte zero.
    void Allocate(int pictureWidth, int pictureHeight, int channels);
    // Sizes the image and clears only the padding: for a decoder that then writes every byte of the
    // picture area.
    void AllocateForOverwrite(int pictureWidth, int pictureHeight, int channels);

private:
    // The picture's and the padded sizes and the channels; the pixels are the caller's.
    void SetSizes(int pictureWidth, int pictureHeight, int channels);
};

// The smallest power of two not below n (1 for n <= 1).
uint32_t RoundUpToPow2(uint32_t n);
// The largest picture side a decoder accepts for a texture limit: the largest power of two not
// above the limit and kMaxPictureSide (a limit of 0 or less means no device limit is known).
int PictureSideLimit(int textureLimit);

namespace image {

// A ".jpg" file: colour, greyscale and other colour spaces all come out as red, green, blue.
void LoadJpeg(const uint8_t* data, size_t size, TImageRoundedToPow2& image);
// A ".png" file, read with alpha (a missing alpha is 255); channels 4 only when the colour type
// carries alpha.
void LoadPng(const uint8_t* data, size_t size, TImageRoundedToPow2& image);
// A ".mjp" file: a colour plane and an optional alpha plane, each a JPEG or PNG.
void LoadMjp(const uint8_t* data, size_t size, TImageRoundedToPow2& image);
// Chooses the decoder by the path's ending (case-sensitive): ".png", ".jpg" or ".mjp".
void LoadByPath(const char* path, const uint8_t* data, size_t size, TImageRoundedToPow2& image);

} // namespace image
} // namespace d3d
} // namespace tessel
