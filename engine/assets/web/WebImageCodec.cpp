// The JavaScript inside EM_JS and EM_ASM is not C++ and reflowing it breaks it, so this
// file keeps its own layout.
// clang-format off
// The page's pictures as deferred pictures: tickets with the page's loader
// (host/web/page/loader.js, Module.mpPictures), which decodes them into
// image bitmaps when asked and hands them to WebGL.
#include "engine/assets/web/WebImageCodec.h"

#include "engine/base/Log.h"

#include <emscripten.h>

#include <string>

namespace eng {

namespace {

// A ticket for the picture file at `path` (or for PNG bytes), its width,
// height and whether it is opaque written to info[0..2]; 0 when the page
// has no such picture. Nothing is decoded before start().
EM_JS(int, mp_picture_open, (const char* path, int* info), {
    var p = Module.mpPictures;
    var r = p ? p.open(UTF8ToString(path)) : null;
    if (!r) return 0;
    HEAP32[info >> 2] = r.width;
    HEAP32[(info >> 2) + 1] = r.height;
    HEAP32[(info >> 2) + 2] = r.opaque ? 1 : 0;
    return r.id;
});
EM_JS(int, mp_picture_open_png, (const char* bytes, int n, int* info), {
    var p = Module.mpPictures;
    var r = p ? p.openBytes(HEAPU8.slice(bytes, bytes + n)) : null;
    if (!r) return 0;
    HEAP32[info >> 2] = r.width;
    HEAP32[(info >> 2) + 1] = r.height;
    HEAP32[(info >> 2) + 2] = r.opaque ? 1 : 0;
    return r.id;
});
EM_JS(void, mp_picture_start, (int id), { Module.mpPictures.start(id); });
// 0 being decoded, 1 decoded, 2 handed to the GPU, 3 undecodable
EM_JS(int, mp_picture_state, (int id), { return Module.mpPictures.state(id); });
EM_JS(void, mp_picture_reload, (int id), { Module.mpPictures.reload(id); });
// Decoded ahead of need (1) or needed now (0): only the second is waited for.
EM_JS(void, mp_picture_ahead, (int id, int ahead), { Module.mpPictures.ahead(id, ahead !== 0); });
EM_JS(void, mp_picture_close, (int id), { if (Module.mpPictures) Module.mpPictures.close(id); });
EM_JS(int, mp_pictures_pending, (), { return Module.mpPictures ? Module.mpPictures.pending : 0; });
// The same states after trying: 2 when it went up now.
EM_JS(int, mp_picture_upload, (int id), { return Module.mpPictures.upload(id, GLctx); });

class WebImageCodec : public ImageCodec {
public:
    std::unique_ptr<DeferredPicture> deferFile(const std::string& path, PictureInfo& info) override {
        int got[3] = {0, 0, 0};
        const int id = mp_picture_open(path.c_str(), got);
        return ticket(id, got, info);
    }
    std::unique_ptr<DeferredPicture> deferPNG(const std::string& bytes, PictureInfo& info) override {
        int got[3] = {0, 0, 0};
        const int id = mp_picture_open_png(bytes.data(), (int)bytes.size(), got);
        return ticket(id, got, info);
    }
    int picturesPending() const override { return mp_pictures_pending(); }
    bool defers() const override { return true; }
    // Every picture is deferred: one the page does not have is missing.
    bool loadFile(const std::string& path, Image&) override {
        logWrite(LogLevel::Warn, "assets", "the page has no picture %s", path.c_str());
        return false;
    }
    bool decodePNG(const std::string&, Image&) override { return false; }
    bool savePNG(const Image&, const std::string& path) override {
        logWrite(LogLevel::Warn, "assets", "the page writes no files (%s)", path.c_str());
        return false;
    }

private:
    static std::unique_ptr<DeferredPicture> ticket(int id, const int got[3], PictureInfo& info) {
        if (!id) return nullptr;
        info.width = got[0];
        info.height = got[1];
        info.opaque = got[2] != 0;
        auto picture = std::make_unique<WebPicture>(id);
        // A size beyond the limits is never decoded: the texture cache
        // refuses it, and says why.
        if (pictureSizeAllowed((uint64_t)(got[0] > 0 ? got[0] : 0), (uint64_t)(got[1] > 0 ? got[1] : 0)))
            picture->start();
        return picture;
    }
};

} // namespace

WebPicture::~WebPicture() { mp_picture_close(ticket_); }
bool WebPicture::pending() const { return mp_picture_state(ticket_) == 0; }
void WebPicture::reload() { mp_picture_reload(ticket_); }
void WebPicture::start() { mp_picture_start(ticket_); }
void WebPicture::setAhead(bool ahead) { mp_picture_ahead(ticket_, ahead ? 1 : 0); }

WebPicture::Upload WebPicture::uploadBound() {
    switch (mp_picture_upload(ticket_)) {
    case 0: return Upload::NotYet;
    case 1: return Upload::NotYet;   // not taken (no context)
    case 2: return Upload::Done;
    case 4: return Upload::Used;
    default: return Upload::Failed;
    }
}

std::unique_ptr<ImageCodec> makeWebImageCodec() { return std::make_unique<WebImageCodec>(); }

} // namespace eng
