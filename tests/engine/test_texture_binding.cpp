// The binding of textures to the uploads renderers make of them: one
// ownership rule for every backend.
#include "engine/base/Image.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureBinding.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng;

namespace {

struct CountedUpload : BoundUpload {
    int* freed;
    explicit CountedUpload(int* f) : freed(f) {}
    ~CountedUpload() override { ++*freed; }
};

RefPtr<Texture> picture()
{
    Image img;
    img.allocate(2, 2);
    RefPtr<Texture> tex(Texture::createFromImage(std::move(img), "two by two"));
    AutoreleasePool::drain(); // the test's reference is the only one
    return tex;
}

} // namespace

TEST(TextureBinding, AnUploadGoesWithWhicheverOfTextureAndRendererGoesFirst)
{
    int freed = 0;
    {
        // The texture goes first: its upload is freed and leaves the list.
        Uploads list;
        RefPtr<Texture> tex = picture();
        list.bind(tex.get(), new CountedUpload(&freed));
        EXPECT_EQ(list.find<CountedUpload>(tex.get())->texture(), tex.get());
        EXPECT_EQ(list.size(), 1u);
        tex = RefPtr<Texture>();
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(list.size(), 0u);
    }
    {
        // The renderer goes first: the texture lives on without an upload.
        RefPtr<Texture> tex = picture();
        {
            Uploads list;
            list.bind(tex.get(), new CountedUpload(&freed));
        }
        EXPECT_EQ(freed, 2);
        EXPECT_EQ(tex->getUpload(), nullptr);
    }
}

TEST(TextureBinding, AnotherRenderersUploadIsFreedWhenThisOneAsks)
{
    int freed = 0;
    Uploads first, second;
    RefPtr<Texture> tex = picture();
    first.bind(tex.get(), new CountedUpload(&freed));
    EXPECT_EQ(second.find<CountedUpload>(tex.get()), nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(first.size(), 0u);
    second.bind(tex.get(), new CountedUpload(&freed));
    EXPECT_NE(second.find<CountedUpload>(tex.get()), nullptr);
    EXPECT_EQ(second.size(), 1u);
}
