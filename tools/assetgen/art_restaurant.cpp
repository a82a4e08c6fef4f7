// Pictures of the restaurant: the room, the two kittens at the table, the menu
// book, and the three dishes (pizza, cup cake, juice) with their parts.
//
// Every picture is sized and drawn from the layout of the restaurant screen:
// a Pic knows where its sprite stands on the 1024 x 768 design screen, so the
// things inside it are drawn at design points (y up) and line up with the
// other pictures they meet (the fruits drop into the jug, the juice fills the
// jug's inside, the decorations sit on the glass rim, the toppings on the pizza).
#include "tools/assetgen/kit.h"

#include "activities/restaurant/layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace kit;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A sprite's picture: w x h pixels centred at design point (sx, sy).
struct Pic {
    // The picture's centre on the design screen. It has to be the spot where the screen puts the
    // sprite, because the shapes inside are given as screen positions: a wrong centre shifts the
    // whole drawing within its canvas.
    double sx = 0, sy = 0;
    int w = 0, h = 0;
    Pic(double x, double y, int width, int height) : sx(x), sy(y), w(width), h(height) {}
    Pic(const DesignPoint& at, int width, int height) : Pic(at.x, at.y, width, height) {}
    // One design unit is one pixel, so the mapping shifts x and flips y without scaling. For a 100
    // x 100 picture centred at (500, 400), design point (520, 420) lands at pixel (70, 30): 520 -
    // 500 + 50 across, 50 - 20 down.
    double X(double x) const { return x - sx + w / 2.0; }
    double Y(double y) const { return h / 2.0 - (y - sy); }
    Pt p(double x, double y) const { return {X(x), Y(y)}; }
};

void moveTo(cairo_t* cr, const Pic& c, double x, double y) { cairo_move_to(cr, c.X(x), c.Y(y)); }
void lineTo(cairo_t* cr, const Pic& c, double x, double y) { cairo_line_to(cr, c.X(x), c.Y(y)); }
void curveTo(cairo_t* cr, const Pic& c, double x1, double y1, double x2, double y2, double x3, double y3)
{
    cairo_curve_to(cr, c.X(x1), c.Y(y1), c.X(x2), c.Y(y2), c.X(x3), c.Y(y3));
}
// The centre is a design point, but the radii go through unchanged, since lengths are the same in
// both spaces.
void ellipseAt(cairo_t* cr, const Pic& c, double x, double y, double rx, double ry)
{
    ellipsePath(cr, c.X(x), c.Y(y), rx, ry);
}

// Strokes the current path and uses it up, as cairo_stroke does. That is why shapes with a dark
// edge and a lighter core build the same path twice: a wide stroke in the outline colour, then a
// narrower one on top.
void stroke(cairo_t* cr, Rgb col, double width, double alpha = 1.0)
{
    setColor(cr, col, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Palette of the food.
const Rgb kDough = hex(0xF6D79A);
const Rgb kCrust = hex(0xE8B467);
const Rgb kSauce = hex(0xE8503F);
const Rgb kCheese = hex(0xFFE58A);
const Rgb kPepperoni = hex(0xC9423A);
const Rgb kGreenPepper = hex(0x5DBB4A);
const Rgb kYellowPepper = hex(0xFFD23F);
const Rgb kMushroom = hex(0xE9D3B4);
const Rgb kOnion = hex(0xC98BD6);
const Rgb kTomato = hex(0xF2554A);
const Rgb kJuice = hex(0xFFA04D);
const Rgb kGlassTint = hex(0xE4F4FF);
const Rgb kBlender = hex(0xB9A3F2);
const Rgb kBlenderBase = hex(0xFF9E9E);

// ============================================================================
// The room and the table
// ============================================================================

void drawLamp(cairo_t* cr, double x, double cordTop, double y, Rgb shade)
{
    // All positions in this function are pixels with y growing downward, so y - 30 is above the
    // shade and y + 26 below its middle. The cord comes first and the shade is painted afterwards.
    cairo_move_to(cr, x, cordTop);
    cairo_line_to(cr, x, y - 30);
    stroke(cr, pal::woodDark, 4);
    cairo_move_to(cr, x - 60, y + 20);
    cairo_curve_to(cr, x - 52, y - 40, x + 52, y - 40, x + 60, y + 20);
    cairo_close_path(cr);
    fillOutlined(cr, shade, 4);
    ellipsePath(cr, x, y + 26, 16, 10);
    fillOutlined(cr, pal::butter, 3);
    // A soft pool of light under the lamp.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y + 30, 5, x, y + 60, 150);
    // The alpha falls from 0.35 to 0 exactly at radius 150, the radius of the circle filled below
    // and about the same centre. The light therefore fades out with no visible rim; changing one
    // radius without the other would show an edge.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.75, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.75, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y + 60, 150, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Splits the width into 12 equal stripes, each ending in a half circle as wide as itself. At w =
// 1024 a stripe is 85.3 wide, so its scallop has a radius of 42.7 and hangs down to about y =
// 94.7.
void drawAwning(cairo_t* cr, int w)
{
    const int stripes = 12;
    double sw = double(w) / stripes;
    for (int i = 0; i < stripes; ++i) {
        double x = i * sw;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + sw, 0);
        cairo_line_to(cr, x + sw, 52);
        // With y pointing down, the angles 0 to pi run from the right end through the bottom to
        // the left end. The arc therefore starts where the last line stopped and closes the stripe
        // without a crossing.
        cairo_arc(cr, x + sw / 2, 52, sw / 2, 0, kPi);
        cairo_close_path(cr);
        fillOutlined(cr, i % 2 ? pal::white : pal::coral, 3);
    }
}

void drawWallMenu(cairo_t* cr, double x, double y, double w, double h)
{
    roundRectPath(cr, x - 8, y - 8, w + 16, h + 16, 18);
    fillOutlined(cr, pal::wood, 4);
    roundRectPath(cr, x, y, w, h, 12);
    fillFlat(cr, hex(0x4E6B5C));
    drawText(cr, "MENU", x + w / 2, y + 34, 30, pal::white, hex(0x2F463A), 3);
    for (int i = 0; i < 3; ++i) {
        // Three rows at 72, 102 and 132 below the board's top. Each line stops 50 short of the
        // right edge, which leaves room for the heart centred 28 from it.
        double ly = y + 72 + i * 30;
        cairo_move_to(cr, x + 22, ly);
        cairo_line_to(cr, x + w - 50, ly);
        stroke(cr, pal::white, 4, 0.7);
        drawHeart(cr, x + w - 28, ly, 14, i == 1 ? pal::butter : pal::pink, 2);
    }
}

void drawPlant(cairo_t* cr, double x, double floorY)
{
    // A fixed seed gives the leaves the same lengths on each run, so the picture can be rebuilt
    // without changing.
    Rng rng(7);
    for (int i = 0; i < 7; ++i) {
        // Fans seven leaves around straight up, which is -pi/2 in pixel space. Leaf 3 is vertical
        // and the outer ones lean 3 * 0.32 = 0.96 radians to either side.
        double a = -kPi / 2 + (i - 3) * 0.32;
        double len = 90 + rng.range(0, 40);
        double ex = x + std::cos(a) * len * 0.8, ey = floorY - 70 + std::sin(a) * len;
        cairo_move_to(cr, x, floorY - 60);
        cairo_curve_to(cr, x + (ex - x) * 0.2 - 30, ey + 40, ex - 20, ey + 10, ex, ey);
        cairo_curve_to(cr, ex + 20, ey + 20, x + (ex - x) * 0.3 + 30, ey + 50, x, floorY - 60);
        fillOutlined(cr, i % 2 ? pal::leaf : pal::mint, 3);
    }
    // The pot is painted after the leaves because they all start at floorY - 60, below the pot's
    // top edge at floorY - 70. Drawn earlier, the pot would have the leaf ends lying across its
    // front.
    cairo_move_to(cr, x - 48, floorY - 70);
    cairo_line_to(cr, x + 48, floorY - 70);
    cairo_line_to(cr, x + 36, floorY);
    cairo_line_to(cr, x - 36, floorY);
    cairo_close_path(cr);
    fillOutlined(cr, pal::coral, 4);
    roundRectPath(cr, x - 54, floorY - 84, 108, 20, 8);
    fillOutlined(cr, lighter(pal::coral, 0.2), 4);
}

void drawBackground(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xFFE3CF);
    room.floor = hex(0xE7B98F);
    room.floorTop = 500;
    room.wallPattern = Pattern::Stripes;
    room.floorPattern = Pattern::Checks;
    room.window = false;
    drawRoom(cr, 1024, 768, room);

    // Two round windows with a view of the sky.
    for (double wx : {300.0, 730.0}) {
        // Each window is two discs about the same centre: the 92 one leaves a white frame 16 wide
        // around the 76 one that holds the sky. The gradient runs from 114 to 266, which is 190
        // minus and plus 76, so it spans the pane exactly.
        ellipsePath(cr, wx, 190, 92, 92);
        fillOutlined(cr, pal::white, 5);
        ellipsePath(cr, wx, 190, 76, 76);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 114, 0, 266);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.84, 0.98);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.88, 0.96, 1.0);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
        // Both ellipses go into one path and are filled together. Filled one by one at alpha 0.95,
        // their overlap would come out denser than the rest of the cloud.
        ellipsePath(cr, wx - 18, 176, 30, 14);
        ellipsePath(cr, wx + 10, 168, 28, 16);
        fillFlat(cr, pal::white, 0.95);
        // The crossbars come after the sky and the clouds so that they lie in front of them. They
        // end on the pane's edge, 76 from the centre.
        cairo_move_to(cr, wx - 76, 190);
        cairo_line_to(cr, wx + 76, 190);
        cairo_move_to(cr, wx, 114);
        cairo_line_to(cr, wx, 266);
        stroke(cr, pal::white, 8);
    }
    drawWallMenu(cr, 842, 150, 140, 170);
    // A shelf with cups and a teapot on the left.
    roundRectPath(cr, 120, 360, 150, 16, 6);
    fillOutlined(cr, pal::wood, 3);
    for (int i = 0; i < 3; ++i) {
        double cx = 146 + i * 40;
        roundRectPath(cr, cx - 14, 330, 28, 30, 8);
        fillOutlined(cr, i == 1 ? pal::sky : pal::pink, 3);
    }
    // The lamps hang beside the windows and the name sits under the awning
    // between them, clear of the scallops.
    drawLamp(cr, 150, 0, 110, pal::butter);
    drawLamp(cr, 880, 0, 100, pal::mint);
    // Painted after the lamps to cover their cords. At x = 150 the scallop reaches down to about y
    // = 89 while that cord ends at 80, so the lamp appears to hang from under the awning. The glow
    // above the hem is covered as well.
    drawAwning(cr, 1024);
    drawPlant(cr, 975, 700);
    drawText(cr, "Mellowpaw Cafe", 515, 134, 30, pal::white, hex(0xC4624F), 5);
}

