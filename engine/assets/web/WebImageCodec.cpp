// The JavaScript inside EM_JS and EM_ASM is not C++ and reflowing it breaks it, so this
// file keeps its own layout.
// clang-format off
// The page's decoded pictures as Images.
#include "engine/assets/web/WebImageCodec.h"

#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace eng {

namespace {

// Width and height of a decoded picture the page holds under `key` in
// `table` ("files" or "embedded"); false when it holds none.
EM_JS(int, mp_image_size, (const char* table, const char* key, int* w, int* h), {
    var t = Module.mpImages && Module.mpImages[UTF8ToString(table)];
    var b = t && t.get(UTF8ToString(key));
    if (!b) return 0;
    HEAP32[w >> 2] = b.width;
    HEAP32[h >> 2] = b.height;
    return 1;
});

// Its pixels, straight RGBA rows top down, into `out`.
EM_JS(int, mp_image_pixels, (const char* table, const char* key, uint8_t* out, int w, int h), {
    var b = Module.mpImages[UTF8ToString(table)].get(UTF8ToString(key));
    if (!b || b.width != w || b.height != h || b.data.length != w * h * 4) return 0;
    HEAPU8.set(b.data, out);
    return 1;
});

// The key the page's loader files an embedded picture under: FNV-1a of its
// bytes and their count (host/web/page/loader.js computes the same).
std::string embeddedKey(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08x-%zu", h, bytes.size());
    return buf;
}

bool copyOut(const char* table, const std::string& key, Image& out) {
    int w = 0, h = 0;
    if (!mp_image_size(table, key.c_str(), &w, &h) || !out.allocate(w, h)) return false;
    return mp_image_pixels(table, key.c_str(), out.pixels.data(), w, h) != 0;
}

class WebImageCodec : public ImageCodec {
public:
    bool loadFile(const std::string& path, Image& out) override {
        if (copyOut("files", path, out)) return true;
        logWrite(LogLevel::Warn, "assets", "the page has not decoded %s", path.c_str());
        return false;
    }
    bool decodePNG(const std::string& bytes, Image& out) override {
        return copyOut("embedded", embeddedKey(bytes), out);
    }
    bool savePNG(const Image&, const std::string& path) override {
        logWrite(LogLevel::Warn, "assets", "the page writes no files (%s)", path.c_str());
        return false;
    }
};

} // namespace

std::unique_ptr<ImageCodec> makeWebImageCodec() { return std::make_unique<WebImageCodec>(); }

} // namespace eng
