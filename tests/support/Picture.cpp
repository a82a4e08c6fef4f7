#include "tests/support/Picture.h"

#include "engine/assets/ImageCodec.h"
#include "engine/base/Image.h"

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

bool writePlainPicture(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    eng::Image img;
    if (!img.allocate(w, h)) return false;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = r;
        img.pixels[i + 1] = g;
        img.pixels[i + 2] = b;
        img.pixels[i + 3] = 255;
    }
    return eng::saveImagePNG(img, path);
}