// Chair behind a sitting kitten: posts with knobs and a rounded top rail.
void drawChair(cairo_t* cr, int w, int h, Rgb c)
{
    double cx = w / 2.0;
    double top = 30;
    // Posts stand 100 to either side of the middle; on the 260 wide canvas that is x = 30 and 230.
    // The knob of radius 16 is centred on the post's top end and painted over it.
    for (double dx : {-100.0, 100.0}) {
        roundRectPath(cr, cx + dx - 11, top, 22, h - top - 10, 10);
        fillOutlined(cr, c, 4);
        ellipsePath(cr, cx + dx, top, 16, 16);
        fillOutlined(cr, lighter(c, 0.25), 4);
    }
    // The rail is the band between two curves: the upper one runs left to right, the lower one
    // back again 30 to 40 pixels further down. Its ends at 96 from the middle overlap the posts,
    // so no gap shows between them.
    cairo_move_to(cr, cx - 96, top + 60);
    cairo_curve_to(cr, cx - 60, top - 10, cx + 60, top - 10, cx + 96, top + 60);
    cairo_line_to(cr, cx + 96, top + 90);
    cairo_curve_to(cr, cx + 60, top + 30, cx - 60, top + 30, cx - 96, top + 90);
    cairo_close_path(cr);
    fillOutlined(cr, lighter(c, 0.1), 4);
    drawHeart(cr, cx, top + 34, 26, pal::pink, 3);
    roundRectPath(cr, cx - 118, h * 0.55, 236, 30, 12);
    fillOutlined(cr, darker(c, 0.05), 4);
}

// Canvas size and head position computed together, so the picture that is registered and the
// kitten drawn into it agree.
struct KittenPic {
    int w = 0, h = 0;
    double hx = 0, hy = 0; // head centre in the picture
};

// Measures the kitten without a tilt and adds the same margin on all sides. Both frames use this
// one result, so the head centre stays put when the screen swaps one frame for the other.
KittenPic kittenCanvas(Fur fur, double size)
{
    KittenStyle s;
    s.fur = fur;
    s.pose = Pose::Sitting;
    Box e = kittenExtent(s, size);
    const double m = 18; // room for the head tilt of the second frame
    KittenPic k;
    // Rounded up so that a fraction of a pixel is not lost at the right or lower edge.
    k.w = int(std::ceil(e.w + 2 * m));
    k.h = int(std::ceil(e.h + 2 * m));
    // Puts the left edge of the measured box at the margin: hx + e.x = m. If the box starts 70
    // left of the head, e.x = -70 and the head centre lands at 70 + 18 = 88.
    k.hx = -e.x + m;
    k.hy = -e.y + m;
    return k;
}

// A kitten waiting at the table, with a napkin tied on; frame 2 blinks happily.
void drawWaitingKitten(cairo_t* cr, Fur fur, double size, int frame, double look)
{
    // Repeats the measurement made when the picture was registered. Fur and size must be the same
    // in both places, or the kitten will not fit the canvas it is drawn on.
    KittenPic k = kittenCanvas(fur, size);
    KittenStyle s;
    s.fur = fur;
    s.pose = Pose::Sitting;
    s.lookX = look;
    if (frame == 2) {
        s.eyes = Eyes::Happy;
        s.mouth = Mouth::Open;
        // The head leans by the sign of look, so the two kittens, given -0.5 and 0.5, tilt in
        // opposite directions. A look of 0 falls in the second case and gives -5.
        s.tilt = look > 0 ? 5 : -5;
    }
    drawKitten(cr, s, k.hx, k.hy, size);
    // Taken after the eyes, mouth and tilt are set, with the same style, position and size as the
    // drawing, so the napkin follows the head in either frame.
    KittenLayout L = kittenLayout(s, k.hx, k.hy, size);
    // Napkin under the chin.
    double nx = L.head.x, ny = L.headBox.y + L.headBox.h - size * 0.04;
    // A triangle pointing down, starting a little above the lower edge of the head box: 0.04 *
    // size is 6 pixels for a kitten of size 150. All napkin measures scale with size.
    cairo_move_to(cr, nx - size * 0.3, ny);
    cairo_line_to(cr, nx + size * 0.3, ny);
    cairo_line_to(cr, nx, ny + size * 0.36);
    cairo_close_path(cr);
    fillOutlined(cr, pal::white, 3);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, nx - size * 0.12 + i * size * 0.12, ny + size * 0.07, size * 0.025, size * 0.025);
        fillFlat(cr, pal::coral);
    }
    ellipsePath(cr, nx, ny, size * 0.06, size * 0.045);
    fillOutlined(cr, pal::coral, 2);
}

// The table: a top edge, a tablecloth with a scalloped hem, legs, and a vase
// with a flower in the middle.
void drawTable(cairo_t* cr)
{
    const Pic c{restaurant::kTableAt, 800, 500};
    const double left = 140, right = 920, top = 362, cloth = 150;
    // Legs.
    for (double lx : {200.0, 860.0}) {
        // The height comes from subtracting two pixel rows: design y falls from cloth + 10 = 160
        // to -20, which makes 180 pixels. The legs are painted first so the cloth hangs in front
        // of them.
        roundRectPath(cr, c.X(lx) - 16, c.Y(cloth + 10), 32, c.Y(-20) - c.Y(cloth + 10), 10);
        fillOutlined(cr, pal::woodDark, 4);
    }
    // Cloth with a scalloped hem.
    moveTo(cr, c, left, top - 20);
    // The cloth starts 20 below the table's top edge, while the wooden top painted later is 30
    // thick. The 10 units of overlap hide the upper edge of the cloth.
    lineTo(cr, c, right, top - 20);
    lineTo(cr, c, right, cloth + 18);
    const int scallops = 13;
    double sw = (right - left) / scallops;
    // Runs from right to left because the path has just come down the right side. Each of the 13
    // scallops is 780 / 13 = 60 wide; from y = 168, with both control points at 138, it sags to
    // 145.5 in its middle.
    for (int i = scallops; i > 0; --i) {
        double x0 = left + i * sw, x1 = x0 - sw;
        curveTo(cr, c, x0 - sw * 0.1, cloth - 12, x1 + sw * 0.1, cloth - 12, x1, cloth + 18);
    }
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xFFF4EA), 4);
    // Checks on the cloth.
    cairo_save(cr);
    // The clip holds the checks to the cloth's width. It sits between save and restore because a
    // clip can only be narrowed afterwards, and the table top and vase reach outside this box.
    moveTo(cr, c, left, top - 20);
    lineTo(cr, c, right, top - 20);
    lineTo(cr, c, right, cloth);
    lineTo(cr, c, left, cloth);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Columns and rows are filled in two separate steps on purpose. Each has alpha 0.35, so where
    // they cross the pink builds up to 1 - 0.65 * 0.65, about 0.58, which gives the woven look.
    // One fill for both would leave the crossings flat.
    for (double x = left; x < right; x += 52) {
        cairo_rectangle(cr, c.X(x), c.Y(top), 26, c.Y(cloth - 20) - c.Y(top));
    }
    setColor(cr, pal::pink, 0.35);
    cairo_fill(cr);
    // Four rows, at y = 316, 264, 212 and 160, each 26 tall with a gap of 26. The rectangle grows
    // downward in pixels from the row's upper edge.
    for (double y = top - 46; y > cloth - 20; y -= 52) cairo_rectangle(cr, c.X(left), c.Y(y), right - left, 26);
    setColor(cr, pal::pink, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // Table top.
    roundRectPath(cr, c.X(left - 12), c.Y(top), right - left + 24, 30, 14);
    fillOutlined(cr, pal::wood, 4);
    // A little vase with a tulip, in the gap between the two chairs (a size
    // that keeps the flower inside the picture).
    const double vx = 489;
    // Scales the vase and flower about the point where the vase stands, so the foot stays on the
    // table while the top shrinks. The flower needs 94 pixels: with the table edge 50 below the
    // canvas top, k = (50 - 3) / 94 = 0.5. With enough room k stays 1. The edge must be more than
    // 3 pixels down, or the scale would reach zero.
    cairo_save(cr);
    cairo_translate(cr, c.X(vx), c.Y(top));
    const double k = std::min(1.0, (c.Y(top) - 3) / (c.Y(top) - c.Y(top + 94))); // the tulip's tip, outline and all
    cairo_scale(cr, k, k);
    cairo_translate(cr, -c.X(vx), -c.Y(top));
    moveTo(cr, c, vx, top + 20);
    curveTo(cr, c, vx + 3, top + 40, vx - 2, top + 50, vx, top + 62);
    stroke(cr, pal::leaf, 5);
    moveTo(cr, c, vx, top + 34);
    curveTo(cr, c, vx + 10, top + 44, vx + 20, top + 46, vx + 22, top + 52);
    curveTo(cr, c, vx + 10, top + 52, vx + 2, top + 44, vx, top + 34);
    fillOutlined(cr, pal::leaf, 2);
    moveTo(cr, c, vx - 14, top + 66);
    curveTo(cr, c, vx - 16, top + 80, vx - 8, top + 86, vx - 6, top + 92);
    lineTo(cr, c, vx, top + 82);
    lineTo(cr, c, vx + 6, top + 92);
    curveTo(cr, c, vx + 8, top + 86, vx + 16, top + 80, vx + 14, top + 66);
    curveTo(cr, c, vx + 8, top + 58, vx - 8, top + 58, vx - 14, top + 66);
    cairo_close_path(cr);
    fillOutlined(cr, pal::pink, 3);
    // The vase comes last because the stem starts at top + 20, inside it; its mouth is at top +
    // 30, so the lower end of the stem disappears behind the glass.
    moveTo(cr, c, vx - 13, top + 30);
    curveTo(cr, c, vx - 22, top + 14, vx - 18, top + 2, vx - 10, top - 2);
    lineTo(cr, c, vx + 10, top - 2);
    curveTo(cr, c, vx + 18, top + 2, vx + 22, top + 14, vx + 13, top + 30);
    cairo_close_path(cr);
    fillOutlined(cr, pal::sky, 4);
    cairo_restore(cr);
}

