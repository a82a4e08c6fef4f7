/*
 * Keeps a renderer's list of uploads in step with the textures that own them, whichever goes
 * first.
 */
#include "engine/render/TextureBinding.h"

namespace eng {

BoundUpload::~BoundUpload()
{
    if (list_) list_->list_.erase(this);
}

BoundUpload* Uploads::lookup(Texture* tex)
{
    TextureUpload* up = tex->getUpload();
    if (!up) return nullptr;
    if (up->owner() == this) return static_cast<BoundUpload*>(up); // bind() made every one of them
    tex->setUpload(nullptr);
    return nullptr;
}

void Uploads::bind(Texture* tex, BoundUpload* up)
{
    up->bindTo(this, tex);
    list_.insert(up);
    tex->setUpload(up);
}

void Uploads::clear()
{
    std::set<BoundUpload*> all;
    // Emptying list_ and nulling each back pointer keeps the destructor from erasing out of the
    // set being walked.
    all.swap(list_);
    for (BoundUpload* up : all) {
        up->list_ = nullptr;
        if (up->texture_ && up->texture_->getUpload() == up) up->texture_->takeUpload();
        delete up;
    }
}

} // namespace eng
