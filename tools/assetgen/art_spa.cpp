// The facial spa's pictures: the room, the kitten close-up and its blink, the
// face mask and cucumber slices, the tools on the tray, the table with the
// bowl and its contents, the powder jar and liquid bottle with their pours.
//
// Every size comes from where the screen shows the picture: the kitten is
// centred at design (569, 358) with its eyes on the cucumber targets (409, 438)
// and (581, 438), so the foam bubbles, drops and face points lie on its face.
#include "tools/assetgen/kit.h"

#include "activities/spa/layout.h"

#include <cmath>

using namespace kit;

namespace {

// --- where things are on the spa screen (design units, y up) ----------------

constexpr double kKittyX = spa::kKittyAt.x, kKittyY = spa::kKittyAt.y; // the kitten sprite's centre
constexpr int kKittyW = 700, kKittyH = 716;                            // reaches the bottom of the screen
constexpr double kHeadX = spa::kHeadAt.x, kHeadY = spa::kHeadAt.y;     // head centre, between the eyes
constexpr double kHeadU = 430;                                         // head width (eye spacing 0.4 of it)
constexpr double kMaskX = spa::kMaskAt.x, kMaskY = spa::kMaskAt.y;     // the mask sprite's centre

constexpr double kBowlX = spa::kBowlHome.x, kBowlY = spa::kBowlHome.y; // the bowl at rest on the table
constexpr int kBowlW = 300, kBowlH = 224;
constexpr double kRimCx = 150, kRimCy = 80; // rim ellipse, bowl picture pixels
constexpr double kRimRx = 138, kRimRy = 36;
constexpr int kLayerW = 260, kLayerH = 120; // powder, liquid, paste pictures

constexpr double kPourX = spa::kPourPlace.x, kPourY = spa::kPourPlace.y; // where the jar and the bottle pour
constexpr int kPourW = 300, kPourH = 300;

const Rgb kMaskGreen = hex(0xa8dca0);
const Rgb kPorcelain = hex(0xfff8f2);
const Rgb kBowlBand = hex(0xf7b8c8);
const Rgb kPowderPink = hex(0xfbe2ea);
const Rgb kLiquidBlue = hex(0xb6e4f4);
const Rgb kJarPink = hex(0xf9b4c6);
const Rgb kBottleAqua = hex(0x9ad8e4);

Pt kittyPixel(double X, double Y) { return designToPixel(X, Y, kKittyX, kKittyY, kKittyW, kKittyH); }

// --- the kitten ---------------------------------------------------------------

// The soap, the shower and the towel are shared with the bath and the hand
// washing and drawn with the shell's pictures.

// The close-up head with a body reaching the bottom of the picture, so on
// either screen the kitten sits behind the table or in the tub, not floating.
void drawSpaKitten(cairo_t* cr, Eyes eyes)
{
    const double u = kHeadU;
    const Pt h = kittyPixel(kHeadX, kHeadY);
    const double bottom = kKittyH + 4;
    const double line = std::max(2.0, u * 0.028);

    // Tail curling up behind the right shoulder.
    cairo_new_path(cr);
    cairo_move_to(cr, h.x + 0.5 * u, h.y + 0.95 * u);
    cairo_curve_to(cr, h.x + 0.85 * u, h.y + 0.9 * u, h.x + 0.88 * u, h.y + 0.5 * u, h.x + 0.72 * u, h.y + 0.38 * u);
    setColor(cr, outlineOf(pal::orangeFur));
    cairo_set_line_width(cr, 0.11 * u + 2 * line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::orangeFur);
    cairo_set_line_width(cr, 0.11 * u);
    cairo_stroke(cr);
    cairo_arc(cr, h.x + 0.72 * u, h.y + 0.38 * u, 0.06 * u, 0, 2 * M_PI);
    fillFlat(cr, pal::orangeStripe);

    // One body from the shoulders down to the bottom edge, shaded and
    // outlined as one shape, its stripes inside it.
    KittenStyle style;
    style.fur = Fur::Orange;
    style.pose = Pose::FaceCloseUp;
    style.eyes = eyes;
    style.mouth = Mouth::Smile;
    style.bodyTo = (bottom - h.y) / u;
    drawKitten(cr, style, h.x, h.y, u);

    // Front paws resting at the bottom edge.
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, h.x + side * 0.24 * u, bottom - 0.05 * u, 0.15 * u, 0.1 * u);
        fillOutlined(cr, pal::orangeFur, line);
        setColor(cr, outlineOf(pal::orangeFur));
        cairo_set_line_width(cr, line * 0.8);
        for (int t = -1; t <= 1; t += 2) {
            double x = h.x + side * 0.24 * u + t * 0.05 * u;
            cairo_move_to(cr, x, bottom - 0.12 * u);
            cairo_line_to(cr, x, bottom - 0.07 * u);
        }
        cairo_stroke(cr);
    }
    // A flower clip by the right ear: this kitten is here to be pampered.
    drawFlower(cr, h.x + 0.34 * u, h.y - 0.36 * u, 0.07 * u, hex(0xffb3c7), pal::butter);
}