// A closed menu book lying on the table.
void drawClosedBook(cairo_t* cr, int w, int h, Rgb cover)
{
    // Pages seen at the lower edge, then the slanted cover, lying flat
    // enough that the kitten behind it shows its whole face.
    const double top = h * 0.36;
    // The pages go down first and the cover hides most of them. For a height of 76 the pages run
    // from y = 53 to 66 and the cover ends at 58, which leaves a white strip of 8 pixels along the
    // near edge.
    cairo_move_to(cr, 14, h * 0.7);
    cairo_line_to(cr, w - 14, h * 0.7);
    cairo_line_to(cr, w - 8, h - 10);
    cairo_line_to(cr, 8, h - 10);
    cairo_close_path(cr);
    fillOutlined(cr, pal::white, 3);
    // The cover is inset 22 at the far edge and 6 at the near one. The narrowing makes the book
    // look flat on the table, not upright.
    cairo_move_to(cr, 22, top);
    cairo_line_to(cr, w - 22, top);
    cairo_line_to(cr, w - 6, h - 18);
    cairo_line_to(cr, 6, h - 18);
    cairo_close_path(cr);
    fillOutlined(cr, cover, 4);
    gloss(cr, 28, top + 2, w - 56, (h - 18 - top) * 0.45, 0.3);
    drawText(cr, "MENU", w / 2.0, (top + h - 18) / 2, 20, pal::white, outlineOf(cover), 3.5);
}

// ============================================================================
// The menu book
// ============================================================================

void drawMenuBook(cairo_t* cr)
{
    const Pic c{restaurant::kMenuBookAt, 740, 580};
    const double l = 153, r = 873, b = 115, t = 655, mid = 513;
    // Rectangles take their upper left pixel corner, so the larger design y, t, goes in as the
    // start and t - b as the height. The cover is 720 x 540 in a canvas of 740 x 580.
    roundRectPath(cr, c.X(l), c.Y(t), r - l, t - b, 30);
    fillOutlined(cr, pal::rose, 5);
    // The pages run from 173 to 507 and from 519 to 853, equal in width with a strip of 12 at the
    // spine that shows the cover's colour until the shadow is laid over it.
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? mid + 6 : l + 20, x1 = side ? r - 20 : mid - 6;
        roundRectPath(cr, c.X(x0), c.Y(t - 20), x1 - x0, t - b - 40, 20);
        fillOutlined(cr, hex(0xFFFBF3), 3);
        drawPattern(cr, Pattern::Dots, c.X(x0) + 10, c.Y(t - 30), x1 - x0 - 20, t - b - 60, hex(0xFFF1E2), 0.8);
    }
    // The spine's shadow and a ribbon bookmark.
    cairo_pattern_t* g = cairo_pattern_create_linear(c.X(mid - 30), 0, c.X(mid + 30), 0);
    // The shadow is transparent at both ends and strongest, 0.22, on the spine. It is painted over
    // the finished pages so that it darkens both inner edges evenly.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.3, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.5, 0.3, 0.3, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.3, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, c.X(mid - 30), c.Y(t - 20), 60, t - b - 40);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    moveTo(cr, c, mid + 40, t - 20);
    lineTo(cr, c, mid + 64, t - 20);
    lineTo(cr, c, mid + 64, t - 120);
    lineTo(cr, c, mid + 52, t - 106);
    lineTo(cr, c, mid + 40, t - 120);
    cairo_close_path(cr);
    fillOutlined(cr, pal::butter, 3);
    // Little flourishes where the dishes leave room.
    drawStar(cr, c.X(440), c.Y(560), 14, pal::butter, 2);
    drawStar(cr, c.X(800), c.Y(200), 16, pal::butter, 2);
    drawHeart(cr, c.X(600), c.Y(200), 20, pal::pink, 2);
    drawHeart(cr, c.X(800), c.Y(600), 18, pal::pink, 2);
    drawText(cr, "Yummy!", c.X(700), c.Y(205), 26, pal::coral, pal::white, 4);
}

// A caption, its centre dx right of the picture's.
void drawCaption(cairo_t* cr, int w, int h, const char* text, Rgb col, double dx = 0)
{
    // The letter size follows the canvas height: 44 gives about 29. The callers pass the food's x
    // minus the caption sprite's x as dx, so food at 300 and a caption sprite at 280 would move
    // the text 20 to the right, under the food.
    drawText(cr, text, w / 2.0 + dx, h / 2.0, h * 0.66, col, darker(col, 0.5), 3);
}

// Pizza pieces used by the menu picture, the pizza and the thumbnails.
void greenRing(cairo_t* cr, double x, double y, double r, double a, Rgb col)
{
    // Works in its own frame, so a turns the gap in the ring. The ring is used for both peppers;
    // the name fits one of them, the colour comes from col.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    // The arc leaves 0.8 radians open, the cut in the pepper ring. For r = 17 the outline stroke
    // is 12.35 wide and the colour 9.35, so an edge of 1.5 shows on each side.
    cairo_arc(cr, 0, 0, r, 0.5, 2 * kPi - 0.3);
    stroke(cr, outlineOf(col), r * 0.55 + 3);
    cairo_arc(cr, 0, 0, r, 0.5, 2 * kPi - 0.3);
    stroke(cr, col, r * 0.55);
    cairo_restore(cr);
}

void mushroomSlice(cairo_t* cr, double x, double y, double r, double a)
{
    // The origin is the middle of the cap's straight lower edge: the cap rises above it and the
    // stem hangs 0.8 * r below. A caller placing a slice by its centre has to allow for that.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, -r, 0);
    cairo_curve_to(cr, -r, -r * 1.1, r, -r * 1.1, r, 0);
    cairo_line_to(cr, r * 0.35, 0);
    cairo_line_to(cr, r * 0.4, r * 0.8);
    cairo_line_to(cr, -r * 0.4, r * 0.8);
    cairo_line_to(cr, -r * 0.35, 0);
    cairo_close_path(cr);
    fillOutlined(cr, kMushroom, 2.5);
    cairo_move_to(cr, -r * 0.8, -r * 0.15);
    cairo_curve_to(cr, -r * 0.7, -r * 0.8, r * 0.7, -r * 0.8, r * 0.8, -r * 0.15);
    stroke(cr, hex(0xA9845E), 2);
    cairo_restore(cr);
}

void onionRing(cairo_t* cr, double x, double y, double r, double a)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The squeeze is set before the turn, so it applies to the already turned ring. The ring stays
    // flattened up and down for any angle, and a moves just the gap in the inner highlight.
    // Swapped, the two calls would tip the oval itself.
    cairo_scale(cr, 1, 0.8);
    cairo_rotate(cr, a);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    stroke(cr, outlineOf(kOnion), 7);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    stroke(cr, kOnion, 4);
    cairo_arc(cr, 0, 0, r * 0.62, 0.4, 2 * kPi - 0.6);
    stroke(cr, lighter(kOnion, 0.4), 3);
    cairo_restore(cr);
}

void tomatoSlice(cairo_t* cr, double x, double y, double r)
{
    ellipsePath(cr, x, y, r, r);
    fillOutlined(cr, kTomato, 3);
    ellipsePath(cr, x, y, r * 0.72, r * 0.72);
    fillFlat(cr, lighter(kTomato, 0.25));
    // Five seeds, 72 degrees apart, start at 0.3 radians so that none lies exactly on the
    // horizontal. They are upright ovals placed around the slice, not turned to face its centre.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 + 0.3;
        ellipsePath(cr, x + std::cos(a) * r * 0.42, y + std::sin(a) * r * 0.42, r * 0.12, r * 0.2);
        fillFlat(cr, pal::butter);
    }
}

void pepperoni(cairo_t* cr, double x, double y, double r)
{
    ellipsePath(cr, x, y, r, r);
    fillOutlined(cr, kPepperoni, 3);
    for (int i = 0; i < 3; ++i) {
        double a = i * 2.1 + 0.5;
        ellipsePath(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45, r * 0.14, r * 0.14);
        fillFlat(cr, lighter(kPepperoni, 0.35));
    }
}

// A small whole pizza, for the menu.
void drawMiniPizza(cairo_t* cr, double x, double y, double r)
{
    // The pizza is seen at a slant, so its height is 0.72 of its width. With r = 84 it covers 168
    // x 121 pixels of the 180 x 130 menu picture, before the outline.
    ellipsePath(cr, x, y, r, r * 0.72);
    fillOutlined(cr, kCrust, 4);
    ellipsePath(cr, x, y, r * 0.84, r * 0.6);
    fillFlat(cr, kSauce);
    ellipsePath(cr, x, y, r * 0.78, r * 0.54);
    fillFlat(cr, kCheese, 0.85);
    Rng rng(3);
    for (int i = 0; i < 7; ++i) {
        // Odd pieces lie further out than even ones, which breaks up the ring. The vertical offset
        // is multiplied by 0.7 to match the slant of the crust; without it the toppings would
        // spread towards the upper and lower edge.
        double a = i * 2 * kPi / 7, d = r * (i % 2 ? 0.45 : 0.25);
        pepperoni(cr, x + std::cos(a) * d, y + std::sin(a) * d * 0.7, r * 0.13);
    }
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 + 0.4, d = r * 0.55;
        greenRing(cr, x + std::cos(a) * d, y + std::sin(a) * d * 0.7, r * 0.08, rng.range(0, 6), kGreenPepper);
    }
}

// ============================================================================
// Pizza panel
// ============================================================================

constexpr double kPizzaX = restaurant::kFlourAt.x, kPizzaY = restaurant::kFlourAt.y; // the dough's centre

// Spots on the pizza for the pieces of one topping: spread over the sauce,
// each topping turned by its own angle so the five do not pile up.
std::vector<Pt> pizzaSpots(int count, double turn, double reach)
{
    // Returns design points, y up, so they still have to go through a Pic before drawing. A count
    // of zero gives an empty list.
    std::vector<Pt> v;
    for (int i = 0; i < count; ++i) {
        double a = turn + i * 2 * kPi / count;
        // Neighbours alternate between an inner and an outer ring. With count 6 and reach 105 the
        // distances are 57.75 and 99.75. With an odd count the first and last spot are both inner
        // ones.
        double d = reach * (i % 2 ? 0.95 : 0.55);
        v.push_back({kPizzaX + std::cos(a) * d, kPizzaY + std::sin(a) * d});
    }
    return v;
}

