// SDL2_image behind the picture codec interface.
#include "engine/assets/sdl/SdlImageCodec.h"

#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace eng {

// Takes over `s` and frees it whether or not the conversion succeeds, so a loader's result can be
// passed straight in, null included, and must not be used afterwards.
bool imageFromSurface(SDL_Surface* s, Image& out)
{
    if (!s) return false;
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    bool ok = out.allocate(rgba->w, rgba->h);
    // Copied row by row because SDL may pad its rows, so the two pitches can differ.
    for (int y = 0; ok && y < rgba->h; ++y)
        std::memcpy(out.row(y), (const uint8_t*)rgba->pixels + (size_t)y * rgba->pitch, out.pitch());
    SDL_FreeSurface(rgba);
    return ok;
}

namespace {

class SdlImageCodec : public ImageCodec {
public:
    bool loadFile(const std::string& path, Image& out) override
    {
        if (imageFromSurface(IMG_Load(path.c_str()), out)) return true;
        logWrite(LogLevel::Debug, "assets", "SDL_image: %s", IMG_GetError());
        return false;
    }
    bool decodePNG(const std::string& bytes, Image& out) override
    {
        // Reads `bytes` in place without a copy; the 1 in the next call makes SDL_image close
        // `rw`, even when decoding fails.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
        return rw && imageFromSurface(IMG_LoadTyped_RW(rw, 1, "PNG"), out);
    }
    bool savePNG(const Image& img, const std::string& path) override
    {
        // The surface only borrows the image's pixels, so freeing it leaves `img` intact.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom((void*)img.pixels.data(), img.width, img.height, 32,
                                                            (int)img.pitch(), SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        const bool ok = saveSurfacePNG(s, path);
        SDL_FreeSurface(s);
        return ok;
    }
};

} // namespace

// Unlike imageFromSurface, leaves `s` to the caller.
bool saveSurfacePNG(SDL_Surface* s, const std::string& path)
{
    if (!s || path.empty()) return false;
    struct stat st;
    // A path that does not exist yet fails stat and takes the ordinary route below.
    const bool special = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (special) {
        // Renaming over a device or a pipe would put a plain file in its place.
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) logWrite(LogLevel::Warn, "render", "cannot write %s: %s", path.c_str(), IMG_GetError());
        return ok;
    }
    // "a.png" is written as "a.png.part" beside it, then renamed, so a failed write leaves an
    // earlier picture untouched.
    const std::string tmp = path + ".part";
    if (IMG_SavePNG(s, tmp.c_str()) != 0) {
        logWrite(LogLevel::Warn, "render", "cannot write %s: %s", path.c_str(), IMG_GetError());
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        logWrite(LogLevel::Warn, "render", "cannot write %s", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<ImageCodec> makeSdlImageCodec() { return std::make_unique<SdlImageCodec>(); }

} // namespace eng
