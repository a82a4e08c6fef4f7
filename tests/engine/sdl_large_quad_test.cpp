// A full-screen picture drawn offscreen: SDL's software rasteriser cannot take
// triangles that big in one piece, so the backend cuts them down. The picture
// must still land whole and unshifted.
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

// Left half red, right half blue, so a misplaced piece shows.
eng::Texture* twoColourPicture(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return eng::Texture::createFromSurface(s, "two_colours.png");
}

SDL_Color pixel(eng::SdlRenderer& r, int x, int y)
{
    Uint32 v = 0;
    SDL_Rect at{x, y, 1, 1};
    SDL_RenderReadPixels(r.sdlRenderer(), &at, SDL_PIXELFORMAT_RGBA32, &v, 4);
    SDL_Color c;
    SDL_GetRGBA(v, SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32), &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace

TEST(SdlLargeQuad, FullScreenPictureDrawsWhole)
{
    auto r = eng::SdlRenderer::createOffscreen();
    ASSERT_TRUE(r);
    eng::Texture* tex = twoColourPicture(1024, 768);
    tex->retain();
    r->beginFrame(eng::Color4B(0, 255, 0, 255));
    eng::Affine at;
    r->drawQuad(tex, at, eng::Size(1024, 768), eng::Color4B(255, 255, 255, 255), false, false,
                eng::BlendMode::Normal);
    r->endFrame();

    struct Probe {
        int x, y;
        bool red;
    };
    const Probe probes[] = {{1, 1, true}, {500, 384, true}, {1, 766, true},
                            {530, 10, false}, {1022, 384, false}, {1022, 766, false}};
    for (const Probe& p : probes) {
        SDL_Color c = pixel(*r, p.x, p.y);
        EXPECT_EQ(c.r, p.red ? 255 : 0) << p.x << "," << p.y;
        EXPECT_EQ(c.b, p.red ? 0 : 255) << p.x << "," << p.y;
        EXPECT_EQ(c.g, 0) << "background shows through at " << p.x << "," << p.y;
    }
    tex->release();
    eng::AutoreleasePool::drain();
}