void drawToppingPieces(cairo_t* cr, const Pic& c, int kind)
{
    // Each topping has its own fixed seed, so changing one does not disturb the others. Within one
    // topping the numbers are drawn in order: an extra draw changes the angle of each piece after
    // it.
    Rng rng(40 + kind);
    // Kinds count from 1, in the order of the picture names and positions used at registration.
    // Kind 5 is handled by the default branch, which also takes whatever other number arrives.
    switch (kind) {
    case 1:
        for (Pt p : pizzaSpots(7, 0.2, 112)) greenRing(cr, c.X(p.x), c.Y(p.y), 17, rng.range(0, 6), kGreenPepper);
        break;
    case 2:
        for (Pt p : pizzaSpots(6, 0.9, 105)) mushroomSlice(cr, c.X(p.x), c.Y(p.y), 22, rng.range(-0.6, 0.6));
        break;
    case 3:
        for (Pt p : pizzaSpots(6, 1.5, 110)) onionRing(cr, c.X(p.x), c.Y(p.y), 20, rng.range(0, 6));
        break;
    case 4:
        for (Pt p : pizzaSpots(5, 2.3, 100)) tomatoSlice(cr, c.X(p.x), c.Y(p.y), 22);
        break;
    default:
        for (Pt p : pizzaSpots(7, 2.8, 115)) greenRing(cr, c.X(p.x), c.Y(p.y), 17, rng.range(0, 6), kYellowPepper);
        break;
    }
}

// A thumbnail: a little bowl holding a few pieces of the topping.
void drawToppingThumb(cairo_t* cr, int kind)
{
    const double s = 100;
    // Raised in its picture so the bowl stands on the panel's shelf instead
    // of hanging over its lower edge.
    cairo_translate(cr, 0, -14);
    // The bowl's outer oval reaches down to 92 in its own measure and to 78 after the shift above.
    // The shift is not undone, so the bowl, the pieces and the gloss all move together.
    ellipsePath(cr, s / 2, s * 0.62, s * 0.46, s * 0.3);
    fillOutlined(cr, pal::white, 4);
    ellipsePath(cr, s / 2, s * 0.55, s * 0.38, s * 0.16);
    fillFlat(cr, hex(0xF2E6DA));
    // The pieces are drawn in this order, so the third, which sits highest, lies over the first
    // two where they touch. Each gets a different turn from i, which keeps them from looking
    // stamped.
    const Pt spots[3] = {{s * 0.34, s * 0.5}, {s * 0.62, s * 0.46}, {s * 0.5, s * 0.36}};
    for (int i = 0; i < 3; ++i) {
        double x = spots[i].x, y = spots[i].y;
        switch (kind) {
        case 1:
            greenRing(cr, x, y, 12, i * 1.7, kGreenPepper);
            break;
        case 2:
            mushroomSlice(cr, x, y, 14, i * 0.4 - 0.4);
            break;
        case 3:
            onionRing(cr, x, y, 13, i * 1.3);
            break;
        case 4:
            tomatoSlice(cr, x, y, 14);
            break;
        default:
            greenRing(cr, x, y, 12, i * 1.7, kYellowPepper);
            break;
        }
    }
    gloss(cr, s * 0.14, s * 0.36, s * 0.72, s * 0.2, 0.25);
}

// ============================================================================
// Cup cake
// ============================================================================

constexpr double kCakeX = restaurant::kCupCakeAt.x;
constexpr double kDomeTop = 505; // top of the plain frosting

// Draws the plain cake, with no topping. It is used at full size for the sprite and at half size
// in the menu, so all its measures are in the cake's own 300 x 320 canvas.
void drawCupCake(cairo_t* cr)
{
    const Pic c{restaurant::kCupCakeAt, 300, 320};
    // Wrapper: a pleated cup.
    moveTo(cr, c, kCakeX - 100, 405);
    lineTo(cr, c, kCakeX + 100, 405);
    lineTo(cr, c, kCakeX + 72, 296);
    lineTo(cr, c, kCakeX - 72, 296);
    cairo_close_path(cr);
    fillOutlined(cr, pal::pink, 4);
    // Seven pleats divide the cup into eight parts. They follow its taper because the top is 200
    // wide and the bottom 144: the middle one, f = 0.5, stands upright and the outer ones lean
    // inward on the way down.
    for (int i = 1; i < 8; ++i) {
        double f = i / 8.0;
        moveTo(cr, c, kCakeX - 100 + 200 * f, 402);
        lineTo(cr, c, kCakeX - 72 + 144 * f, 300);
        stroke(cr, darker(pal::pink, 0.15), 3);
    }
    // The plain frosting dome.
    moveTo(cr, c, kCakeX - 120, 398);
    curveTo(cr, c, kCakeX - 140, 420, kCakeX - 120, 450, kCakeX - 90, 455);
    // The curve does not reach its control points. Starting and ending at 455 with both controls
    // at kDomeTop + 10 = 515, it peaks at a quarter of 455 plus three quarters of 515, which is
    // 500. The cream swirl is centred at that height.
    curveTo(cr, c, kCakeX - 80, kDomeTop + 10, kCakeX + 80, kDomeTop + 10, kCakeX + 90, 455);
    curveTo(cr, c, kCakeX + 120, 450, kCakeX + 140, 420, kCakeX + 120, 398);
    // The lower edge of the frosting lies between 398 and about 389, below the cup's rim at 405.
    // It therefore covers the rim and the upper ends of the pleats, and has to be painted after
    // them.
    curveTo(cr, c, kCakeX + 60, 386, kCakeX - 60, 386, kCakeX - 120, 398);
    cairo_close_path(cr);
    fillOutlined(cr, pal::cream, 4);
    gloss(cr, c.X(kCakeX - 70), c.Y(kDomeTop), 90, 28, 0.5);
}

void sprinkle(cairo_t* cr, double x, double y, double a, Rgb col)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    roundRectPath(cr, -8, -3, 16, 6, 3);
    fillOutlined(cr, col, 1.5);
    cairo_restore(cr);
}

void chocolateChip(cairo_t* cr, double x, double y)
{
    cairo_move_to(cr, x - 8, y + 5);
    cairo_curve_to(cr, x - 6, y - 4, x - 2, y - 9, x, y - 10);
    cairo_curve_to(cr, x + 2, y - 9, x + 6, y - 4, x + 8, y + 5);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x7A4A35), 2);
}

void cherry(cairo_t* cr, double x, double y, double r)
{
    cairo_move_to(cr, x, y - r * 0.8);
    cairo_curve_to(cr, x + r * 0.1, y - r * 1.6, x + r * 0.5, y - r * 2, x + r * 0.9, y - r * 2.2);
    stroke(cr, hex(0x6B8E3A), 3);
    ellipsePath(cr, x, y, r, r * 0.95);
    fillOutlined(cr, hex(0xE23B4E), 3);
    ellipsePath(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18);
    fillFlat(cr, pal::white, 0.7);
}

// Takes pixel rows, so bottom is the larger number. The flame rises 36 above top, which the canvas
// must leave free: from design y 508 to 590 the wax is 82 tall and the whole candle 118.
void candle(cairo_t* cr, double x, double bottom, double top)
{
    roundRectPath(cr, x - 9, top, 18, bottom - top, 5);
    fillOutlined(cr, pal::sky, 3);
    for (double y = top + 12; y < bottom - 4; y += 16) {
        cairo_move_to(cr, x - 8, y + 6);
        cairo_line_to(cr, x + 8, y - 2);
        stroke(cr, pal::white, 4);
    }
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top - 8);
    stroke(cr, pal::outline, 2);
    cairo_move_to(cr, x, top - 36);
    cairo_curve_to(cr, x + 12, top - 20, x + 8, top - 8, x, top - 8);
    cairo_curve_to(cr, x - 8, top - 8, x - 12, top - 20, x, top - 36);
    fillOutlined(cr, hex(0xFFB13B), 2);
}

// A cream swirl: three stacked soft tiers.
void creamSwirl(cairo_t* cr, double x, double y, double w, Rgb col)
{
    // Drawn from the bottom up so that each tier overlaps the one beneath. For w = 110 the tiers
    // are 110, 79.2 and 48.4 wide, and each sits 22 above the last.
    for (int i = 0; i < 3; ++i) {
        double tw = w * (1 - i * 0.28), ty = y - i * w * 0.2;
        ellipsePath(cr, x, ty, tw / 2, w * 0.14);
        fillOutlined(cr, col, 3);
    }
    cairo_move_to(cr, x - 4, y - 3 * w * 0.2 + 6);
    cairo_curve_to(cr, x - 2, y - 3 * w * 0.2 - 6, x + 6, y - 3 * w * 0.2 - 10, x + 10, y - 3 * w * 0.2 - 12);
    stroke(cr, col, 7);
}

void drawCakeDecoration(cairo_t* cr, const Pic& c, int i)
{
    // One fixed seed for each decoration, so the sprite and the cup cake on the menu show the same
    // sprinkles in the same places.
    Rng rng(70 + i);
    switch (i) {
    case 1: { // rainbow sprinkles over the dome
        const Rgb cols[5] = {pal::pink, pal::sky, pal::butter, pal::mint, pal::lilac};
        for (int k = 0; k < 22; ++k) {
            // Angles between 0 and pi keep the pieces on the upper half of an oval, above its
            // centre line at y = 440, and the margin of 0.15 holds them off that line. With d at
            // most 0.95 the highest is about 495, under the dome's peak of 500.
            double a = rng.range(0.15, kPi - 0.15), d = rng.range(0.25, 0.95);
            double x = kCakeX + std::cos(a) * 105 * d, y = 440 + std::sin(a) * 58 * d;
            sprinkle(cr, c.X(x), c.Y(y), rng.range(0, kPi), cols[k % 5]);
        }
        break;
    }
    case 2: { // chocolate chips
        for (int k = 0; k < 12; ++k) {
            double a = rng.range(0.2, kPi - 0.2), d = rng.range(0.3, 0.9);
            chocolateChip(cr, c.X(kCakeX + std::cos(a) * 100 * d), c.Y(438 + std::sin(a) * 55 * d));
        }
        break;
    }
    case 3: // a whipped cream swirl on top
        // The swirl, cherry and candle stand at fixed design points, while the sprinkles and chips
        // follow kCakeX. If the cake is moved in the layout, these three have to be moved by hand.
        creamSwirl(cr, c.X(501), c.Y(500), 110, pal::white);
        break;
    case 4: // a cherry
        cherry(cr, c.X(515), c.Y(534), 22);
        break;
    default: // a birthday candle
        candle(cr, c.X(499), c.Y(508), c.Y(590));
        break;
    }
}

