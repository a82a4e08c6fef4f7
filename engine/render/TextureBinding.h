// Which renderer's upload a texture holds, written once for every backend.
// A renderer lists the uploads it made; each is bound to its texture, which
// owns it. A texture that goes frees its upload, and the upload leaves the
// list; a renderer that goes first takes every upload of its own back from
// the textures and frees it (while its GPU or pixels are still there). A
// texture drawn by another renderer since holds that one's upload: asking
// for it here frees the other's, and the picture is uploaded again.
// Depends on assets/TextureCache.
#pragma once

#include "engine/assets/TextureCache.h"

#include <cstddef>
#include <set>

namespace eng {

class Uploads;

// The base of every backend's upload: its destructor frees what the backend
// made (a GL texture, a pixman image), then this leaves the list.
class BoundUpload : public TextureUpload {
public:
    ~BoundUpload() override;
    Texture* texture() const { return texture_; }

private:
    friend class Uploads;
    void bindTo(Uploads* list, Texture* tex)
    {
        owner_ = list;
        list_ = list;
        texture_ = tex;
    }
    Uploads* list_ = nullptr;
    Texture* texture_ = nullptr; // not retained: the texture owns this
};

class Uploads {
public:
    Uploads() = default;
    Uploads(const Uploads&) = delete;
    Uploads& operator=(const Uploads&) = delete;
    ~Uploads() { clear(); }

    // This list's upload of tex, or null (an upload another list made is freed).
    template <class U>
    U* find(Texture* tex)
    {
        return static_cast<U*>(lookup(tex));
    }
    // Binds a new upload to tex, which owns it from now on, and lists it.
    void bind(Texture* tex, BoundUpload* up);
    // Takes every upload back from its texture and frees it: the renderer
    // calls it before it frees what the uploads live in.
    void clear();
    size_t size() const { return list_.size(); }

private:
    friend class BoundUpload; // leaves the list when it goes
    BoundUpload* lookup(Texture* tex);
    std::set<BoundUpload*> list_;
};

} // namespace eng
