// Pictures of the loading card, the title screen, the activity chooser, the
// exit popup, the HUD buttons and the pictures several activities share.
// Every size comes from where the screen places the picture (design units,
// 1 px each); the comments give the box a picture covers on its screen.
#include "tools/assetgen/kit.h"

#include <cmath>

using namespace kit;

namespace {

const std::vector<Rgb> kTitleColors = {pal::coral, pal::honey, pal::leaf, pal::sky, pal::lavender, pal::rose};

void cloud(cairo_t* cr, double cx, double cy, double s, double alpha = 0.9)
{
    ellipsePath(cr, cx - s * 0.45, cy + s * 0.05, s * 0.4, s * 0.28);
    ellipsePath(cr, cx, cy - s * 0.12, s * 0.45, s * 0.38);
    ellipsePath(cr, cx + s * 0.48, cy + s * 0.06, s * 0.36, s * 0.26);
    fillFlat(cr, pal::white, alpha);
}

void sparkles(cairo_t* cr, int w, int h, uint32_t seed, int n, double rmin, double rmax)
{
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(rmin, rmax);
        drawSparkle(cr, x, y, r, i % 2 ? pal::butter : pal::pink);
    }
}

// A soft rounded hill filling the bottom of a picture.
void hill(cairo_t* cr, int w, double top, double bump, Rgb c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -10, top + bump);
    cairo_curve_to(cr, w * 0.25, top - bump, w * 0.6, top + bump * 1.5, w + 10, top - bump * 0.3);
    cairo_line_to(cr, w + 10, 2000);
    cairo_line_to(cr, -10, 2000);
    cairo_close_path(cr);
    fillOutlined(cr, c, 4);
}

// ---------------------------------------------------------------------------
// Loading card
// ---------------------------------------------------------------------------

void loadingBackground(cairo_t* cr)
{
    drawSoftBackground(cr, 1024, 768, hex(0xffe3ef), hex(0xfff1dc));
    // A pastel rainbow behind the title.
    Rgb bands[] = {pal::pink, pal::peach, pal::butter, pal::mint, pal::sky, pal::lilac};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 512, 760, 560 - i * 34, M_PI, 2 * M_PI);
        setColor(cr, bands[i], 0.55);
        cairo_set_line_width(cr, 34);
        cairo_stroke(cr);
    }
    cloud(cr, 150, 620, 150);
    cloud(cr, 880, 660, 130);
    cloud(cr, 120, 300, 90, 0.8);
    cloud(cr, 930, 380, 110, 0.8);
    sparkles(cr, 1024, 500, 11, 14, 8, 18);
    hill(cr, 1024, 640, 30, pal::mint);
    drawPattern(cr, Pattern::Paws, 0, 660, 1024, 108, pal::mint, 0.9);
    // The path the walking kitten takes.
    roundRectPath(cr, -20, 690, 1064, 60, 30);
    fillOutlined(cr, hex(0xffe9c9), 3);
    for (int i = 0; i < 9; ++i)
        drawFlower(cr, 40 + i * 120, 665 + (i % 2) * 8, 13, i % 2 ? pal::pink : pal::lilac, pal::butter);
}

void loadingTitle(cairo_t* cr, int w, int h)
{
    // "Free.png": the big game name. 620 x 150 at (527, 627).
    drawTitle(cr, "Mellowpaw", w / 2.0, h / 2.0, 118, kTitleColors, 0.07, w - 50);
    drawSparkle(cr, 30, 40, 22);
    drawSparkle(cr, w - 25, h - 40, 18, pal::pink);
}

void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    // Folded ends first, then the band.
    for (double side : {-1.0, 1.0}) {
        double ex = side < 0 ? x : x + w;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * h * 0.6, y + h * 0.3);
        cairo_line_to(cr, ex + side * h * 0.55, y + h * 0.3);
        cairo_line_to(cr, ex + side * h * 0.3, y + h * 0.72);
        cairo_line_to(cr, ex + side * h * 0.55, y + h * 1.12);
        cairo_line_to(cr, ex - side * h * 0.6, y + h * 1.12);
        cairo_close_path(cr);
        fillOutlined(cr, darker(c, 0.12), 4);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h * 0.1);
    cairo_curve_to(cr, x + w * 0.3, y - h * 0.08, x + w * 0.7, y - h * 0.08, x + w, y + h * 0.1);
    cairo_line_to(cr, x + w, y + h * 0.9);
    cairo_curve_to(cr, x + w * 0.7, y + h * 0.72, x + w * 0.3, y + h * 0.72, x, y + h * 0.9);
    cairo_close_path(cr);
    fillOutlined(cr, c, 4);
}

void loadingSubtitle(cairo_t* cr, int w, int h)
{
    // "fast1.png": a ribbon under the name. 480 x 110 at (536, 515).
    ribbon(cr, 60, 12, w - 120, h - 34, pal::rose);
    // With the big name above it, the card reads "Mellowpaw Salon", as the title does.
    drawText(cr, "Salon", w / 2.0, h / 2.0 - 8, 46, pal::white, outlineOf(pal::rose), 7);
}

// Both kittens side by side, waving hello; shared by the loading card.
void kittenPair(cairo_t* cr, int w, int h, double u, Eyes eyes)
{
    KittenStyle grey;
    grey.fur = Fur::Grey;
    grey.eyes = eyes;
    grey.lookX = -0.6;
    grey.tilt = -6;
    KittenStyle orange;
    orange.eyes = eyes;
    orange.lookX = 0.6;
    orange.tilt = 6;
    orange.mouth = Mouth::Open;
    double y = h - 1.37 * u - 4;
    groundShadow(cr, w / 2.0, h - 8, w * 0.42, 12);
    drawKitten(cr, grey, w / 2.0 + u * 0.72, y, u);
    drawKitten(cr, orange, w / 2.0 - u * 0.72, y, u);
}

