// Pictures, each decoded once and shared. The size is known at load time,
// before anything is drawn. A missing or undecodable picture yields the
// placeholder: a visible 64 x 64 checker with a question mark.
#pragma once

#include "engine/base/Image.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <map>
#include <string>

namespace eng {

class Texture : public Ref {
public:
    ~Texture() override;
    static Texture* createFromImage(Image img, const std::string& name);   // null for an empty image
    static Texture* createFromPNGData(const std::string& bytes, const std::string& name);   // null on failure
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size((float)width_, (float)height_); }
    const std::string& getName() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    const Image& image() const { return image_; }          // straight RGBA, rows top down

    // Backend data kept by the renderer that drew it last.
    void* backendHandle = nullptr;
    void* backendOwner = nullptr;
    void (*backendFree)(void* handle) = nullptr;

private:
    friend class TextureCache;
    Texture() = default;
    Image image_;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();
    Texture* addImage(const std::string& name);     // never null; the placeholder when missing
    Texture* getPlaceholder(const std::string& name);
    // Keeps a texture made elsewhere (an embedded particle picture) under a key,
    // so it is shared and dropped like a loaded one; returns the kept one.
    Texture* addTexture(const std::string& key, Texture* tex);
    Texture* getTexture(const std::string& key) const;   // null when not cached
    void removeUnused();                            // drops pictures only the cache holds
    size_t size() const { return textures_.size(); }
    void clear();

private:
    TextureCache() = default;
    ~TextureCache();
    std::map<std::string, Texture*> textures_;      // retained
};

} // namespace eng
