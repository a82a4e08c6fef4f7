// Decoded pictures shared by name, and the placeholder shown for a picture that
// cannot be had. Depends on assets/Assets and the installed picture codec.
#include "engine/assets/TextureCache.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

// --- textures ------------------------------------------------------------------

Texture::~Texture() { delete upload_; }

void Texture::setUpload(TextureUpload* up)
{
    if (up == upload_) return;
    TextureUpload* old = upload_;
    upload_ = up;
    delete old;
}

TextureUpload* Texture::takeUpload()
{
    TextureUpload* up = upload_;
    upload_ = nullptr;
    return up;
}

Texture* Texture::createFromImage(Image img, const std::string& name, int density)
{
    if (img.empty()) return nullptr;
    // Every picture passes here, so none beyond the limits reaches a renderer.
    if (!pictureSizeAllowed((uint64_t)img.width, (uint64_t)img.height)) {
        logWrite(LogLevel::Warn, "assets", "picture %s is not used: %s", name.c_str(),
                 pictureSizeProblem((uint64_t)img.width, (uint64_t)img.height).c_str());
        return nullptr;
    }
    Texture* t = new Texture();
    t->width_ = img.width;
    t->height_ = img.height;
    t->density_ = density == 2 ? 2 : 1;
    t->image_ = std::move(img);
    t->name_ = name;
    t->autorelease();
    return t;
}

Texture* Texture::createDeferred(std::unique_ptr<DeferredPicture> picture, const PictureInfo& info,
                                 const std::string& name, int density)
{
    if (!picture || !pictureSizeAllowed((uint64_t)std::max(0, info.width), (uint64_t)std::max(0, info.height)))
        return nullptr;
    Texture* t = new Texture();
    t->width_ = info.width;
    t->height_ = info.height;
    t->density_ = density == 2 ? 2 : 1;
    t->deferred_ = std::move(picture);
    t->opaque_ = info.opaque;
    t->name_ = name;
    t->autorelease();
    return t;
}

const Image& Texture::image() const
{
    if (dropped_) {
        dropped_ = false;
        // The same file gives the same picture; one that changed meanwhile is
        // not shown rather than shown at a size its node does not have.
        if (!loadImageFile(file_, image_) || image_.width != width_ || image_.height != height_) {
            logWrite(LogLevel::Warn, "assets", "cannot read picture %s again", name_.c_str());
            image_ = Image();
        }
    }
    return image_;
}

void Texture::dropImage()
{
    if (file_.empty() || dropped_ || placeholder_ || deferred_) return;
    image_ = Image();
    dropped_ = true;
}

Texture* Texture::createFromPNGData(const std::string& bytes, const std::string& name, int density, std::string* why)
{
    PictureInfo info;
    std::string refused;
    if (auto later = deferPNGImage(bytes, info, &refused)) return createDeferred(std::move(later), info, name, density);
    if (!refused.empty()) {
        if (why) *why = refused;
        return nullptr;
    }
    Image img;
    return decodePNGImage(bytes, img, why) ? createFromImage(std::move(img), name, density) : nullptr;
}

// --- the placeholder -------------------------------------------------------------

