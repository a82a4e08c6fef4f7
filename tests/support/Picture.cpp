/*
 * Fills, loads and saves pictures held as a flat vector of four bytes a pixel, and leaves the file
 * formats to the engine's codec.
 */
#include "tests/support/Picture.h"

#include "engine/assets/ImageCodec.h"
#include "engine/base/Image.h"

#include <algorithm>

// Does no clipping: x and y must lie inside the picture. fill cuts its rectangle first, so x = -2
// with fw = 5 paints columns 0 to 2.
void Picture::set(int x, int y, const eng::Color4B& c)
{
    uint8_t* p = at(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Picture::fill(int x, int y, int fw, int fh, const eng::Color4B& c)
{
    for (int py = std::max(0, y); py < std::min(h, y + fh); ++py)
        for (int px = std::max(0, x); px < std::min(w, x + fw); ++px) set(px, py, c);
}

Picture blankPicture(int w, int h)
{
    Picture p;
    if (w <= 0 || h <= 0) return p;
    p.w = w;
    p.h = h;
    // Widening w first keeps the product from being worked out in int.
    p.rgba.assign((size_t)w * h * 4, 0);
    return p;
}

Picture loadPicture(const std::string& path)
{
    Picture p;
    eng::Image img;
    if (!eng::loadImageFile(path, img) || img.empty()) return p;
    p.w = img.width;
    p.h = img.height;
    p.rgba = std::move(img.pixels);
    return p;
}

bool savePicture(const std::string& path, const Picture& p)
{
    if (p.empty()) return false;
    eng::Image img;
    img.width = p.w;
    img.height = p.h;
    img.pixels = p.rgba;
    return eng::saveImagePNG(img, path);
}

// A zero or negative size gives an empty picture, which savePicture turns down before it reaches
// the codec.
bool writePlainPicture(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    Picture p = blankPicture(w, h);
    p.fill(0, 0, w, h, eng::Color4B(r, g, b, 255));
    return savePicture(path, p);
}
