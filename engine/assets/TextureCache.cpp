// Decoded pictures shared by name, and the placeholder shown for a picture that
// cannot be had. Depends on assets/Assets, SDL2_image.
#include "engine/assets/TextureCache.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace eng {

// --- textures ------------------------------------------------------------------

Texture::~Texture() {
    if (backendFree && backendHandle) backendFree(backendHandle);
    if (surface_) SDL_FreeSurface(surface_);
}

Texture* Texture::createFromSurface(SDL_Surface* s, const std::string& name) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!conv) return nullptr;
        s = conv;
    }
    Texture* t = new Texture();
    t->surface_ = s;
    t->width_ = s->w;
    t->height_ = s->h;
    t->name_ = name;
    t->autorelease();
    return t;
}

namespace {

constexpr uint64_t kMaxPixels = 8192ull * 8192ull;   // larger pictures are refused, not decoded

// A PNG whose header claims more pixels than any picture of ours has (a
// corrupt or hostile file) would make the decoder allocate gigabytes.
bool pngTooLarge(const unsigned char* head, size_t n) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(head, kSig, 8) != 0) return false;
    auto be32 = [head](int at) {
        return ((uint32_t)head[at] << 24) | ((uint32_t)head[at + 1] << 16) | ((uint32_t)head[at + 2] << 8) | head[at + 3];
    };
    return (uint64_t)be32(16) * (uint64_t)be32(20) > kMaxPixels;
}

bool fileTooLarge(const std::string& path) {
    unsigned char head[24] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return pngTooLarge(head, n);
}

} // namespace

Texture* Texture::createFromPNGData(const std::string& bytes, const std::string& name) {
    if (bytes.empty()) return nullptr;
    if (pngTooLarge((const unsigned char*)bytes.data(), bytes.size())) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    return s ? createFromSurface(s, name) : nullptr;
}

// --- the placeholder -------------------------------------------------------------

namespace {

constexpr int kPlaceholderSize = 64;

// A question mark, 5 x 7 cells, drawn in the middle of the checker.
constexpr const char* kQuestionMark[7] = {
    ".###.",
    "##.##",
    "...##",
    "..##.",
    "..#..",
    ".....",
    "..#..",
};

SDL_Surface* drawPlaceholder() {
    const int n = kPlaceholderSize;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto put = [s](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = (uint8_t*)s->pixels + y * s->pitch + x * 4;
        p[0] = r; p[1] = g; p[2] = b; p[3] = 255;
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            if (magenta) put(x, y, 230, 0, 200);
            else put(x, y, 255, 255, 255);
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int w = 0; w < 2; ++w) {
            put(i, w, 40, 0, 40); put(i, n - 1 - w, 40, 0, 40);
            put(w, i, 40, 0, 40); put(n - 1 - w, i, 40, 0, 40);
        }
    }
    // The mark sits on a white plate so it reads over both checker colours.
    const int cell = 6;
    const int ox = (n - 5 * cell) / 2, oy = (n - 7 * cell) / 2;
    for (int y = oy - 3; y < oy + 7 * cell + 3; ++y)
        for (int x = ox - 3; x < ox + 5 * cell + 3; ++x) put(x, y, 255, 255, 255);
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (kQuestionMark[row][col] != '#') continue;
            for (int dy = 0; dy < cell; ++dy)
                for (int dx = 0; dx < cell; ++dx) put(ox + col * cell + dx, oy + row * cell + dy, 30, 30, 60);
        }
    }
    return s;
}

TextureCache* gInstance = nullptr;

} // namespace

// --- the cache ---------------------------------------------------------------------

TextureCache* TextureCache::getInstance() {
    if (!gInstance) gInstance = new TextureCache();
    return gInstance;
}

void TextureCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

TextureCache::~TextureCache() { clear(); }

Texture* TextureCache::getPlaceholder(const std::string& name) {
    Texture* t = Texture::createFromSurface(drawPlaceholder(), name);
    if (t) t->placeholder_ = true;
    return t;
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;

    Texture* tex = nullptr;
    std::string path = Assets::fullPath(name);
    if (path.empty()) {
        Assets::reportMissing(name);
    } else {
        SDL_Surface* s = fileTooLarge(path) ? nullptr : IMG_Load(path.c_str());
        if (s) tex = Texture::createFromSurface(s, name);
        if (!tex) logWrite(LogLevel::Warn, "assets", "cannot decode picture %s: %s", name.c_str(), IMG_GetError());
    }
    if (!tex) tex = getPlaceholder(name);
    if (!tex) {
        // Not even a 64 x 64 surface could be made: an empty texture still
        // keeps every caller's promise of a non-null result.
        tex = new Texture();
        tex->name_ = name;
        tex->placeholder_ = true;
        tex->autorelease();
    }
    tex->retain();
    textures_[name] = tex;
    return tex;
}

Texture* TextureCache::addTexture(const std::string& key, Texture* tex) {
    if (!tex) return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    tex->retain();
    textures_[key] = tex;
    return tex;
}

Texture* TextureCache::getTexture(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& kv : all) kv.second->release();
}

} // namespace eng