// --- face mask and cucumber ------------------------------------------------------

// A clay mask over the face with holes for the eyes and the nose.
void drawFaceMask(cairo_t* cr)
{
    const double u = kHeadU;
    const Pt h = designToPixel(kHeadX, kHeadY, kMaskX, kMaskY, kKittyW, kKittyH);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    // Wavy edge, like paste put on with a brush: points close enough that
    // the edge stays round at 2x.
    const int n = 180;
    for (int i = 0; i <= n; ++i) {
        double a = i * 2 * M_PI / n;
        double wob = 1 + 0.035 * std::sin(a * 5) + 0.02 * std::cos(a * 3);
        double x = h.x + std::cos(a) * 0.46 * u * wob;
        double y = h.y + std::sin(a) * (std::sin(a) > 0 ? 0.36 : 0.37) * u * wob;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        ellipsePath(cr, h.x + side * 0.2 * u, h.y - 0.04 * u, 0.115 * u, 0.13 * u);
    }
    cairo_new_sub_path(cr);
    ellipsePath(cr, h.x, h.y + 0.15 * u, 0.1 * u, 0.085 * u);
    cairo_path_t* shape = cairo_copy_path(cr);
    fillOutlined(cr, kMaskGreen, 4);
    // Brush strokes and flecks of cucumber in the paste.
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    Rng rng(61);
    setColor(cr, lighter(kMaskGreen, 0.45), 0.7);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        double x = h.x + rng.sym() * 0.4 * u, y = h.y + rng.sym() * 0.3 * u;
        cairo_move_to(cr, x - 28, y);
        cairo_curve_to(cr, x - 10, y - 10, x + 10, y + 8, x + 28, y - 2);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 40; ++i) {
        cairo_arc(cr, h.x + rng.sym() * 0.44 * u, h.y + rng.sym() * 0.34 * u, rng.range(2, 4.5), 0, 2 * M_PI);
        setColor(cr, darker(kMaskGreen, 0.25), 0.6);
        cairo_fill(cr);
    }
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

void drawCucumberSlice(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillOutlined(cr, hex(0x5fa85a), 3.5);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
    fillFlat(cr, hex(0xc8efa8));
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * M_PI);
    fillFlat(cr, hex(0xe6f9cf));
    setColor(cr, hex(0xa6d58a));
    for (int i = 0; i < 8; ++i) {
        double a = i * 2 * M_PI / 8;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * r * 0.34, cy + std::sin(a) * r * 0.34);
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, 0, r * 0.09, r * 0.045);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    gloss(cr, cx - r * 0.6, cy - r * 0.8, r * 1.2, r * 0.6, 0.35);
}

// --- bowl ---------------------------------------------------------------------------

void bowlBodyPath(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, kRimCx - kRimRx, kRimCy);
    cairo_curve_to(cr, kRimCx - kRimRx, 160, kRimCx - 70, 200, kRimCx, 202);
    cairo_curve_to(cr, kRimCx + 70, 200, kRimCx + kRimRx, 160, kRimCx + kRimRx, kRimCy);
}

