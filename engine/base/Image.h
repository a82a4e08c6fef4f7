// A picture in memory, independent of any platform: what decoders hand the
// texture cache, what fonts render text into and what renderers upload.
// RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top down,
// no padding between rows. Depends on nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The largest picture the engine takes, however it arrives (a file, a
// particle file's embedded picture, one drawn in memory such as a label):
// at most this many pixels a side, since the software renderer packs texel
// positions and row strides into 16-bit lanes.
constexpr int kMaxPictureSide = 16384;
// And at most this many pixels in all, so that a small hostile file cannot
// cost hundreds of megabytes: four times our largest picture (a 2048 x 1536
// background at 2x), room for art at twice that density, 48 MiB decoded.
constexpr uint64_t kMaxPicturePixels = 4096ull * 3072ull;

// Whether a picture of w x h pixels is within both limits.
inline bool pictureSizeAllowed(uint64_t w, uint64_t h)
{
    return w > 0 && h > 0 && w <= (uint64_t)kMaxPictureSide && h <= (uint64_t)kMaxPictureSide &&
           w * h <= kMaxPicturePixels;
}

struct Image {
    int width = 0;               // pixels
    int height = 0;              // pixels
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // Resizes to w x h, every pixel transparent black; false (and empty) for
    // a size that is not positive.
    bool allocate(int w, int h)
    {
        if (w <= 0 || h <= 0) {
            width = height = 0;
            pixels.clear();
            return false;
        }
        width = w;
        height = h;
        pixels.assign((size_t)w * (size_t)h * 4, 0);
        return true;
    }
    size_t pitch() const { return (size_t)width * 4; }
    uint8_t* row(int y) { return pixels.data() + (size_t)y * pitch(); }
    const uint8_t* row(int y) const { return pixels.data() + (size_t)y * pitch(); }
    uint8_t* at(int x, int y) { return row(y) + (size_t)x * 4; }
    const uint8_t* at(int x, int y) const { return row(y) + (size_t)x * 4; }
};

} // namespace eng
