// The installed picture codec, and the size guard in front of it.
#include "engine/assets/ImageCodec.h"

#include "engine/base/Installed.h"

#include <cstdio>
#include <cstring>

namespace eng {

namespace {

constexpr uint64_t kMaxPixels = 8192ull * 8192ull; // larger pictures are refused, not decoded

bool pngTooLarge(const unsigned char* head, size_t n)
{
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(head, kSig, 8) != 0) return false;
    auto be32 = [head](int at) {
        return ((uint32_t)head[at] << 24) | ((uint32_t)head[at + 1] << 16) | ((uint32_t)head[at + 2] << 8) |
               head[at + 3];
    };
    return (uint64_t)be32(16) * (uint64_t)be32(20) > kMaxPixels;
}

bool fileTooLarge(const std::string& path)
{
    unsigned char head[24] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return pngTooLarge(head, n);
}

// A decoder that hands back something other than what it promised must not
// reach a renderer, which trusts width * height * 4.
bool wellFormed(const Image& img)
{
    return img.width > 0 && img.height > 0 && (uint64_t)img.width * (uint64_t)img.height <= kMaxPixels &&
           img.pixels.size() == (size_t)img.width * (size_t)img.height * 4;
}

} // namespace

std::unique_ptr<ImageCodec> installImageCodec(std::unique_ptr<ImageCodec> codec)
{
    return Installed<ImageCodec>::install(std::move(codec));
}
ImageCodec* imageCodec() { return Installed<ImageCodec>::get(); }

bool loadImageFile(const std::string& path, Image& out)
{
    out = Image();
    ImageCodec* codec = imageCodec();
    if (!codec || fileTooLarge(path)) return false;
    if (codec->loadFile(path, out) && wellFormed(out)) return true;
    out = Image();
    return false;
}

bool decodePNGImage(const std::string& bytes, Image& out)
{
    out = Image();
    ImageCodec* codec = imageCodec();
    if (!codec || bytes.empty() || pngTooLarge((const unsigned char*)bytes.data(), bytes.size())) return false;
    if (codec->decodePNG(bytes, out) && wellFormed(out)) return true;
    out = Image();
    return false;
}

bool saveImagePNG(const Image& img, const std::string& path)
{
    ImageCodec* codec = imageCodec();
    return codec && wellFormed(img) && codec->savePNG(img, path);
}

} // namespace eng
