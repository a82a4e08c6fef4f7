/*
 * Turns the names of Java ad calls into two flags and a deadline, then paints labelled boxes from
 * that state whenever a frame is drawn. Calls change the state and drawing only reads it, so a box
 * stays up over later frames until a hide call or the deadline ends it. Both take the time from
 * the caller, so the two must use one clock.
 */
#include "host/AdPreview.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

#include <cstring>
#include <string>

namespace {

void drawBox(eng::Renderer& r, const eng::Rect& box, const eng::Color4B& c, const std::string& text)
{
    eng::Vertex v[4];
    const float xs[4] = {box.getMinX(), box.getMaxX(), box.getMaxX(), box.getMinX()};
    const float ys[4] = {box.getMinY(), box.getMinY(), box.getMaxY(), box.getMaxY()};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].r = c.r;
        v[i].g = c.g;
        v[i].b = c.b;
        v[i].a = c.a;
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(nullptr, v, 4, idx, 6, eng::BlendMode::Normal);
    eng::Label* l = eng::Label::createWithSystemFont(text, "Arial", 24, eng::Size(0, 0), eng::TextHAlignment::CENTER);
    l->setPosition(box.getMidX(), box.getMidY());
    l->visit(r, eng::Affine::identity(), 1.0f);
}

} // namespace

void AdPreview::onCall(const char* method, double now)
{
    if (!std::strcmp(method, "Show_Banner_Top")) banner_ = true;
    else if (!std::strcmp(method, "hide_Banner")) banner_ = false;
    else if (!std::strcmp(method, "Show_Box_Landscape_Right")) box_ = true;
    else if (!std::strcmp(method, "Hide_Box")) box_ = false;
    else {
        // Any name not matched above lands here, and no hide call ends it: a call at 10.0 shows
        // until 11.5, and another at 11.0 moves the end to 12.5.
        fullScreenUntil_ = now + 1.5;
        // Only string literals are stored, so the bare pointer stays valid.
        fullScreenWhat_ = !std::strcmp(method, "Show_Video")        ? "video"
                          : !std::strcmp(method, "Show_More_Games") ? "more games"
                                                                    : "interstitial";
    }
}

void AdPreview::draw(eng::Renderer& r, double now) const
{
    if (banner_) drawBox(r, eng::Rect(212, 708, 600, 60), eng::Color4B(40, 40, 60, 200), "banner ad (top)");
    if (box_) drawBox(r, eng::Rect(40, 250, 300, 250), eng::Color4B(40, 60, 40, 200), "box ad");
    if (now < fullScreenUntil_)
        drawBox(r, eng::Rect(112, 134, 800, 500), eng::Color4B(20, 20, 20, 220),
                std::string(fullScreenWhat_) + " would show here");
}
