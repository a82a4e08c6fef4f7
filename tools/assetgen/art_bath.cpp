// The bubble bath's pictures and those of the hair drying after it: the
// bathroom, the tub in two layers with its two water layers, the tap and its
// running water, the opening splash, the toy duck, the shampoo bottle, the
// soap; then the second bathroom, the kitten arriving in its towel, the fluffy
// hair, the hair dryer and the brush.
//
// Everything is sized from where the screens put it. The tub's rim is one
// ellipse shared by the back, the front and both water layers, so the layers
// meet; the kitten (the spa's close-up picture) sits in it with its chin just
// above the water.
#include "tools/assetgen/kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/bath/layout.h"

using namespace kit;

namespace {

// --- the tub (design units, y up) ---------------------------------------------

constexpr double kRimX = 520, kRimY = 300; // centre of the rim ellipse
constexpr double kRimOuterRx = 363, kRimOuterRy = 46;
constexpr double kRimInnerRx = 345, kRimInnerRy = 32;
constexpr double kTubBottom = 84; // the front's lowest edge (its feet)

constexpr double kBackX = bath::kTubBackAt.x, kBackY = bath::kTubBackAt.y; // tub back sprite
constexpr int kBackW = 760, kBackH = 212;
constexpr double kTopX = bath::kTubTopAt.x, kTopY = bath::kTubTopAt.y; // tub front sprite
constexpr int kTopW = 780, kTopH = 352;

// Both water pictures hang from the tub floor with anchor (0.7, 0).
constexpr double kWaterAnchorX = bath::kWaterAt.x, kWaterAnchorY = bath::kWaterAt.y;
constexpr int kWaterW = 680, kWaterH = 160;
constexpr double kWaterLeft = kWaterAnchorX - 0.7 * kWaterW;
constexpr double kSurfaceY = 312, kSurfaceRx = 330, kSurfaceRy = 20; // the water's surface

constexpr double kTapX = bath::kTapAt.x, kTapY = bath::kTapAt.y;
constexpr int kTapW = 170, kTapH = 236;
constexpr double kSpoutX = 700, kSpoutY = 350; // where the water leaves the tap
constexpr double kTapWaterX = bath::kTapWaterAt.x, kTapWaterY = bath::kTapWaterAt.y;
constexpr int kTapWaterW = 64, kTapWaterH = 130;

// --- the kitten (the spa's close-up picture, shared by both screens) -----------

// Head centre and width inside "spa_kitty_1.png" (700 x 716), as offsets from
// the picture's centre in design units, so the hair can be drawn onto the head.
constexpr double kKittyHeadDx = -74, kKittyHeadDy = 63;
constexpr double kKittyHeadU = 430;
constexpr int kKittyW = 700, kKittyH = 716;

// On the hair-drying screen the kitten stands where its walk ends, at scale 1,
// and the hair is centred on its head at scale 1.1. The head lies left of that
// centre, so the picture is wide enough on both sides for the left shoulder's
// fluff; widening it evenly keeps the centre, and the fluff, where it was.
constexpr double kStandX = bath::kWalk[4].to.x, kStandY = bath::kWalk[4].to.y;
constexpr double kHairX = bath::kHairAt.x, kHairY = bath::kHairAt.y, kHairScale = 1.1;
constexpr int kHairW = 776, kHairH = 640;

const Rgb kPorcelain = hex(0xfffaf4);
const Rgb kTubPink = hex(0xf8b9cc);
const Rgb kWaterBlue = hex(0x8fd3f4);
const Rgb kWaterDeep = hex(0x6fbfe8);
const Rgb kChrome = hex(0xbcd6e6);
const Rgb kFluff = mix(pal::orangeFur, pal::white, 0.32);

Pt px(double X, double Y, double sx, double sy, int w, int h) { return designToPixel(X, Y, sx, sy, w, h); }

// A tube stroked twice, outline first, so pipes and streams read as solid.
void strokeTube(cairo_t* cr, Rgb c, double width, double line)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outlineOf(c));
    cairo_set_line_width(cr, width + 2 * line);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A stretch of an ellipse's outline, in pixel space (y down), continuing the current
// path. Angles as cairo's: 0 right, pi/2 down (the near side of a rim), pi left.
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (to >= from) cairo_arc(cr, 0, 0, 1, from, to);
    else cairo_arc_negative(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}
