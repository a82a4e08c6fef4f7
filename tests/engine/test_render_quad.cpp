// A full-screen picture drawn offscreen lands on every pixel, whichever way
// up it is drawn (the software renderer once crashed on large upright quads).
#include "Offscreen.h"

#include "tests/support/Picture.h"

#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Takes the colour with red in the top byte and alpha in the lowest: 0xff3040ff fills every pixel
// with 255, 48, 64, 255.
eng::Texture* solidTexture(int w, int h, uint32_t rgba)
{
    eng::Image img;
    img.allocate(w, h);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = rgba >> 24;
        img.pixels[i + 1] = (rgba >> 16) & 255;
        img.pixels[i + 2] = (rgba >> 8) & 255;
        img.pixels[i + 3] = rgba & 255;
    }
    return eng::Texture::createFromImage(std::move(img), "solid");
}

uint32_t pixelOf(const Picture& p, int x, int y)
{
    const uint8_t* c = p.at(x, y);
    // Packs in the order solidTexture unpacks, so colours compare exactly. Widening before the
    // shift matters: 255 << 24 does not fit a signed int.
    return (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | c[3];
}

} // namespace

class RenderQuad : public ::testing::TestWithParam<enginetest::Backend> {};

TEST_P(RenderQuad, FullScreenPictureCoversTheSurfaceInEveryOrientation)
{
    struct Case {
        bool flipX, flipY;
        float rotation; // degrees, clockwise
    };
    const Case cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {false, false, 180}};
    for (const Case& c : cases) {
        auto r = enginetest::Offscreen::create(GetParam(), 1024, 768);
        ASSERT_TRUE(r);
        eng::Texture* tex = solidTexture(1024, 768, 0xff3040ff);
        eng::Affine m;
        // Maps (x, y) to (1024 - x, 768 - y), which is a half turn that stays on the surface. Any
        // other angle added to the table would be drawn upright.
        if (c.rotation == 180) {
            m.a = -1;
            m.d = -1;
            m.tx = 1024;
            m.ty = 768;
        }
        r->beginFrame(eng::Color4B(0, 0, 0, 255));
        r->drawQuad(tex, m, eng::Size(1024, 768), eng::Color4B(255, 255, 255, 255), c.flipX, c.flipY,
                    eng::BlendMode::Normal);
        r->endFrame();
        // The process id keeps test processes that run at the same time from overwriting each
        // other's picture.
        const std::string path = ::testing::TempDir() + "render_quad-" + std::to_string(getpid()) + ".png";
        ASSERT_TRUE(r->savePNG(path));
        const Picture shot = loadPicture(path);
        ASSERT_EQ(shot.w, 1024);
        ASSERT_EQ(shot.h, 768);
        // One solid colour looks the same in each orientation, so these probes check coverage,
        // near two opposite corners and in the middle, and not direction.
        EXPECT_EQ(pixelOf(shot, 2, 2), 0xff3040ffu);
        EXPECT_EQ(pixelOf(shot, 1021, 765), 0xff3040ffu);
        EXPECT_EQ(pixelOf(shot, 512, 384), 0xff3040ffu);
        std::remove(path.c_str());
    }
    eng::AutoreleasePool::drain();
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderQuad, enginetest::kBackends, enginetest::backendName);