void drawBowlFoot(cairo_t* cr)
{
    ellipsePath(cr, kRimCx, 206, 62, 13);
    fillOutlined(cr, darker(kPorcelain, 0.08), 4);
}

// The back: the whole bowl with its inside showing.
void drawBowlBack(cairo_t* cr)
{
    drawBowlFoot(cr);
    bowlBodyPath(cr);
    cairo_close_path(cr);
    fillOutlined(cr, kPorcelain, 4);
    ellipsePath(cr, kRimCx, kRimCy, kRimRx, kRimRy);
    fillOutlined(cr, kPorcelain, 4);
    ellipsePath(cr, kRimCx, kRimCy + 3, kRimRx - 12, kRimRy - 8);
    fillFlat(cr, hex(0xf1ddd6));
}

// The front: the body up to the near half of the rim, drawn over the contents.
void drawBowlFront(cairo_t* cr)
{
    drawBowlFoot(cr);
    bowlBodyPath(cr);
    // Back along the near half of the rim, right to left.
    cairo_save(cr);
    cairo_translate(cr, kRimCx, kRimCy);
    cairo_scale(cr, kRimRx, kRimRy);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    fillOutlined(cr, kPorcelain, 4);
    // A pastel band with hearts round the belly.
    cairo_save(cr);
    bowlBodyPath(cr);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 138, kBowlW, 22);
    fillFlat(cr, kBowlBand);
    for (int i = 0; i < 5; ++i) drawHeart(cr, 50 + i * 50, 149, 14, pal::white, 0);
    cairo_restore(cr);
    gloss(cr, kRimCx - 100, kRimCy + 40, 60, 50, 0.4);
}

// The surface of what is in the bowl, in the picture of a layer centred at
// design (layerX, layerY): an ellipse just below the rim.
Pt layerRimCentre(double layerX, double layerY)
{
    const double rimX = kBowlX - kBowlW / 2.0 + kRimCx;
    const double rimY = kBowlY + kBowlH / 2.0 - kRimCy;
    return designToPixel(rimX, rimY, layerX, layerY, kLayerW, kLayerH);
}

void drawBowlLayer(cairo_t* cr, double layerX, double layerY, Rgb c, int kind)
{
    const Pt p = layerRimCentre(layerX, layerY);
    const double cy = p.y + 8;
    // The layers sit a little right of the rim's centre: narrow enough that
    // the outline stays inside the picture, still centred in the rim.
    const double rx = std::min(kRimRx - 16, std::min(p.x, kLayerW - p.x) - 4);
    ellipsePath(cr, p.x, cy, rx, kRimRy - 12);
    fillOutlined(cr, c, 3);
    Rng rng(17 + kind);
    if (kind == 0) { // powder: a soft heap
        ellipsePath(cr, p.x + 6, cy - 8, 60, 20);
        fillOutlined(cr, lighter(c, 0.3), 3);
        for (int i = 0; i < 30; ++i) {
            cairo_arc(cr, p.x + rng.sym() * 100, cy + rng.sym() * 14, 1.8, 0, 2 * M_PI);
            fillFlat(cr, pal::white, 0.8);
        }
    } else if (kind == 1) { // liquid: a shine and ripples
        setColor(cr, pal::white, 0.7);
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, p.x + 10, cy);
            cairo_scale(cr, 1, 0.3);
            cairo_arc(cr, 0, 0, 20 + i * 22, M_PI * 1.1, M_PI * 1.6);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
    } else { // paste: swirls of clay
        setColor(cr, lighter(c, 0.4), 0.9);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, p.x, cy);
            cairo_scale(cr, 1, 0.28);
            cairo_arc(cr, 0, 0, 24 + i * 26, M_PI * (0.2 + i * 0.5), M_PI * (1.3 + i * 0.5));
            cairo_restore(cr);
            cairo_stroke(cr);
        }
    }
}

// --- tools -----------------------------------------------------------------------------

void drawPowderJar(cairo_t* cr, double cx, double cy, double size)
{
    drawJar(cr, cx, cy, size, kJarPink, pal::cream);
    drawFlower(cr, cx, cy + size * 0.12, size * 0.14, pal::white, pal::butter);
}