void mascot(cairo_t* cr, int w, int h)
{
    // "charcater.png": 440 x 260 at (492, 177), y 47..307 on the screen. The
    // Play backdrop covers the bottom 80 px, so the kittens sit on its top edge.
    // u = 110 keeps the ears inside the top edge (a sitting kitten is 2.03 u tall).
    kittenPair(cr, w, h - 28, 110, Eyes::Open);
    drawHeart(cr, w / 2.0, 64, 40, pal::rose);
    drawSparkle(cr, w / 2.0 - 30, 30, 14);
    drawSparkle(cr, w / 2.0 + 34, 36, 12, pal::pink);
}

void playBackdrop(cairo_t* cr, int w, int h)
{
    // "load_play_-animation.png": 300 x 110 at (527, 76), shown 1.2x wide.
    roundRectPath(cr, 6, 14, w - 12, h - 22, (h - 22) / 2.0);
    fillOutlined(cr, hex(0xffe7a8), 4);
    roundRectPath(cr, 18, 24, w - 36, h - 42, (h - 42) / 2.0);
    fillFlat(cr, pal::white, 0.45);
    for (int i = 0; i < 7; ++i)
        drawStar(cr, 30 + i * (w - 60) / 6.0, 14 + (i % 2) * 6, 9, i % 2 ? pal::pink : pal::honey, 2);
}

void walkingKitten(cairo_t* cr, int w, int h)
{
    // "loading-character.png": 388 x 180 at (166.57, 81.5) while walking; the
    // Play button (240 wide) rides 316.57 units behind it at y 74.5, so the
    // rope's end at the left edge (pixel y 107) meets the button's right side.
    KittenStyle s;
    s.pose = Pose::Standing;
    s.mouth = Mouth::Open;
    s.tilt = 8;
    s.lookX = 1;
    s.stride = 0.8;
    double u = 72, kx = w - 96, ky = h - 1.71 * u - 2;
    KittenLayout L = kittenLayout(s, kx, ky, u);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 107);
    cairo_curve_to(cr, 90, 140, 170, 140, L.leftPaw.x, L.leftPaw.y);
    setColor(cr, hex(0xb07a4f));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xf2c98d));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    groundShadow(cr, kx, h - 6, 60, 6);
    drawKitten(cr, s, kx, ky, u);
    drawSparkle(cr, kx + 60, ky - 40, 12);
}

// ---------------------------------------------------------------------------
// Title screen
// ---------------------------------------------------------------------------

void salonRoom(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xffd9dc);
    room.floor = hex(0xf0c49a);
    room.floorTop = 560;
    room.wallPattern = Pattern::Hearts;
    room.floorPattern = Pattern::Tiles;
    drawRoom(cr, 1024, 768, room);
    // Two round mirrors and a shelf with bottles make it a salon.
    for (double x : {170.0, 854.0}) {
        ellipsePath(cr, x, 190, 96, 118);
        fillOutlined(cr, pal::honey, 5);
        ellipsePath(cr, x, 190, 78, 100);
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 60, 110, x + 60, 270);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.95, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.85, 0.97);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_save(cr);
        cairo_translate(cr, x - 30, 150);
        cairo_rotate(cr, -0.6);
        roundRectPath(cr, -8, -40, 16, 80, 8);
        fillFlat(cr, pal::white, 0.55);
        cairo_restore(cr);
    }
    roundRectPath(cr, 392, 172, 240, 18, 9);
    fillOutlined(cr, pal::wood, 4);
    drawBottle(cr, 430, 134, 70, pal::pink);
    drawJar(cr, 490, 150, 46, pal::mint);
    drawBottle(cr, 545, 130, 78, pal::lavender, pal::butter);
    drawBottle(cr, 600, 140, 58, pal::sky);
    // Garland of bunting across the top.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 20);
    cairo_curve_to(cr, 340, 56, 680, 56, 1024, 20);
    setColor(cr, pal::outline, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Rgb flags[] = {pal::coral, pal::butter, pal::mint, pal::sky, pal::lilac};
    for (int i = 0; i < 13; ++i) {
        double t = (i + 0.5) / 13.0, x = t * 1024;
        double y = 20 + 3 * t * (1 - t) * 56;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 24, y);
        cairo_line_to(cr, x + 24, y);
        cairo_line_to(cr, x, y + 42);
        cairo_close_path(cr);
        fillOutlined(cr, flags[i % 5], 3);
    }
    // Potted plants by the walls.
    for (double x : {60.0, 964.0}) {
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            cairo_translate(cr, x, 470);
            cairo_rotate(cr, (k - 2) * 0.38);
            ellipsePath(cr, 0, -50, 20, 50);
            cairo_restore(cr);
            fillOutlined(cr, pal::leaf, 3);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x - 45, 470);
        cairo_line_to(cr, x + 45, 470);
        cairo_line_to(cr, x + 34, 570);
        cairo_line_to(cr, x - 34, 570);
        cairo_close_path(cr);
        fillOutlined(cr, pal::coral, 4);
    }
}

