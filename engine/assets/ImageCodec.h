// Turning picture files into Images. Decoding is the platform's work
// (SDL_image on the desktop, the browser's own decoder on the web), so the
// core only knows this interface and whichever backend the host installed.
// With none installed every picture is undecodable and shows the placeholder.
// Depends on base/Image.
#pragma once

#include "engine/base/Image.h"

#include <memory>
#include <string>

namespace eng {

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // A picture file on disk (a full path from the asset search path).
    virtual bool loadFile(const std::string& path, Image& out) = 0;
    // PNG bytes in memory (a particle file's embedded picture).
    virtual bool decodePNG(const std::string& bytes, Image& out) = 0;
    // Writes a PNG; false when the file cannot be written.
    virtual bool savePNG(const Image& img, const std::string& path) = 0;
};

// The installed codec is the engine's (base/Installed.h): installing one
// hands back the one before; null uninstalls it. Hosts install it with the
// rest of their backends (stage/Backends.h).
std::unique_ptr<ImageCodec> installImageCodec(std::unique_ptr<ImageCodec> codec);
ImageCodec* imageCodec();

// What the texture cache and the particle loader call: they refuse a PNG
// whose header claims a size beyond the picture limits (base/Image.h)
// before any decoder allocates (a 74-byte hostile file would otherwise
// cost hundreds of megabytes), then ask the codec, and refuse what it
// hands back beyond them too. On a refusal for size, `why` says so.
bool loadImageFile(const std::string& path, Image& out, std::string* why = nullptr);
bool decodePNGImage(const std::string& bytes, Image& out, std::string* why = nullptr);
bool saveImagePNG(const Image& img, const std::string& path);
// "40000 x 8 pixels, more than 16384 a side": what a log line says of a
// picture the limits refuse.
std::string pictureSizeProblem(uint64_t w, uint64_t h);

} // namespace eng