void drawLiquidBottle(cairo_t* cr, double cx, double cy, double size)
{
    drawBottle(cr, cx, cy, size, kBottleAqua, pal::white);
    drawHeart(cr, cx, cy + size * 0.12, size * 0.14, pal::white, 2);
}

// A pour seen in three frames: the vessel tips over the bowl (to the lower
// left of the pour place), its contents fall into the bowl in the second
// frame, and in the third it is tipped right over and empty. The screen lifts
// the vessel away while it still shows the third frame, so that frame holds
// the vessel alone: a stream drawn into it would travel along, beside the bowl.
void drawPourFrame(cairo_t* cr, int frame, bool powder)
{
    const double tilt[3] = {-35, -70, -105}; // degrees, counter-clockwise
    const Pt vessel{170, 120};
    const double rimX = kBowlX - kBowlW / 2.0 + kRimCx;
    const double rimY = kBowlY + kBowlH / 2.0 - kRimCy;
    const Pt bowl = designToPixel(rimX, rimY, kPourX, kPourY, kPourW, kPourH);
    const double a = tilt[frame - 1] * M_PI / 180;
    // The vessel's mouth after turning: the top of the vessel, rotated.
    const double mouthDist = powder ? 55 : 72;
    const Pt mouth{vessel.x + std::sin(a) * mouthDist, vessel.y - std::cos(a) * mouthDist};

    if (frame == 2) {
        const Rgb c = powder ? kPowderPink : kLiquidBlue;
        const double width = 10;
        cairo_new_path(cr);
        cairo_move_to(cr, mouth.x, mouth.y);
        cairo_curve_to(cr, mouth.x - 30, mouth.y + 10, bowl.x + 30, bowl.y - 90, bowl.x + 20, bowl.y - 4);
        setColor(cr, outlineOf(c), 0.8);
        cairo_set_line_width(cr, width + 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        if (powder) { // a puff where the powder lands
            Rng rng(frame);
            for (int i = 0; i < 14; ++i) {
                cairo_arc(cr, bowl.x + 20 + rng.sym() * 26, bowl.y - 8 + rng.sym() * 10, rng.range(3, 7), 0, 2 * M_PI);
                fillFlat(cr, pal::white, 0.8);
            }
        } else {
            for (int i = 0; i < 3; ++i) drawWaterDrop(cr, bowl.x + 4 + i * 16, bowl.y - 14 - (i % 2) * 10, 14, c);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, vessel.x, vessel.y);
    cairo_rotate(cr, a);
    if (powder) drawPowderJar(cr, 0, 0, 104);
    else drawLiquidBottle(cr, 0, 0, 140);
    cairo_restore(cr);
}

void drawMixingSpatula(cairo_t* cr, double w, double h)
{
    const Rgb wood = pal::wood;
    roundRectPath(cr, w / 2 - 7, 6, 14, h * 0.62, 7);
    fillOutlined(cr, wood, 3);
    ellipsePath(cr, w / 2, h * 0.78, w / 2 - 6, h * 0.17);
    fillOutlined(cr, lighter(wood, 0.2), 3);
    ellipsePath(cr, w / 2, h * 0.8, w / 2 - 16, h * 0.1);
    fillFlat(cr, darker(wood, 0.08), 0.6);
    cairo_arc(cr, w / 2, 16, 4, 0, 2 * M_PI);
    fillFlat(cr, darker(wood, 0.3));
}

void drawMaskBrush(cairo_t* cr, double w, double h)
{
    roundRectPath(cr, w / 2 - 8, 6, 16, h * 0.55, 8);
    fillOutlined(cr, pal::lilac, 3);
    roundRectPath(cr, w / 2 - 16, h * 0.55, 32, 20, 5);
    fillOutlined(cr, hex(0xdfe6ee), 3);
    // Wide soft bristles with paste on the tips.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - 18, h * 0.55 + 18);
    cairo_curve_to(cr, w / 2 - 30, h * 0.8, w / 2 - 22, h - 8, w / 2, h - 6);
    cairo_curve_to(cr, w / 2 + 22, h - 8, w / 2 + 30, h * 0.8, w / 2 + 18, h * 0.55 + 18);
    cairo_close_path(cr);
    fillOutlined(cr, pal::cream, 3);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - 26, h * 0.84);
    cairo_curve_to(cr, w / 2 - 22, h - 8, w / 2 + 22, h - 8, w / 2 + 26, h * 0.84);
    cairo_close_path(cr);
    fillFlat(cr, kMaskGreen);
    cairo_restore(cr);
}

// --- room and table -------------------------------------------------------------------

void drawTowelRoll(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillOutlined(cr, c, 3);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * M_PI);
    setColor(cr, outlineOf(c), 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.25, 0, 2 * M_PI);
    setColor(cr, outlineOf(c), 0.6);
    cairo_stroke(cr);
}