namespace {

constexpr int kPlaceholderSize = 64;

// A question mark, 5 x 7 cells, drawn in the middle of the checker.
constexpr const char* kQuestionMark[7] = {
    ".###.", "##.##", "...##", "..##.", "..#..", ".....", "..#..",
};

Image drawPlaceholder()
{
    const int n = kPlaceholderSize;
    Image s;
    s.allocate(n, n);
    auto put = [&s](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = s.at(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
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
            put(i, w, 40, 0, 40);
            put(i, n - 1 - w, 40, 0, 40);
            put(w, i, 40, 0, 40);
            put(n - 1 - w, i, 40, 0, 40);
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

TextureCache* TextureCache::getInstance()
{
    if (!gInstance) gInstance = new TextureCache();
    return gInstance;
}

void TextureCache::destroyInstance()
{
    delete gInstance;
    gInstance = nullptr;
}

TextureCache::~TextureCache() { clear(); }

Texture* TextureCache::getPlaceholder(const std::string& name)
{
    Texture* t = Texture::createFromImage(drawPlaceholder(), name);
    if (t) t->placeholder_ = true;
    return t;
}

Texture* TextureCache::addImage(const std::string& name)
{
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    if (Texture* early = takeAhead(name)) return early;

    Texture* tex = nullptr;
    int found = 1;
    std::string path = Assets::fullPathAtDensity(name, density_, &found);
    if (path.empty()) {
        Assets::reportMissing(name);
    } else {
        std::string why;
        // A codec that defers hands a ticket now and the pixels later;
        // the others decode at once.
        auto load = [&name, &why](const std::string& from, int density) -> Texture* {
            PictureInfo info;
            std::string refused;
            if (auto later = deferImageFile(from, info, &refused))
                return Texture::createDeferred(std::move(later), info, name, density);
            if (!refused.empty()) {
                why = refused;
                return nullptr;
            }
            Image img;
            if (loadImageFile(from, img, &why)) return Texture::createFromImage(std::move(img), name, density);
            return nullptr;
        };
        tex = load(path, found);
        if (!tex && found == 2) {
            // A broken 2x file still has its 1x picture to fall back on.
            path = Assets::fullPathAtDensity(name, 1, &found);
            if (found == 1) tex = load(path, 1);
        }
        if (tex) tex->file_ = path;
        if (!tex && why.empty()) logWrite(LogLevel::Warn, "assets", "cannot decode picture %s", name.c_str());
        else if (!tex) logWrite(LogLevel::Warn, "assets", "picture %s is not used: %s", name.c_str(), why.c_str());
    }
    if (!tex) tex = getPlaceholder(name);
    if (!tex) {
        // Not even a 64 x 64 picture could be made: an empty texture still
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

Texture* TextureCache::addTexture(const std::string& key, Texture* tex)
{
    if (!tex) return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    tex->retain();
    textures_[key] = tex;
    return tex;
}

Texture* TextureCache::getTexture(const std::string& key) const
{
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::setDensity(int density)
{
    density = density == 2 ? 2 : 1;
    if (density == density_) return;
    density_ = density;
    clear();
}

bool TextureCache::decodesAhead() const
{
    const ImageCodec* codec = imageCodec();
    return codec && codec->defers();
}

Texture* TextureCache::takeAhead(const std::string& key)
{
    auto early = ahead_.find(key);
    if (early == ahead_.end()) return nullptr;
    // A screen shows it from now on, so the stage waits for it if it is not
    // in yet. The cache's hold moves with it.
    Texture* tex = early->second.tex;
    ahead_.erase(early);
    if (DeferredPicture* d = tex->deferred()) d->setAhead(false);
    textures_[key] = tex;
    return tex;
}

void TextureCache::keepAhead(const std::string& key, std::unique_ptr<DeferredPicture> later, const PictureInfo& info,
                             const std::string& name, int density, const std::string& file)
{
    // Only a picture the codec defers: anything else (a picture decoded at
    // once, one refused, one missing) is left to whoever makes it, which
    // says what is wrong with it when a screen asks for it.
    if (!later) return;
    later->setAhead(true);
    Texture* tex = Texture::createDeferred(std::move(later), info, name, density);
    if (!tex) return;
    tex->file_ = file;
    tex->retain();
    ahead_[key] = Ahead{tex, switches_};
}

void TextureCache::decodeAheadPNG(const std::string& key, const std::string& png, const std::string& name, int density)
{
    if (!decodesAhead() || textures_.count(key) || ahead_.count(key)) return;
    PictureInfo info;
    auto later = deferPNGImage(png, info);
    keepAhead(key, std::move(later), info, name, density, "");
}

void TextureCache::decodeAhead(const std::vector<std::string>& names)
{
    if (!decodesAhead()) return;
    for (const std::string& name : names) {
        if (textures_.count(name) || ahead_.count(name)) continue;
        int found = 1;
        const std::string path = Assets::fullPathAtDensity(name, density_, &found);
        if (path.empty()) continue;
        PictureInfo info;
        auto later = deferImageFile(path, info);
        keepAhead(name, std::move(later), info, name, found, path);
    }
}

void TextureCache::removeUnused()
{
    // What was decoded ahead is kept for the screen that comes with this
    // switch (some of it shows only as its first animations play), not past
    // the next one: by then that screen has taken what it makes, or it was
    // never the one a child went to.
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->second.since < switches_) {
            it->second.tex->release();
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
    ++switches_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadDeferred()
{
    for (auto& kv : textures_)
        if (DeferredPicture* d = kv.second->deferred()) d->reload();
}

void TextureCache::clear()
{
    auto early = std::move(ahead_);
    ahead_.clear();
    for (auto& kv : early) kv.second.tex->release();
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& kv : all) kv.second->release();
}

} // namespace eng