// The far (upper) half from left to right, or the near (lower) half from left to right.
void farHalf(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    ellipseArc(cr, cx, cy, rx, ry, M_PI, 2 * M_PI);
}
void nearHalf(cairo_t* cr, double cx, double cy, double rx, double ry) { ellipseArc(cr, cx, cy, rx, ry, M_PI, 0); }
// The same halves from right to left.
void farHalfBack(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    ellipseArc(cr, cx, cy, rx, ry, 2 * M_PI, M_PI);
}
void nearHalfBack(cairo_t* cr, double cx, double cy, double rx, double ry) { ellipseArc(cr, cx, cy, rx, ry, 0, M_PI); }

void softBubbles(cairo_t* cr, Rng& rng, int n, double x, double y, double w, double h, double rMin, double rMax,
                 double alpha)
{
    for (int i = 0; i < n; ++i) drawBubble(cr, x + rng.uni() * w, y + rng.uni() * h, rng.range(rMin, rMax), alpha);
}

// --- bathroom backgrounds --------------------------------------------------------

void drawShelf(cairo_t* cr, double x, double y, double w)
{
    // Two bottles and a plant: the next button comes in over the wall to
    // the right of the shelf, not over its pots.
    roundRectPath(cr, x, y, w, 18, 8);
    fillOutlined(cr, pal::wood, 3);
    drawBottle(cr, x + w * 0.2, y - 44, 80, hex(0xa8e0d0));
    drawBottle(cr, x + w * 0.46, y - 34, 60, hex(0xffc8a8), pal::coral);
    // A little plant in a pot.
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x + w * 0.78, y - 40);
        cairo_rotate(cr, i * 0.35);
        ellipsePath(cr, 0, -22, 9, 22);
        cairo_restore(cr);
        fillOutlined(cr, pal::leaf, 2.5);
    }
    roundRectPath(cr, x + w * 0.78 - 18, y - 40, 36, 40, 8);
    fillOutlined(cr, pal::coral, 3);
}

void drawTowelRail(cairo_t* cr, double x, double y, double w, Rgb towel)
{
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    strokeTube(cr, kChrome, 8, 2.5);
    for (double ex : {x, x + w}) {
        cairo_arc(cr, ex, y, 9, 0, 2 * M_PI);
        fillOutlined(cr, kChrome, 2.5);
    }
    roundRectPath(cr, x + w * 0.15, y - 6, w * 0.7, 150, 14);
    fillOutlined(cr, towel, 3.5);
    setColor(cr, lighter(towel, 0.5));
    cairo_rectangle(cr, x + w * 0.15 + 4, y + 110, w * 0.7 - 8, 12);
    cairo_fill(cr);
}

void drawBathMat(cairo_t* cr, double cx, double cy, double w, double h, Rgb c)
{
    ellipsePath(cr, cx, cy, w / 2, h / 2);
    fillOutlined(cr, c, 3.5);
    ellipsePath(cr, cx, cy, w / 2 - 16, h / 2 - 10);
    setColor(cr, lighter(c, 0.45));
    cairo_set_line_width(cr, 4);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawBathroom(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xbfe8ee);
    room.floor = hex(0xf4d4bc);
    room.floorTop = 590;
    room.wallPattern = Pattern::Tiles;
    room.floorPattern = Pattern::Checks;
    drawRoom(cr, 1024, 768, room);
    // A round window high on the left wall, clear of the buttons.
    cairo_arc(cr, 230, 120, 78, 0, 2 * M_PI);
    fillOutlined(cr, pal::white, 4);
    cairo_arc(cr, 230, 120, 62, 0, 2 * M_PI);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 58, 0, 182);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.84, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.95, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    ellipsePath(cr, 210, 112, 26, 12);
    ellipsePath(cr, 236, 104, 22, 14);
    fillFlat(cr, pal::white, 0.9);
    setColor(cr, pal::white);
    cairo_rectangle(cr, 226, 58, 8, 124);
    cairo_fill(cr);
    drawShelf(cr, 760, 250, 140);
    drawTowelRail(cr, 880, 360, 110, hex(0xffd0a0));
    drawBathMat(cr, 520, 700, 560, 80, hex(0xc8e8c8));
    Rng rng(41);
    softBubbles(cr, rng, 14, 300, 20, 460, 240, 8, 22, 0.55);
}

