// Pictures, each decoded once and shared. The size is known at load time,
// before anything is drawn. A missing or undecodable picture yields the
// placeholder: a visible 64 x 64 checker with a question mark.
//
// A picture has a density (pixels per design unit, 1 or 2) and its size in
// design units is its pixel size divided by it, so a node shows the same box
// whichever set its picture came from. The cache loads pictures at the
// density the stage set from the output's real pixels (engine/assets/Density.h),
// falling back to the other density, never to the placeholder.
#pragma once

#include "engine/assets/ImageCodec.h"
#include "engine/base/Image.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a renderer keeps of a texture it has drawn (its pixels on the GPU, a
// premultiplied copy): held by the texture and freed with it. The render
// module binds each upload to the renderer that made it (render/TextureBinding.h).
class TextureUpload {
public:
    virtual ~TextureUpload() = default;
    const void* owner() const { return owner_; } // the upload list it belongs to

protected:
    const void* owner_ = nullptr;
};

class Texture : public Ref {
public:
    ~Texture() override;
    // density: pixels per design unit (1 or 2; anything else is taken as 1).
    // Null for an empty image, and (with a log line) for one beyond the
    // picture limits of base/Image.h.
    static Texture* createFromImage(Image img, const std::string& name, int density = 1);
    // A picture whose pixels the platform decodes later and hands to its
    // renderer itself (assets/ImageCodec.h): its size is known now.
    static Texture* createDeferred(std::unique_ptr<DeferredPicture> picture, const PictureInfo& info,
                                   const std::string& name, int density = 1);
    // Null on failure; `why` then says so when the picture was refused for its size.
    static Texture* createFromPNGData(const std::string& bytes, const std::string& name, int density = 1,
                                      std::string* why = nullptr);
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    int getDensity() const { return density_; }
    // Design units: the pixel size divided by the density.
    Size getContentSize() const { return Size((float)width_ / density_, (float)height_ / density_); }
    const std::string& getName() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // A deferred picture's ticket (null for pictures decoded at once), and
    // whether it is still being decoded.
    DeferredPicture* deferred() const { return deferred_.get(); }
    bool isPending() const { return deferred_ && deferred_->pending(); }
    // Known from a deferred picture's file: every pixel's alpha is 255.
    bool isOpaque() const { return opaque_; }
    // Straight RGBA, rows top down. A picture read from a file may have let
    // its pixels go (dropImage); they are then read from the file again here.
    const Image& image() const;
    // For a backend that keeps its own copy once it has uploaded the picture:
    // lets the pixels go when they can be read again from the picture's file
    // (pictures made in memory keep theirs). At 2x this halves what the
    // pictures on show cost.
    void dropImage();

    // The upload of the renderer that drew it last; null before any.
    TextureUpload* getUpload() const { return upload_; }
    void setUpload(TextureUpload* up); // owned from now on; frees the one before
    TextureUpload* takeUpload();       // no longer owned, no longer held

private:
    friend class TextureCache;
    Texture() = default;
    TextureUpload* upload_ = nullptr; // owned
    std::unique_ptr<DeferredPicture> deferred_;
    bool opaque_ = false;
    mutable Image image_;
    mutable bool dropped_ = false;
    std::string file_; // the file it was read from; "" when made in memory
    int width_ = 0, height_ = 0;
    int density_ = 1;
    std::string name_;
    bool placeholder_ = false;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();
    Texture* addImage(const std::string& name); // never null; the placeholder when missing
    // The density pictures are loaded at from now on (1 or 2). A change drops
    // the cache's hold on every picture, so each is loaded again at the new
    // density when next asked for; pictures nodes still show stay alive.
    void setDensity(int density);
    int getDensity() const { return density_; }
    Texture* getPlaceholder(const std::string& name);
    // Keeps a texture made elsewhere (an embedded particle picture) under a key,
    // so it is shared and dropped like a loaded one; returns the kept one.
    Texture* addTexture(const std::string& key, Texture* tex);
    Texture* getTexture(const std::string& key) const; // null when not cached
    // Drops pictures only the cache holds, and those decoded ahead that no
    // screen took by the switch after the one they were decoded for: the
    // stage calls it once a scene has been switched.
    void removeUnused();
    // Pictures the next screen will make, decoded now where the platform
    // decodes in its own time (the browser), so the screen finds them ready
    // instead of waiting for them; the stage does not wait for these. Where
    // pictures are decoded at once (the desktop) it does nothing, so the
    // game plays the same frames either way. Names as for addImage.
    void decodeAhead(const std::vector<std::string>& names);
    // The same for PNG bytes kept under a key (a particle file's picture),
    // and what its maker asks for first: the picture decoded ahead under
    // that key, now the cache's like any other (null when there is none).
    void decodeAheadPNG(const std::string& key, const std::string& png, const std::string& name, int density);
    Texture* takeAhead(const std::string& key);
    bool decodesAhead() const;                          // the installed codec defers pictures
    size_t aheadCount() const { return ahead_.size(); } // decoded ahead, not yet taken
    // Those pictures: the stage names them to the renderer each frame.
    template <class F>
    void forEachAhead(F f) const
    {
        for (const auto& kv : ahead_) f(kv.second.tex);
    }
    // Every deferred picture the cache holds is decoded again: the renderer
    // lost its copies with its GPU context.
    void reloadDeferred();
    size_t size() const { return textures_.size(); }
    void clear();

private:
    TextureCache() = default;
    ~TextureCache();
    // A deferred picture's ticket kept under `key` as decoded ahead; nothing
    // for a null one.
    void keepAhead(const std::string& key, std::unique_ptr<DeferredPicture> later, const PictureInfo& info,
                   const std::string& name, int density, const std::string& file);
    std::map<std::string, Texture*> textures_; // retained
    struct Ahead {
        Texture* tex = nullptr; // retained
        unsigned since = 0;     // the switches before it was decoded
    };
    std::map<std::string, Ahead> ahead_; // decoded ahead, not yet asked for
    unsigned switches_ = 0;              // removeUnused calls so far
    int density_ = 1;
};

} // namespace eng