void drawCakeThumb(cairo_t* cr, int i)
{
    const double s = 96;
    ellipsePath(cr, s / 2, s / 2, s * 0.44, s * 0.44);
    fillOutlined(cr, hex(0xFFF3F6), 4);
    const Rgb cols[5] = {pal::pink, pal::sky, pal::butter, pal::mint, pal::lilac};
    switch (i) {
    case 1:
        // Eight sprinkles fill a grid of three columns: k % 3 picks the column and k / 3 the row,
        // giving rows of three, three and two.
        for (int k = 0; k < 8; ++k)
            sprinkle(cr, s * 0.3 + (k % 3) * s * 0.2, s * 0.34 + (k / 3) * s * 0.16, k * 0.9, cols[k % 5]);
        break;
    case 2:
        // Five chips in a zigzag from 0.3 to 0.7 of the width, with the odd ones higher up.
        for (int k = 0; k < 5; ++k) chocolateChip(cr, s * (0.3 + 0.1 * k), s * (k % 2 ? 0.42 : 0.6));
        break;
    case 3:
        creamSwirl(cr, s / 2, s * 0.66, 64, pal::white);
        break;
    case 4:
        cherry(cr, s * 0.45, s * 0.6, 18);
        break;
    default:
        candle(cr, s / 2, s * 0.84, s * 0.42);
        break;
    }
}

// ============================================================================
// Juice: the blender, the basket, fruits, the glass
// ============================================================================

constexpr double kJugX = restaurant::kJugFrontAt.x;
// Design heights of the jug while it stands on the blender. The pouring jug uses the same numbers
// and turns them afterwards, so the shape is defined once for both.
constexpr double kJugBottom = 385, kJugTop = 520;
// The jug widens upward, from 55 to 66 on either side of its axis. The juice shape interpolates
// between these two values to stay along the walls.
constexpr double kJugHalfBottom = 55, kJugHalfTop = 66;

// The jug's body outline, relative to a point (ox, oy) that stands for design
// (kJugX, 0): used by the standing jug (in design space) and the pouring jug
// (in a rotated frame).
struct Frame {
    // cy is the pixel row of design y = 0, not of the jug itself, so it may well lie below the
    // canvas: the jug's points have heights around 400 to 500 that are subtracted from it.
    double cx = 0, cy = 0; // pixel of the jug's design origin (kJugX, 0)
    double angle = 0;      // radians, counter-clockwise on screen
    double px = 0, py = 0; // pivot, in design offsets from (kJugX, 0)
    // Turns the point about the pivot in y up space and flips y only at the end. At 90 degrees
    // with the pivot at (0, 452), the point (-66, 452) ends up 66 below the pivot: a positive
    // angle lowers the left side, where the spout is. At angle 0 the pivot cancels out.
    Pt p(double dx, double y) const
    {
        // Offsets from the pivot, y up, turned counter-clockwise.
        double ox = dx - px, oy = y - py;
        double rx = ox * std::cos(angle) - oy * std::sin(angle);
        double ry = ox * std::sin(angle) + oy * std::cos(angle);
        return {cx + px + rx, cy - (py + ry)};
    }
};

// Turns the points themselves and leaves cairo's matrix alone, so the path can be combined with
// shapes that must stay level, as the juice in the tipping jug does. The path is left open for the
// caller to fill, stroke or clip.
void framePath(cairo_t* cr, const Frame& f, const std::vector<Pt>& pts)
{
    for (size_t i = 0; i < pts.size(); ++i) {
        Pt q = f.p(pts[i].x, pts[i].y);
        if (i == 0) cairo_move_to(cr, q.x, q.y);
        else cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
}

// Walks around the jug from the lower left corner. The last two points push the left wall out into
// a lip: its tip is at (-76, 528), 8 above the rim, and it rejoins the wall at (-70, 506).
std::vector<Pt> jugBody()
{
    // Offsets from the jug's axis; y in design units. A spout at the top left.
    return {{-kJugHalfBottom, kJugBottom}, {kJugHalfBottom, kJugBottom},     {kJugHalfTop, kJugTop},
            {-kJugHalfTop + 6, kJugTop},   {-kJugHalfTop - 10, kJugTop + 8}, {-kJugHalfTop - 4, kJugTop - 14}};
}

// The juice inside the jug, up to `level` (design y).
std::vector<Pt> jugJuiceShape(double level)
{
    // Keeps the juice 6 away from the glass on both sides. At level 500, t = 115 / 135 = 0.85, the
    // wall is 64.4 from the axis and the juice reaches 58.4. The floor is at kJugBottom + 8 = 393,
    // so a level below that would turn the shape over.
    double inset = 6;
    double t = (level - kJugBottom) / (kJugTop - kJugBottom);
    double half = kJugHalfBottom + (kJugHalfTop - kJugHalfBottom) * t - inset;
    return {{-kJugHalfBottom + inset, kJugBottom + 8},
            {kJugHalfBottom - inset, kJugBottom + 8},
            {half, level},
            {-half, level}};
}

// First of three layers: back, juice, front. They are separate functions because the blender shows
// them as separate sprites, while the pouring jug paints them in this order into one picture.
void drawJugBack(cairo_t* cr, const Frame& f)
{
    framePath(cr, f, jugBody());
    fillFlat(cr, kGlassTint, 0.55);
}

void drawJugJuice(cairo_t* cr, const Frame& f, double level, double alpha = 1.0)
{
    // Draws nothing at 395 or below. This leaves the jug empty and keeps the shape from folding
    // over, as its floor is at 393.
    if (level <= kJugBottom + 10) return;
    framePath(cr, f, jugJuiceShape(level));
    fillFlat(cr, kJuice, alpha);
    // The bright surface line ends 54 from the axis. At 500, the level both callers use, the juice
    // is 58.4 wide there, so the rounded line ends stay inside it.
    Pt a = f.p(-kJugHalfTop + 12, level), b = f.p(kJugHalfTop - 12, level);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    stroke(cr, lighter(kJuice, 0.4), 5, alpha);
}

void drawJugFront(cairo_t* cr, const Frame& f)
{
    // Handle on the right, its outline inside the standing jug's canvas.
    Pt h0 = f.p(kJugHalfTop - 4, 500), h1 = f.p(kJugHalfTop + 36, 490), h2 = f.p(kJugHalfTop + 32, 410),
       h3 = f.p(kJugHalfBottom + 4, 405);
    // The handle is drawn before the glass, so the ends that reach into the body lie behind its
    // tint and outline. All four curve points went through the frame, which lets the handle tip
    // with the jug.
    cairo_move_to(cr, h0.x, h0.y);
    cairo_curve_to(cr, h1.x, h1.y, h2.x, h2.y, h3.x, h3.y);
    stroke(cr, outlineOf(kBlender), 20);
    cairo_move_to(cr, h0.x, h0.y);
    cairo_curve_to(cr, h1.x, h1.y, h2.x, h2.y, h3.x, h3.y);
    stroke(cr, kBlender, 13);
    // Glass: outline, a faint front tint and two highlights.
    framePath(cr, f, jugBody());
    // The tint is weak because this layer lies over the juice and whatever is in the jug. The fill
    // keeps the path so that the outline can use it again.
    setColor(cr, kGlassTint, 0.18);
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x7F9DB8), 4);
    for (double dx : {-38.0, -24.0}) {
        // Both highlights lean slightly left towards the top, along with the widening wall. Their
        // points pass through the frame too, so they tip with the jug.
        Pt a = f.p(dx, 400), b = f.p(dx - 4, 505);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        stroke(cr, pal::white, dx < -30 ? 7 : 4, 0.7);
    }
    // Measuring marks.
    for (double y : {430.0, 460.0, 490.0}) {
        Pt a = f.p(kJugHalfTop - 24, y), b = f.p(kJugHalfTop - 10, y);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        stroke(cr, hex(0x7F9DB8), 3, 0.8);
    }
    // A collar at the bottom.
    framePath(cr, f,
              {{-kJugHalfBottom - 4, kJugBottom - 6},
               {kJugHalfBottom + 4, kJugBottom - 6},
               {kJugHalfBottom + 2, kJugBottom + 10},
               {-kJugHalfBottom - 2, kJugBottom + 10}});
    fillOutlined(cr, kBlender, 3);
}

// Ties the jug's axis to a picture's own centre. The layers have different canvases, 210 x 230 and
// 170 x 170, and perhaps different centres, yet the same design point is drawn at the same place
// on the screen.
Frame standingFrame(const Pic& c)
{
    Frame f;
    f.cx = c.X(kJugX);
    f.cy = c.Y(0);
    return f;
}

void drawBlenderBase(cairo_t* cr)
{
    const Pic c{restaurant::kMotorBaseAt, 210, 240};
    // The top edge at 386 is higher than the lower edge of the jug's collar at 379, so base and
    // jug overlap by 7 and leave no gap between them.
    moveTo(cr, c, 262, 386);
    lineTo(cr, c, 388, 386);
    curveTo(cr, c, 398, 360, 404, 320, 402, 306);
    lineTo(cr, c, 248, 306);
    curveTo(cr, c, 246, 320, 252, 360, 262, 386);
    cairo_close_path(cr);
    fillOutlined(cr, kBlenderBase, 4);
    gloss(cr, c.X(262), c.Y(384), 126, 22, 0.35);
    for (double x : {262.0, 388.0}) {
        roundRectPath(cr, c.X(x) - 12, c.Y(306), 24, 10, 4);
        fillOutlined(cr, darker(kBlenderBase, 0.2), 3);
    }
}

void drawLid(cairo_t* cr)
{
    const Pic c{restaurant::kLidOnJug, 160, 56};
    // Drawn where the lid lies when it is closed. Its lower edge is at 537 - 20 = 517, just under
    // the jug's rim at 520, so the rim is covered.
    roundRectPath(cr, c.X(252), c.Y(537), 140, 20, 9);
    fillOutlined(cr, kBlender, 4);
    roundRectPath(cr, c.X(306), c.Y(556), 32, 22, 10);
    fillOutlined(cr, lighter(kBlender, 0.2), 4);
}