void drawDryingRoom(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xf6dcec);
    room.floor = hex(0xe8d0f0);
    room.floorTop = 560;
    room.wallPattern = Pattern::Tiles;
    room.floorPattern = Pattern::Checks;
    drawRoom(cr, 1024, 768, room);
    // The mirror above the dressing cabinet where the dryer and brush wait.
    ellipsePath(cr, 790, 250, 150, 180);
    fillOutlined(cr, hex(0xffd88c), 5);
    ellipsePath(cr, 790, 250, 124, 154);
    cairo_pattern_t* glass = cairo_pattern_create_linear(690, 110, 890, 400);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.9, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.72, 0.86, 0.96);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    setColor(cr, pal::white, 0.7);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 720, 200);
    cairo_line_to(cr, 760, 150);
    cairo_move_to(cr, 730, 240);
    cairo_line_to(cr, 790, 168);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        double a = M_PI * (1.05 + i * 0.15);
        drawStar(cr, 790 + std::cos(a) * 150, 250 + std::sin(a) * 180, 10, pal::butter, 2);
    }
    // The cabinet top the tools rest on.
    roundRectPath(cr, 640, 500, 300, 40, 14);
    fillOutlined(cr, pal::wood, 4);
    roundRectPath(cr, 660, 538, 260, 230, 16);
    fillOutlined(cr, hex(0xfff0e0), 4);
    for (int d = 0; d < 2; ++d) {
        roundRectPath(cr, 680, 556 + d * 100, 220, 84, 12);
        fillOutlined(cr, hex(0xffe2c8), 3);
        cairo_arc(cr, 790, 598 + d * 100, 9, 0, 2 * M_PI);
        fillOutlined(cr, pal::coral, 2.5);
    }
    drawBathMat(cr, 400, 690, 520, 100, hex(0xffe0a8));
    Rng rng(43);
    softBubbles(cr, rng, 10, 260, 30, 360, 200, 8, 20, 0.5);
}

// --- the tub -----------------------------------------------------------------------

void drawTubBack(cairo_t* cr)
{
    const Pt c = px(kRimX, kRimY, kBackX, kBackY, kBackW, kBackH);
    // The inside: a soft porcelain basin, darker towards its far wall.
    cairo_new_path(cr);
    farHalf(cr, c.x, c.y, kRimInnerRx, kRimInnerRy);
    cairo_line_to(cr, c.x + kRimInnerRx - 20, kBackH);
    cairo_line_to(cr, c.x - kRimInnerRx + 20, kBackH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y - kRimInnerRy, 0, kBackH);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.97, 0.98, 1.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The far half of the rim.
    cairo_new_path(cr);
    farHalf(cr, c.x, c.y, kRimOuterRx, kRimOuterRy);
    farHalfBack(cr, c.x, c.y, kRimInnerRx, kRimInnerRy);
    cairo_close_path(cr);
    fillOutlined(cr, kPorcelain, 4);
}

void drawTubFront(cairo_t* cr)
{
    const Pt c = px(kRimX, kRimY, kTopX, kTopY, kTopW, kTopH);
    const double bottom = px(0, kTubBottom + 6, 0, kTopY, kTopW, kTopH).y;
    const double left = c.x - kRimOuterRx + 6, right = c.x + kRimOuterRx - 6;
    // Little golden feet.
    for (double fx : {left + 80, right - 80}) {
        ellipsePath(cr, fx, bottom + 2, 30, 9);
        fillOutlined(cr, pal::honey, 3);
    }
    // The body, hanging from the near half of the rim.
    cairo_new_path(cr);
    cairo_move_to(cr, left, c.y);
    cairo_curve_to(cr, left + 4, c.y + 120, left + 30, bottom, left + 110, bottom);
    cairo_line_to(cr, right - 110, bottom);
    cairo_curve_to(cr, right - 30, bottom, right - 4, c.y + 120, right, c.y);
    nearHalfBack(cr, c.x, c.y, kRimOuterRx - 6, kRimOuterRy);
    cairo_close_path(cr);
    fillOutlined(cr, kTubPink, 5);
    // A cream band with hearts and bubbles painted on.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, left, c.y);
    cairo_curve_to(cr, left + 4, c.y + 120, left + 30, bottom, left + 110, bottom);
    cairo_line_to(cr, right - 110, bottom);
    cairo_curve_to(cr, right - 30, bottom, right - 4, c.y + 120, right, c.y);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, c.y + 120, kTopW, 34);
    fillFlat(cr, hex(0xfff2f6));
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
        double x = left + 110 + i * (right - left - 220) / 5.0;
        if (i % 2) drawHeart(cr, x, c.y + 137, 24, pal::rose, 2.5);
        else drawBubble(cr, x, c.y + 137, 13);
    }
    gloss(cr, left + 60, c.y + 34, 180, 60, 0.35);
    // The near half of the rim, a porcelain lip.
    cairo_new_path(cr);
    nearHalf(cr, c.x, c.y, kRimOuterRx, kRimOuterRy);
    nearHalfBack(cr, c.x, c.y, kRimInnerRx, kRimInnerRy);
    cairo_close_path(cr);
    fillOutlined(cr, kPorcelain, 4);
}

