// Pictures of the manicure activity: the hand-washing plate with the orange
// kitten's two hands and their dirt, and the nail-art close-up with its
// overgrown nails, filed nails, cutter, file, item panel, thumbnails and the
// overlays that put an item on all four nails.
//
// Every nail picture (the hand's own nails, the overgrown tips, the filed
// nails, the forty overlays) is drawn from one table of fingers below, in the
// game's design coordinates, so an overlay lands exactly on the nails of the
// hand whatever sprite it belongs to.
#include "tools/assetgen/kit.h"

#include "activities/manicure/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace kit;

namespace {

// ============================================================================
// Geometry helpers
// ============================================================================

struct D { // a design point, y up
    double x = 0, y = 0;
};

// A picture of a sprite centred at design (cx, cy), w x h pixels.
struct Canvas {
    double cx = 0, cy = 0;
    int w = 0, h = 0;
    Pt px(D p) const { return designToPixel(p.x, p.y, cx, cy, w, h); }
};

std::string numbered(const char* pattern, int n)
{
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// A stadium (rounded bar) from a to b, radius r, pixel space.
void capsulePath(cairo_t* cr, Pt a, Pt b, double r)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    cairo_save(cr);
    cairo_translate(cr, a.x, a.y);
    cairo_rotate(cr, std::atan2(dy, dx));
    roundRectPath(cr, -r, -r, std::hypot(dx, dy) + 2 * r, 2 * r, r);
    cairo_restore(cr);
}

void rotatedEllipsePath(cairo_t* cr, Pt c, double rx, double ry, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    ellipsePath(cr, 0, 0, rx, ry);
    cairo_restore(cr);
}

// Fills a path made by `shape` as one silhouette: a single outline around the
// union, none between the overlapping parts.
void silhouette(cairo_t* cr, const std::function<void()>& shape, Rgb fill, double line)
{
    cairo_new_path(cr);
    shape();
    Rgb o = outlineOf(fill);
    setColor(cr, o);
    cairo_set_line_width(cr, line * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    shape();
    fillOutlined(cr, fill, 0);
}

// ============================================================================
// The nail-art hand: one table of fingers
// ============================================================================
//
// Each finger knows where its filed nail lies and where the overgrown nail's
// sprite is placed; the finger points from the one to the other, and the
// overgrowth reaches as far past the nail as makes the long nail centred on its
// sprite. Listed top finger first (long nails 1-4; the meshes are numbered
// 1, 3, 2, 4 along the same fingers).

struct Finger {
    D nail;     // the filed nail's centre: nail_mesh_N.png's place
    D longNail; // hand_big_nail_N.png's place
    int mesh;   // its nail_mesh number
};
constexpr D d(const DesignPoint& p) { return {p.x, p.y}; }
constexpr Finger kFingers[4] = {
    {d(manicure::kMeshes[0]), d(manicure::kLongNails[0]), 1},
    {d(manicure::kMeshes[2]), d(manicure::kLongNails[1]), 3},
    {d(manicure::kMeshes[1]), d(manicure::kLongNails[2]), 2},
    {d(manicure::kMeshes[3]), d(manicure::kLongNails[3]), 4},
};
constexpr double kNailW = 56;                          // across the finger
constexpr double kNailL = 64;                          // the nail from cuticle to free edge
constexpr double kFingerR = 49;                        // half the finger's width
const D kHandPlace = d(manicure::kNailHandAt);         // manicure_view_nail_hand.png
const D kTopOverlayPlace = d(manicure::kOverlayAt[0]); // colour, pattern and clip-art overlays
const D kDecorationPlace = d(manicure::kOverlayAt[2]); // decoration overlays

struct NailFrame {
    D centre;              // design
    D dir;                 // unit, design, towards the free edge
    double overgrowth = 0; // how far the overgrown nail reaches past kNailL
};

NailFrame frameOf(const Finger& f)
{
    const double dx = f.longNail.x - f.nail.x, dy = f.longNail.y - f.nail.y;
    const double len = std::hypot(dx, dy);
    return {f.nail, {dx / len, dy / len}, 2 * len};
}

D along(const NailFrame& n, double t) { return {n.centre.x + n.dir.x * t, n.centre.y + n.dir.y * t}; }

// The turn that makes a picture's "down" (pixel +y) run towards the free edge.
double nailTurn(const NailFrame& n) { return std::atan2(-n.dir.x, -n.dir.y); }

// Runs `draw` in the nail's own frame inside canvas c: origin at the nail's
// centre, +y towards the free edge, x across, 1 unit = 1 pixel.
void inNail(cairo_t* cr, const Canvas& c, const NailFrame& n, const std::function<void()>& draw)
{
    const Pt p = c.px(n.centre);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, nailTurn(n));
    draw();
    cairo_restore(cr);
}

// A nail in its frame: squarish at the cuticle, round at the free edge.
void nailPath(cairo_t* cr, double w, double top, double bottom)
{
    const double rb = w * 0.32, rt = w * 0.5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, -w / 2 + rb, top + rb, rb, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w / 2 - rb, top + rb, rb, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, 0, bottom - rt, rt, 0, M_PI);
    cairo_close_path(cr);
}
void shortNailPath(cairo_t* cr, double inset = 0)
{
    nailPath(cr, kNailW - 2 * inset, -kNailL / 2 + inset, kNailL / 2 - inset);
}

// The picture size that holds all four nails around a sprite placed at `at`.
Canvas nailsCanvas(D at)
{
    double half = kNailL / 2 + 12;
    double wx = 0, wy = 0;
    for (const Finger& f : kFingers) {
        wx = std::max(wx, std::fabs(f.nail.x - at.x) + half);
        wy = std::max(wy, std::fabs(f.nail.y - at.y) + half);
    }
    return {at.x, at.y, int(std::ceil(wx)) * 2, int(std::ceil(wy)) * 2};
}

// ============================================================================
// Small things drawn on nails, thumbnails and icons
// ============================================================================

const Rgb kNailBed = hex(0xffd9df);
const Rgb kOvergrown = hex(0xfff4d8);

// Nail polish, one per colour item.
const Rgb kPolish[10] = {
    hex(0xff6b81), hex(0xff9ec4), hex(0xe0559a), hex(0xc99bf2), hex(0x8f7be8),
    hex(0x7cc8f5), hex(0x4fd1c5), hex(0x8ee59b), hex(0xffe066), hex(0xffa94d),
};

