// Tools and small things: bubbles, drops, soap, shower head, towel, brush,
// sponge, hair dryer, bottles, jars, hands, trays and panels. Each is drawn
// centred on (cx, cy) in about `size` pixels.
#include "tools/assetgen/kit.h"

#include <cmath>

namespace kit {

namespace {
// Outline width grows with the picture at 3.5% of its size, but does not drop below 2 pixels. A
// size of 200 gives 7; a size of 40 would give 1.4 and gets 2 instead.
double lw(double size) { return std::max(2.0, size * 0.035); }
} // namespace

// Here r is a radius, not the full size the other drawings take. Each colour's opacity is
// multiplied by alpha, so one number fades the body, rim and highlights together.
void drawBubble(cairo_t* cr, double cx, double cy, double r, double alpha)
{
    cairo_save(cr);
    // The inner circle sits up and to the left, so the bright centre looks lit from there. It must
    // stay inside the outer circle for the gradient to cover the disc: its offset is about 0.42r
    // and its radius 0.1r, well within r.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.88, 0.94, 1.0, 0.55 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.92, 0.8, 0.75, 1.0, 0.6 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.8, 1.0, 0.8 * alpha);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    // The path is kept because the rim stroke below uses the same circle.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern while it is the source, so ours can be
    // dropped at once; without this the pattern would leak.
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.55, 0.65, 0.9, 0.75 * alpha);
    cairo_set_line_width(cr, std::max(1.2, r * 0.06));
    cairo_stroke(cr);
    // Rainbow sheen and the window highlight.
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_source_rgba(cr, 1.0, 0.7, 0.85, 0.5 * alpha);
    // Angles run clockwise on screen because y points down, so this arc from 27 to 108 degrees
    // lies along the lower right, opposite the window highlight.
    cairo_arc(cr, cx, cy, r * 0.82, M_PI * 0.15, M_PI * 0.6);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.38, cy - r * 0.4, r * 0.22, r * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95 * alpha);
    cairo_fill(cr);
    // The small glint reuses the white source set for the highlight.
    cairo_arc(cr, cx + r * 0.35, cy + r * 0.38, r * 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The path is laid out with its tip up, and tipDown only changes the transform, so both forms
// share one set of points. Note that h and w are half extents: the drop is size tall and 0.72 of
// size wide.
void drawWaterDrop(cairo_t* cr, double cx, double cy, double size, Rgb c, bool tipDown)
{
    double h = size / 2, w = size * 0.36;
    cairo_save(cr);
    if (tipDown) {
        // Mirror top to bottom about the centre; the highlight stays on the left.
        cairo_translate(cr, 0, 2 * cy);
        // Together with the translation this maps y to 2 * cy - y. With cy = 100, a tip at 60
        // lands at 140. The translation must come first, since cairo applies the later transform
        // to the coordinates first.
        cairo_scale(cr, 1, -1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h);
    // The control points around the widest spot share its x, so the two curves on this side meet
    // there with a vertical tangent and no kink. The left side repeats the same numbers mirrored,
    // in reverse order.
    cairo_curve_to(cr, cx + w * 0.4, cy - h * 0.4, cx + w, cy + h * 0.05, cx + w, cy + h * 0.35);
    cairo_curve_to(cr, cx + w, cy + h * 0.8, cx + w * 0.5, cy + h, cx, cy + h);
    cairo_curve_to(cr, cx - w * 0.5, cy + h, cx - w, cy + h * 0.8, cx - w, cy + h * 0.35);
    cairo_curve_to(cr, cx - w, cy + h * 0.05, cx - w * 0.4, cy - h * 0.4, cx, cy - h);
    cairo_close_path(cr);
    fillOutlined(cr, c, lw(size) * 0.8, 0.92);
    ellipsePath(cr, cx - w * 0.4, cy + h * 0.25, w * 0.18, h * 0.22);
    fillFlat(cr, pal::white, 0.85);
    cairo_restore(cr);
}

// The bar is two overlapping slabs. The darker one is painted first and shows only as a lower
// edge, because the upper slab covers 78% of the height. The bubbles rise above the bar yet stay
// in the size box: the higher one tops out at about 0.36 + 0.07 = 0.43 of size above cy.
void drawSoap(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double w = size, h = size * 0.62;
    cairo_save(cr);
    roundRectPath(cr, cx - w / 2, cy - h / 2 + h * 0.12, w, h * 0.88, h * 0.35);
    fillOutlined(cr, darker(c, 0.12), lw(size));
    roundRectPath(cr, cx - w / 2, cy - h / 2, w, h * 0.78, h * 0.35);
    fillOutlined(cr, c, lw(size));
    drawHeart(cr, cx, cy - h * 0.1, h * 0.38, lighter(c, 0.5), lw(size) * 0.6);
    drawBubble(cr, cx + w * 0.38, cy - h * 0.42, size * 0.1);
    drawBubble(cr, cx + w * 0.25, cy - h * 0.58, size * 0.07);
    cairo_restore(cr);
}

void drawShowerHead(cairo_t* cr, double cx, double cy, double size, bool spraying)
{
    // A hand shower: the head sits up and to the left of (cx, cy), its
    // sprinkler plate facing left and a little down; the handle runs down to
    // the right. Its working end is the upper left, where the water comes out.
    double s = size;
    Rgb grip = hex(0x8ccfe8), metal = hex(0xe3f1f8), plate = hex(0xb7dcf0);
    double line = lw(s);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Handle.
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.06, -s * 0.06);
    cairo_curve_to(cr, s * 0.08, s * 0.06, s * 0.22, s * 0.2, s * 0.36, s * 0.38);
    setColor(cr, outlineOf(grip));
    cairo_set_line_width(cr, s * 0.15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The handle is one curve stroked twice: wide in the outline colour, then narrower by two line
    // widths in the grip colour. At size 200 that is 30 pixels and then 16, leaving a 7 pixel
    // border on each side. The path has to survive the first stroke.
    cairo_stroke_preserve(cr);
    setColor(cr, grip);
    cairo_set_line_width(cr, s * 0.15 - 2 * line);
    cairo_stroke(cr);
    ellipsePath(cr, s * 0.3, s * 0.3, s * 0.03, s * 0.03);
    fillFlat(cr, pal::white, 0.7);
    // Head: a bell whose open end (local +y) faces left and slightly down.
    cairo_translate(cr, -s * 0.14, -s * 0.13);
    // About 70 degrees clockwise, which turns local +y into roughly (-0.94, 0.34) on screen. The
    // plate, holes, shine and spray below are all given in this turned frame, so changing the
    // angle moves them together.
    cairo_rotate(cr, 1.22);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.07, -s * 0.1);
    cairo_line_to(cr, s * 0.07, -s * 0.1);
    cairo_curve_to(cr, s * 0.16, 0, s * 0.24, s * 0.08, s * 0.26, s * 0.16);
    cairo_line_to(cr, -s * 0.26, s * 0.16);
    cairo_curve_to(cr, -s * 0.24, s * 0.08, -s * 0.16, 0, -s * 0.07, -s * 0.1);
    cairo_close_path(cr);
    fillOutlined(cr, metal, line);
    ellipsePath(cr, 0, s * 0.17, s * 0.27, s * 0.075);
    fillOutlined(cr, plate, line);
    setColor(cr, hex(0x4f86a8));
    for (int i = -3; i <= 3; ++i)
        for (int k = -1; k <= 1; k += 2) {
            // Dropping the two end holes of the outer row leaves seven holes in one row and five
            // in the other.
            if (std::abs(i) == 3 && k == 1) continue;
            cairo_arc(cr, i * s * 0.06, s * 0.17 + k * s * 0.022, s * 0.012, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    ellipsePath(cr, -s * 0.1, s * 0.02, s * 0.03, s * 0.06);
    fillFlat(cr, pal::white, 0.6);
    if (spraying) {
        cairo_set_line_width(cr, s * 0.022);
        cairo_set_source_rgba(cr, 0.5, 0.78, 1.0, 0.85);
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * s * 0.07, s * 0.25);
            // Each jet starts just past the plate's rim, which ends at 0.245s, and spreads as it
            // goes: the outermost moves from 0.21s to 0.33s off the axis. The seven lines are
            // gathered in one path and stroked once.
            cairo_line_to(cr, i * s * 0.11, s * 0.5);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The two poses share only the width and the colour; a folded towel is 0.62 of size high and an
// open one 0.8.
void drawTowel(cairo_t* cr, double cx, double cy, double size, Rgb c, bool folded)
{
    double w = size, h = folded ? size * 0.62 : size * 0.8;
    cairo_save(cr);
    if (folded) {
        // Three folded layers.
        for (int i = 2; i >= 0; --i) {
            // Layers go from the bottom up, so each one covers the top of the layer before it.
            // They are 0.42h high but only 0.28h apart, and the last ends at 0.98h, just inside
            // the box.
            double y = cy - h / 2 + i * h * 0.28;
            roundRectPath(cr, cx - w / 2, y, w, h * 0.42, h * 0.16);
            fillOutlined(cr, i % 2 ? lighter(c, 0.15) : c, lw(size));
        }
        setColor(cr, lighter(c, 0.55));
        cairo_rectangle(cr, cx - w / 2 + w * 0.06, cy - h / 2 + h * 0.1, w * 0.88, h * 0.05);
        cairo_fill(cr);
    } else {
        // A soft towel held bunched: wavy sides, two stripes and a fringe.
        cairo_new_path(cr);
        // The box is inset so that the wavy edges have room, with more left at the bottom for the
        // fringe: its lowest possible tip is y1 + 0.12h, exactly cy + h / 2.
        double x0 = cx - w / 2 + w * 0.04, x1 = cx + w / 2 - w * 0.04, y0 = cy - h / 2 + h * 0.06,
               y1 = cy + h / 2 - h * 0.12;
        cairo_move_to(cr, x0, y0 + h * 0.06);
        cairo_curve_to(cr, cx - w * 0.2, y0 - h * 0.06, cx + w * 0.2, y0 + h * 0.1, x1, y0);
        cairo_curve_to(cr, x1 + w * 0.05, cy - h * 0.1, x1 - w * 0.05, cy + h * 0.1, x1, y1);
        cairo_curve_to(cr, cx + w * 0.2, y1 + h * 0.08, cx - w * 0.2, y1 - h * 0.06, x0, y1 + h * 0.02);
        cairo_curve_to(cr, x0 - w * 0.05, cy + h * 0.1, x0 + w * 0.05, cy - h * 0.1, x0, y0 + h * 0.06);
        cairo_close_path(cr);
        fillOutlined(cr, c, lw(size));
        // A clip can only be narrowed, so this extra save is what allows it to be lifted again.
        // The fringe hangs below the cloth and would be cut off if it were drawn before the
        // matching restore.
        cairo_save(cr);
        cairo_move_to(cr, x0, y0 + h * 0.06);
        cairo_curve_to(cr, cx - w * 0.2, y0 - h * 0.06, cx + w * 0.2, y0 + h * 0.1, x1, y0);
        // The clip follows the same wavy top and bottom as the cloth but has straight sides. If
        // the outline's top or bottom curves change, these must change with them.
        cairo_line_to(cr, x1, y1);
        cairo_curve_to(cr, cx + w * 0.2, y1 + h * 0.08, cx - w * 0.2, y1 - h * 0.06, x0, y1 + h * 0.02);
        cairo_close_path(cr);
        cairo_clip(cr);
        for (double f : {0.68, 0.8}) {
            // The stripes run 10 pixels past both sides and rely on the clip to trim them.
            cairo_rectangle(cr, x0 - 10, y0 + (y1 - y0) * f, w + 20, h * 0.06);
        }
        setColor(cr, pal::white, 0.85);
        cairo_fill(cr);
        // Fold shading.
        setColor(cr, darker(c, 0.12), 0.6);
        cairo_set_line_width(cr, lw(size) * 0.8);
        cairo_move_to(cr, cx - w * 0.15, y0 + h * 0.1);
        cairo_curve_to(cr, cx - w * 0.1, cy - h * 0.1, cx - w * 0.18, cy, cx - w * 0.12, cy + h * 0.12);
        cairo_move_to(cr, cx + w * 0.2, y0 + h * 0.12);
        cairo_curve_to(cr, cx + w * 0.25, cy - h * 0.05, cx + w * 0.18, cy + h * 0.05, cx + w * 0.22, cy + h * 0.15);
        cairo_stroke(cr);
        cairo_restore(cr);
        drawPawPrint(cr, cx, cy - h * 0.08, h * 0.22, lighter(c, 0.5), 0.9);
        // Fringe.
        setColor(cr, outlineOf(c));
        cairo_set_line_width(cr, std::max(1.5, size * 0.015));
        for (int i = 0; i < 9; ++i) {
            double fx = x0 + (x1 - x0) * (i + 0.5) / 9;
            // The sine makes the strands uneven without random numbers, so the fringe comes out
            // the same each time.
            double fy = y1 + h * 0.02 + std::sin(i * 1.3) * h * 0.02;
            cairo_move_to(cr, fx, fy);
            cairo_line_to(cr, fx - w * 0.01, fy + h * 0.08);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawHairBrush(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turning by -36 degrees puts the handle at the lower right and the head at the upper left.
    // The handle is drawn first so that the head hides its upper end.
    cairo_rotate(cr, -M_PI / 5);
    roundRectPath(cr, -s * 0.08, s * 0.05, s * 0.16, s * 0.45, s * 0.08);
    fillOutlined(cr, c, lw(s));
    ellipsePath(cr, 0, -s * 0.18, s * 0.2, s * 0.28);
    fillOutlined(cr, c, lw(s));
    ellipsePath(cr, 0, -s * 0.18, s * 0.14, s * 0.21);
    fillOutlined(cr, hex(0xfff0f4), lw(s) * 0.6);
    setColor(cr, outlineOf(c));
    for (int r = -2; r <= 2; ++r)
        for (int k = -1; k <= 1; ++k) {
            // Five rows of three bristles share the pad's centre at -0.18s. The corner dots, 0.07s
            // across and 0.14s along from it, still fall inside the pad's 0.14s by 0.21s ellipse.
            cairo_arc(cr, k * s * 0.07, -s * 0.18 + r * s * 0.07, s * 0.018, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawSponge(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double w = size, h = size * 0.66;
    cairo_save(cr);
    roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, h * 0.28);
    fillOutlined(cr, c, lw(size));
    roundRectPath(cr, cx - w / 2, cy + h * 0.1, w, h * 0.4, h * 0.2);
    fillOutlined(cr, hex(0x9fdc8a), lw(size));
    // A local generator with a fixed seed gives the same pores on every call, whatever was drawn
    // before. An extra draw inside the loop would move the pores that follow.
    Rng rng(7);
    setColor(cr, darker(c, 0.18), 0.8);
    for (int i = 0; i < 11; ++i) {
        double px = cx + rng.sym() * w * 0.38, py = cy - h * 0.2 + rng.sym() * h * 0.2;
        ellipsePath(cr, px, py, size * (0.03 + rng.uni() * 0.03), size * (0.025 + rng.uni() * 0.02));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Parts are painted back to front: the round body must come after the handle and barrel because it
// covers the ends where they join it.
void drawHairDryer(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    // Nozzle to the left, handle down.
    double s = size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    roundRectPath(cr, s * 0.02, -s * 0.02, s * 0.2, s * 0.5, s * 0.09);
    fillOutlined(cr, darker(c, 0.1), lw(s));
    roundRectPath(cr, -s * 0.5, -s * 0.22, s * 0.45, s * 0.22, s * 0.07);
    fillOutlined(cr, c, lw(s));
    ellipsePath(cr, s * 0.12, -s * 0.13, s * 0.3, s * 0.26);
    fillOutlined(cr, c, lw(s));
    ellipsePath(cr, s * 0.14, -s * 0.13, s * 0.16, s * 0.14);
    fillOutlined(cr, lighter(c, 0.5), lw(s) * 0.7);
    ellipsePath(cr, s * 0.14, -s * 0.13, s * 0.05, s * 0.05);
    fillFlat(cr, outlineOf(c));
    // The nozzle rim reaches 0.03s beyond the barrel at the front, above and below, so it reads as
    // a separate ring. It makes the left extent 0.53s, slightly more than half the size.
    roundRectPath(cr, -s * 0.53, -s * 0.25, s * 0.08, s * 0.28, s * 0.04);
    fillOutlined(cr, darker(c, 0.2), lw(s));
    roundRectPath(cr, s * 0.08, s * 0.12, s * 0.08, s * 0.1, s * 0.03);
    fillOutlined(cr, pal::coral, lw(s) * 0.6);
    gloss(cr, -s * 0.18, -s * 0.36, s * 0.56, s * 0.4, 0.4);
    cairo_restore(cr);
}

void drawBottle(cairo_t* cr, double cx, double cy, double size, Rgb c, Rgb cap)
{
    double h = size, w = size * 0.5;
    cairo_save(cr);
    // The cap goes first and reaches down to -0.3h, while the shoulders start at -0.32h, so the
    // body covers the cap's lower edge and no gap shows.
    roundRectPath(cr, cx - w * 0.22, cy - h / 2, w * 0.44, h * 0.2, w * 0.1);
    fillOutlined(cr, cap, lw(size));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.18, cy - h * 0.32);
    cairo_curve_to(cr, cx - w * 0.5, cy - h * 0.22, cx - w * 0.5, cy - h * 0.1, cx - w * 0.5, cy);
    cairo_line_to(cr, cx - w * 0.5, cy + h * 0.38);
    // Both control points are at 0.5h, but the curve covers only three quarters of the way to
    // them: 0.38h + 0.75 * 0.12h = 0.47h is the real bottom.
    cairo_curve_to(cr, cx - w * 0.5, cy + h * 0.5, cx + w * 0.5, cy + h * 0.5, cx + w * 0.5, cy + h * 0.38);
    cairo_line_to(cr, cx + w * 0.5, cy);
    cairo_curve_to(cr, cx + w * 0.5, cy - h * 0.1, cx + w * 0.5, cy - h * 0.22, cx + w * 0.18, cy - h * 0.32);
    cairo_close_path(cr);
    fillOutlined(cr, c, lw(size));
    roundRectPath(cr, cx - w * 0.36, cy - h * 0.02, w * 0.72, h * 0.3, w * 0.12);
    fillOutlined(cr, pal::white, lw(size) * 0.6);
    drawHeart(cr, cx, cy + h * 0.13, w * 0.3, lighter(c, 0.1), lw(size) * 0.5);
    // Painted after the label so that the pale streak crosses both the bottle and the label's left
    // edge, like a reflection on the surface.
    roundRectPath(cr, cx - w * 0.4, cy - h * 0.12, w * 0.12, h * 0.45, w * 0.06);
    fillFlat(cr, pal::white, 0.35);
    cairo_restore(cr);
}

void drawJar(cairo_t* cr, double cx, double cy, double size, Rgb c, Rgb lid)
{
    double w = size, h = size * 0.85;
    cairo_save(cr);
    roundRectPath(cr, cx - w * 0.45, cy - h * 0.3, w * 0.9, h * 0.8, w * 0.2);
    fillOutlined(cr, c, lw(size));
    // The lid overlaps the body by 0.05h and is wider than it, so it must be drawn second to sit
    // on top.
    roundRectPath(cr, cx - w * 0.5, cy - h * 0.5, w, h * 0.25, w * 0.1);
    fillOutlined(cr, lid, lw(size));
    roundRectPath(cr, cx - w * 0.3, cy - h * 0.05, w * 0.6, h * 0.32, w * 0.1);
    fillOutlined(cr, pal::white, lw(size) * 0.6);
    // The star takes the lid's colour and sits at the label's middle: -0.05h + 0.32h / 2 = 0.11h.
    drawStar(cr, cx, cy + h * 0.11, w * 0.1, lid, lw(size) * 0.5);
    roundRectPath(cr, cx - w * 0.38, cy - h * 0.2, w * 0.08, h * 0.55, w * 0.04);
    fillFlat(cr, pal::white, 0.35);
    cairo_restore(cr);
}

void drawHand(cairo_t* cr, double cx, double cy, double size, Rgb fur, Rgb nails, bool pointing)
{
    // Palm a little below (cx, cy), fingers up; size is the height.
    double s = size;
    double line = lw(s) * 0.9;
    // Pure black means no nail polish, so nails are drawn only when the components add up to more
    // than zero. A caller wanting black nails must pass a very dark colour instead.
    bool painted = nails.r + nails.g + nails.b > 0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Takes the finger's centre line, tip and width in whatever frame is current, so a nail
    // follows a tilted finger when called before that finger's restore.
    auto nail = [&](double x, double top, double fw) {
        roundRectPath(cr, x - fw * 0.32, top + fw * 0.14, fw * 0.64, fw * 0.75, fw * 0.3);
        fillOutlined(cr, nails, line * 0.6);
        ellipsePath(cr, x - fw * 0.1, top + fw * 0.35, fw * 0.08, fw * 0.18);
        fillFlat(cr, pal::white, 0.6);
    };
    if (pointing) {
        // The tap hint: index finger up, the other three curled over the palm,
        // thumb tucked across them.
        double fw = 0.15 * s;
        roundRectPath(cr, -0.16 * s - fw / 2, -0.48 * s, fw, 0.6 * s, fw / 2);
        fillOutlined(cr, fur, line);
        if (painted) nail(-0.16 * s, -0.48 * s, fw);
        // The palm follows the index finger because it hides the finger's lower end, which runs
        // down to 0.12s while the palm begins at -0.08s.
        roundRectPath(cr, -0.26 * s, -0.08 * s, 0.52 * s, 0.44 * s, 0.16 * s);
        fillOutlined(cr, fur, line);
        for (int i = 0; i < 3; ++i) {
            // Fingers are 0.12s wide but 0.115s apart, so neighbours overlap slightly and no
            // fur-coloured gap opens between them.
            roundRectPath(cr, -0.08 * s + i * 0.115 * s, -0.14 * s, 0.12 * s, 0.2 * s, 0.06 * s);
            fillOutlined(cr, fur, line);
        }
        cairo_save(cr);
        cairo_translate(cr, -0.06 * s, 0.12 * s);
        cairo_rotate(cr, -0.35);
        roundRectPath(cr, -0.2 * s, -0.055 * s, 0.34 * s, 0.12 * s, 0.06 * s);
        // Restoring before painting is fine: cairo keeps the path outside the saved state and in
        // device coordinates, so the thumb stays tilted while later shapes use the upright frame.
        cairo_restore(cr);
        fillOutlined(cr, fur, line);
    } else {
        struct F {
            double x, top, w, tilt;
        };
        // Position, tip height and width are fractions of s; tilt is in radians, and a negative
        // one leans left, so the fingers fan outwards. The order is left to right, each finger
        // overlapping the one before where they meet.
        F fingers[4] = {{-0.2, -0.32, 0.13, -0.12},
                        {-0.06, -0.46, 0.14, -0.03},
                        {0.09, -0.42, 0.14, 0.04},
                        {0.23, -0.3, 0.12, 0.12}};
        for (const F& f : fingers) {
            cairo_save(cr);
            // Each finger turns about a point at 0.05s, inside the area the palm later covers, so
            // a new tilt swings the tip and leaves the root hidden.
            cairo_translate(cr, f.x * s, 0.05 * s);
            cairo_rotate(cr, f.tilt);
            // The length runs from the tip to 0.1s below the pivot; for the tallest finger that is
            // 0.1 + 0.46 = 0.56s.
            roundRectPath(cr, -f.w * s / 2, f.top * s, f.w * s, (0.1 - f.top) * s, f.w * s / 2);
            fillOutlined(cr, fur, line);
            if (painted) nail(0, f.top * s, f.w * s);
            cairo_restore(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, -0.3 * s, 0.12 * s);
        cairo_rotate(cr, -0.9);
        roundRectPath(cr, -0.06 * s, -0.2 * s, 0.13 * s, 0.28 * s, 0.065 * s);
        cairo_restore(cr);
        fillOutlined(cr, fur, line);
        // Drawn after the fingers and thumb to cover their roots and join them into one hand.
        roundRectPath(cr, -0.28 * s, -0.06 * s, 0.58 * s, 0.42 * s, 0.18 * s);
        fillOutlined(cr, fur, line);
        ellipsePath(cr, 0.02 * s, 0.15 * s, 0.1 * s, 0.07 * s);
        fillFlat(cr, pal::pink, 0.6);
    }
    // Sleeve cuff.
    roundRectPath(cr, -0.24 * s, 0.3 * s, 0.5 * s, 0.2 * s, 0.06 * s);
    // Shared by both poses and painted last, since it hides the palm's lower edge at 0.36s.
    fillOutlined(cr, pal::sky, line);
    cairo_restore(cr);
}

// The paw itself is centred near (cx, cy), but the sleeve runs down to 0.76s below cy, well past
// half the size, so callers need room there or must let it be cut off. Fur and sleeve colours are
// fixed; only the nails vary.
void drawPaintedPaw(cairo_t* cr, double cx, double cy, double size, Rgb nails)
{
    const double s = size, line = lw(s) * 0.9;
    const Pt toes[4] = {{-0.25, -0.17}, {-0.09, -0.28}, {0.09, -0.28}, {0.25, -0.17}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Sleeve first: the arm comes up out of it.
    roundRectPath(cr, -0.25 * s, 0.36 * s, 0.5 * s, 0.4 * s, 0.08 * s);
    fillOutlined(cr, pal::lilac, line);
    // Built by a lambda because stroking consumes the path and the same silhouette is needed again
    // for the fill. Each toe and the arm start a new sub-path; otherwise cairo would join a toe's
    // arc to the previous point with a stray line.
    auto shape = [&] {
        cairo_new_path(cr);
        ellipsePath(cr, 0, 0, 0.31 * s, 0.27 * s);
        for (const Pt& t : toes) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, t.x * s, t.y * s, 0.105 * s, 0, 2 * M_PI);
        }
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, -0.19 * s, 0.05 * s, 0.38 * s, 0.36 * s);
    };
    // One silhouette: the outline round the whole, then the fill over it.
    shape();
    setColor(cr, outlineOf(pal::orangeFur));
    // The stroke is centred on the edge, so half of it falls inside, along with the lines where
    // the parts cross. The fill then hides that, leaving one line width showing outside.
    cairo_set_line_width(cr, 2 * line);
    cairo_stroke(cr);
    shape();
    // The pad, toes and arm overlap; an even-odd rule could leave holes where they do.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillOutlined(cr, pal::orangeFur, 0);
    // Creases where the toes part, and tabby stripes on the back of the paw.
    setColor(cr, outlineOf(pal::orangeFur), 0.8);
    cairo_set_line_width(cr, line * 0.8);
    for (int i = 0; i + 1 < 4; ++i) {
        // A crease starts from the midpoint of two neighbouring toes. For the first pair that is
        // (-0.17s, -0.225s), so the line runs from y = -0.185s to -0.105s, and the 0.9 factor
        // bends it towards the middle. The centre crease has x = 0 and stays vertical.
        double x = (toes[i].x + toes[i + 1].x) / 2 * s, y = (toes[i].y + toes[i + 1].y) / 2 * s;
        cairo_move_to(cr, x, y + 0.04 * s);
        cairo_line_to(cr, x * 0.9, y + 0.12 * s);
    }
    cairo_stroke(cr);
    setColor(cr, pal::orangeStripe, 0.8);
    cairo_set_line_width(cr, 0.035 * s);
    for (int i = 0; i < 2; ++i) {
        // Two rows, at 0.12s and 0.22s, each a mirrored pair dipping towards the middle.
        double y = (0.12 + i * 0.1) * s;
        cairo_move_to(cr, -0.17 * s, y);
        cairo_line_to(cr, -0.07 * s, y + 0.02 * s);
        cairo_move_to(cr, 0.17 * s, y);
        cairo_line_to(cr, 0.07 * s, y + 0.02 * s);
    }
    cairo_stroke(cr);
    // A painted nail on each toe, with a shine.
    for (const Pt& t : toes) {
        // The nail sits high on the toe: its top is 0.045 + 0.055 = 0.1s above the toe's centre,
        // just inside the 0.105s radius.
        ellipsePath(cr, t.x * s, (t.y - 0.045) * s, 0.045 * s, 0.055 * s);
        fillOutlined(cr, nails, line * 0.6);
        ellipsePath(cr, (t.x - 0.015) * s, (t.y - 0.06) * s, 0.012 * s, 0.02 * s);
        fillFlat(cr, pal::white, 0.7);
    }
    cairo_restore(cr);
}

// Unlike the centred drawings above, this takes a top-left corner with a width and height. The
// darker slab is painted first and shows below the upper one as the front edge, 0.22h - 4 pixels
// high: 40 pixels for a tray 200 high.
void drawTray(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    cairo_save(cr);
    double line = std::max(3.0, std::min(w, h) * 0.03);
    roundRectPath(cr, x + 2, y + h * 0.3, w - 4, h * 0.7 - 2, h * 0.2);
    fillOutlined(cr, darker(c, 0.12), line);
    roundRectPath(cr, x + 2, y + 2, w - 4, h * 0.78, h * 0.22);
    fillOutlined(cr, c, line);
    roundRectPath(cr, x + w * 0.06, y + h * 0.12, w * 0.88, h * 0.54, h * 0.16);
    fillOutlined(cr, lighter(c, 0.3), line * 0.6);
    cairo_restore(cr);
}

void drawPanel(cairo_t* cr, double x, double y, double w, double h, Rgb c, Rgb border)
{
    cairo_save(cr);
    double r = std::min(w, h) * 0.1, line = std::max(3.0, std::min(w, h) * 0.012);
    // The shadow is narrower than the border box and ends 6 pixels lower, so it shows only along
    // the bottom.
    roundRectPath(cr, x + 6, y + 10, w - 12, h - 12, r);
    fillFlat(cr, pal::shadow, 0.18);
    roundRectPath(cr, x + 4, y + 4, w - 8, h - 12, r);
    fillOutlined(cr, border, line);
    double in = std::min(w, h) * 0.045;
    // The band is taken off both sides, hence the doubled inset in the width and height. The
    // smaller radius keeps the inner corners in step with the outer ones.
    roundRectPath(cr, x + 4 + in, y + 4 + in, w - 8 - 2 * in, h - 12 - 2 * in, r * 0.7);
    fillOutlined(cr, c, line * 0.7);
    cairo_restore(cr);
}

} // namespace kit
