/*
 * Draws one texture as a quad. Both create functions go through setTexture, which keeps the
 * texture, its name and the content size in step, so draw can fill contentSize_ without asking the
 * texture.
 */
#include "engine/scene/Sprite.h"

#include "engine/assets/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

Sprite* Sprite::create(const std::string& file)
{
    Sprite* s = new Sprite();
    s->setTexture(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* tex)
{
    Sprite* s = new Sprite();
    s->setTexture(tex);
    s->autorelease();
    return s;
}

Sprite::~Sprite() = default;

void Sprite::setTexture(const std::string& file)
{
    setTexture(TextureCache::getInstance()->addImage(file));
    // The overload above has just stored the texture's own name, so the requested one must be
    // written after it.
    textureFile_ = file;
}

void Sprite::setTexture(Texture* tex)
{
    texture_ = tex;
    textureFile_ = tex ? tex->getName() : "";
    setContentSize(tex ? tex->getContentSize() : Size());
}

const std::string& Sprite::getTextureName() const { return textureFile_; }

void Sprite::draw(Renderer& r, const Affine& toWorld, float opacity)
{
    // Past this check opacity is above 0; 0.5, for example, gives alpha 128 (127.5 + 0.5, cut to a
    // whole number).
    if (!texture_ || opacity <= 0) return;
    // Opacity is never negative here, so adding a half rounds to nearest.
    Color4B c(color_.r, color_.g, color_.b, (uint8_t)(opacity * 255.0f + 0.5f)); // NOLINT(bugprone-incorrect-roundings)
    r.drawQuad(texture_.get(), toWorld, contentSize_, c, flipX_, flipY_,
               additive_ ? BlendMode::Additive : BlendMode::Normal);
}

} // namespace eng
