// Pictures in tests, read and written through the engine's own codec (the
// one the game decodes its assets with and writes screenshots through), so
// no test talks to a platform's picture library itself.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba; // straight alpha, rows top down
    bool empty() const { return w <= 0 || h <= 0; }
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
    uint8_t* at(int x, int y) { return &rgba[((size_t)y * w + x) * 4]; }
    void set(int x, int y, const eng::Color4B& c);
    // A rectangle of one colour (x right, y down), cut to the picture.
    void fill(int x, int y, int fw, int fh, const eng::Color4B& c);
};

// A w x h picture, every pixel transparent black.
Picture blankPicture(int w, int h);
// An empty picture when the file cannot be read.
Picture loadPicture(const std::string& path);
// False when it cannot be written (or is empty).
bool savePicture(const std::string& path, const Picture& p);
// A w x h picture of one opaque colour; false when it cannot be written.
bool writePlainPicture(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b);
