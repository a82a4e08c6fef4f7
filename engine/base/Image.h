// A picture in memory, independent of any platform: what decoders hand the
// texture cache, what fonts render text into and what renderers upload.
// RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top down,
// no padding between rows. Depends on nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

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