void armchair(cairo_t* cr, int w, int h, Rgb c)
{
    // A plump armchair seen from the front, filling the picture.
    double line = 5;
    roundRectPath(cr, w * 0.14, 6, w * 0.72, h * 0.62, 60); // back
    fillOutlined(cr, c, line);
    roundRectPath(cr, w * 0.22, 26, w * 0.56, h * 0.48, 44); // back cushion
    fillOutlined(cr, lighter(c, 0.2), line * 0.7);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, w * (0.35 + i * 0.15), h * 0.2, 5, 5);
        fillFlat(cr, outlineOf(c), 0.5);
    }
    roundRectPath(cr, w * 0.12, h * 0.5, w * 0.76, h * 0.26, 30); // seat
    fillOutlined(cr, lighter(c, 0.12), line);
    for (double x : {0.02, 0.74}) { // arms
        roundRectPath(cr, w * x, h * 0.36, w * 0.24, h * 0.46, 34);
        fillOutlined(cr, c, line);
        ellipsePath(cr, w * (x + 0.12), h * 0.42, w * 0.1, h * 0.05);
        fillFlat(cr, pal::white, 0.3);
    }
    roundRectPath(cr, w * 0.1, h * 0.74, w * 0.8, h * 0.14, 20); // base
    fillOutlined(cr, darker(c, 0.12), line);
    for (double x : {0.16, 0.78}) { // feet
        roundRectPath(cr, w * x, h * 0.86, w * 0.06, h * 0.12, 8);
        fillOutlined(cr, pal::woodDark, 4);
    }
}

void titleKitten(cairo_t* cr, int w, int h, Fur fur, Eyes eyes)
{
    // main_screen_*_kitty_N.png: 240 x 310; both frames share the size so the
    // blink does not jump. The kittens turn to each other (orange sits on the
    // left), and each tail points away from the friend.
    KittenStyle s;
    s.fur = fur;
    s.eyes = eyes;
    s.lookX = fur == Fur::Grey ? -0.7 : 0.7;
    s.tilt = fur == Fur::Grey ? -7 : 7;
    s.mouth = fur == Fur::Grey ? Mouth::Smile : Mouth::Open;
    double u = 150;
    double y = -kittenExtent(s, u).y + 4;
    cairo_save(cr);
    if (fur == Fur::Orange) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
        s.lookX = -s.lookX;
        s.tilt = -s.tilt;
    }
    drawKitten(cr, s, w / 2.0 - 22, y, u);
    cairo_restore(cr);
    (void)h;
}

void titleTable(cairo_t* cr, int w, int h)
{
    // "main_screen_bg_table.png": 600 x 220 at (512, 247), y 137..357; its top
    // edge hides the kittens' laps.
    roundRectPath(cr, 4, 8, w - 8, 46, 22);
    fillOutlined(cr, pal::wood, 5);
    roundRectPath(cr, 30, 40, w - 60, h - 70, 26);
    fillOutlined(cr, hex(0xfff1f4), 5);
    // Scalloped table cloth edge.
    for (int i = 0; i < 12; ++i) {
        double x = 30 + (i + 0.5) * (w - 60) / 12.0;
        cairo_new_path(cr);
        cairo_arc(cr, x, h - 36, (w - 60) / 24.0, 0, M_PI);
        setColor(cr, pal::pink);
        cairo_fill(cr);
    }
    drawPattern(cr, Pattern::Dots, 34, 44, w - 68, h - 84, pal::pink, 0.8);
    for (double x : {70.0, double(w) - 70}) {
        roundRectPath(cr, x - 14, h - 40, 28, 36, 10);
        fillOutlined(cr, pal::woodDark, 4);
    }
}