void circlePath(cairo_t* cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// A faceted round gem with a glint.
void drawGem(cairo_t* cr, double x, double y, double r, Rgb c)
{
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 8 + i * M_PI / 4;
        if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillOutlined(cr, c, std::max(1.2, r * 0.18));
    circlePath(cr, x, y, r * 0.5);
    fillFlat(cr, lighter(c, 0.35), 0.9);
    circlePath(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
    fillFlat(cr, pal::white, 0.95);
    cairo_restore(cr);
}

void drawPearl(cairo_t* cr, double x, double y, double r)
{
    circlePath(cr, x, y, r);
    fillOutlined(cr, hex(0xfdf3f6), std::max(1.0, r * 0.2));
    circlePath(cr, x - r * 0.3, y - r * 0.3, r * 0.3);
    fillFlat(cr, pal::white);
}

void drawDiamond(cairo_t* cr, double x, double y, double r, Rgb c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.75, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.75, y);
    cairo_close_path(cr);
    fillOutlined(cr, c, std::max(1.2, r * 0.15));
    cairo_move_to(cr, x - r * 0.75, y);
    cairo_line_to(cr, x + r * 0.75, y);
    setColor(cr, pal::white, 0.6);
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    drawSparkle(cr, x - r * 0.25, y - r * 0.4, r * 0.35);
}

void drawBow(cairo_t* cr, double x, double y, double s, Rgb c)
{
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * s * 0.5, y - s * 0.55, x + side * s, y - s * 0.3, x + side * s, y);
        cairo_curve_to(cr, x + side * s, y + s * 0.3, x + side * s * 0.5, y + s * 0.55, x, y);
        cairo_close_path(cr);
        fillOutlined(cr, c, std::max(1.2, s * 0.1));
    }
    circlePath(cr, x, y, s * 0.22);
    fillOutlined(cr, lighter(c, 0.2), std::max(1.0, s * 0.08));
}

void drawCrown(cairo_t* cr, double x, double y, double s)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.5, y + s * 0.3);
    cairo_line_to(cr, x - s * 0.55, y - s * 0.25);
    cairo_line_to(cr, x - s * 0.25, y + s * 0.02);
    cairo_line_to(cr, x, y - s * 0.4);
    cairo_line_to(cr, x + s * 0.25, y + s * 0.02);
    cairo_line_to(cr, x + s * 0.55, y - s * 0.25);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.3);
    cairo_close_path(cr);
    fillOutlined(cr, pal::honey, std::max(1.2, s * 0.08));
    drawGem(cr, x, y + s * 0.12, s * 0.12, pal::rose);
}

// The clip-art pictures, centred on (x, y), about s across.
void drawMotif(cairo_t* cr, int item, double x, double y, double s)
{
    const double line = std::max(1.2, s * 0.06);
    cairo_save(cr);
    switch (item) {
    case 1: { // strawberry
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + s * 0.48);
        cairo_curve_to(cr, x - s * 0.5, y + s * 0.1, x - s * 0.45, y - s * 0.32, x, y - s * 0.25);
        cairo_curve_to(cr, x + s * 0.45, y - s * 0.32, x + s * 0.5, y + s * 0.1, x, y + s * 0.48);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xff5a6e), line);
        for (int i = 0; i < 5; ++i) {
            ellipsePath(cr, x + (i % 3 - 1) * s * 0.17, y + (i < 3 ? 0.0 : 0.2) * s + (i % 2) * s * 0.02, s * 0.03,
                        s * 0.045);
            fillFlat(cr, pal::butter);
        }
        for (int i = -1; i <= 1; ++i) {
            rotatedEllipsePath(cr, {x + i * s * 0.14, y - s * 0.3}, s * 0.14, s * 0.06, i * 0.6);
            fillOutlined(cr, pal::leaf, line * 0.7);
        }
        break;
    }
    case 2: { // cherries
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 0.2, y + s * 0.1);
        cairo_curve_to(cr, x - s * 0.15, y - s * 0.2, x, y - s * 0.4, x + s * 0.12, y - s * 0.45);
        cairo_move_to(cr, x + s * 0.22, y + s * 0.05);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.2, x + s * 0.15, y - s * 0.35, x + s * 0.12, y - s * 0.45);
        setColor(cr, hex(0x5c9c4a));
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
        circlePath(cr, x - s * 0.22, y + s * 0.22, s * 0.2);
        fillOutlined(cr, hex(0xe8334f), line);
        circlePath(cr, x + s * 0.22, y + s * 0.18, s * 0.2);
        fillOutlined(cr, hex(0xe8334f), line);
        gloss(cr, x - s * 0.36, y + s * 0.06, s * 0.16, s * 0.12, 0.6);
        gloss(cr, x + s * 0.08, y + s * 0.02, s * 0.16, s * 0.12, 0.6);
        break;
    }
    case 3: { // paw print
        const Rgb c = hex(0xff8fb0);
        ellipsePath(cr, x, y + s * 0.15, s * 0.24, s * 0.2);
        fillOutlined(cr, c, line);
        const double toes[4][2] = {{-0.32, -0.08}, {-0.12, -0.3}, {0.12, -0.3}, {0.32, -0.08}};
        for (auto& t : toes) {
            ellipsePath(cr, x + t[0] * s, y + t[1] * s, s * 0.1, s * 0.12);
            fillOutlined(cr, c, line * 0.8);
        }
        break;
    }
    case 4: // daisy
        drawFlower(cr, x, y, s * 0.45, pal::white, pal::honey);
        break;
    case 5: { // moon and a star
        cairo_new_path(cr);
        cairo_arc(cr, x - s * 0.05, y, s * 0.4, 0.5 * M_PI, 1.5 * M_PI);
        cairo_arc_negative(cr, x + s * 0.08, y - s * 0.02, s * 0.3, 1.35 * M_PI, 0.65 * M_PI);
        cairo_close_path(cr);
        fillOutlined(cr, pal::butter, line);
        drawStar(cr, x + s * 0.25, y - s * 0.22, s * 0.15, pal::honey, line * 0.6);
        break;
    }
    case 6: { // fish
        const Rgb c = hex(0x6cc3f0);
        cairo_new_path(cr);
        cairo_move_to(cr, x + s * 0.2, y);
        cairo_line_to(cr, x + s * 0.48, y - s * 0.22);
        cairo_line_to(cr, x + s * 0.48, y + s * 0.22);
        cairo_close_path(cr);
        fillOutlined(cr, darker(c, 0.1), line);
        ellipsePath(cr, x - s * 0.08, y, s * 0.34, s * 0.22);
        fillOutlined(cr, c, line);
        circlePath(cr, x - s * 0.24, y - s * 0.04, s * 0.05);
        fillFlat(cr, pal::eye);
        break;
    }
    case 7: { // butterfly
        const Rgb c = hex(0xc792f5);
        for (int side = -1; side <= 1; side += 2) {
            rotatedEllipsePath(cr, {x + side * s * 0.22, y - s * 0.14}, s * 0.22, s * 0.16, side * 0.5);
            fillOutlined(cr, c, line);
            rotatedEllipsePath(cr, {x + side * s * 0.18, y + s * 0.18}, s * 0.15, s * 0.12, -side * 0.5);
            fillOutlined(cr, pal::pink, line);
        }
        ellipsePath(cr, x, y, s * 0.06, s * 0.3);
        fillOutlined(cr, hex(0x8a5a7a), line * 0.8);
        break;
    }
    case 8: { // rainbow
        const Rgb bands[4] = {hex(0xff7a8a), pal::honey, pal::leaf, pal::sky};
        cairo_set_line_width(cr, s * 0.1);
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y + s * 0.2, s * (0.42 - i * 0.1), M_PI, 2 * M_PI);
            setColor(cr, bands[i]);
            cairo_stroke(cr);
        }
        ellipsePath(cr, x - s * 0.36, y + s * 0.24, s * 0.14, s * 0.09);
        fillOutlined(cr, pal::white, line * 0.6);
        ellipsePath(cr, x + s * 0.36, y + s * 0.24, s * 0.14, s * 0.09);
        fillOutlined(cr, pal::white, line * 0.6);
        break;
    }
    case 9: { // smiling sun
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_new_path(cr);
            cairo_move_to(cr, x + std::cos(a) * s * 0.3, y + std::sin(a) * s * 0.3);
            cairo_line_to(cr, x + std::cos(a) * s * 0.48, y + std::sin(a) * s * 0.48);
            setColor(cr, pal::honey);
            cairo_set_line_width(cr, s * 0.08);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        circlePath(cr, x, y, s * 0.28);
        fillOutlined(cr, pal::butter, line);
        circlePath(cr, x - s * 0.1, y - s * 0.05, s * 0.035);
        circlePath(cr, x + s * 0.1, y - s * 0.05, s * 0.035);
        fillFlat(cr, pal::eye);
        cairo_new_path(cr);
        cairo_arc(cr, x, y + s * 0.02, s * 0.12, 0.15 * M_PI, 0.85 * M_PI);
        setColor(cr, pal::eye);
        cairo_set_line_width(cr, std::max(1.0, s * 0.035));
        cairo_stroke(cr);
        break;
    }
    default: { // balloon
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + s * 0.22);
        cairo_curve_to(cr, x + s * 0.05, y + s * 0.35, x - s * 0.08, y + s * 0.4, x + s * 0.02, y + s * 0.5);
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, std::max(1.0, s * 0.03));
        cairo_stroke(cr);
        ellipsePath(cr, x, y - s * 0.08, s * 0.27, s * 0.32);
        fillOutlined(cr, hex(0xff7aa8), line);
        gloss(cr, x - s * 0.18, y - s * 0.34, s * 0.14, s * 0.18, 0.6);
        break;
    }
    }
    cairo_restore(cr);
}