void drawCandle(cairo_t* cr, double cx, double base, double h)
{
    roundRectPath(cr, cx - 12, base - h, 24, h, 6);
    fillOutlined(cr, pal::cream, 3);
    ellipsePath(cr, cx, base - h - 12, 6, 11);
    fillOutlined(cr, pal::honey, 2);
    ellipsePath(cr, cx, base - h - 9, 3, 5);
    fillFlat(cr, pal::white, 0.9);
}

void drawPlant(cairo_t* cr, double cx, double base)
{
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, base - 40);
        cairo_rotate(cr, i * 0.38);
        ellipsePath(cr, 0, -46, 16, 46);
        cairo_restore(cr);
        fillOutlined(cr, i % 2 ? pal::leaf : pal::mint, 3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, base - 50);
    cairo_line_to(cr, cx + 34, base - 50);
    cairo_line_to(cr, cx + 26, base);
    cairo_line_to(cr, cx - 26, base);
    cairo_close_path(cr);
    fillOutlined(cr, pal::coral, 3);
}

void drawSpaRoom(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xd9f1ec);
    room.floor = hex(0xf1d9c8);
    room.floorTop = 560;
    room.wallPattern = Pattern::Waves;
    room.floorPattern = Pattern::Tiles;
    room.window = false;
    drawRoom(cr, 1024, 768, room);

    // A round window with a soft sky on the left wall.
    cairo_arc(cr, 140, 170, 96, 0, 2 * M_PI);
    fillOutlined(cr, pal::white, 5);
    cairo_arc(cr, 140, 170, 80, 0, 2 * M_PI);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 90, 0, 250);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.72, 0.87, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.9, 0.92);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    ellipsePath(cr, 110, 190, 36, 16);
    fillFlat(cr, pal::white, 0.9);
    ellipsePath(cr, 165, 150, 28, 12);
    fillFlat(cr, pal::white, 0.85);
    cairo_move_to(cr, 60, 170);
    cairo_line_to(cr, 220, 170);
    cairo_move_to(cr, 140, 90);
    cairo_line_to(cr, 140, 250);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);

    // A little shelf on the right wall, below the buttons, with rolled towels
    // and candles.
    roundRectPath(cr, 872, 500, 146, 14, 6);
    fillOutlined(cr, pal::wood, 4);
    drawTowelRoll(cr, 900, 478, 22, hex(0xffc7d6));
    drawTowelRoll(cr, 945, 478, 22, hex(0xc9e4ff));
    drawTowelRoll(cr, 922, 440, 22, hex(0xfff0b8));
    drawCandle(cr, 992, 500, 34);

    // Pebbles and a plant on the floor, sparkles in the air.
    drawPlant(cr, 90, 640);
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, 860 + i * 38, 700 - (i % 2) * 10, 24, 14);
        fillOutlined(cr, mix(pal::lavender, pal::white, 0.3 * i), 3);
    }
    drawSparkle(cr, 300, 90, 14);
    drawSparkle(cr, 720, 70, 10);
    drawSparkle(cr, 640, 130, 8);
    drawFlower(cr, 260, 300, 16, pal::pink, pal::butter);
    drawFlower(cr, 760, 330, 13, pal::lavender, pal::butter);
}