// The water in the tub: `front` is the near part, drawn over the kitten and
// see-through; the back part is the whole surface and is drawn behind it.
void drawWater(cairo_t* cr, bool front)
{
    const Pt s = px(kRimX, kSurfaceY, kWaterLeft + kWaterW / 2.0, kWaterAnchorY + kWaterH / 2.0, kWaterW, kWaterH);
    const double bottom = kWaterH;
    cairo_new_path(cr);
    // The back layer is the whole surface seen from above; the front one only
    // the water in front of its near edge. Either way, closed through the bottom.
    if (front) nearHalf(cr, s.x, s.y, kSurfaceRx, kSurfaceRy);
    else farHalf(cr, s.x, s.y, kSurfaceRx, kSurfaceRy);
    cairo_line_to(cr, s.x + kSurfaceRx, bottom);
    cairo_line_to(cr, s.x - kSurfaceRx, bottom);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, s.y - kSurfaceRy, 0, bottom);
    Rgb top = front ? lighter(kWaterBlue, 0.25) : kWaterBlue;
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, front ? 0.72 : 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, kWaterDeep.r, kWaterDeep.g, kWaterDeep.b, front ? 0.85 : 1.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A bright line along the surface's edge and a few glints and bubbles.
    cairo_new_path(cr);
    if (front) nearHalf(cr, s.x, s.y, kSurfaceRx - 4, kSurfaceRy - 3);
    else farHalf(cr, s.x, s.y, kSurfaceRx - 4, kSurfaceRy - 3);
    setColor(cr, pal::white, front ? 0.9 : 0.6);
    cairo_set_line_width(cr, front ? 6 : 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Ripple rings across the surface, so the waving of the water shows.
    cairo_set_line_width(cr, 2.5);
    for (int ring = 1; ring <= 3; ++ring) {
        cairo_new_path(cr);
        const double k = 1.0 - ring * 0.22;
        if (front) nearHalf(cr, s.x, s.y, kSurfaceRx * k, kSurfaceRy * k);
        else ellipsePath(cr, s.x, s.y, kSurfaceRx * k, kSurfaceRy * k);
        setColor(cr, pal::white, 0.45);
        const double dash[] = {34.0 - ring * 6, 18};
        cairo_set_dash(cr, dash, 2, ring * 11.0);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    Rng rng(front ? 7 : 9);
    for (int i = 0; i < 9; ++i) {
        double a = rng.range(0.1, 0.9) * M_PI;
        double x = s.x + std::cos(a) * kSurfaceRx * rng.range(0.3, 0.9);
        double y = s.y + (front ? 1 : -1) * std::sin(a) * kSurfaceRy * 0.6 + (front ? rng.range(4, 30) : 0);
        if (front) drawBubble(cr, x, y, rng.range(5, 11), 0.9);
        else {
            ellipsePath(cr, x, y, rng.range(14, 30), 3);
            fillFlat(cr, pal::white, 0.55);
        }
    }
    // Wavy bands down the front of the water.
    if (front) {
        setColor(cr, lighter(kWaterBlue, 0.5), 0.5);
        cairo_set_line_width(cr, 4);
        for (int band = 0; band < 3; ++band) {
            const double y0 = s.y + kSurfaceRy + 18 + band * 26;
            cairo_new_path(cr);
            cairo_move_to(cr, s.x - kSurfaceRx + 10, y0);
            for (double x = s.x - kSurfaceRx + 10; x < s.x + kSurfaceRx - 10; x += 40)
                cairo_curve_to(cr, x + 10, y0 - 6, x + 30, y0 + 6, x + 40, y0);
            cairo_stroke(cr);
        }
    }
}

// --- the tap and its water ----------------------------------------------------------

void drawTap(cairo_t* cr)
{
    auto p = [](double X, double Y) { return px(X, Y, kTapX, kTapY, kTapW, kTapH); };
    // A tall swan-neck tap on the far rim: its neck rises where the hint hand
    // points, and its spout hangs over the water where the stream starts.
    const Pt base = p(772, 322), neck = p(772, 396), crown = p(742, 420), spout = p(kSpoutX, kSpoutY + 6);
    ellipsePath(cr, base.x, base.y + 2, 20, 7);
    fillOutlined(cr, darker(kChrome, 0.1), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, base.x, base.y);
    cairo_line_to(cr, neck.x, neck.y);
    cairo_curve_to(cr, neck.x, crown.y, crown.x + 10, crown.y, crown.x, crown.y);
    cairo_curve_to(cr, spout.x + 16, crown.y, spout.x, crown.y + 10, spout.x, spout.y);
    strokeTube(cr, kChrome, 20, 3);
    // The spout's mouth and a shine along the neck.
    ellipsePath(cr, spout.x, spout.y + 1, 12, 5);
    fillOutlined(cr, darker(kChrome, 0.25), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, neck.x - 4, base.y - 8);
    cairo_line_to(cr, neck.x - 4, neck.y + 4);
    setColor(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A pink handle beside the base, easy to find (its petals inside the picture).
    const Pt knob = p(793, 338);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, knob.x, knob.y);
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        roundRectPath(cr, -5, -15, 10, 15, 5);
        cairo_restore(cr);
        fillOutlined(cr, pal::coral, 2.5);
    }
    cairo_arc(cr, knob.x, knob.y, 7, 0, 2 * M_PI);
    fillOutlined(cr, pal::white, 2.5);
}

