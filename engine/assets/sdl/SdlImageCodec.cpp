// SDL2_image behind the picture codec interface.
#include "engine/assets/sdl/SdlImageCodec.h"

#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace eng {

bool imageFromSurface(SDL_Surface* s, Image& out)
{
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    bool ok = out.allocate(rgba->w, rgba->h);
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
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
        return rw && imageFromSurface(IMG_LoadTyped_RW(rw, 1, "PNG"), out);
    }
    bool savePNG(const Image& img, const std::string& path) override
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom((void*)img.pixels.data(), img.width, img.height, 32,
                                                            (int)img.pitch(), SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        // Written beside the target and renamed, so a failed write leaves no file.
        const std::string tmp = path + ".part";
        bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
        SDL_FreeSurface(s);
        if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
        if (!ok) {
            logWrite(LogLevel::Warn, "render", "cannot write %s: %s", path.c_str(), IMG_GetError());
            std::remove(tmp.c_str());
        }
        return ok;
    }
};

} // namespace

std::unique_ptr<ImageCodec> makeSdlImageCodec() { return std::make_unique<SdlImageCodec>(); }

} // namespace eng