// A low spa table seen from the front: a light wooden top and a scalloped cloth.
void drawSpaTable(cairo_t* cr, double w, double h)
{
    roundRectPath(cr, 6, 30, w - 12, h - 30, 18);
    fillOutlined(cr, hex(0xf6e7da), 5);
    // Scalloped cloth with a pattern.
    cairo_save(cr);
    roundRectPath(cr, 6, 30, w - 12, h - 30, 18);
    cairo_clip(cr);
    drawPattern(cr, Pattern::Dots, 6, 60, w - 12, h - 60, hex(0xf6e7da));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 52);
    for (double x = 0; x < w; x += 50) cairo_curve_to(cr, x + 10, 90, x + 40, 90, x + 50, 52);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xffd2dc), 4);
    cairo_restore(cr);
    // The table's outline again, over the dots and the cloth at its edge.
    roundRectPath(cr, 6, 30, w - 12, h - 30, 18);
    setColor(cr, outlineOf(hex(0xf6e7da)));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundRectPath(cr, 2, 6, w - 4, 40, 16);
    fillOutlined(cr, pal::wood, 5);
    gloss(cr, 40, 8, w - 80, 18, 0.3);
}

} // namespace

ASSET_GROUP(spa)
{
    out.png("spa_bg.png", 1024, 768, [](cairo_t* cr) { drawSpaRoom(cr); });
    out.png("spa_kitty_1.png", kKittyW, kKittyH, [](cairo_t* cr) { drawSpaKitten(cr, Eyes::Open); });
    out.png("spa_kitty_2.png", kKittyW, kKittyH, [](cairo_t* cr) { drawSpaKitten(cr, Eyes::Blink); });
    out.png("kitty_face_mask.png", kKittyW, kKittyH, [](cairo_t* cr) { drawFaceMask(cr); });
    out.png("kitty_face_cucumber.png", 110, 110, [](cairo_t* cr) { drawCucumberSlice(cr, 55, 55, 50); });

    out.png("sponge_use.png", 130, 96, [](cairo_t* cr) { drawSponge(cr, 65, 48, 120); });

    out.png("spa_bg_table.png", 900, 196, [](cairo_t* cr) { drawSpaTable(cr, 900, 196); });
    out.png("bowl_back.png", kBowlW, kBowlH, [](cairo_t* cr) { drawBowlBack(cr); });
    out.png("bowl_front.png", kBowlW, kBowlH, [](cairo_t* cr) { drawBowlFront(cr); });
    out.png("bowl_in_powder.png", kLayerW, kLayerH, [](cairo_t* cr) { drawBowlLayer(cr, 507, 105, kPowderPink, 0); });
    out.png("bowl_in_liquide.png", kLayerW, kLayerH, [](cairo_t* cr) { drawBowlLayer(cr, 504, 104, kLiquidBlue, 1); });
    // The paste is a child of the bowl at (148, 113) of the bowl's picture.
    out.png("bowl_in_powder_mix.png", kLayerW, kLayerH, [](cairo_t* cr) {
        drawBowlLayer(cr, kBowlX - kBowlW / 2.0 + 148, kBowlY - kBowlH / 2.0 + 113, kMaskGreen, 2);
    });

    out.png("facial_powder_on_table.png", 120, 130, [](cairo_t* cr) { drawPowderJar(cr, 60, 68, 108); });
    out.png("facial_liquide_bottel_on_table.png", 90, 160, [](cairo_t* cr) { drawLiquidBottle(cr, 45, 80, 150); });
    for (int f = 1; f <= 3; ++f) {
        out.png("facial_powder_animation_" + std::to_string(f) + ".png", kPourW, kPourH,
                [f](cairo_t* cr) { drawPourFrame(cr, f, true); });
        out.png("facial_liquide_animation_" + std::to_string(f) + ".png", kPourW, kPourH,
                [f](cairo_t* cr) { drawPourFrame(cr, f, false); });
    }
    out.png("bowl_brush.png", 64, 190, [](cairo_t* cr) { drawMixingSpatula(cr, 64, 190); });
    out.png("use_brush.png", 76, 200, [](cairo_t* cr) { drawMaskBrush(cr, 76, 200); });
}