// Frame k of the running tap: the stream reaches the water on frame 2, then
// ripples and splashes turn over frames 3 to 5.
void drawTapWater(cairo_t* cr, int frame)
{
    auto p = [](double X, double Y) { return px(X, Y, kTapWaterX, kTapWaterY, kTapWaterW, kTapWaterH); };
    const Pt from = p(kSpoutX, kSpoutY - 2);
    const double water = p(0, kSurfaceY - 4).y;
    const double reach = frame == 1 ? from.y + (water - from.y) * 0.45 : water + 26;
    const double wobble = (frame % 2 ? 1.5 : -1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, from.x - 7, from.y);
    cairo_curve_to(cr, from.x - 8 + wobble, from.y + 30, from.x - 6 - wobble, reach - 30, from.x - 6, reach);
    cairo_line_to(cr, from.x + 6, reach);
    cairo_curve_to(cr, from.x + 6 - wobble, reach - 30, from.x + 8 + wobble, from.y + 30, from.x + 7, from.y);
    cairo_close_path(cr);
    fillOutlined(cr, kWaterBlue, 2.5, 0.9);
    // Highlights travelling down the stream.
    setColor(cr, pal::white, 0.85);
    for (int i = 0; i < 3; ++i) {
        double y = from.y + 8 + std::fmod(i * 26 + frame * 9, std::max(10.0, reach - from.y - 14));
        ellipsePath(cr, from.x - 2, y, 2, 6);
        cairo_fill(cr);
    }
    if (frame == 1) {
        drawWaterDrop(cr, from.x, reach + 10, 14, kWaterBlue);
        return;
    }
    // Splash where it meets the water.
    // The ring widens frame by frame, never past the picture's sides.
    const double ring = std::min(10.0 + (frame - 2) * 3, std::min(from.x, kTapWaterW - from.x) - 13);
    ellipsePath(cr, from.x, water, ring + 8, 6);
    setColor(cr, pal::white, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        double dx = side * (8 + ((frame + (side > 0)) % 3) * 5);
        drawWaterDrop(cr, from.x + dx, water - 8 - ((frame + side) % 3) * 5, 10, kWaterBlue);
    }
}

// --- the opening splash -----------------------------------------------------------

// The top of the splash's tongue i: tallest in the middle, tall and short by turns.
double splashTop(int i, int tongues, double base, double h)
{
    double t = (i + 0.5) / tongues;
    return base - (0.35 + 0.55 * std::sin(M_PI * t) + (i % 2 ? -0.12 : 0.08)) * h * 0.66;
}