// The pattern marks of one item, over a nail in its frame (already clipped).
void drawPatternMarks(cairo_t* cr, int item)
{
    const double w = kNailW, h = kNailL + 20;
    const double line = 2.0;
    cairo_save(cr);
    switch (item) {
    case 1: // diagonal stripes
        for (int i = -4; i <= 4; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 13 - w, -h);
            cairo_line_to(cr, i * 13 + w, h);
            setColor(cr, pal::white, 0.85);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        break;
    case 2: // polka dots
        for (int r = -3; r <= 3; ++r)
            for (int c = -2; c <= 2; ++c) {
                circlePath(cr, c * 14 + (r % 2 ? 7 : 0), r * 12, 3.6);
                fillOutlined(cr, pal::white, 1.0, 0.95);
            }
        break;
    case 3: // checks
        for (int r = -4; r <= 4; ++r)
            for (int c = -3; c <= 3; ++c)
                if ((r + c) % 2 == 0) cairo_rectangle(cr, c * 11 - 5.5, r * 11 - 5.5, 11, 11);
        fillFlat(cr, pal::white, 0.6);
        break;
    case 4: // little hearts
        for (int r = -2; r <= 2; ++r)
            for (int c = -1; c <= 1; ++c) drawHeart(cr, c * 16 + (r % 2 ? 8 : 0), r * 14, 9, pal::rose, 1.2);
        break;
    case 5: // little stars
        for (int r = -2; r <= 2; ++r)
            for (int c = -1; c <= 1; ++c) drawStar(cr, c * 16 + (r % 2 ? 8 : 0), r * 14, 5.5, pal::honey, 1.0);
        break;
    case 6: // zigzag
        for (int r = -3; r <= 3; ++r) {
            cairo_new_path(cr);
            for (int i = -4; i <= 4; ++i) {
                const double px = i * 8, py = r * 13 + (i % 2 ? 4 : -4);
                if (i == -4) cairo_move_to(cr, px, py);
                else cairo_line_to(cr, px, py);
            }
            setColor(cr, pal::white, 0.9);
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        break;
    case 7: { // French tip
        cairo_new_path(cr);
        cairo_move_to(cr, -w, kNailL / 2 - 14);
        cairo_curve_to(cr, -w * 0.3, kNailL / 2 - 4, w * 0.3, kNailL / 2 - 4, w, kNailL / 2 - 14);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, -w, h);
        cairo_close_path(cr);
        fillOutlined(cr, pal::white, line);
        break;
    }
    case 8: { // gold glitter thickening towards the tip
        Rng rng(808);
        for (int i = 0; i < 46; ++i) {
            const double py = -kNailL / 2 + kNailL * std::sqrt(rng.uni());
            circlePath(cr, rng.sym() * w / 2, py, rng.range(1.0, 2.4));
            fillFlat(cr, i % 3 ? pal::honey : pal::white, 0.95);
        }
        break;
    }
    case 9: // waves
        for (int r = -3; r <= 3; ++r) {
            cairo_new_path(cr);
            cairo_move_to(cr, -w, r * 12.0);
            for (int i = 0; i < 4; ++i)
                cairo_rel_curve_to(cr, 7, -7, 14, -7, 21, 0), cairo_rel_curve_to(cr, 7, 7, 14, 7, 21, 0);
            setColor(cr, r % 2 ? pal::white : pal::sky, 0.9);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
        break;
    default: { // leopard spots
        Rng rng(1010);
        for (int i = 0; i < 9; ++i) {
            const double px = rng.sym() * w * 0.4, py = rng.sym() * kNailL * 0.42;
            rotatedEllipsePath(cr, {px, py}, 5.5, 4.2, rng.sym());
            fillFlat(cr, hex(0x7a4a2a), 0.85);
            rotatedEllipsePath(cr, {px, py}, 2.6, 1.8, rng.sym());
            fillFlat(cr, pal::honey, 0.9);
        }
        break;
    }
    }
    cairo_restore(cr);
}

// A decoration item on a nail in its frame, near the cuticle.
void drawDecoration(cairo_t* cr, int item)
{
    const double y = -kNailL * 0.24;
    switch (item) {
    case 1:
        drawGem(cr, 0, y, 11, hex(0xff7fb5));
        break;
    case 2:
        for (int i = -1; i <= 1; ++i) drawPearl(cr, i * 13, y - 6 + std::fabs(i) * 4, 6.5);
        break;
    case 3:
        drawBow(cr, 0, y - 2, 16, hex(0xff6f9a));
        break;
    case 4:
        drawHeart(cr, 0, y, 22, hex(0xff4f6d), 1.6);
        drawSparkle(cr, -4, y - 4, 3);
        break;
    case 5:
        drawStar(cr, 0, y, 12, pal::honey, 1.6);
        drawSparkle(cr, -3, y - 3, 3);
        break;
    case 6:
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            drawGem(cr, std::cos(a) * 9, y + std::sin(a) * 9, 5, pal::lavender);
        }
        drawGem(cr, 0, y, 5, pal::butter);
        break;
    case 7: {
        Rng rng(77);
        for (int i = 0; i < 9; ++i)
            drawSparkle(cr, rng.sym() * kNailW * 0.33, rng.sym() * kNailL * 0.38, rng.range(3.0, 6.0),
                        i % 2 ? pal::white : pal::butter);
        break;
    }
    case 8:
        drawCrown(cr, 0, y, 26);
        break;
    case 9:
        drawDiamond(cr, 0, y, 13, hex(0x7fd3ff));
        break;
    default:
        drawGem(cr, -13, y + 2, 6, hex(0xff6b6b));
        drawGem(cr, 0, y - 3, 6, pal::honey);
        drawGem(cr, 13, y + 2, 6, hex(0x6cb8ff));
        break;
    }
}