void drawSwitch(cairo_t* cr, bool on)
{
    const double w = 74, h = 46;
    roundRectPath(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    fillOutlined(cr, on ? hex(0x8EDB8A) : hex(0xE2D6DC), 3);
    // The knob's centre is at x = 51 when on and 23 when off. The word goes to the other side, at
    // 26 or 50, so the knob does not cover it.
    double kx = on ? w - 4 - (h - 8) / 2 : 4 + (h - 8) / 2;
    ellipsePath(cr, kx, h / 2, (h - 14) / 2, (h - 14) / 2);
    fillOutlined(cr, pal::white, 3);
    drawText(cr, on ? "ON" : "OFF", on ? 26 : 50, h / 2, 13, on ? pal::white : hex(0xB9A0AA),
             on ? hex(0x4C9A48) : pal::white, 2);
}

// Back and front are two pictures so that the fruits can stand between them. Both are drawn with
// the same design coordinates, each through its own sprite centre, so the halves meet on the
// screen.
void drawBasket(cairo_t* cr, bool front)
{
    const Pic c{front ? restaurant::kBasketFrontAt : restaurant::kBasketBackAt, 220, 190};
    const Rgb weave = hex(0xE2B06C);
    if (!front) {
        // Handle and the inner back wall.
        moveTo(cr, c, 540, 356);
        curveTo(cr, c, 556, 436, 688, 436, 704, 356);
        stroke(cr, outlineOf(weave), 14);
        moveTo(cr, c, 540, 356);
        curveTo(cr, c, 556, 436, 688, 436, 704, 356);
        stroke(cr, weave, 9);
        ellipseAt(cr, c, 622, 350, 96, 20);
        fillOutlined(cr, darker(weave, 0.25), 3);
        return;
    }
    moveTo(cr, c, 526, 350);
    curveTo(cr, c, 560, 338, 686, 338, 720, 350);
    lineTo(cr, c, 700, 300);
    curveTo(cr, c, 660, 284, 586, 284, 546, 300);
    cairo_close_path(cr);
    fillOutlined(cr, weave, 4);
    // The front's outline is built a second time because filling it used up the path. As a clip it
    // cuts the weave to the basket, which lets the lines below simply run past its edges.
    cairo_save(cr);
    moveTo(cr, c, 526, 350);
    curveTo(cr, c, 560, 338, 686, 338, 720, 350);
    lineTo(cr, c, 700, 300);
    curveTo(cr, c, 660, 284, 586, 284, 546, 300);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (double y = 332; y > 280; y -= 16) {
        moveTo(cr, c, 520, y);
        curveTo(cr, c, 580, y - 10, 664, y - 10, 724, y);
        stroke(cr, darker(weave, 0.18), 3);
    }
    for (double x = 540; x < 720; x += 26) {
        moveTo(cr, c, x, 350);
        lineTo(cr, c, x + 4, 280);
        stroke(cr, lighter(weave, 0.2), 2);
    }
    cairo_restore(cr);
    // The rim.
    moveTo(cr, c, 524, 352);
    // Drawn after the restore, since the rim is wider than the basket's front and the clip would
    // have cut its ends and upper half.
    curveTo(cr, c, 560, 340, 686, 340, 722, 352);
    stroke(cr, outlineOf(weave), 12);
    moveTo(cr, c, 524, 352);
    curveTo(cr, c, 560, 340, 686, 340, 722, 352);
    stroke(cr, lighter(weave, 0.1), 7);
}

// Takes pixels, not design points. Kind 1 is the orange, 2 the strawberry, and whatever else gives
// the apple. The shine at the end is shared by all three, so a new fruit should end its branch
// with a finished path.
void drawFruit(cairo_t* cr, int i, double cx, double cy, double r)
{
    if (i == 1) { // orange
        ellipsePath(cr, cx, cy + 2, r, r);
        fillOutlined(cr, hex(0xFFA53A), 3);
        for (int k = 0; k < 6; ++k) {
            double a = k * 1.05;
            ellipsePath(cr, cx + std::cos(a) * r * 0.5, cy + 2 + std::sin(a) * r * 0.5, 1.6, 1.6);
            fillFlat(cr, darker(hex(0xFFA53A), 0.15));
        }
        ellipsePath(cr, cx + 4, cy - r + 4, 8, 4);
        fillOutlined(cr, pal::leaf, 2);
    } else if (i == 2) { // strawberry
        cairo_move_to(cr, cx, cy + r + 2);
        cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.1, cx - r * 0.9, cy - r * 0.9, cx, cy - r * 0.7);
        cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.9, cx + r * 1.3, cy + r * 0.1, cx, cy + r + 2);
        fillOutlined(cr, hex(0xF0485A), 3);
        for (int k = 0; k < 7; ++k) {
            // Seeds in columns -1, 0 and 1 around the middle. The whole number division k / 3
            // gives the row, so seven seeds make two full rows and a single one at the lower left.
            ellipsePath(cr, cx + ((k % 3) - 1) * r * 0.42, cy - r * 0.2 + (k / 3) * r * 0.38, 1.6, 2.4);
            fillFlat(cr, pal::butter);
        }
        for (int k = 0; k < 4; ++k) {
            double a = -kPi / 2 + (k - 1.5) * 0.55;
            cairo_move_to(cr, cx, cy - r * 0.7);
            cairo_line_to(cr, cx + std::cos(a) * 13, cy - r * 0.7 + std::sin(a) * 8 + 6);
            stroke(cr, pal::leaf, 5);
        }
    } else { // apple
        cairo_move_to(cr, cx, cy - r * 0.7);
        cairo_curve_to(cr, cx + r * 1.1, cy - r * 1.2, cx + r * 1.3, cy + r * 0.7, cx + r * 0.3, cy + r);
        cairo_curve_to(cr, cx, cy + r * 1.1, cx, cy + r * 1.1, cx - r * 0.3, cy + r);
        cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.7, cx - r * 1.1, cy - r * 1.2, cx, cy - r * 0.7);
        fillOutlined(cr, hex(0x9ED452), 3);
        cairo_move_to(cr, cx, cy - r * 0.65);
        cairo_line_to(cr, cx + 3, cy - r - 6);
        stroke(cr, pal::woodDark, 4);
        ellipsePath(cr, cx + 10, cy - r - 2, 8, 4);
        fillOutlined(cr, pal::leaf, 2);
    }
    ellipsePath(cr, cx - r * 0.4, cy - r * 0.25, r * 0.2, r * 0.13);
    fillFlat(cr, pal::white, 0.6);
}

// The glass, empty to full (frame 1..4).
constexpr double kGlassBottom = 292, kGlassTop = 466; // at kGlassAt

// Paints from back to front: tinted glass, juice, outline, highlights. The frame must be 1 to 4,
// as it indexes the level table directly.
void drawGlass(cairo_t* cr, int frame)
{
    const Pic c{restaurant::kGlassAt, 130, 190};
    // Kept as a function because the shape is needed twice, for the tint and later for the
    // outline, and filling uses the path up. The outline comes after the juice so that the juice
    // does not cover its inner half.
    auto outline = [&] {
        moveTo(cr, c, 598, kGlassBottom);
        lineTo(cr, c, 682, kGlassBottom);
        lineTo(cr, c, 695, kGlassTop);
        lineTo(cr, c, 585, kGlassTop);
        cairo_close_path(cr);
    };
    outline();
    fillFlat(cr, kGlassTint, 0.5);
    static constexpr double kLevel[4] = {0, 0.35, 0.68, 0.9};
    double f = kLevel[frame - 1];
    if (f > 0) {
        // The juice starts 10 above the bottom and its range stops 4 short of the rim. In frame 4,
        // f = 0.9 gives 292 + 10 + 160 * 0.9 = 446, which is 20 below the rim at 466. Frame 1 has
        // f = 0 and skips this block.
        double lv = kGlassBottom + 10 + (kGlassTop - kGlassBottom - 14) * f;
        double t = (lv - kGlassBottom) / (kGlassTop - kGlassBottom);
        // The glass is 42 wide from its axis at the bottom and 55 at the top, so 42 + 13 * t is
        // the wall at this height; 4 is left free. At level 446, t is 0.885 and half about 49.5.
        double half = 42 + 13 * t - 4;
        moveTo(cr, c, 640 - 38, kGlassBottom + 8);
        lineTo(cr, c, 640 + 38, kGlassBottom + 8);
        lineTo(cr, c, 640 + half, lv);
        lineTo(cr, c, 640 - half, lv);
        cairo_close_path(cr);
        fillFlat(cr, kJuice);
        ellipseAt(cr, c, 640, lv, half, 5);
        fillFlat(cr, lighter(kJuice, 0.35));
    }
    outline();
    stroke(cr, hex(0x7F9DB8), 4);
    moveTo(cr, c, 604, 306);
    lineTo(cr, c, 596, 450);
    stroke(cr, pal::white, 7, 0.7);
    ellipseAt(cr, c, 640, kGlassBottom + 6, 40, 5);
    fillFlat(cr, pal::white, 0.45);
}

