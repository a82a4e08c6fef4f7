// The installed picture codec, and the size guard in front of it.
#include "engine/assets/ImageCodec.h"

#include "engine/base/Installed.h"

#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// A PNG's declared width and height from its header (the first 24 bytes);
// false when the bytes do not start as a PNG does.
bool pngDeclaredSize(const unsigned char* head, size_t n, uint64_t& w, uint64_t& h)
{
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(head, kSig, 8) != 0) return false;
    auto be32 = [head](int at) {
        return ((uint32_t)head[at] << 24) | ((uint32_t)head[at + 1] << 16) | ((uint32_t)head[at + 2] << 8) |
               head[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// Refuses, before any decoder allocates, a PNG that says it is larger than
// any picture the engine takes.
bool declaredTooLarge(const unsigned char* head, size_t n, std::string* why)
{
    uint64_t w = 0, h = 0;
    if (!pngDeclaredSize(head, n, w, h) || pictureSizeAllowed(w, h)) return false;
    if (why) *why = pictureSizeProblem(w, h);
    return true;
}

bool fileTooLarge(const std::string& path, std::string* why)
{
    unsigned char head[24] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return declaredTooLarge(head, n, why);
}

// A decoder that hands back something other than what it promised must not
// reach a renderer, which trusts width * height * 4.
bool wellFormed(const Image& img, std::string* why)
{
    if (img.width > 0 && img.height > 0 && !pictureSizeAllowed((uint64_t)img.width, (uint64_t)img.height)) {
        if (why) *why = pictureSizeProblem((uint64_t)img.width, (uint64_t)img.height);
        return false;
    }
    return img.width > 0 && img.height > 0 && img.pixels.size() == (size_t)img.width * (size_t)img.height * 4;
}

} // namespace

std::string pictureSizeProblem(uint64_t w, uint64_t h)
{
    char buf[160];
    if (w > (uint64_t)kMaxPictureSide || h > (uint64_t)kMaxPictureSide)
        std::snprintf(buf, sizeof buf, "%llu x %llu pixels, more than %d a side", (unsigned long long)w,
                      (unsigned long long)h, kMaxPictureSide);
    else
        std::snprintf(buf, sizeof buf, "%llu x %llu pixels, more than %llu in all", (unsigned long long)w,
                      (unsigned long long)h, (unsigned long long)kMaxPicturePixels);
    return buf;
}

std::unique_ptr<ImageCodec> installImageCodec(std::unique_ptr<ImageCodec> codec)
{
    return Installed<ImageCodec>::install(std::move(codec));
}
ImageCodec* imageCodec() { return Installed<ImageCodec>::get(); }

bool loadImageFile(const std::string& path, Image& out, std::string* why)
{
    out = Image();
    ImageCodec* codec = imageCodec();
    if (!codec || fileTooLarge(path, why)) return false;
    if (codec->loadFile(path, out) && wellFormed(out, why)) return true;
    out = Image();
    return false;
}

bool decodePNGImage(const std::string& bytes, Image& out, std::string* why)
{
    out = Image();
    ImageCodec* codec = imageCodec();
    if (!codec || bytes.empty() || declaredTooLarge((const unsigned char*)bytes.data(), bytes.size(), why))
        return false;
    if (codec->decodePNG(bytes, out) && wellFormed(out, why)) return true;
    out = Image();
    return false;
}

namespace {

// A size a deferred picture claims is held to the same limits as a decoded one.
std::unique_ptr<DeferredPicture> allowed(std::unique_ptr<DeferredPicture> d, const PictureInfo& info, std::string* why)
{
    if (!d ||
        pictureSizeAllowed((uint64_t)(info.width > 0 ? info.width : 0), (uint64_t)(info.height > 0 ? info.height : 0)))
        return d;
    if (why)
        *why = pictureSizeProblem((uint64_t)(info.width > 0 ? info.width : 0),
                                  (uint64_t)(info.height > 0 ? info.height : 0));
    return nullptr;
}

} // namespace

std::unique_ptr<DeferredPicture> deferImageFile(const std::string& path, PictureInfo& info, std::string* why)
{
    info = PictureInfo();
    ImageCodec* codec = imageCodec();
    if (!codec || fileTooLarge(path, why)) return nullptr;
    return allowed(codec->deferFile(path, info), info, why);
}

std::unique_ptr<DeferredPicture> deferPNGImage(const std::string& bytes, PictureInfo& info, std::string* why)
{
    info = PictureInfo();
    ImageCodec* codec = imageCodec();
    if (!codec || bytes.empty() || declaredTooLarge((const unsigned char*)bytes.data(), bytes.size(), why))
        return nullptr;
    return allowed(codec->deferPNG(bytes, info), info, why);
}

int picturesPending()
{
    ImageCodec* codec = imageCodec();
    return codec ? codec->picturesPending() : 0;
}

bool saveImagePNG(const Image& img, const std::string& path)
{
    // A frame written out is no picture taken in: --size may ask for more
    // pixels than the limits allow a picture; it only has to be whole.
    const bool whole =
        img.width > 0 && img.height > 0 && img.pixels.size() == (size_t)img.width * (size_t)img.height * 4;
    ImageCodec* codec = imageCodec();
    return codec && whole && codec->savePNG(img, path);
}

} // namespace eng