// Where tongue i of the splash stands on the pool, and how far its tip leans
// out from the middle (tongues burst outwards, so they read as water thrown up
// rather than as a row of fingers).
double splashFoot(int i, int tongues, double w) { return 60 + (i + 0.5) / tongues * (w - 120); }
double splashLean(int i, int tongues) { return ((i + 0.5) / tongues - 0.5) * 120; }

void drawSplash(cairo_t* cr)
{
    const double w = 640, h = 480, cx = w / 2, base = h * 0.8;
    Rng rng(17);
    // A burst of water: tongues leaping up and outwards from a wide pool,
    // tallest in the middle, each thinning to a small round tip. Outlined as
    // one shape: all outlines first, then all fills.
    cairo_new_path(cr);
    ellipsePath(cr, cx, base, w * 0.44, h * 0.15);
    const int tongues = 9;
    for (int i = 0; i < tongues; ++i) {
        double t = (i + 0.5) / tongues;
        double x = splashFoot(i, tongues, w), tipX = x + splashLean(i, tongues);
        double top = splashTop(i, tongues, base, h);
        double r = 20 + 8 * std::sin(M_PI * t), tip = r * 0.5;
        double mid = base - (base - top) * 0.45;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - r * 1.6, base);
        cairo_curve_to(cr, x - r * 0.8, mid, tipX - tip * 1.3, top + tip * 3, tipX - tip, top + tip);
        cairo_arc(cr, tipX, top + tip, tip, M_PI, 2 * M_PI);
        cairo_curve_to(cr, tipX + tip * 1.3, top + tip * 3, x + r * 0.8, mid, x + r * 1.6, base);
        cairo_close_path(cr);
    }
    cairo_path_t* shape = cairo_copy_path(cr);
    setColor(cr, outlineOf(kWaterBlue));
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, shape);
    cairo_path_destroy(shape);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, base + h * 0.15);
    Rgb crest = lighter(kWaterBlue, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, crest.r, crest.g, crest.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kWaterBlue.r, kWaterBlue.g, kWaterBlue.b);
    cairo_set_source(cr, g);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Shine on each tongue and a drop flung off its tip; foam along the pool.
    for (int i = 0; i < tongues; ++i) {
        double x = splashFoot(i, tongues, w), lean = splashLean(i, tongues);
        double top = splashTop(i, tongues, base, h);
        ellipsePath(cr, x + lean * 0.6 - 6, top + 40, 4, 13);
        fillFlat(cr, pal::white, 0.8);
        drawWaterDrop(cr, x + lean * 1.25, top - 26, 18, kWaterBlue, true);
    }
    for (int i = 0; i < 12; ++i) {
        double x = rng.range(110, w - 110), y = rng.range(base - 30, base + 40);
        ellipsePath(cr, x, y, rng.range(16, 30), rng.range(8, 13));
        fillFlat(cr, pal::white, 0.85);
    }
    // Flying drops and bubbles.
    for (int i = 0; i < 14; ++i) {
        double a = M_PI * (1.06 + 0.88 * i / 13.0);
        double r = rng.range(190, 230);
        drawWaterDrop(cr, cx + std::cos(a) * r * 1.3, base - 40 + std::sin(a) * r * 1.6, rng.range(20, 30), kWaterBlue);
    }
    for (int i = 0; i < 10; ++i) drawBubble(cr, rng.range(60, w - 60), rng.range(20, base - 200), rng.range(8, 20));
}

// --- small things -----------------------------------------------------------------

void drawDuck(cairo_t* cr, double w, double h)
{
    const Rgb yellow = hex(0xffe066);
    ellipsePath(cr, w * 0.46, h * 0.7, w * 0.42, h * 0.24); // body
    fillOutlined(cr, yellow, 3.5);
    cairo_new_path(cr); // tail
    cairo_move_to(cr, w * 0.08, h * 0.62);
    cairo_line_to(cr, w * 0.02, h * 0.42);
    cairo_line_to(cr, w * 0.2, h * 0.55);
    cairo_close_path(cr);
    fillOutlined(cr, yellow, 3);
    ellipsePath(cr, w * 0.42, h * 0.68, w * 0.16, h * 0.1); // wing
    fillOutlined(cr, darker(yellow, 0.08), 2.5);
    cairo_arc(cr, w * 0.66, h * 0.34, h * 0.24, 0, 2 * M_PI); // head
    fillOutlined(cr, yellow, 3.5);
    ellipsePath(cr, w * 0.88, h * 0.4, w * 0.1, h * 0.07); // beak
    fillOutlined(cr, hex(0xff9a4a), 2.5);
    cairo_arc(cr, w * 0.7, h * 0.28, h * 0.05, 0, 2 * M_PI); // eye
    fillFlat(cr, pal::eye);
    cairo_arc(cr, w * 0.715, h * 0.265, h * 0.018, 0, 2 * M_PI);
    fillFlat(cr, pal::white);
    ellipsePath(cr, w * 0.7, h * 0.42, h * 0.06, h * 0.035); // blush
    fillFlat(cr, pal::rose, 0.6);
    gloss(cr, w * 0.2, h * 0.48, w * 0.4, h * 0.14, 0.4);
}

