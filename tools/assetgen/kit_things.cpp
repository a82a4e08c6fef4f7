// Tools and small things: bubbles, drops, soap, shower head, towel, brush,
// sponge, hair dryer, bottles, jars, hands, trays and panels. Each is drawn
// centred on (cx, cy) in about `size` pixels.
#include "tools/assetgen/kit.h"

#include <cmath>

namespace kit {

namespace {
double lw(double size) { return std::max(2.0, size * 0.035); }
} // namespace

void drawBubble(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.85, 0.93, 1.0, 0.35 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.92, 0.8, 0.75, 1.0, 0.6 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.8, 1.0, 0.8 * alpha);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.55, 0.65, 0.9, 0.75 * alpha);
    cairo_set_line_width(cr, std::max(1.2, r * 0.06));
    cairo_stroke(cr);
    // Rainbow sheen and the window highlight.
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_source_rgba(cr, 1.0, 0.7, 0.85, 0.5 * alpha);
    cairo_arc(cr, cx, cy, r * 0.82, M_PI * 0.15, M_PI * 0.6);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.38, cy - r * 0.4, r * 0.22, r * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95 * alpha);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.35, cy + r * 0.38, r * 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawWaterDrop(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    double h = size / 2, w = size * 0.36;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h);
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

void drawSoap(cairo_t* cr, double cx, double cy, double size, Rgb c) {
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

void drawShowerHead(cairo_t* cr, double cx, double cy, double size, bool spraying) {
    // Handle to the lower right, head pointing down-left.
    double s = size;
    Rgb metal = hex(0xcfe6f2), grip = hex(0x8ccfe8);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.38, s * 0.42);
    cairo_curve_to(cr, s * 0.2, s * 0.2, s * 0.05, 0, -s * 0.05, -s * 0.1);
    setColor(cr, outlineOf(grip));
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, grip);
    cairo_set_line_width(cr, s * 0.16 - 2 * lw(s));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    ellipsePath(cr, -s * 0.2, -s * 0.02, s * 0.26, s * 0.2);
    cairo_restore(cr);
    fillOutlined(cr, metal, lw(s));
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    ellipsePath(cr, -s * 0.26, -s * 0.02, s * 0.16, s * 0.15);
    cairo_restore(cr);
    fillOutlined(cr, hex(0xa9d6ee), lw(s) * 0.7);
    setColor(cr, hex(0x5d8fae));
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7;
        cairo_arc(cr, -s * 0.2 + std::cos(a) * s * 0.08, s * -0.16 + s * 0.02 + std::sin(a) * s * 0.08,
                  s * 0.014, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    if (spraying) {
        cairo_set_line_width(cr, s * 0.025);
        cairo_set_source_rgba(cr, 0.55, 0.8, 1.0, 0.8);
        for (int i = -3; i <= 3; ++i) {
            double a = M_PI * 0.75 + i * 0.12;
            cairo_move_to(cr, -s * 0.3 + std::cos(a) * s * 0.1, -s * 0.1 + std::sin(a) * s * 0.1);
            cairo_line_to(cr, -s * 0.3 + std::cos(a) * s * 0.5, -s * 0.1 + std::sin(a) * s * 0.5);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawTowel(cairo_t* cr, double cx, double cy, double size, Rgb c, bool folded) {
    double w = size, h = folded ? size * 0.62 : size * 0.8;
    cairo_save(cr);
    if (folded) {
        // Three folded layers.
        for (int i = 2; i >= 0; --i) {
            double y = cy - h / 2 + i * h * 0.28;
            roundRectPath(cr, cx - w / 2, y, w, h * 0.42, h * 0.16);
            fillOutlined(cr, i % 2 ? lighter(c, 0.15) : c, lw(size));
        }
        setColor(cr, lighter(c, 0.55));
        cairo_rectangle(cr, cx - w / 2 + w * 0.06, cy - h / 2 + h * 0.1, w * 0.88, h * 0.05);
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w / 2, cy - h / 2 + h * 0.08);
        cairo_curve_to(cr, cx - w / 6, cy - h / 2 - h * 0.04, cx + w / 6, cy - h / 2 + h * 0.12, cx + w / 2,
                       cy - h / 2);
        cairo_line_to(cr, cx + w / 2 - w * 0.04, cy + h / 2 - h * 0.05);
        cairo_curve_to(cr, cx + w / 6, cy + h / 2 + h * 0.04, cx - w / 6, cy + h / 2 - h * 0.1,
                       cx - w / 2 + w * 0.03, cy + h / 2);
        cairo_close_path(cr);
        fillOutlined(cr, c, lw(size));
        setColor(cr, lighter(c, 0.55));
        cairo_set_line_width(cr, h * 0.05);
        cairo_move_to(cr, cx - w / 2 + w * 0.02, cy + h * 0.3);
        cairo_curve_to(cr, cx - w / 6, cy + h * 0.25, cx + w / 6, cy + h * 0.38, cx + w / 2 - w * 0.05, cy + h * 0.3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawHairBrush(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    double s = size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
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
            cairo_arc(cr, k * s * 0.07, -s * 0.18 + r * s * 0.07, s * 0.018, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawSponge(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    double w = size, h = size * 0.66;
    cairo_save(cr);
    roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, h * 0.28);
    fillOutlined(cr, c, lw(size));
    roundRectPath(cr, cx - w / 2, cy + h * 0.1, w, h * 0.4, h * 0.2);
    fillOutlined(cr, hex(0x9fdc8a), lw(size));
    Rng rng(7);
    setColor(cr, darker(c, 0.18), 0.8);
    for (int i = 0; i < 11; ++i) {
        double px = cx + rng.sym() * w * 0.38, py = cy - h * 0.2 + rng.sym() * h * 0.2;
        ellipsePath(cr, px, py, size * (0.03 + rng.uni() * 0.03), size * (0.025 + rng.uni() * 0.02));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawHairDryer(cairo_t* cr, double cx, double cy, double size, Rgb c) {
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
    roundRectPath(cr, -s * 0.53, -s * 0.25, s * 0.08, s * 0.28, s * 0.04);
    fillOutlined(cr, darker(c, 0.2), lw(s));
    roundRectPath(cr, s * 0.08, s * 0.12, s * 0.08, s * 0.1, s * 0.03);
    fillOutlined(cr, pal::coral, lw(s) * 0.6);
    gloss(cr, -s * 0.18, -s * 0.36, s * 0.56, s * 0.4, 0.4);
    cairo_restore(cr);
}

void drawBottle(cairo_t* cr, double cx, double cy, double size, Rgb c, Rgb cap) {
    double h = size, w = size * 0.5;
    cairo_save(cr);
    roundRectPath(cr, cx - w * 0.22, cy - h / 2, w * 0.44, h * 0.2, w * 0.1);
    fillOutlined(cr, cap, lw(size));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.18, cy - h * 0.32);
    cairo_curve_to(cr, cx - w * 0.5, cy - h * 0.22, cx - w * 0.5, cy - h * 0.1, cx - w * 0.5, cy);
    cairo_line_to(cr, cx - w * 0.5, cy + h * 0.38);
    cairo_curve_to(cr, cx - w * 0.5, cy + h * 0.5, cx + w * 0.5, cy + h * 0.5, cx + w * 0.5, cy + h * 0.38);
    cairo_line_to(cr, cx + w * 0.5, cy);
    cairo_curve_to(cr, cx + w * 0.5, cy - h * 0.1, cx + w * 0.5, cy - h * 0.22, cx + w * 0.18, cy - h * 0.32);
    cairo_close_path(cr);
    fillOutlined(cr, c, lw(size));
    roundRectPath(cr, cx - w * 0.36, cy - h * 0.02, w * 0.72, h * 0.3, w * 0.12);
    fillOutlined(cr, pal::white, lw(size) * 0.6);
    drawHeart(cr, cx, cy + h * 0.13, w * 0.3, lighter(c, 0.1), lw(size) * 0.5);
    roundRectPath(cr, cx - w * 0.4, cy - h * 0.12, w * 0.12, h * 0.45, w * 0.06);
    fillFlat(cr, pal::white, 0.35);
    cairo_restore(cr);
}

void drawJar(cairo_t* cr, double cx, double cy, double size, Rgb c, Rgb lid) {
    double w = size, h = size * 0.85;
    cairo_save(cr);
    roundRectPath(cr, cx - w * 0.45, cy - h * 0.3, w * 0.9, h * 0.8, w * 0.2);
    fillOutlined(cr, c, lw(size));
    roundRectPath(cr, cx - w * 0.5, cy - h * 0.5, w, h * 0.25, w * 0.1);
    fillOutlined(cr, lid, lw(size));
    roundRectPath(cr, cx - w * 0.3, cy - h * 0.05, w * 0.6, h * 0.32, w * 0.1);
    fillOutlined(cr, pal::white, lw(size) * 0.6);
    drawStar(cr, cx, cy + h * 0.11, w * 0.1, lid, lw(size) * 0.5);
    roundRectPath(cr, cx - w * 0.38, cy - h * 0.2, w * 0.08, h * 0.55, w * 0.04);
    fillFlat(cr, pal::white, 0.35);
    cairo_restore(cr);
}

void drawHand(cairo_t* cr, double cx, double cy, double size, Rgb fur, Rgb nails, bool pointing) {
    // Palm centred a little below (cx, cy); fingers up. size is the height.
    double s = size;
    double line = lw(s) * 0.9;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    struct F {
        double x, top, w, tilt;
    };
    F fingers[4] = {{-0.2, -0.32, 0.13, -0.12}, {-0.06, -0.46, 0.14, -0.03},
                    {0.09, -0.42, 0.14, 0.04}, {0.23, -0.3, 0.12, 0.12}};
    Rgb o = outlineOf(fur);
    auto finger = [&](const F& f, bool up) {
        cairo_save(cr);
        cairo_translate(cr, f.x * s, 0.05 * s);
        cairo_rotate(cr, f.tilt);
        double top = up ? f.top : -0.12;
        roundRectPath(cr, -f.w * s / 2, top * s, f.w * s, (0.1 - top) * s, f.w * s / 2);
        fillOutlined(cr, fur, line);
        if (up && nails.r + nails.g + nails.b > 0) {
            roundRectPath(cr, -f.w * s * 0.32, top * s + f.w * s * 0.14, f.w * s * 0.64, f.w * s * 0.75,
                          f.w * s * 0.3);
            fillOutlined(cr, nails, line * 0.6);
            ellipsePath(cr, -f.w * s * 0.1, top * s + f.w * s * 0.35, f.w * s * 0.08, f.w * s * 0.18);
            fillFlat(cr, pal::white, 0.6);
        }
        cairo_restore(cr);
    };
    for (int i = 0; i < 4; ++i) finger(fingers[i], !pointing || i == 1);
    // Palm and thumb.
    cairo_save(cr);
    cairo_translate(cr, -0.3 * s, 0.12 * s);
    cairo_rotate(cr, -0.9);
    roundRectPath(cr, -0.06 * s, -0.2 * s, 0.13 * s, 0.28 * s, 0.065 * s);
    cairo_restore(cr);
    fillOutlined(cr, fur, line);
    roundRectPath(cr, -0.28 * s, -0.06 * s, 0.58 * s, 0.42 * s, 0.18 * s);
    fillOutlined(cr, fur, line);
    // Sleeve cuff.
    roundRectPath(cr, -0.24 * s, 0.3 * s, 0.5 * s, 0.2 * s, 0.06 * s);
    fillOutlined(cr, pal::sky, line);
    // A soft pink paw pad, for the kitten feel.
    ellipsePath(cr, 0.02 * s, 0.15 * s, 0.1 * s, 0.07 * s);
    fillFlat(cr, pal::pink, 0.6);
    (void)o;
    cairo_restore(cr);
}

void drawTray(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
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

void drawPanel(cairo_t* cr, double x, double y, double w, double h, Rgb c, Rgb border) {
    cairo_save(cr);
    double r = std::min(w, h) * 0.1, line = std::max(3.0, std::min(w, h) * 0.012);
    roundRectPath(cr, x + 6, y + 10, w - 12, h - 12, r);
    fillFlat(cr, pal::shadow, 0.18);
    roundRectPath(cr, x + 4, y + 4, w - 8, h - 12, r);
    fillOutlined(cr, border, line);
    double in = std::min(w, h) * 0.045;
    roundRectPath(cr, x + 4 + in, y + 4 + in, w - 8 - 2 * in, h - 12 - 2 * in, r * 0.7);
    fillOutlined(cr, c, line * 0.7);
    cairo_restore(cr);
}

} // namespace kit