void titlePlaque(cairo_t* cr, int w, int h)
{
    // "main_screen_play_tittle.png": 540 x 180 at (518, 262) over the table.
    roundRectPath(cr, 20, 24, w - 40, h - 40, 50);
    fillOutlined(cr, pal::cream, 6);
    roundRectPath(cr, 34, 36, w - 68, h - 64, 40);
    setColor(cr, pal::pink, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_set_dash(cr, (const double[]){12, 10}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    drawTitle(cr, "Mellowpaw", w / 2.0, h * 0.4, 74, kTitleColors, 0.06, w - 90);
    drawText(cr, "Salon", w / 2.0, h * 0.72, 40, pal::rose, pal::white, 0);
    drawPawPrint(cr, 62, h * 0.72, 34, pal::rose, 0.8);
    drawPawPrint(cr, w - 62, h * 0.72, 34, pal::rose, 0.8);
    drawHeart(cr, 40, 36, 34, pal::rose);
    drawStar(cr, w - 40, 36, 20, pal::honey);
}

// ---------------------------------------------------------------------------
// Activity chooser
// ---------------------------------------------------------------------------

// A kitten sitting on the page's hill, looking at the cards: the pages are
// friendlier with someone on them. (x, y) is where it sits.
void pageKitten(cairo_t* cr, Fur fur, double x, double y, double u, double look)
{
    KittenStyle s;
    s.fur = fur;
    s.lookX = look;
    s.tilt = look * -8;
    s.mouth = Mouth::Open;
    groundShadow(cr, x, y, u * 0.7, u * 0.08);
    drawKitten(cr, s, x, y - 1.35 * u, u);
}

void levelPage(cairo_t* cr, Rgb top, Rgb bottom, Pattern p, Rgb hillColor, uint32_t seed)
{
    drawSoftBackground(cr, 1024, 768, top, bottom, p);
    cloud(cr, 830, 90, 120, 0.85);
    cloud(cr, 330, 60, 90, 0.8);
    sparkles(cr, 1024, 600, seed, 10, 8, 16);
    hill(cr, 1024, 690, 18, hillColor);
    Rng rng(seed);
    for (int i = 0; i < 10; ++i)
        drawFlower(cr, 50 + i * 102 + rng.sym() * 20, 716 + rng.sym() * 12, 12,
                   i % 3 == 0   ? pal::pink
                   : i % 3 == 1 ? pal::butter
                                : pal::lilac,
                   pal::honey);
}

// A framed card for one activity with a name ribbon along the bottom.
void activityCard(cairo_t* cr, int w, int h, Rgb frame, Rgb inside, const char* name,
                  const std::function<void(cairo_t*, double, double, double, double)>& scene)
{
    double m = 8, label = name ? 58 : 0;
    roundRectPath(cr, m, m + 4, w - 2 * m, h - 2 * m, 34);
    fillFlat(cr, pal::shadow, 0.18);
    roundRectPath(cr, m, m, w - 2 * m, h - 2 * m - 4, 34);
    fillOutlined(cr, frame, 6);
    double ix = m + 14, iy = m + 14, iw = w - 2 * m - 28, ih = h - 2 * m - 32 - label * 0.75;
    cairo_save(cr);
    roundRectPath(cr, ix, iy, iw, ih, 24);
    cairo_clip_preserve(cr);
    setColor(cr, inside);
    cairo_fill(cr);
    scene(cr, ix, iy, iw, ih);
    cairo_restore(cr);
    roundRectPath(cr, ix, iy, iw, ih, 24);
    setColor(cr, outlineOf(frame));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (name) {
        double ry = h - m - label - 6;
        ribbon(cr, 38, ry, w - 76, label, darker(frame, 0.05)); // its folded ends inside the card
        drawText(cr, name, w / 2.0, ry + label * 0.42, std::min(34.0, (w - 120) / (0.62 * std::string(name).size())),
                 pal::white, outlineOf(frame), 6);
    }
}

void restaurantCard(cairo_t* card, int w, int h)
{
    // 330 x 420 at (192, 318) on page 1: x 27..357, y 108..528.
    activityCard(card, w, h, pal::coral, hex(0xfff0d8), "Restaurant",
                 [](cairo_t* cr, double x, double y, double iw, double ih) {
                     // Striped awning.
                     for (int i = 0; i < 7; ++i) {
                         cairo_new_path(cr);
                         double sx = x + i * iw / 7;
                         cairo_move_to(cr, sx, y);
                         cairo_line_to(cr, sx + iw / 7, y);
                         cairo_line_to(cr, sx + iw / 7, y + 40);
                         cairo_arc(cr, sx + iw / 14, y + 40, iw / 14, 0, M_PI);
                         cairo_close_path(cr);
                         fillOutlined(cr, i % 2 ? pal::white : pal::rose, 3);
                     }
                     KittenStyle a, b;
                     b.fur = Fur::Grey;
                     a.lookX = 0.5;
                     b.lookX = -0.5;
                     a.mouth = Mouth::Open;
                     drawKitten(cr, a, x + iw * 0.3, y + ih * 0.46, 100);
                     drawKitten(cr, b, x + iw * 0.72, y + ih * 0.48, 100);
                     roundRectPath(cr, x - 10, y + ih * 0.68, iw + 20, ih * 0.4, 14);
                     fillOutlined(cr, pal::wood, 4);
                     // Pizza and cup cake on the table.
                     ellipsePath(cr, x + iw * 0.3, y + ih * 0.76, 54, 20);
                     fillOutlined(cr, pal::honey, 3);
                     ellipsePath(cr, x + iw * 0.3, y + ih * 0.75, 44, 15);
                     fillFlat(cr, hex(0xf06c5a));
                     for (int i = 0; i < 5; ++i) {
                         ellipsePath(cr, x + iw * 0.3 - 30 + i * 15, y + ih * 0.75 + (i % 2 ? -5 : 4), 5, 3);
                         fillFlat(cr, i % 2 ? pal::leaf : pal::butter);
                     }
                     cairo_new_path(cr);
                     cairo_move_to(cr, x + iw * 0.72 - 28, y + ih * 0.74);
                     cairo_line_to(cr, x + iw * 0.72 + 28, y + ih * 0.74);
                     cairo_line_to(cr, x + iw * 0.72 + 20, y + ih * 0.86);
                     cairo_line_to(cr, x + iw * 0.72 - 20, y + ih * 0.86);
                     cairo_close_path(cr);
                     fillOutlined(cr, pal::sky, 3);
                     ellipsePath(cr, x + iw * 0.72, y + ih * 0.71, 32, 22);
                     fillOutlined(cr, pal::pink, 3);
                     ellipsePath(cr, x + iw * 0.72, y + ih * 0.64, 7, 7);
                     fillOutlined(cr, hex(0xe8475c), 2);
                 });
}

void spaCard(cairo_t* card, int w, int h)
{
    // 440 x 330 at (583, 449) on page 1: x 363..803, y 284..614.
    activityCard(card, w, h, pal::lavender, hex(0xe9f6ff), "Face Spa",
                 [](cairo_t* cr, double x, double y, double iw, double ih) {
                     drawPattern(cr, Pattern::Waves, x, y, iw, ih, hex(0xe9f6ff));
                     KittenStyle s;
                     s.pose = Pose::FaceCloseUp;
                     s.eyes = Eyes::Happy;
                     s.mouth = Mouth::Open;
                     drawKitten(cr, s, x + iw * 0.45, y + ih * 0.6, 190);
                     // Towel turban.
                     ellipsePath(cr, x + iw * 0.45, y + ih * 0.32, 92, 40);
                     fillOutlined(cr, pal::pink, 4);
                     ellipsePath(cr, x + iw * 0.52, y + ih * 0.22, 44, 26);
                     fillOutlined(cr, lighter(pal::pink, 0.2), 4);
                     for (int i = 0; i < 6; ++i)
                         drawBubble(cr, x + iw * (0.12 + i * 0.14), y + ih * (0.78 - (i % 2) * 0.1), 16 + (i % 3) * 6);
                     drawSoap(cr, x + iw * 0.86, y + ih * 0.78, 70);
                     drawSparkle(cr, x + iw * 0.88, y + ih * 0.2, 18);
                 });
}

void dressUpCard(cairo_t* card, int w, int h)
{
    // 480 x 370 at (583, 449) on page 2: x 343..823, y 264..634.
    activityCard(card, w, h, pal::rose, hex(0xfff0f6), "Dress Up",
                 [](cairo_t* cr, double x, double y, double iw, double ih) {
                     drawPattern(cr, Pattern::Stars, x, y, iw, ih, hex(0xfff0f6));
                     // A rail with two little dresses on hangers.
                     setColor(cr, pal::woodDark);
                     cairo_set_line_width(cr, 8);
                     cairo_move_to(cr, x + iw * 0.55, y + 40);
                     cairo_line_to(cr, x + iw - 10, y + 40);
                     cairo_stroke(cr);
                     Rgb dresses[] = {pal::sky, pal::butter};
                     for (int i = 0; i < 2; ++i) {
                         double cx = x + iw * (0.66 + i * 0.2), cy = y + 40;
                         setColor(cr, pal::outline);
                         cairo_set_line_width(cr, 3);
                         cairo_move_to(cr, cx - 26, cy + 26);
                         cairo_line_to(cr, cx, cy + 6);
                         cairo_line_to(cr, cx + 26, cy + 26);
                         cairo_stroke(cr);
                         cairo_new_path(cr);
                         cairo_move_to(cr, cx - 20, cy + 26);
                         cairo_line_to(cr, cx + 20, cy + 26);
                         cairo_line_to(cr, cx + 46, cy + 130);
                         cairo_curve_to(cr, cx + 10, cy + 142, cx - 10, cy + 142, cx - 46, cy + 130);
                         cairo_close_path(cr);
                         fillOutlined(cr, dresses[i], 3);
                         drawHeart(cr, cx, cy + 70, 22, pal::white, 2);
                     }
                     KittenStyle s;
                     s.pose = Pose::Standing;
                     s.fur = Fur::Grey;
                     s.mouth = Mouth::Open;
                     s.lookX = 0.5;
                     KittenLayout L = kittenLayout(s, x + iw * 0.3, y + 70, 104);
                     drawKitten(cr, s, L.head.x, L.head.y, 104);
                     // Bow on the head and a skirt.
                     double bx = L.rightEar.x - 8, by = L.rightEar.y + 22;
                     for (double d : {-1.0, 1.0}) {
                         cairo_new_path(cr);
                         cairo_move_to(cr, bx, by);
                         cairo_line_to(cr, bx + d * 26, by - 16);
                         cairo_line_to(cr, bx + d * 26, by + 16);
                         cairo_close_path(cr);
                         fillOutlined(cr, pal::rose, 3);
                     }
                     ellipsePath(cr, bx, by, 7, 7);
                     fillOutlined(cr, pal::rose, 3);
                     cairo_new_path(cr);
                     cairo_move_to(cr, L.body.x + 6, L.body.y + L.body.h * 0.55);
                     cairo_line_to(cr, L.body.x + L.body.w - 6, L.body.y + L.body.h * 0.55);
                     cairo_line_to(cr, L.body.x + L.body.w + 18, L.body.y + L.body.h * 1.05);
                     cairo_line_to(cr, L.body.x - 18, L.body.y + L.body.h * 1.05);
                     cairo_close_path(cr);
                     fillOutlined(cr, pal::pink, 3);
                     drawSparkle(cr, x + iw * 0.1, y + ih * 0.2, 16);
                 });
}

void manicureCard(cairo_t* card, int w, int h)
{
    // 300 x 360 at (190, 325) on page 3: x 40..340, y 145..505.
    activityCard(card, w, h, pal::leaf, hex(0xf2fff0), "Nails",
                 [](cairo_t* cr, double x, double y, double iw, double ih) {
                     drawPattern(cr, Pattern::Hearts, x, y, iw, ih, hex(0xf2fff0));
                     drawPaintedPaw(cr, x + iw * 0.42, y + ih * 0.48, ih * 0.7, pal::rose);
                     drawBottle(cr, x + iw * 0.82, y + ih * 0.7, 80, pal::rose, pal::outline);
                     drawSparkle(cr, x + iw * 0.8, y + ih * 0.2, 18);
                     for (int i = 0; i < 4; ++i) drawBubble(cr, x + 24 + i * 20, y + ih - 20 - (i % 2) * 16, 10);
                 });
}

void bathCard(cairo_t* card, int w, int h)
{
    // 300 x 300 at (533, 441) on page 3: x 383..683, y 291..591.
    activityCard(
        card, w, h, pal::sky, hex(0xeaf8ff), "Bath", [](cairo_t* cr, double x, double y, double iw, double ih) {
            drawPattern(cr, Pattern::Tiles, x, y, iw, ih, hex(0xeaf8ff));
            KittenStyle s;
            s.pose = Pose::FaceCloseUp;
            s.fur = Fur::Grey;
            s.mouth = Mouth::Open;
            drawKitten(cr, s, x + iw * 0.5, y + ih * 0.42, 120);
            // The tub hides the kitten's shoulders; foam spills over its rim.
            for (double fx : {0.18, 0.82}) {
                ellipsePath(cr, x + iw * fx, y + ih * 0.97, 14, 10);
                fillOutlined(cr, pal::honey, 3);
            }
            roundRectPath(cr, x + 6, y + ih * 0.56, iw - 12, ih * 0.38, 30);
            fillOutlined(cr, pal::white, 4);
            roundRectPath(cr, x + 2, y + ih * 0.54, iw - 4, 16, 8);
            fillOutlined(cr, hex(0xe6f4ff), 3);
            Rng rng(5);
            for (int i = 0; i < 11; ++i)
                drawBubble(cr, x + 20 + i * (iw - 40) / 10, y + ih * 0.57 + rng.sym() * 8, 14 + rng.uni() * 10);
            // Rubber duck.
            ellipsePath(cr, x + iw * 0.82, y + ih * 0.42, 24, 18);
            fillOutlined(cr, pal::butter, 3);
            ellipsePath(cr, x + iw * 0.8, y + ih * 0.31, 14, 13);
            fillOutlined(cr, pal::butter, 3);
            ellipsePath(cr, x + iw * 0.8 - 14, y + ih * 0.32, 7, 4);
            fillOutlined(cr, pal::coral, 2);
            ellipsePath(cr, x + iw * 0.8 - 3, y + ih * 0.29, 2.5, 2.5);
            fillFlat(cr, pal::eye);
        });
}

void pipeCard(cairo_t* card, int w, int h)
{
    // 250 x 120 at (826, 297) on page 3: x 701..951, y 237..357, its name
    // ribbon (pipefixing_title.png) hanging under it at (856, 383). Framed
    // like every other card: the grey kitten with a spanner by a dripping
    // pipe it is about to fix.
    activityCard(card, w, h, pal::honey, hex(0xeefaff), nullptr,
                 [](cairo_t* cr, double x, double y, double iw, double ih) {
                     drawPattern(cr, Pattern::Tiles, x, y, iw, ih, hex(0xeefaff));
                     // The pipe comes in from the right, bends down and has a leaky joint.
                     const double py = y + ih * 0.36, bx = x + iw * 0.72;
                     // One pipe with a rounded bend.
                     for (int pass = 0; pass < 2; ++pass) {
                         cairo_new_path(cr);
                         cairo_move_to(cr, x + iw + 10, py);
                         cairo_line_to(cr, bx + 14, py);
                         cairo_curve_to(cr, bx + 4, py, bx, py + 4, bx, py + 14);
                         cairo_line_to(cr, bx, y + ih + 10);
                         setColor(cr, pass ? pal::sky : outlineOf(pal::sky));
                         cairo_set_line_width(cr, pass ? 18 : 26);
                         cairo_stroke(cr);
                     }
                     roundRectPath(cr, x + iw * 0.88 - 9, py - 15, 18, 30, 6);
                     fillOutlined(cr, pal::lilac, 3);
                     drawWaterDrop(cr, x + iw * 0.88, py + 28, 14);
                     KittenStyle k;
                     k.pose = Pose::FaceCloseUp;
                     k.fur = Fur::Grey;
                     k.mouth = Mouth::Open;
                     k.lookX = 1;
                     drawKitten(cr, k, x + iw * 0.27, y + ih * 0.6, 62);
                     // A spanner held up by its handle.
                     cairo_save(cr);
                     cairo_translate(cr, x + iw * 0.46, y + ih * 0.64);
                     cairo_rotate(cr, -0.9);
                     roundRectPath(cr, -4, -5, 40, 10, 5);
                     fillOutlined(cr, hex(0xc9d3e0), 3);
                     cairo_new_path(cr);
                     cairo_arc(cr, 40, 0, 10, 0.9, 2 * M_PI - 0.9);
                     cairo_close_path(cr);
                     fillOutlined(cr, hex(0xc9d3e0), 3);
                     cairo_restore(cr);
                     drawSparkle(cr, x + iw * 0.93, y + ih * 0.18, 9);
                 });
}

// The pipe card's name on the card ribbon every other card has.
void pipeTitle(cairo_t* cr, int w, int h)
{
    const double band = h - 14;
    ribbon(cr, 28, 5, w - 56, band, darker(pal::honey, 0.05));
    drawText(cr, "Pipe Fix", w / 2.0, 5 + band * 0.42, 26, pal::white, outlineOf(pal::honey), 5);
}

// ---------------------------------------------------------------------------
// Popup, HUD and shared pieces
// ---------------------------------------------------------------------------

void popupDim(cairo_t* cr, int w, int h)
{
    // "Exit_PopUp_trans-bg.png": the full 1024 x 768 screen, so nothing of the
    // activity beneath can be touched while the question is asked.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 100, w / 2.0, h / 2.0, 700);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.18, 0.08, 0.16, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.04, 0.1, 0.7);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    drawPattern(cr, Pattern::Paws, 0, 0, w, h, hex(0x6a4060), 1.4);
    // A deeper band behind the question, which the popup writes near the bottom.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, h - 230, 0, h);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.1, 0.03, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.35, 0.1, 0.03, 0.08, 0.45);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.1, 0.03, 0.08, 0.55);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, h - 230, w, 230);
    cairo_fill(cr);
    // A soft card behind the three buttons (x 800, y 300..600 on the screen),
    // with room round them, and a kitten that says "are you leaving?"
    // without words.
    drawPanel(cr, 635, 66, 330, 520, hex(0xfff6ee), pal::pink);
    KittenStyle s;
    s.pose = Pose::FaceCloseUp;
    s.eyes = Eyes::Open;
    s.mouth = Mouth::Small;
    s.tilt = -10;
    drawKitten(cr, s, 330, 330, 230);
    drawText(cr, "?", 470, 190, 90, pal::butter, pal::outline, 10);
}

void hudButton(cairo_t* cr, int w, int h, Glyph g, Rgb c)
{
    ButtonStyle b;
    b.glyph = g;
    b.color = c;
    b.round = true;
    drawButton(cr, b, 0, 0, w, h);
}

void wordButton(cairo_t* cr, int w, int h, const char* word, Glyph g, Rgb c)
{
    ButtonStyle b;
    b.label = word;
    b.glyph = g;
    b.color = c;
    drawButton(cr, b, 0, 0, w, h);
}

void moreBackside(cairo_t* cr, int w, int h)
{
    // "load_more_backside.png": a sunburst behind the more-games button.
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    for (int i = 0; i < 12; ++i) {
        double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        setColor(cr, pal::butter, 0.85);
        cairo_fill(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void pointingHand(cairo_t* cr, int w, int h)
{
    // "hand.png": the tap hint points LEFT; the screens turn it counter-clockwise
    // (-90 points it down at the spa bowl, -50 down-left at the juice lid).
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -M_PI / 2);
    drawHand(cr, 4, 0, w - 16, hex(0xffe0c2), hex(0xffc4d0), true);
    cairo_restore(cr);
}

} // namespace

ASSET_GROUP(shell)
{
    // Loading card.
    out.png("loding_screen_bg.png", 1024, 768, loadingBackground);
    out.png("Free.png", 640, 150, [](cairo_t* cr) { loadingTitle(cr, 640, 150); });
    out.png("fast1.png", 480, 110, [](cairo_t* cr) { loadingSubtitle(cr, 480, 110); });
    out.png("charcater.png", 440, 260, [](cairo_t* cr) { mascot(cr, 440, 260); });
    out.png("load_play_-animation.png", 300, 110, [](cairo_t* cr) { playBackdrop(cr, 300, 110); });
    out.png("load_Play.png", 240, 100, [](cairo_t* cr) { wordButton(cr, 240, 100, "PLAY", Glyph::Play, pal::coral); });
    out.png("load_more_backside.png", 190, 190, [](cairo_t* cr) { moreBackside(cr, 190, 190); });
    out.png("load_more_button.png", 140, 140, [](cairo_t* cr) {
        ButtonStyle b;
        b.label = "MORE";
        b.color = pal::lavender;
        b.round = true;
        drawButton(cr, b, 0, 0, 140, 140);
    });
    out.png("loading-character.png", 388, 180, [](cairo_t* cr) { walkingKitten(cr, 388, 180); });

    // Title screen. Chairs 300 x 330 under kittens 240 x 310.
    out.png("main_screen_bg.png", 1024, 768, salonRoom);
    out.png("main_screen_gray_kitty_chair.png", 300, 330, [](cairo_t* cr) { armchair(cr, 300, 330, pal::sky); });
    out.png("main_screen_orange_kitty_chair.png", 300, 330, [](cairo_t* cr) { armchair(cr, 300, 330, pal::pink); });
    // Frame 1 looks, frame 2 blinks.
    for (int i = 1; i <= 2; ++i) {
        Eyes e = i == 1 ? Eyes::Open : Eyes::Blink;
        out.png("main_screen_gray_kitty_" + std::to_string(i) + ".png", 240, 310,
                [e](cairo_t* cr) { titleKitten(cr, 240, 310, Fur::Grey, e); });
        out.png("main_screen_orange_kitty_" + std::to_string(i) + ".png", 240, 310,
                [e](cairo_t* cr) { titleKitten(cr, 240, 310, Fur::Orange, e); });
    }
    out.png("main_screen_bg_table.png", 600, 220, [](cairo_t* cr) { titleTable(cr, 600, 220); });
    out.png("main_screen_play_tittle.png", 540, 180, [](cairo_t* cr) { titlePlaque(cr, 540, 180); });
    out.png("main_screen_play_button.png", 280, 110,
            [](cairo_t* cr) { wordButton(cr, 280, 110, "PLAY", Glyph::Play, pal::leaf); });

    // HUD buttons: round, 96 x 96 (the activity screens stack them 110 apart).
    out.png("share_button.png", 96, 96, [](cairo_t* cr) { hudButton(cr, 96, 96, Glyph::Share, pal::sky); });
    out.png("level_button.png", 96, 96, [](cairo_t* cr) { hudButton(cr, 96, 96, Glyph::Level, pal::lavender); });
    out.png("home_button.png", 96, 96, [](cairo_t* cr) { hudButton(cr, 96, 96, Glyph::Home, pal::coral); });

    // Activity chooser: three pages and six cards that never touch on their page.
    out.png("level_screen_1st_part_bg.png", 1024, 768, [](cairo_t* cr) {
        levelPage(cr, hex(0xffe6d6), hex(0xfff6e8), Pattern::Dots, pal::mint, 21);
        // Below the spa card's right end (pixel y 154..484), left of the next button (x 872+).
        pageKitten(cr, Fur::Grey, 760, 704, 88, -0.8);
    });
    out.png("2nd_part_bg.png", 1024, 768, [](cairo_t* cr) {
        levelPage(cr, hex(0xf3e4ff), hex(0xfff0f6), Pattern::Hearts, pal::leaf, 22);
        // Left of the dress-up card (x 343..823), right of the previous button (x up to 166).
        pageKitten(cr, Fur::Orange, 250, 704, 92, 0.8);
    });
    out.png("level_screen_3rd_part_bg.png", 1024, 768, [](cairo_t* cr) {
        levelPage(cr, hex(0xddf2ff), hex(0xf0fbff), Pattern::Stars, pal::mint, 23);
        // Under the bath card (pixel y up to 477), between the nails and pipe cards.
        pageKitten(cr, Fur::Orange, 560, 704, 80, 0.6);
    });
    out.png("level_screen_1st_part_restaurant_view.png", 330, 420, [](cairo_t* cr) { restaurantCard(cr, 330, 420); });
    out.png("level_screen_1st_part_spa_view.png", 440, 330, [](cairo_t* cr) { spaCard(cr, 440, 330); });
    out.png("level_screen_2nd_part_dress_up_view.png", 480, 370, [](cairo_t* cr) { dressUpCard(cr, 480, 370); });
    out.png("level_screen_3rd_part_manicure_view.png", 300, 360, [](cairo_t* cr) { manicureCard(cr, 300, 360); });
    out.png("level_screen_3rd_part_pipe_fixing_view.png", 250, 120, [](cairo_t* cr) { pipeCard(cr, 250, 120); });
    out.png("level_screen_3rd_part_spa_view.png", 300, 300, [](cairo_t* cr) { bathCard(cr, 300, 300); });
    out.png("pipefixing_title.png", 250, 56, [](cairo_t* cr) { pipeTitle(cr, 250, 56); });
    out.png("level_screen_next_button.png", 130, 110,
            [](cairo_t* cr) { hudButton(cr, 130, 110, Glyph::Next, pal::leaf); });
    out.png("level_screen_previous_button.png", 130, 110,
            [](cairo_t* cr) { hudButton(cr, 130, 110, Glyph::Previous, pal::leaf); });

    // Exit popup: buttons 230 x 110 stacked 150 apart at x 800.
    out.png("Exit_PopUp_trans-bg.png", 1024, 768, [](cairo_t* cr) { popupDim(cr, 1024, 768); });
    out.png("Exit_PopUp_YES.png", 230, 110,
            [](cairo_t* cr) { wordButton(cr, 230, 110, "YES", Glyph::Check, pal::leaf); });
    out.png("Exit_PopUp_NO.png", 230, 110,
            [](cairo_t* cr) { wordButton(cr, 230, 110, "NO", Glyph::Cross, pal::coral); });
    out.png("Exit_PopUp_MORE.png", 230, 110,
            [](cairo_t* cr) { wordButton(cr, 230, 110, "MORE", Glyph::Star, pal::sky); });

    // Shared by several activities.
    out.png("hand.png", 130, 110, [](cairo_t* cr) { pointingHand(cr, 130, 110); });
    out.png("bubble.png", 96, 96, [](cairo_t* cr) { drawBubble(cr, 48, 48, 44); });
    // Tip down: every screen shows it flipped vertically, so on the kitten it stands tip up.
    out.png("waterDrop.png", 44, 60, [](cairo_t* cr) { drawWaterDrop(cr, 22, 30, 54, {0.55, 0.8, 1.0}, true); });
    out.png("video_btn.png", 90, 90, [](cairo_t* cr) {
        // Laid centred over a locked item's thumbnail (70 x 70 in the wardrobe,
        // at 0.6 on the nail panel): a light veil, so the item still shows
        // through, and a small video badge in its lower right corner.
        roundRectPath(cr, 12, 12, 66, 66, 16);
        fillFlat(cr, pal::white, 0.35);
        ButtonStyle b;
        b.glyph = Glyph::Video;
        b.color = pal::rose;
        b.round = true;
        drawButton(cr, b, 40, 40, 50, 50);
    });
    // Round and no wider than 106: it pulses to 1.1 at x 965 and must stay on screen.
    out.png("next_button.png", 104, 104, [](cairo_t* cr) { hudButton(cr, 104, 104, Glyph::Next, pal::leaf); });
    out.png("popop.png", 780, 640, [](cairo_t* cr) {
        // The dish panel: 780 x 640 at (512, 384), x 122..902, y 64..704; its
        // lower band (screen y 90..200) is the shelf the ingredient thumbnails sit on.
        drawPanel(cr, 0, 0, 780, 640, hex(0xfff8ee), pal::coral);
        roundRectPath(cr, 40, 490, 700, 110, 30);
        fillOutlined(cr, hex(0xffe3c4), 4);
        // The dots stay inside the panel's rounded inner face.
        const double in = 640 * 0.045, r = 64 * 0.7;
        cairo_save(cr);
        roundRectPath(cr, 4 + in + 3, 4 + in + 3, 780 - 8 - 2 * in - 6, 640 - 12 - 2 * in - 6, r - 3);
        cairo_clip(cr);
        drawPattern(cr, Pattern::Dots, 40, 40, 700, 440, hex(0xfff0e0), 0.8);
        cairo_restore(cr);
    });
    out.png("popop_done_button.png", 120, 110, [](cairo_t* cr) { hudButton(cr, 120, 110, Glyph::Check, pal::leaf); });
    out.png("tool_tray.png", 300, 140, [](cairo_t* cr) {
        // 300 x 140 at (162, 187) in the spa: x 12..312, y 117..257, under the
        // soap and the shower resting at (189, 212).
        drawTray(cr, 0, 0, 300, 140);
    });
    out.png("shop.png", 150, 100,
            [](cairo_t* cr) { drawInside(cr, 150, 100, 75, 54, [](cairo_t* c) { drawSoap(c, 75, 54, 130); }); });
    // The head sits 28 px up and left of the centre: where the screens put the
    // shower's probe (x - 30, y + 30) and, just below, its spray (x - 50, y).
    out.png("shower_on_tray.png", 220, 190, [](cairo_t* cr) { drawShowerHead(cr, 110, 95, 200); });
    out.png("shower_use.png", 220, 190, [](cairo_t* cr) { drawShowerHead(cr, 110, 95, 200); });
    out.png("towel_use.png", 210, 150, [](cairo_t* cr) {
        drawInside(cr, 210, 150, 105, 75, [](cairo_t* c) { drawTowel(c, 105, 75, 190, pal::sky, false); });
    });
}