// The pouring jug, frame 1 upright (it stands where the blender jug was),
// then tipping left while the juice runs out into the glass.
void drawPouringJug(cairo_t* cr, int frame, int w, int h)
{
    // Tilt in degrees for frames 1 to 5; other frame numbers would read outside the table.
    static constexpr double kAngle[5] = {0, 22, 45, 65, 80};
    Frame f;
    // The jug is placed from the canvas centre, so the upright picture of 210 x 230 and the tipped
    // ones of 320 x 320 show it at the same distance from their sprite's centre.
    f.cx = w / 2.0;
    f.cy = h / 2.0 + 420; // the sprite's centre is design y 420 of the standing jug
    f.angle = kAngle[frame - 1] * kPi / 180;
    f.px = 0;
    // The jug turns about a point on its axis halfway up, 452 between 385 and 520. It therefore
    // tips on the spot and needs the least room in the canvas.
    f.py = 452;
    // The stream begins with frame 3 and is painted before the jug, so its upper end is hidden
    // behind the spout. At 45 degrees the spout tip lands at about pixel (52, 128) of the 320 x
    // 320 canvas, almost straight above the stream's end at (56, 243).
    if (frame >= 3) {
        // The stream, from the spout down to the glass rim (design offsets
        // from the sprite centre at (744, 549): the glass rim is at (640, 466)).
        Pt spout = f.p(-kJugHalfTop - 10, kJugTop + 8);
        // 744 - 104 = 640 and 549 - 83 = 466, the glass rim. The two offsets belong to that sprite
        // position: if the jug or the glass moves in the layout, they have to change too.
        double endX = w / 2.0 - 104, endY = h / 2.0 + 83;
        cairo_move_to(cr, spout.x, spout.y);
        cairo_curve_to(cr, spout.x - 6, spout.y + 20, endX + 2, endY - 30, endX, endY);
        stroke(cr, outlineOf(kJuice), 14);
        cairo_move_to(cr, spout.x, spout.y);
        cairo_curve_to(cr, spout.x - 6, spout.y + 20, endX + 2, endY - 30, endX, endY);
        stroke(cr, kJuice, 9);
    }
    drawJugBack(cr, f);
    if (frame == 1) {
        // Level 500 is also the level of the blender's juice sprite, so the first frame matches
        // the jug it replaces.
        drawJugJuice(cr, f, 500);
    } else {
        // The juice keeps level with the ground while the jug tips; once it
        // reaches the spout it runs out, so its surface stays at the spout.
        Pt spout = f.p(-kJugHalfTop - 4, kJugTop - 14);
        // Finds the lowest corner of the tipped juice shape, which is the largest pixel y. It
        // starts at 0, the top row of the canvas.
        double lowest = 0;
        for (Pt q : jugJuiceShape(kJugTop)) lowest = std::max(lowest, f.p(q.x, q.y).y);
        static constexpr double kAboveSpout[5] = {0, 0, 26, 16, 8};
        // Pixel rows grow downward. In frame 2 the surface is below the lip by 18% of the depth
        // under it, so nothing runs out yet. From frame 3 it is above the lip, by 26, 16 and then
        // 8 pixels, sinking as the jug empties.
        double level = frame == 2 ? spout.y + (lowest - spout.y) * 0.18 : spout.y - kAboveSpout[frame - 1];
        cairo_save(cr);
        // The clip is the tipped inside of the jug, and the rectangle filled through it is
        // upright. Together they give juice with a level surface in a slanted jug. The restore has
        // to come before the front is drawn, or the handle and outline would be clipped away.
        framePath(cr, f, jugJuiceShape(kJugTop - 4));
        cairo_clip(cr);
        cairo_rectangle(cr, 0, level, w, h - level);
        fillFlat(cr, kJuice);
        cairo_move_to(cr, 0, level);
        cairo_line_to(cr, w, level);
        stroke(cr, lighter(kJuice, 0.4), 5);
        cairo_restore(cr);
    }
    drawJugFront(cr, f);
}

// Glass decorations (on the glass at (507, 430)) and their buttons.
void straw(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, outlineOf(pal::pink), 14);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, pal::white, 9);
    cairo_save(cr);
    // The length divides the direction below, so the two ends of the straw must not be the same
    // point.
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    for (double t = 0.05; t < 1; t += 0.16) {
        double cx = x0 + dx * t, cy = y0 + dy * t;
        // (-dy, dx) / len points across the straw and (dx, dy) / len along it. Going 4 across and
        // 3 along gives a slanted band at any angle of the straw. With t from 0.05 in steps of
        // 0.16 there are six bands.
        cairo_move_to(cr, cx - dy / len * 4 - dx / len * 3, cy + dx / len * 4 - dy / len * 3);
        cairo_line_to(cr, cx + dy / len * 4 + dx / len * 3, cy - dx / len * 4 + dy / len * 3);
        stroke(cr, pal::pink, 6);
    }
    cairo_restore(cr);
}

void citrusSlice(cairo_t* cr, double x, double y, double r, Rgb peel)
{
    ellipsePath(cr, x, y, r, r);
    fillOutlined(cr, peel, 3);
    ellipsePath(cr, x, y, r * 0.8, r * 0.8);
    fillFlat(cr, lighter(peel, 0.45));
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r * 0.78, y + std::sin(a) * r * 0.78);
        stroke(cr, pal::white, 2);
    }
    // The cut that seats it on the rim.
    cairo_move_to(cr, x, y);
    // Runs from the centre down past the peel by 2, so the cut opens at the lower edge, where the
    // slice meets the glass.
    cairo_line_to(cr, x, y + r + 2);
    stroke(cr, pal::white, 3);
}

void umbrella(cairo_t* cr, double x, double y, double r, double stickX, double stickY)
{
    // The stick is drawn first so that the canopy covers its upper end.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, stickX, stickY);
    stroke(cr, pal::woodDark, 4);
    cairo_move_to(cr, x - r, y + r * 0.3);
    cairo_curve_to(cr, x - r * 0.8, y - r * 0.7, x + r * 0.8, y - r * 0.7, x + r, y + r * 0.3);
    // The hem goes back from right to left in four scallops, each r / 2 wide. With r = 40, k = 3
    // covers x + 40 to x + 20 and k = 0 ends at x - 40, where the canopy began, so closing the
    // path adds no extra line.
    for (int k = 3; k >= 0; --k) {
        double a = x - r + (k + 0.5) * r / 2;
        cairo_curve_to(cr, a + r / 4, y + r * 0.1, a, y + r * 0.1, a - r / 4, y + r * 0.3);
    }
    cairo_close_path(cr);
    fillOutlined(cr, pal::sky, 3);
    for (double dx : {-r * 0.5, 0.0, r * 0.5}) {
        cairo_move_to(cr, x, y - r * 0.45);
        cairo_line_to(cr, x + dx, y + r * 0.28);
        stroke(cr, pal::white, 3, 0.8);
    }
}

// Each branch builds its Pic with the decoration's own position and canvas size. The same three
// sizes, 80 x 150, 116 x 80 and 110 x 120, are given again at registration and must stay equal to
// these.
void drawGlassDecoration(cairo_t* cr, int j)
{
    if (j == 1) {
        const Pic c{restaurant::kGlassDecoAt[0], 80, 150};
        straw(cr, c.X(516), c.Y(470), c.X(560), c.Y(590));
    } else if (j == 2) {
        const Pic c{restaurant::kGlassDecoAt[1], 116, 80};
        citrusSlice(cr, c.X(560), c.Y(532), 26, hex(0xFFB23F));
    } else {
        const Pic c{restaurant::kGlassDecoAt[2], 110, 120};
        umbrella(cr, c.X(534), c.Y(580), 40, c.X(514), c.Y(512));
    }
}

void drawGlassButton(cairo_t* cr, int j)
{
    const double w = 110, h = 100;
    ellipsePath(cr, w / 2, h / 2, 46, 46);
    fillOutlined(cr, j == 1 ? hex(0xFFE9F0) : j == 2 ? hex(0xFFF4D9) : hex(0xE5F3FF), 4);
    if (j == 1) straw(cr, 38, 78, 72, 20);
    else if (j == 2) citrusSlice(cr, w / 2, h / 2 - 2, 28, hex(0xFFB23F));
    else umbrella(cr, w / 2, h / 2 - 8, 30, w / 2 - 8, h / 2 + 36);
    gloss(cr, 24, 10, w - 48, 30, 0.3);
}

// The menu book's juice: the full glass with a straw and a slice.
void drawMenuJuice(cairo_t* cr)
{
    // Moves the centre of the 130 x 190 glass, (65, 95), to (75, 110) and shrinks it by 5% about
    // that point. The calls read in reverse: the last translate is applied to the drawing first.
    cairo_translate(cr, 75, 110);
    cairo_scale(cr, 0.95, 0.95);
    cairo_translate(cr, -65, -95);
    drawGlass(cr, 4);
    const Pic c{restaurant::kGlassAt, 130, 190};
    // The straw starts at y = 420, under the juice surface at 446, and is drawn over the finished
    // glass. The slice is centred on the rim at 466.
    straw(cr, c.X(650), c.Y(420), c.X(690), c.Y(500));
    citrusSlice(cr, c.X(688), c.Y(466), 20, hex(0xFFB23F));
}

} // namespace