void drawShampooBottle(cairo_t* cr)
{
    drawBottle(cr, 45, 76, 136, hex(0xc4b0f4), hex(0xffb8cc));
    drawBubble(cr, 62, 20, 7);
    drawBubble(cr, 70, 10, 5);
}

// --- the kitten on the hair-drying screen -----------------------------------------

// Where the kitten's head is, in the pixels of a picture centred at (sx, sy)
// shown at `scale`, when the kitten stands at (kStandX, kStandY).
struct HeadInPicture {
    Pt c;     // head centre
    double u; // head width
};
HeadInPicture standingHead(double sx, double sy, int w, int h, double scale)
{
    const double hx = kStandX + kKittyHeadDx, hy = kStandY + kKittyHeadDy;
    return {{(hx - sx) / scale + w / 2.0, (sy - hy) / scale + h / 2.0}, kKittyHeadU / scale};
}

// The kitten just out of the tub: a towel round its shoulders and one on its head.
void drawKittenInTowel(cairo_t* cr)
{
    const HeadInPicture hd = standingHead(kStandX, kStandY, kKittyW, kKittyH, 1.0);
    const double u = hd.u;
    const Pt h = hd.c;
    KittenStyle style;
    style.pose = Pose::FaceCloseUp;
    style.eyes = Eyes::Happy;
    drawKitten(cr, style, h.x, h.y, u);
    const Rgb towel = hex(0xb8e0ff);
    cairo_new_path(cr);
    cairo_move_to(cr, h.x - 0.68 * u, kKittyH + 4);
    cairo_curve_to(cr, h.x - 0.7 * u, h.y + 0.7 * u, h.x - 0.4 * u, h.y + 0.5 * u, h.x, h.y + 0.62 * u);
    cairo_curve_to(cr, h.x + 0.4 * u, h.y + 0.5 * u, h.x + 0.7 * u, h.y + 0.7 * u, h.x + 0.68 * u, kKittyH + 4);
    cairo_close_path(cr);
    fillOutlined(cr, towel, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, h.x - 0.5 * u, h.y - 0.28 * u);
    cairo_curve_to(cr, h.x - 0.52 * u, h.y - 0.8 * u, h.x + 0.52 * u, h.y - 0.8 * u, h.x + 0.5 * u, h.y - 0.28 * u);
    cairo_curve_to(cr, h.x + 0.2 * u, h.y - 0.38 * u, h.x - 0.2 * u, h.y - 0.38 * u, h.x - 0.5 * u, h.y - 0.28 * u);
    cairo_close_path(cr);
    fillOutlined(cr, towel, 5);
    setColor(cr, lighter(towel, 0.55));
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, h.x - 0.4 * u, h.y - 0.42 * u);
    cairo_curve_to(cr, h.x - 0.1 * u, h.y - 0.5 * u, h.x + 0.1 * u, h.y - 0.5 * u, h.x + 0.4 * u, h.y - 0.42 * u);
    cairo_stroke(cr);
}

