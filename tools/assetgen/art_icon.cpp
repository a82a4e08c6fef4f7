// The game's icon: the orange kitten, content, with foam bubbles and a
// sparkle on a rounded pastel tile. The desktop menu takes the 48 to 512 px
// pictures (installed under share/icons/hicolor), the browser build's web
// manifest the 192 and 512 px ones, and a maskable form of those two (the
// wash to every edge, everything that matters inside the middle circle of
// 80 %, which a launcher may cut to any shape). Each size is drawn at its own size, not
// scaled down, so outlines stay whole at 48 px (the kit keeps lines 2 px
// or wider).
#include "tools/assetgen/kit.h"

#include <algorithm>
#include <string>

using namespace kit;

namespace {

constexpr int kIconSizes[] = {48, 64, 128, 192, 256, 512};

void tilePath(cairo_t* cr, double s)
{
    double m = s * 0.04;
    roundRectPath(cr, m, m, s - 2 * m, s - 2 * m, s * 0.2);
}

// Both icons' ground: a soft pink-to-lilac wash over the current path.
void fillWithWash(cairo_t* cr, double s)
{
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(wash, 0, 1.0, 0.86, 0.92);
    cairo_pattern_add_color_stop_rgb(wash, 1, pal::lilac.r, pal::lilac.g, pal::lilac.b);
    cairo_set_source(cr, wash);
    cairo_fill(cr);
    cairo_pattern_destroy(wash);
}

// Both icons' kitten: face close up, happy, just pampered.
KittenStyle pamperedKitten()
{
    KittenStyle kitten;
    kitten.pose = Pose::FaceCloseUp;
    kitten.eyes = Eyes::Happy;
    kitten.mouth = Mouth::Open;
    kitten.tilt = 5;
    return kitten;
}

void drawIcon(cairo_t* cr, int size)
{
    const double s = size;
    const double line = std::max(1.5, s * 0.018);

    // The tile, with a soft pink-to-lilac wash.
    tilePath(cr, s);
    fillWithWash(cr, s);

    // Everything on the tile stays inside it: the kitten's shoulders run off
    // its bottom edge.
    cairo_save(cr);
    tilePath(cr, s);
    cairo_clip(cr);
    if (size >= 128) drawPattern(cr, Pattern::Paws, 0, 0, s, s, hex(0xf3cde6), s / 512.0 * 1.6);

    KittenStyle kitten = pamperedKitten();
    kitten.whiskers = size >= 64; // at 48 px they only smudge the cheeks
    drawKitten(cr, kitten, s * 0.52, s * 0.6, s * 0.6);

    // Bath foam by its ear, and a sparkle: it has just been pampered.
    drawBubble(cr, s * 0.2, s * 0.3, s * 0.1);
    if (size >= 64) drawBubble(cr, s * 0.27, s * 0.14, s * 0.055);
    drawSparkle(cr, s * 0.84, s * 0.2, s * 0.085, pal::honey);
    cairo_restore(cr);

    // The tile's rim, drawn last so nothing covers it.
    tilePath(cr, s);
    setColor(cr, outlineOf(pal::rose));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void drawMaskableIcon(cairo_t* cr, int size)
{
    const double s = size;
    cairo_rectangle(cr, 0, 0, s, s);
    fillWithWash(cr, s);
    drawPattern(cr, Pattern::Paws, 0, 0, s, s, hex(0xf3cde6), s / 512.0 * 1.6);

    drawKitten(cr, pamperedKitten(), s * 0.5, s * 0.55, s * 0.42);
    drawBubble(cr, s * 0.3, s * 0.32, s * 0.07);
    drawSparkle(cr, s * 0.7, s * 0.28, s * 0.06, pal::honey);
}

} // namespace

ASSET_GROUP(icon)
{
    for (int size : kIconSizes)
        out.png("icon_" + std::to_string(size) + ".png", size, size, [size](cairo_t* cr) { drawIcon(cr, size); });
    for (int size : {192, 512})
        out.png("icon_maskable_" + std::to_string(size) + ".png", size, size,
                [size](cairo_t* cr) { drawMaskableIcon(cr, size); });
}