// Registers each picture with a name, a canvas size and a function that draws it. The size has to
// match the one the drawing function assumes, since most of them centre their shapes from their
// own copy of the numbers. Lambdas capture loop values by copy, so each keeps its own frame or
// index.
ASSET_GROUP(restaurant)
{
    out.png("restaurant_view_bg.png", 1024, 768, [](cairo_t* cr) { drawBackground(cr); });
    out.png("gray_kitty_chair.png", 260, 380, [](cairo_t* cr) { drawChair(cr, 260, 380, hex(0xA7D7C5)); });
    out.png("orange_kitty_chair.png", 260, 380, [](cairo_t* cr) { drawChair(cr, 260, 380, hex(0xF7C59F)); });
    for (int frame = 1; frame <= 2; ++frame) {
        // Size 150 here and in the drawing call below must be the same, as must the 140 of the
        // other kitten: the canvas is measured from one and the kitten drawn with the other.
        KittenPic g = kittenCanvas(Fur::Grey, 150);
        out.png("gray_kitty_res_" + std::to_string(frame) + ".png", g.w, g.h,
                [frame](cairo_t* cr) { drawWaitingKitten(cr, Fur::Grey, 150, frame, -0.5); });
        KittenPic o = kittenCanvas(Fur::Orange, 140);
        out.png("orange_kitty_res_" + std::to_string(frame) + ".png", o.w, o.h,
                [frame](cairo_t* cr) { drawWaitingKitten(cr, Fur::Orange, 140, frame, 0.5); });
    }
    out.png("restaurant_view_table.png", 800, 500, [](cairo_t* cr) { drawTable(cr); });
    out.png("table_on_menu_book_1.png", 140, 76, [](cairo_t* cr) { drawClosedBook(cr, 140, 76, pal::sky); });
    out.png("table_on_menu_book_2.png", 140, 76, [](cairo_t* cr) { drawClosedBook(cr, 140, 76, pal::coral); });

    // The open menu.
    out.png("menu_book.png", 740, 580, [](cairo_t* cr) { drawMenuBook(cr); });
    out.png("menu_book_pizza.png", 180, 130, [](cairo_t* cr) { drawMiniPizza(cr, 90, 65, 84); });
    // Each caption is centred over its food: the picture is wide enough to
    // carry the name across from where the screen puts it.
    out.png("menu_book_pizza_text.png", 320, 44, [](cairo_t* cr) {
        drawCaption(cr, 320, 44, "Pizza", pal::coral, restaurant::kMenuPizzaAt.x - restaurant::kMenuPizzaTextAt.x);
    });
    out.png("menu_book_cup_cake.png", 150, 150, [](cairo_t* cr) {
        // Puts the centre of the 300 x 320 cake, (150, 160), at (75, 80) in half size. That is 5
        // below the middle of the picture and leaves a little more room for the cherry on top.
        cairo_translate(cr, 75, 80);
        cairo_scale(cr, 0.5, 0.5);
        cairo_translate(cr, -150, -160);
        drawCupCake(cr);
        // The decorations are drawn through the cake's own Pic here, not through those of their
        // sprites, so they land on the cake in this shared canvas. The cherry comes second and
        // lies over the sprinkles.
        const Pic c{restaurant::kCupCakeAt, 300, 320};
        drawCakeDecoration(cr, c, 1);
        drawCakeDecoration(cr, c, 4);
    });
    out.png("menu_book_cup_cake_text.png", 250, 40, [](cairo_t* cr) {
        drawCaption(cr, 250, 40, "Cup Cake", hex(0xE06FA0),
                    restaurant::kMenuCupCakeAt.x - restaurant::kMenuCupCakeTextAt.x);
    });
    out.png("menu_book_juice.png", 150, 210, [](cairo_t* cr) { drawInside(cr, 150, 210, 75, 110, drawMenuJuice); });
    out.png("menu_book_juice_text.png", 150, 52, [](cairo_t* cr) {
        drawCaption(cr, 150, 52, "Juice", hex(0xF08A2E), restaurant::kMenuJuiceAt.x - restaurant::kMenuJuiceTextAt.x);
    });

    // Pizza.
    out.png("pizza_flour.png", 380, 380, [](cairo_t* cr) {
        const Pic c{kPizzaX, kPizzaY, 380, 380};
        ellipseAt(cr, c, kPizzaX, kPizzaY - 4, 180, 180); // inside the canvas, outline and all
        fillOutlined(cr, pal::wood, 4);
        // Board, crust and dough are discs of radius 180, 162 and 146. The rings left between them
        // are the visible board, 18 wide, and the crust, 16 wide.
        ellipseAt(cr, c, kPizzaX, kPizzaY, 162, 162);
        fillOutlined(cr, kCrust, 4);
        ellipseAt(cr, c, kPizzaX, kPizzaY, 146, 146);
        fillFlat(cr, kDough);
        Rng rng(9);
        for (int i = 0; i < 24; ++i) {
            // The flour specks reach out to 140 plus their radius of 3, which stays within the
            // dough's 146.
            double a = rng.range(0, 2 * kPi), d = rng.range(20, 140);
            ellipseAt(cr, c, kPizzaX + std::cos(a) * d, kPizzaY + std::sin(a) * d, 3, 3);
            fillFlat(cr, pal::white, 0.6);
        }
    });
    out.png("pizza_catchap.png", 300, 300, [](cairo_t* cr) {
        const Pic c{restaurant::kKetchupAt, 300, 300};
        // Point 36 falls on the same spot as point 0, because the waves in the radius repeat over
        // a full turn. The outline therefore closes without a step.
        for (int i = 0; i <= 36; ++i) {
            // Two waves make the edge uneven: the radius stays between 134 - 6 = 128 and 134 + 6 =
            // 140, inside the dough's 146.
            double a = i * 2 * kPi / 36, r = 134 + 4 * std::sin(5 * a) + 2 * std::sin(9 * a + 1);
            double x = c.X(kPizzaX + std::cos(a) * r), y = c.Y(kPizzaY + std::sin(a) * r);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        fillOutlined(cr, kSauce, 3);
        // Melted cheese in soft blobs over the sauce.
        Rng rng(12);
        for (int i = 0; i < 14; ++i) {
            // Blobs alternate between two rings. The outer ones reach at most 92 + 34 = 126 from
            // the centre, less than the sauce's smallest radius of 128, so a red border remains
            // all around.
            double a = i * 2 * kPi / 14 + rng.range(-0.2, 0.2), d = i % 2 ? 92 : 48;
            ellipseAt(cr, c, kPizzaX + std::cos(a) * d, kPizzaY + std::sin(a) * d, rng.range(26, 34),
                      rng.range(20, 28));
            fillFlat(cr, kCheese, 0.9);
        }
        ellipseAt(cr, c, kPizzaX, kPizzaY, 34, 28);
        fillFlat(cr, kCheese, 0.9);
        ellipseAt(cr, c, kPizzaX - 40, kPizzaY + 50, 50, 22);
        fillFlat(cr, pal::white, 0.25);
    });
    out.png("pizza_meat.png", 300, 300, [](cairo_t* cr) {
        const Pic c{restaurant::kMeatAt, 300, 300};
        // Eight slices at 50.6 and 87.4 from the centre in turn. One more goes in the middle,
        // which the spots leave empty.
        for (Pt p : pizzaSpots(8, 0.55, 92)) pepperoni(cr, c.X(p.x), c.Y(p.y), 18);
        pepperoni(cr, c.X(kPizzaX), c.Y(kPizzaY), 18);
    });
    struct ToppingPic {
        const char* name;
        const char* thumb;
    };
    // The order fixes the meaning of the numbers: entry k - 1 goes with kind k in both topping
    // functions and with entry k - 1 of the layout's positions. Reordering one of them alone would
    // put a topping under another's name.
    static const ToppingPic kToppings[5] = {
        {"pizza_green_shimla_mirch.png", "green_shimla_mirch_thumb.png"},
        {"pizza_mashroom.png", "mashroom_thumb.png"},
        {"pizza_onion.png", "onion_thumb.png"},
        {"pizza_tomato.png", "tomato_thumb.png"},
        {"pizza_yellow_shimla_mirch.png", "yellow_shimla_mirch_thumb.png"},
    };
    for (int k = 1; k <= 5; ++k) {
        const ToppingPic& t = kToppings[k - 1];
        const DesignPoint at = restaurant::kToppingAt[k - 1];
        out.png(t.name, 320, 320, [at, k](cairo_t* cr) { drawToppingPieces(cr, Pic{at, 320, 320}, k); });
        out.png(t.thumb, 100, 100, [k](cairo_t* cr) { drawToppingThumb(cr, k); });
    }

    // Cup cake.
    out.png("cup_cake.png", 300, 320, [](cairo_t* cr) { drawCupCake(cr); });
    // A reference to an array of exactly five, so the build fails if the layout gets a different
    // number of decorations and this loop no longer fits.
    const DesignPoint(&kDecoAt)[5] = restaurant::kDecorationAt;
    // Canvas sizes in the order of the decoration numbers: sprinkles, chips, swirl, cherry,
    // candle.
    static const int kDecoSize[5][2] = {{240, 140}, {230, 130}, {130, 100}, {70, 90}, {40, 134}};
    for (int i = 1; i <= 5; ++i) {
        int w = kDecoSize[i - 1][0], h = kDecoSize[i - 1][1];
        Pic c{kDecoAt[i - 1].x, kDecoAt[i - 1].y, w, h};
        // Kept inside its canvas, shrunk (if at all) about where it sits on the cake.
        out.png("cup_cake_deco_" + std::to_string(i) + ".png", w, h, [c, i, w, h](cairo_t* cr) {
            drawInside(cr, w, h, c.X(501), c.Y(500), [c, i](cairo_t* d) { drawCakeDecoration(d, c, i); });
        });
        out.png("cup_cake_deco_thumb_" + std::to_string(i) + ".png", 96, 96,
                [i](cairo_t* cr) { drawCakeThumb(cr, i); });
    }

    // Juice.
    out.png("basket_back.png", 220, 190, [](cairo_t* cr) { drawBasket(cr, false); });
    out.png("basket_front.png", 220, 190, [](cairo_t* cr) { drawBasket(cr, true); });
    // The jug's two glass layers and the juice are separate pictures here, each with its own
    // centre from the layout, so that things can be shown between the back and the front.
    out.png("mixer_jug_back.png", 210, 230, [](cairo_t* cr) {
        drawJugBack(cr, standingFrame(Pic{restaurant::kJugBackAt, 210, 230}));
    });
    out.png("mixer_jug_front.png", 210, 230, [](cairo_t* cr) {
        drawJugFront(cr, standingFrame(Pic{restaurant::kJugFrontAt, 210, 230}));
    });
    out.png("juice_glass_juice_3.png", 170, 170, [](cairo_t* cr) {
        drawJugJuice(cr, standingFrame(Pic{restaurant::kJugJuiceAt, 170, 170}), 500);
    });
    out.png("mixer_down.png", 210, 240, [](cairo_t* cr) { drawBlenderBase(cr); });
    out.png("mixer_top.png", 160, 56, [](cairo_t* cr) { drawLid(cr); });
    out.png("off.png", 74, 46, [](cairo_t* cr) { drawSwitch(cr, false); });
    out.png("on.png", 74, 46, [](cairo_t* cr) { drawSwitch(cr, true); });
    for (int i = 1; i <= 3; ++i)
        out.png("fruite_" + std::to_string(i) + ".png", 56, 62, [i](cairo_t* cr) { drawFruit(cr, i, 28, 33, 24); });
    // The upright jug uses the same 210 x 230 canvas as the blender's jug layers. The tipped
    // frames need 320 x 320 for the swung out body and the stream.
    out.png("jug_ani_1.png", 210, 230, [](cairo_t* cr) { drawPouringJug(cr, 1, 210, 230); });
    for (int frame = 2; frame <= 5; ++frame)
        out.png("jug_ani_" + std::to_string(frame) + ".png", 320, 320,
                [frame](cairo_t* cr) { drawPouringJug(cr, frame, 320, 320); });
    for (int frame = 1; frame <= 4; ++frame)
        out.png("juice_glass_" + std::to_string(frame) + ".png", 130, 190,
                [frame](cairo_t* cr) { drawGlass(cr, frame); });
    // The names can mislead: glass_thumb is the decoration that sits on the glass, and
    // glass_default is its round button. The nested choices give the canvas width and then the
    // height for each decoration.
    for (int j = 1; j <= 3; ++j) {
        out.png("glass_thumb_" + std::to_string(j) + ".png",
                j == 1   ? 80
                : j == 2 ? 116
                         : 110,
                j == 1   ? 150
                : j == 2 ? 80
                         : 120,
                [j](cairo_t* cr) { drawGlassDecoration(cr, j); });
        out.png("glass_default_" + std::to_string(j) + ".png", 110, 100, [j](cairo_t* cr) { drawGlassButton(cr, j); });
    }
}