// One puff of fur: three overlapping round lobes with a curl of a strand.
void drawTuft(cairo_t* cr, double cx, double cy, double r, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_arc(cr, -r * 0.55, 0, r * 0.62, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, r * 0.55, 0, r * 0.62, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -r * 0.35, r * 0.72, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_t* path = cairo_copy_path(cr);
    Rgb o = outlineOf(kFluff);
    setColor(cr, o);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    setColor(cr, kFluff);
    cairo_fill(cr);
    setColor(cr, lighter(kFluff, 0.5), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -r * 0.3, -r * 0.2);
    cairo_curve_to(cr, -r * 0.1, -r * 0.7, r * 0.3, -r * 0.6, r * 0.25, -r * 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Fluffed-up fur round the head and on the chest, drawn where the kitten's
// head is, so it sits on the kitten once the hair sprite fades in.
void drawHair(cairo_t* cr)
{
    const HeadInPicture hd = standingHead(kHairX, kHairY, kHairW, kHairH, kHairScale);
    const double u = hd.u;
    const Pt h = hd.c;
    // Around the head's outline (y down: -90 degrees is the top), skipping the ears.
    const double angles[] = {-90, -68, -112, -18, 4, 26, -162, 176, 154};
    for (double a : angles) {
        double t = a * M_PI / 180;
        double x = h.x + std::cos(t) * 0.52 * u, y = h.y + std::sin(t) * 0.44 * u;
        drawTuft(cr, x, y, 0.11 * u, t + M_PI / 2);
    }
    // A curl on the forehead.
    drawTuft(cr, h.x, h.y - 0.36 * u, 0.09 * u, 0);
    // The chest ruff and the shoulders.
    for (int i = -2; i <= 2; ++i)
        drawTuft(cr, h.x + i * 0.15 * u, h.y + 0.58 * u - std::abs(i) * 0.03 * u, 0.12 * u, M_PI + i * 0.15);
    for (int side = -1; side <= 1; side += 2)
        drawTuft(cr, h.x + side * 0.62 * u, h.y + 0.74 * u, 0.12 * u, side * M_PI / 2);
    // A few sparkles: freshly dried and soft.
    drawSparkle(cr, h.x - 0.55 * u, h.y - 0.5 * u, 14);
    drawSparkle(cr, h.x + 0.6 * u, h.y - 0.3 * u, 11);
    drawSparkle(cr, h.x + 0.45 * u, h.y + 0.95 * u, 12);
}

} // namespace

ASSET_GROUP(bath)
{
    out.png("bubble_bath_view_bg.png", 1024, 768, [](cairo_t* cr) { drawBathroom(cr); });
    out.png("bathtub_back.png", kBackW, kBackH, [](cairo_t* cr) { drawTubBack(cr); });
    out.png("bath_view_bathtub_top.png", kTopW, kTopH, [](cairo_t* cr) { drawTubFront(cr); });
    out.png("bath_view_bathtub_water_3.png", kWaterW, kWaterH, [](cairo_t* cr) { drawWater(cr, false); });
    out.png("bath_view_bathtub_water_2.png", kWaterW, kWaterH, [](cairo_t* cr) { drawWater(cr, true); });
    out.png("bathtub_nal.png", kTapW, kTapH, [](cairo_t* cr) { drawTap(cr); });
    for (int f = 1; f <= 5; ++f)
        out.png("bathtub_nal_water_animaton_" + std::to_string(f) + ".png", kTapWaterW, kTapWaterH,
                [f](cairo_t* cr) { drawTapWater(cr, f); });
    // The splash and the soap are drawn inside their canvas, standing where they stood.
    out.png("Water-Splash.png", 640, 480, [](cairo_t* cr) { drawInside(cr, 640, 480, 320, 384, drawSplash); });
    out.png("toy.png", 104, 92, [](cairo_t* cr) { drawDuck(cr, 104, 92); });
    out.png("bubble_shampu_1.png", 90, 152, [](cairo_t* cr) { drawShampooBottle(cr); });
    out.png("bath_saop.png", 110, 72, [](cairo_t* cr) {
        drawInside(cr, 110, 72, 55, 37, [](cairo_t* c) { drawSoap(c, 55, 37, 100, hex(0xffc2dc)); });
    });

    out.png("bubble_bath_view_bg_2.png", 1024, 768, [](cairo_t* cr) { drawDryingRoom(cr); });
    out.png("bathtub_kitty_1.png", kKittyW, kKittyH, [](cairo_t* cr) { drawKittenInTowel(cr); });
    out.png("hair.png", kHairW, kHairH, [](cairo_t* cr) { drawHair(cr); });
    // The dryer's nozzle and the brush's bristles lie up and to the left of the
    // picture's centre, where the screen puts their working area.
    out.png("dryer.png", 280, 280, [](cairo_t* cr) { drawHairDryer(cr, 142, 106, 240, hex(0xc4b4ff)); });
    out.png("hair_brush.png", 300, 300, [](cairo_t* cr) {
        drawInside(cr, 300, 300, 98, 108, [](cairo_t* c) { drawHairBrush(c, 98, 108, 260, hex(0xffa8c0)); });
    });
}
