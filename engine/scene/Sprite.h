// A picture on screen. The texture comes from the texture cache; a missing
// picture shows the cache's placeholder. Sprites anchor at their centre.
#pragma once

#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* tex);
    ~Sprite() override;

    void setTexture(const std::string& file); // loaded through the texture cache
    void setTexture(Texture* tex);            // content size follows the texture
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getTextureName() const;

    void draw(Renderer& r, const Affine& toWorld, float opacity) override;
    const char* dumpKind() const override { return "Sprite"; }
    std::string dumpTexture() const override { return getTextureName(); }

    void setBlendAdditive(bool on) { additive_ = on; }

protected:
    Sprite() = default;
    RefPtr<Texture> texture_;
    std::string textureFile_; // the name asked for (also when the placeholder shows)
    bool additive_ = false;
};

} // namespace eng
