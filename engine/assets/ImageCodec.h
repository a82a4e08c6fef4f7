// Turning picture files into Images. Decoding is the platform's work
// (SDL_image on the desktop, the browser's own decoder on the web), so the
// core only knows this interface and whichever backend the host installed.
// With none installed every picture is undecodable and shows the placeholder.
//
// A codec may also defer a picture: its size is known at once, its pixels
// come later and go straight to the platform's renderer, never through the
// program (the browser decodes into an image bitmap that WebGL takes
// whole). While a deferred picture is still being decoded the stage waits
// (stage/Stage.h), so a game plays the same frames whether its pictures came
// early or late. Desktop codecs defer nothing.
// Depends on base/Image.
#pragma once

#include "engine/base/Image.h"

#include <memory>
#include <string>

namespace eng {

// What a deferred picture says of itself before its pixels are in.
struct PictureInfo {
    int width = 0, height = 0;
    bool opaque = false; // every pixel's alpha is 255 (known from its file)
};

// A deferred picture's ticket, held by its texture; the pixels it stands for
// are the platform's to hand to its renderer.
class DeferredPicture {
public:
    virtual ~DeferredPicture() = default;
    virtual bool pending() const = 0; // still being decoded
    // The renderer lost its copy (a lost GPU context): decode it again.
    virtual void reload() = 0;
    // A picture decoded ahead of need (TextureCache::decodeAhead) is not
    // waited for: no screen shows it yet. It is from the moment one does.
    virtual void setAhead(bool ahead) { (void)ahead; }
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // A picture file or PNG bytes to be decoded in the platform's own time:
    // its ticket, with `info` filled in; null when this codec decodes now
    // (loadFile, decodePNG).
    virtual std::unique_ptr<DeferredPicture> deferFile(const std::string& path, PictureInfo& info)
    {
        (void)path;
        (void)info;
        return nullptr;
    }
    virtual std::unique_ptr<DeferredPicture> deferPNG(const std::string& bytes, PictureInfo& info)
    {
        (void)bytes;
        (void)info;
        return nullptr;
    }
    // Deferred pictures still being decoded (0 where none ever is).
    virtual int picturesPending() const { return 0; }
    // Whether this codec defers pictures at all (what decoding ahead is for).
    virtual bool defers() const { return false; }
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
// The same for a codec that defers: the ticket, or null when the codec
// decodes now or the picture was refused (then `why` is set).
std::unique_ptr<DeferredPicture> deferImageFile(const std::string& path, PictureInfo& info, std::string* why = nullptr);
std::unique_ptr<DeferredPicture> deferPNGImage(const std::string& bytes, PictureInfo& info, std::string* why = nullptr);
// Pictures the installed codec is still decoding.
int picturesPending();
// "40000 x 8 pixels, more than 16384 a side": what a log line says of a
// picture the limits refuse.
std::string pictureSizeProblem(uint64_t w, uint64_t h);

} // namespace eng