// The item of one category on one nail, in the nail's frame.
enum Category { Colour = 1, PatternCat = 2, Decoration = 3, Clipart = 4 };

void drawItemOnNail(cairo_t* cr, int category, int item)
{
    switch (category) {
    case Colour:
        shortNailPath(cr, 1);
        fillOutlined(cr, kPolish[item - 1], 2.5);
        rotatedEllipsePath(cr, {-kNailW * 0.2, -kNailL * 0.08}, 4.5, kNailL * 0.28, 0.05);
        fillFlat(cr, pal::white, 0.5);
        break;
    case PatternCat:
        cairo_save(cr);
        shortNailPath(cr, 1.5);
        cairo_clip(cr);
        drawPatternMarks(cr, item);
        cairo_restore(cr);
        break;
    case Decoration:
        drawDecoration(cr, item);
        break;
    default:
        drawMotif(cr, item, 0, kNailL * 0.16, 28);
        break;
    }
}

// ============================================================================
// The nail-art close-up
// ============================================================================

void drawNailHand(cairo_t* cr, const Canvas& c)
{
    const double line = 5;
    // The arm reaches in from the top left corner, in a sleeve.
    const Pt wrist = c.px({150, 560});
    const Pt shoulder = c.px({-160, 900});
    auto fingerBase = [&](const NailFrame& n) { return c.px(along(n, -250)); };
    auto fingerTip = [&](const NailFrame& n) { return c.px(along(n, kNailL / 2 + 8 - kFingerR)); };

    cairo_new_path(cr);
    capsulePath(cr, wrist, shoulder, 120);
    fillOutlined(cr, pal::lilac, line);

    silhouette(
        cr,
        [&] {
            rotatedEllipsePath(cr, c.px({245, 455}), 175, 140, -0.62);
            for (const Finger& f : kFingers) {
                const NailFrame n = frameOf(f);
                capsulePath(cr, fingerBase(n), fingerTip(n), kFingerR);
            }
            // The web between neighbouring fingers, so they part only near the tips.
            for (int i = 0; i + 1 < 4; ++i) {
                const NailFrame a = frameOf(kFingers[i]), b = frameOf(kFingers[i + 1]);
                const D a0 = along(a, -250), a1 = along(a, -50), b1 = along(b, -50), b0 = along(b, -250);
                const D fork = {(a.centre.x + b.centre.x) / 2 - (a.dir.x + b.dir.x) * 4,
                                (a.centre.y + b.centre.y) / 2 - (a.dir.y + b.dir.y) * 4};
                // A rounded fork, the way kitten fingers part.
                const Pt q[5] = {c.px(a0), c.px(a1), c.px(fork), c.px(b1), c.px(b0)};
                cairo_new_sub_path(cr);
                cairo_move_to(cr, q[0].x, q[0].y);
                cairo_line_to(cr, q[1].x, q[1].y);
                cairo_curve_to(cr, q[2].x, q[2].y, q[2].x, q[2].y, q[3].x, q[3].y);
                cairo_line_to(cr, q[4].x, q[4].y);
                cairo_close_path(cr);
            }
            capsulePath(cr, c.px({190, 520}), wrist, 105);
        },
        pal::orangeFur, line);

    // The creases between the fingers, where they leave the paw.
    for (int i = 0; i + 1 < 4; ++i) {
        const NailFrame a = frameOf(kFingers[i]), b = frameOf(kFingers[i + 1]);
        const D mid0 = {(a.centre.x + b.centre.x) / 2, (a.centre.y + b.centre.y) / 2};
        const D dir = {(a.dir.x + b.dir.x) / 2, (a.dir.y + b.dir.y) / 2};
        const Pt p0 = c.px({mid0.x - dir.x * 170, mid0.y - dir.y * 170});
        const Pt p1 = c.px({mid0.x - dir.x * 45, mid0.y - dir.y * 45});
        cairo_new_path(cr);
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
        setColor(cr, outlineOf(pal::orangeFur), 0.8);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Tabby stripes over the back of the paw.
    for (int i = 0; i < 3; ++i) {
        const Pt a = c.px({120.0 + i * 60, 470.0 - i * 60});
        const Pt b = c.px({210.0 + i * 60, 560.0 - i * 60});
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x + 40, a.y - 10, b.x - 10, b.y + 40, b.x, b.y);
        setColor(cr, pal::orangeStripe, 0.8);
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // A sleeve cuff at the wrist.
    capsulePath(cr, c.px({40, 610}), c.px({210, 700}), 30);
    fillOutlined(cr, lighter(pal::lavender, 0.2), line);

    // The nails as they are once cut: short, a little dull, a ragged edge.
    for (const Finger& f : kFingers) {
        inNail(cr, c, frameOf(f), [&] {
            shortNailPath(cr);
            fillOutlined(cr, kNailBed, 3);
            for (int r = -1; r <= 1; ++r) {
                cairo_new_path(cr);
                cairo_move_to(cr, r * 12, -kNailL * 0.3);
                cairo_line_to(cr, r * 12, kNailL * 0.25);
                setColor(cr, darker(kNailBed, 0.12), 0.6);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
            for (int i = 0; i <= 6; ++i) {
                const double x = -kNailW * 0.42 + i * kNailW * 0.14;
                const double y = kNailL / 2 - 6 - (i % 2 ? 3 : 0) - std::fabs(x) * 0.25;
                if (i == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            setColor(cr, pal::white, 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
}

// The overgrown nail: the nail bed and a long pale tip past the fingertip.
void drawLongNail(cairo_t* cr, const Canvas& c, const NailFrame& n)
{
    inNail(cr, c, n, [&] {
        const double top = -kNailL / 2, bottom = kNailL / 2 + n.overgrowth;
        nailPath(cr, kNailW, top, bottom);
        fillOutlined(cr, kOvergrown, 3);
        cairo_save(cr);
        nailPath(cr, kNailW, top, bottom);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -kNailW, top - 5);
        cairo_line_to(cr, kNailW, top - 5);
        cairo_line_to(cr, kNailW, kNailL / 2 - 10);
        cairo_curve_to(cr, kNailW * 0.3, kNailL / 2 + 2, -kNailW * 0.3, kNailL / 2 + 2, -kNailW, kNailL / 2 - 10);
        cairo_close_path(cr);
        fillOutlined(cr, kNailBed, 0);
        cairo_restore(cr);
        // Ridges on the long part, and a gloss.
        nailPath(cr, kNailW, top, bottom);
        setColor(cr, outlineOf(kOvergrown));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        rotatedEllipsePath(cr, {-kNailW * 0.22, 0}, 4, kNailL * 0.3, 0);
        fillFlat(cr, pal::white, 0.55);
    });
}

// A filed nail: smooth and shining.
void drawMesh(cairo_t* cr, const Canvas& c, const NailFrame& n)
{
    inNail(cr, c, n, [&] {
        shortNailPath(cr);
        fillOutlined(cr, hex(0xffc4d2), 3);
        rotatedEllipsePath(cr, {-kNailW * 0.2, -kNailL * 0.06}, 5, kNailL * 0.3, 0.05);
        fillFlat(cr, pal::white, 0.75);
        rotatedEllipsePath(cr, {kNailW * 0.18, kNailL * 0.2}, 3, 6, 0.2);
        fillFlat(cr, pal::white, 0.5);
        drawSparkle(cr, kNailW * 0.16, -kNailL * 0.22, 6);
    });
}

// A picture for one nail sprite: a box around the nail turned along its finger.
Canvas oneNailCanvas(D place, const NailFrame& n, double reach)
{
    // Corners of the nail box in design units, measured from the sprite.
    double wx = 0, wy = 0;
    const D across = {-n.dir.y, n.dir.x};
    for (int sa = -1; sa <= 1; sa += 2)
        for (double t : {-kNailL / 2, reach}) {
            const double x = n.centre.x + n.dir.x * t + across.x * sa * kNailW / 2;
            const double y = n.centre.y + n.dir.y * t + across.y * sa * kNailW / 2;
            wx = std::max(wx, std::fabs(x - place.x));
            wy = std::max(wy, std::fabs(y - place.y));
        }
    return {place.x, place.y, int(std::ceil(wx + 4)) * 2, int(std::ceil(wy + 4)) * 2};
}

// --- the cutter and the file ---------------------------------------------------

const Rgb kSteel = hex(0xd4dde8);

// Seen from the side, jaws at the upper left where its working area is.
void drawCutter(cairo_t* cr, int w, int h, bool closed)
{
    const Pt jaw = designToPixel(manicure::kCutterProbeOffset.x, manicure::kCutterProbeOffset.y, 0, 0, w, h);
    cairo_save(cr);
    cairo_translate(cr, jaw.x, jaw.y);
    cairo_rotate(cr, 0.3);
    const double len = 112;
    groundShadow(cr, len * 0.5, 24, len * 0.55, 7, 0.15);
    // Lower plate.
    roundRectPath(cr, -6, 1, len + 6, 16, 8);
    fillOutlined(cr, kSteel, 3);
    // Upper plate, pivoting at its back end.
    cairo_save(cr);
    cairo_translate(cr, len, -6);
    cairo_rotate(cr, closed ? 0 : 0.16);
    roundRectPath(cr, -len - 6, -10, len + 6, 16, 8);
    fillOutlined(cr, kSteel, 3);
    roundRectPath(cr, -len, -5, len * 0.7, 3, 1.5);
    fillFlat(cr, pal::white, 0.7);
    cairo_restore(cr);
    // Jaw edges.
    cairo_new_path(cr);
    cairo_move_to(cr, -6, closed ? 0 : -8);
    cairo_line_to(cr, 6, closed ? 0 : -5);
    cairo_move_to(cr, -6, 2);
    cairo_line_to(cr, 6, 2);
    setColor(cr, hex(0x6b7a90));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The lever with its pink grip, raised while open.
    cairo_save(cr);
    cairo_translate(cr, 22, closed ? -14 : -22);
    cairo_rotate(cr, closed ? 0.02 : -0.16);
    roundRectPath(cr, -6, -6, len * 0.7, 11, 5.5);
    fillOutlined(cr, lighter(kSteel, 0.2), 3);
    roundRectPath(cr, len * 0.38, -10, len * 0.62, 20, 10);
    fillOutlined(cr, pal::rose, 3);
    drawHeart(cr, len * 0.7, 0, 11, pal::pink, 1.2);
    cairo_restore(cr);
    circlePath(cr, 22, closed ? -8 : -12, 6);
    fillOutlined(cr, hex(0xb0bccb), 2.5);
    cairo_restore(cr);
}

// An emery board with a pastel handle; the rough end is its working area.
void drawFile(cairo_t* cr, int w, int h)
{
    const Pt end = designToPixel(manicure::kFileProbeOffset.x, manicure::kFileProbeOffset.y, 0, 0, w, h);
    cairo_save(cr);
    cairo_translate(cr, end.x - 14, end.y - 10);
    cairo_rotate(cr, 0.45);
    const double len = 236;
    groundShadow(cr, len * 0.5, 24, len * 0.5, 7, 0.15);
    roundRectPath(cr, 0, -13, len * 0.58, 26, 13);
    fillOutlined(cr, hex(0xf7a8b8), 3.5);
    Rng rng(31);
    for (int i = 0; i < 70; ++i) {
        circlePath(cr, rng.range(8, len * 0.55), rng.range(-9, 9), rng.range(0.8, 1.8));
        fillFlat(cr, i % 2 ? pal::white : darker(hex(0xf7a8b8), 0.2), 0.8);
    }
    roundRectPath(cr, len * 0.52, -15, len * 0.48, 30, 15);
    fillOutlined(cr, pal::mint, 3.5);
    for (int i = 0; i < 4; ++i) {
        roundRectPath(cr, len * 0.62 + i * 16, -9, 6, 18, 3);
        fillFlat(cr, darker(pal::mint, 0.15), 0.8);
    }
    gloss(cr, len * 0.55, -13, len * 0.4, 10, 0.5);
    cairo_restore(cr);
}

// --- the item panel -------------------------------------------------------------

constexpr int kThumbW = 72, kThumbH = 66; // the tightest rows are 74 apart
const Rgb kTileColours[4] = {hex(0xffe3ec), hex(0xe6f4ff), hex(0xfff1d6), hex(0xeee3ff)};

void drawTile(cairo_t* cr, int category)
{
    roundRectPath(cr, 3, 4, kThumbW - 6, kThumbH - 6, 14);
    fillFlat(cr, pal::shadow, 0.15);
    roundRectPath(cr, 3, 2, kThumbW - 6, kThumbH - 7, 14);
    fillOutlined(cr, kTileColours[category - 1], 3);
}

// One nail standing upright in a picture, with an item on it.
void drawUprightNail(cairo_t* cr, double x, double y, double scale, int category, int item)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // A fingertip holding the nail, so it reads as a nail.
    roundRectPath(cr, -kFingerR, -kNailL * 0.55, 2 * kFingerR, kNailL * 1.2, kFingerR);
    fillOutlined(cr, pal::orangeFur, 4);
    shortNailPath(cr);
    fillOutlined(cr, kNailBed, 3);
    if (category != Colour) {
        shortNailPath(cr, 1);
        fillOutlined(cr, hex(0xffc4d2), 0);
    }
    drawItemOnNail(cr, category, item);
    cairo_restore(cr);
}

void drawThumb(cairo_t* cr, int category, int item)
{
    drawTile(cr, category);
    const double cx = kThumbW / 2.0, cy = kThumbH / 2.0;
    switch (category) {
    case Colour:
        drawBottle(cr, cx, cy, 50, kPolish[item - 1], hex(0x8a6a7a));
        break;
    case Clipart:
        drawMotif(cr, item, cx, cy, 44);
        break;
    default:
        cairo_save(cr);
        roundRectPath(cr, 5, 4, kThumbW - 10, kThumbH - 11, 12);
        cairo_clip(cr);
        drawUprightNail(cr, cx, cy + 6, 0.78, category, item);
        cairo_restore(cr);
        break;
    }
}

void drawIcon(cairo_t* cr, int size, int category)
{
    const Rgb faces[4] = {pal::rose, pal::sky, pal::honey, pal::lavender};
    ButtonStyle style;
    style.color = faces[category - 1];
    style.round = true;
    drawButton(cr, style, 0, 0, size, size);
    const double c = size / 2.0;
    switch (category) {
    case Colour:
        drawBottle(cr, c, c - 1, size * 0.58, hex(0xff5f86), hex(0x8a6a7a));
        break;
    case PatternCat:
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_scale(cr, 0.55, 0.55);
        shortNailPath(cr);
        fillOutlined(cr, kPolish[5], 4);
        cairo_save(cr);
        shortNailPath(cr, 1.5);
        cairo_clip(cr);
        drawPatternMarks(cr, 1);
        cairo_restore(cr);
        cairo_restore(cr);
        break;
    case Decoration:
        drawGem(cr, c, c, size * 0.24, hex(0xff8ac0));
        break;
    default:
        drawStar(cr, c, c, size * 0.28, pal::butter, 3);
        break;
    }
}

void drawPanelButton(cairo_t* cr, int w, int h, bool down)
{
    ButtonStyle style;
    style.color = pal::coral;
    drawButton(cr, style, 0, 0, w, h);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 - 1);
    cairo_rotate(cr, down ? M_PI / 2 : -M_PI / 2);
    drawGlyph(cr, Glyph::Next, 0, 0, h * 0.55);
    cairo_restore(cr);
}

// The category icons' column on the panel (design x) and their size.
constexpr double kIconColumnX = 966, kIconDiameter = 60;

void drawItemPanel(cairo_t* cr, int w, int h)
{
    const Canvas c{888, 384, w, h};
    drawPanel(cr, 0, 0, w, h, hex(0xfff6ee), pal::coral);
    // A lighter well behind the column of items, and one behind the icons.
    // The items' places wander from x 878 to 889, so the well is wide enough
    // for a 72-wide thumbnail at either end with a little room to spare.
    const Pt wellTop = c.px({837, 548}), wellBottom = c.px({927, 92});
    roundRectPath(cr, wellTop.x, wellTop.y, wellBottom.x - wellTop.x, wellBottom.y - wellTop.y, 22);
    fillOutlined(cr, hex(0xffe9ef), 2.5);
    const Pt iconTop = c.px({kIconColumnX - 30, 540}), iconBottom = c.px({kIconColumnX + 30, 92});
    roundRectPath(cr, iconTop.x, iconTop.y, iconBottom.x - iconTop.x, iconBottom.y - iconTop.y, 30);
    fillOutlined(cr, hex(0xf3ecff), 2.5);
    // The kitten looks on from the top of the panel.
    KittenStyle k;
    k.pose = Pose::FaceCloseUp;
    k.eyes = Eyes::Happy;
    const Pt face = c.px({888, 650});
    drawKitten(cr, k, face.x, face.y, 92);
    drawSparkle(cr, face.x - 70, face.y - 30, 9);
    drawSparkle(cr, face.x + 72, face.y + 10, 7);
}

// ============================================================================
// The hand-washing plate
// ============================================================================

// The two hands as one shape each: palm, four fingers, thumb, and the arm up
// to the kitten's shoulder. The hand on the screen's right is the mirror of the
// left one, a little higher, as the test points and bubbles lie.
struct WashHand {
    D palm;
    double rx = 0, ry = 0, tilt = 0;
    D fingerBase[4], fingerTip[4];
    D thumbBase, thumbTip;
    D wrist, shoulder;
};

WashHand leftWashHand()
{
    WashHand h;
    h.palm = {305, 405};
    h.rx = 122;
    h.ry = 108;
    h.tilt = 0.12;
    const D bases[4] = {{228, 365}, {268, 340}, {318, 336}, {364, 348}};
    const D tips[4] = {{208, 305}, {250, 282}, {312, 276}, {368, 292}};
    for (int i = 0; i < 4; ++i) {
        h.fingerBase[i] = bases[i];
        h.fingerTip[i] = tips[i];
    }
    h.thumbBase = {402, 420};
    h.thumbTip = {436, 362};
    h.wrist = {335, 505};
    h.shoulder = {440, 600};
    return h;
}

WashHand mirrored(const WashHand& l)
{
    auto m = [](D p) { return D{1030 - p.x, p.y + 25}; };
    WashHand r = l;
    r.palm = m(l.palm);
    r.tilt = -l.tilt;
    for (int i = 0; i < 4; ++i) {
        r.fingerBase[i] = m(l.fingerBase[i]);
        r.fingerTip[i] = m(l.fingerTip[i]);
    }
    r.thumbBase = m(l.thumbBase);
    r.thumbTip = m(l.thumbTip);
    r.wrist = m(l.wrist);
    r.shoulder = m(l.shoulder);
    return r;
}

constexpr double kWashFingerR = 27;
constexpr double kThumbR = 25;

void washHandPath(cairo_t* cr, const Canvas& c, const WashHand& h)
{
    rotatedEllipsePath(cr, c.px(h.palm), h.rx, h.ry, h.tilt);
    for (int i = 0; i < 4; ++i) capsulePath(cr, c.px(h.fingerBase[i]), c.px(h.fingerTip[i]), kWashFingerR);
    capsulePath(cr, c.px(h.thumbBase), c.px(h.thumbTip), kThumbR);
}

// The arm, from the shoulder behind the kitten's chest down to the wrist.
void drawWashArm(cairo_t* cr, const Canvas& c, const WashHand& h)
{
    silhouette(
        cr, [&] { capsulePath(cr, c.px(h.wrist), c.px(h.shoulder), 62); }, pal::orangeFur, 5);
    for (int i = 1; i <= 2; ++i) {
        const double t = 0.25 + i * 0.2;
        const Pt p = c.px({h.wrist.x + (h.shoulder.x - h.wrist.x) * t, h.wrist.y + (h.shoulder.y - h.wrist.y) * t});
        cairo_new_path(cr);
        cairo_move_to(cr, p.x - 50, p.y - 18);
        cairo_curve_to(cr, p.x - 20, p.y + 4, p.x + 20, p.y + 4, p.x + 50, p.y - 18);
        setColor(cr, pal::orangeStripe, 0.75);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    }
}

void drawWashHand(cairo_t* cr, const Canvas& c, const WashHand& h)
{
    const double line = 5;
    silhouette(
        cr,
        [&] {
            washHandPath(cr, c, h);
            capsulePath(cr, c.px(h.palm), c.px(h.wrist), 70);
        },
        pal::orangeFur, line);
    // Creases between the fingers.
    for (int i = 0; i + 1 < 4; ++i) {
        const D a = {(h.fingerBase[i].x + h.fingerBase[i + 1].x) / 2, (h.fingerBase[i].y + h.fingerBase[i + 1].y) / 2};
        const D b = {(h.fingerTip[i].x + h.fingerTip[i + 1].x) / 2, (h.fingerTip[i].y + h.fingerTip[i + 1].y) / 2};
        const Pt p0 = c.px({a.x * 0.7 + b.x * 0.3, a.y * 0.7 + b.y * 0.3});
        const Pt p1 = c.px({a.x * 0.2 + b.x * 0.8, a.y * 0.2 + b.y * 0.8});
        cairo_new_path(cr);
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
        setColor(cr, outlineOf(pal::orangeFur), 0.8);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Tabby stripes on the back of the paw.
    for (int i = -1; i <= 1; ++i) {
        const Pt p = c.px({h.palm.x + i * 45, h.palm.y + 40 - std::fabs(i) * 12});
        cairo_new_path(cr);
        cairo_move_to(cr, p.x - 8, p.y - 22);
        cairo_curve_to(cr, p.x + 4, p.y - 8, p.x + 4, p.y + 8, p.x - 6, p.y + 20);
        setColor(cr, pal::orangeStripe, 0.75);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Little nails on the fingertips.
    for (int i = 0; i < 4; ++i) {
        const D b = h.fingerBase[i], t = h.fingerTip[i];
        const double len = std::hypot(t.x - b.x, t.y - b.y);
        const D tip = {t.x + (t.x - b.x) / len * 10, t.y + (t.y - b.y) / len * 10};
        const Pt p = c.px(tip), q = c.px(b);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, std::atan2(p.y - q.y, p.x - q.x) - M_PI / 2);
        nailPath(cr, 22, -14, 9);
        fillOutlined(cr, kNailBed, 2.5);
        cairo_restore(cr);
    }
}

// Mud on one hand, kept inside the hand's outline.
void drawDirt(cairo_t* cr, const Canvas& c, const WashHand& h, uint32_t seed)
{
    cairo_save(cr);
    cairo_new_path(cr);
    washHandPath(cr, c, h);
    cairo_clip(cr);
    Rng rng(seed);
    const Rgb mud = hex(0x9a6a42), dark = hex(0x70482a);
    for (int i = 0; i < 8; ++i) {
        const Pt p = c.px({h.palm.x + rng.sym() * 105, h.palm.y + rng.sym() * 90});
        const double r = rng.range(16, 28);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k)
            circlePath(cr, p.x + rng.sym() * r * 0.8, p.y + rng.sym() * r * 0.6, r * rng.range(0.55, 0.9));
        fillFlat(cr, mud, 0.72);
    }
    for (int i = 0; i < 4; ++i) {
        const Pt a = c.px(h.fingerBase[i]), b = c.px(h.fingerTip[i]);
        ellipsePath(cr, (a.x + b.x) / 2 + rng.sym() * 6, (a.y + b.y) / 2 + rng.sym() * 6, 14, 11);
        fillFlat(cr, mud, 0.7);
    }
    for (int i = 0; i < 40; ++i) {
        const Pt p = c.px({h.palm.x + rng.sym() * 130, h.palm.y + rng.sym() * 120});
        circlePath(cr, p.x, p.y, rng.range(1.5, 4.5));
        fillFlat(cr, dark, 0.8);
    }
    cairo_restore(cr);
}

void drawPlate(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0, cy = h / 2.0;
    groundShadow(cr, cx + 6, cy + 14, w / 2.0 - 8, h / 2.0 - 10, 0.22);
    ellipsePath(cr, cx, cy, w / 2.0 - 8, h / 2.0 - 12);
    fillOutlined(cr, pal::white, 5);
    ellipsePath(cr, cx, cy, w / 2.0 - 34, h / 2.0 - 36);
    fillOutlined(cr, hex(0xd9f0fb), 3);
    ellipsePath(cr, cx, cy, w / 2.0 - 70, h / 2.0 - 66);
    fillOutlined(cr, hex(0xf6fbff), 2.5);
    // Little flowers around the rim.
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * M_PI / 18;
        drawFlower(cr, cx + std::cos(a) * (w / 2.0 - 21), cy + std::sin(a) * (h / 2.0 - 24), 8,
                   i % 2 ? pal::pink : pal::sky, pal::butter);
    }
    gloss(cr, cx - w * 0.3, cy - h * 0.4, w * 0.3, h * 0.08, 0.4);
}

void drawWashingHands(cairo_t* cr, const Canvas& c)
{
    // The kitten sits behind the plate and rests its paws on it.
    KittenStyle k;
    k.pose = Pose::FaceCloseUp;
    k.lookX = 0;
    const Pt head = c.px({515, 655});
    const WashHand left = leftWashHand(), right = mirrored(left);
    drawWashArm(cr, c, left);
    drawWashArm(cr, c, right);
    drawKitten(cr, k, head.x, head.y, 190);
    drawWashHand(cr, c, left);
    drawWashHand(cr, c, right);
}

void drawRoomBackground(cairo_t* cr, int w, int h)
{
    RoomStyle room;
    room.wall = hex(0xfde2ea);
    room.floor = hex(0xf1d3b8);
    room.floorTop = 230;
    room.wallPattern = Pattern::Hearts;
    room.floorPattern = Pattern::Checks;
    room.window = false;
    drawRoom(cr, w, h, room);
    // A soft mat at the lower right where the hand washing's tools rest
    // (927, 171). On the nail art the item panel comes in over it and must
    // hide it whole: the panel's border ends at x 1009, so the mat, outline
    // and shadow included, ends just inside that, a little left of the tools.
    const double matHalfW = 84, matRight = 1005;
    const Pt mat = designToPixel(matRight - matHalfW, 165, 512, 384, w, h);
    groundShadow(cr, mat.x, mat.y + 44, matHalfW, 16, 0.2);
    roundRectPath(cr, mat.x - matHalfW, mat.y - 50, 2 * matHalfW, 100, 30);
    fillOutlined(cr, hex(0xbfe6f2), 4);
    roundRectPath(cr, mat.x - matHalfW + 16, mat.y - 38, 2 * matHalfW - 32, 76, 22);
    fillOutlined(cr, hex(0xd9f2fa), 2.5);
    drawPattern(cr, Pattern::Dots, mat.x - matHalfW + 22, mat.y - 32, 2 * matHalfW - 44, 64, hex(0xd9f2fa), 0.6);
    // A shelf with polish bottles up on the wall.
    roundRectPath(cr, 640, 120, 300, 18, 8);
    fillOutlined(cr, pal::wood, 3);
    for (int i = 0; i < 5; ++i) drawBottle(cr, 680 + i * 56, 92, 52, kPolish[i * 2], hex(0x8a6a7a));
    drawFlower(cr, 110, 80, 26, pal::pink, pal::butter);
    drawFlower(cr, 170, 120, 18, pal::lilac, pal::butter);
}

} // namespace

ASSET_GROUP(manicure)
{
    // --- shared by both screens ---
    out.png("manicure_view_bg.png", 1024, 768, [](cairo_t* cr) { drawRoomBackground(cr, 1024, 768); });

    // --- hand washing ---
    out.png("bg_plat.png", 800, 490, [](cairo_t* cr) { drawPlate(cr, 800, 490); });
    {
        const Canvas hands{523, 499, 800, 568};
        out.png("bg_plat_up_hand.png", hands.w, hands.h, [hands](cairo_t* cr) { drawWashingHands(cr, hands); });
        // The dirt pictures are named after the kitten's own hands: its left
        // hand lies on the screen's right.
        const Canvas rightDirt{753, 433, 300, 300};
        out.png("bg_plat_up_hand_left_hand_dirt.png", rightDirt.w, rightDirt.h,
                [rightDirt](cairo_t* cr) { drawDirt(cr, rightDirt, mirrored(leftWashHand()), 12); });
        const Canvas leftDirt{300, 409, 300, 300};
        out.png("bg_plat_up_hand_right_hand_dirt.png", leftDirt.w, leftDirt.h,
                [leftDirt](cairo_t* cr) { drawDirt(cr, leftDirt, leftWashHand(), 11); });
    }

    // --- nail art: the hand and its nails ---
    {
        const Canvas hand{kHandPlace.x, kHandPlace.y, 720, 712};
        out.png("manicure_view_nail_hand.png", hand.w, hand.h, [hand](cairo_t* cr) { drawNailHand(cr, hand); });
    }
    for (int i = 0; i < 4; ++i) {
        const NailFrame n = frameOf(kFingers[i]);
        const Canvas tip = oneNailCanvas(kFingers[i].longNail, n, kNailL / 2 + n.overgrowth);
        out.png(numbered("hand_big_nail_%d.png", i + 1), tip.w, tip.h,
                [tip, n](cairo_t* cr) { drawLongNail(cr, tip, n); });
        const Canvas mesh = oneNailCanvas(kFingers[i].nail, n, kNailL / 2);
        out.png(numbered("nail_mesh_%d.png", kFingers[i].mesh), mesh.w, mesh.h,
                [mesh, n](cairo_t* cr) { drawMesh(cr, mesh, n); });
    }
    out.png("nail_cutter_1.png", 200, 124, [](cairo_t* cr) { drawCutter(cr, 200, 124, false); });
    out.png("nail_cutter_2.png", 200, 124, [](cairo_t* cr) { drawCutter(cr, 200, 124, true); });
    out.png("nail_mesh_tool.png", 250, 140, [](cairo_t* cr) { drawFile(cr, 250, 140); });

    // --- nail art: the panel ---
    out.png("panel.png", 250, 690, [](cairo_t* cr) { drawItemPanel(cr, 250, 690); });
    out.png("panel_next_button.png", 96, 54, [](cairo_t* cr) { drawPanelButton(cr, 96, 54, true); });
    out.png("panel_privious_button.png", 96, 54, [](cairo_t* cr) { drawPanelButton(cr, 96, 54, false); });
    const char* iconNames[4] = {"nail_color_icon.png", "pattern_icon.png", "nail_decoration_icon.png",
                                "clipart_icon.png"};
    // The icons' places wander from x 959 to 973; each is drawn a little
    // smaller and shifted in its picture so all four stand in one column,
    // inside the panel's frame (their touch areas stay as they were).
    for (int c = Colour; c <= Clipart; ++c)
        out.png(iconNames[c - 1], 76, 76, [c](cairo_t* cr) {
            const double d = kIconDiameter, dx = kIconColumnX - manicure::kIconAt[c - 1].x;
            cairo_translate(cr, 38 + dx - d / 2, 38 - d / 2);
            drawIcon(cr, int(d), c);
        });

    const char* thumbPatterns[4] = {"nail_colour_thumb_%d.png", "pattern_thumb_%d.png", "nail_decoration_thumb_%d.png",
                                    "clipart_thumb_%d.png"};
    const char* overlayPatterns[4] = {"nail_colour_%d.png", "pattern_%d.png", "nail_%d.png", "nail_clipart_%d.png"};
    for (int c = Colour; c <= Clipart; ++c) {
        const Canvas over = nailsCanvas(c == Decoration ? kDecorationPlace : kTopOverlayPlace);
        for (int item = 1; item <= 10; ++item) {
            out.png(numbered(thumbPatterns[c - 1], item), kThumbW, kThumbH,
                    [c, item](cairo_t* cr) { drawThumb(cr, c, item); });
            out.png(numbered(overlayPatterns[c - 1], item), over.w, over.h, [over, c, item](cairo_t* cr) {
                for (const Finger& f : kFingers) inNail(cr, over, frameOf(f), [&] { drawItemOnNail(cr, c, item); });
            });
        }
    }
}
