// The two kittens. One head is drawn for every pose and every screen, so the
// orange and the grey kitten look like themselves wherever they appear. All
// measures are in units of the head's width (u); see kit.h for the landmarks.
#include "tools/assetgen/kit.h"

#include <cmath>

namespace kit {

namespace {

// Holds only the colours that differ between the two kittens. Muzzle, inner ear, nose, blush and
// dark eye colour come straight from pal for both, and the outline is derived from fur by
// outlineOf.
struct Coat {
    // stripe paints the tabby marks and the tail tip; iris only tints the lower part of an open
    // eye.
    Rgb fur, stripe, iris;
};

Coat coatOf(Fur f)
{
    // Only Grey is tested, so every other Fur value gets the orange coat.
    if (f == Fur::Grey) return {pal::greyFur, pal::greyStripe, hex(0x4a6b8a)};
    return {pal::orangeFur, pal::orangeStripe, hex(0x7a5a2a)};
}

// The outline grows with the head but is never thinner than 2: u = 50 would give 1.4 and is raised
// to 2, u = 100 gives 2.8. kittenExtent takes its margin from here too, so the box follows a
// change in thickness.
double lineFor(double u) { return std::max(2.0, u * 0.028); }

// Strokes the current path twice (outline colour wide, fill colour narrow):
// a tail or a limb drawn as one thick soft line.
void fatStroke(cairo_t* cr, Rgb fill, double width, double line)
{
    // The wide stroke must come first, as the narrow one covers its middle and leaves a rim of
    // `line` on each side. With u = 100 the tail is 13 wide over 18.6, so 2.8 shows at either
    // edge.
    setColor(cr, outlineOf(fill));
    cairo_set_line_width(cr, width + 2 * line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeps the path for the second stroke; a plain cairo_stroke would clear it and the fill
    // colour would have nothing to follow.
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Four curves run from the crown down the right side to the chin and back up the left. The halves
// mirror each other, so a change to one needs the same change in the other. kittenLayout repeats
// the extents in headBox.
void headPath(cairo_t* cr, double u)
{
    // Wider at the cheeks, a little flatter on top: a plump kitten head.
    double w = 0.5 * u, t = 0.42 * u, b = 0.4 * u;
    // Unlike cairo_new_path this keeps whatever is already in the path, so callers must arrive
    // with an empty one.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -t);
    cairo_curve_to(cr, w * 0.62, -t, w * 0.98, -t * 0.62, w, -t * 0.05);
    cairo_curve_to(cr, w * 1.03, b * 0.45, w * 0.7, b, 0, b);
    cairo_curve_to(cr, -w * 0.7, b, -w * 1.03, b * 0.45, -w, -t * 0.05);
    cairo_curve_to(cr, -w * 0.98, -t * 0.62, -w * 0.62, -t, 0, -t);
    cairo_close_path(cr);
}

// `side` is -1 or 1 and multiplies each x, so one set of numbers gives both ears. The base reaches
// down behind the head, which drawHead paints afterwards to hide the closing edge. The tip at
// (0.33, -0.62) is also the ear landmark in kittenLayout.
void drawEar(cairo_t* cr, double side, double u, const Coat& c, double line)
{
    cairo_new_path(cr);
    cairo_move_to(cr, side * 0.1 * u, -0.34 * u);
    cairo_curve_to(cr, side * 0.2 * u, -0.5 * u, side * 0.27 * u, -0.6 * u, side * 0.33 * u, -0.62 * u);
    cairo_curve_to(cr, side * 0.4 * u, -0.6 * u, side * 0.46 * u, -0.45 * u, side * 0.47 * u, -0.2 * u);
    cairo_close_path(cr);
    fillOutlined(cr, c.fur, line);
    cairo_new_path(cr);
    cairo_move_to(cr, side * 0.17 * u, -0.33 * u);
    cairo_curve_to(cr, side * 0.23 * u, -0.45 * u, side * 0.28 * u, -0.53 * u, side * 0.325 * u, -0.54 * u);
    cairo_curve_to(cr, side * 0.37 * u, -0.52 * u, side * 0.4 * u, -0.42 * u, side * 0.41 * u, -0.27 * u);
    cairo_close_path(cr);
    fillFlat(cr, pal::innerEar, 0.95);
}

void drawEye(cairo_t* cr, double cx, double cy, double u, const KittenStyle& s, const Coat& c)
{
    double rx = 0.09 * u, ry = 0.11 * u;
    if (s.eyes == Eyes::Open) {
        ellipsePath(cr, cx, cy, rx, ry);
        // The gradient spans exactly the eye's height, plain dark down to 55% and then blending
        // towards the iris colour. It is laid out in the current user space, so it turns with a
        // tilted head.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
        Rgb low = mix(pal::eye, c.iris, 0.75);
        cairo_pattern_add_color_stop_rgb(g, 0, pal::eye.r, pal::eye.g, pal::eye.b);
        cairo_pattern_add_color_stop_rgb(g, 0.55, pal::eye.r, pal::eye.g, pal::eye.b);
        cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this releases only the one from
        // the create call; leaving it out would leak a pattern per eye.
        cairo_pattern_destroy(g);
        // A glance moves just the catch-lights: lookX = 1 at u = 200 shifts them by 5. The eye
        // itself stays put, so the eye landmarks needn't know about lookX.
        double lx = s.lookX * 0.025 * u;
        // Two catch-lights make the eyes shine.
        ellipsePath(cr, cx + lx + 0.03 * u, cy - 0.045 * u, 0.036 * u, 0.04 * u);
        fillFlat(cr, pal::white);
        ellipsePath(cr, cx + lx - 0.035 * u, cy + 0.045 * u, 0.017 * u, 0.017 * u);
        fillFlat(cr, pal::white, 0.9);
        return;
    }
    cairo_new_path(cr);
    setColor(cr, pal::eye);
    cairo_set_line_width(cr, 0.03 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (s.eyes == Eyes::Blink) {
        // Closed lids curve down, with a lash at the outer corner.
        cairo_move_to(cr, cx - rx, cy);
        // y grows downwards, so adding to cy bows the lid down; its lowest point is about 0.41 ry
        // below the corners.
        cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 0.55, cx + rx * 0.5, cy + ry * 0.55, cx + rx, cy);
        // The sign of cx tells which corner is the outer one. This relies on the origin being the
        // head's centre line.
        double side = cx < 0 ? -1 : 1;
        cairo_move_to(cr, cx + side * rx, cy);
        cairo_line_to(cr, cx + side * rx * 1.35, cy - ry * 0.2);
    } else {
        // Any style other than Open and Blink ends here: the corners sit below cy and the middle
        // rises above it, giving an upward arch.
        cairo_move_to(cr, cx - rx, cy + ry * 0.25);
        cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.45, cx + rx * 0.5, cy - ry * 0.45, cx + rx, cy + ry * 0.25);
    }
    cairo_stroke(cr);
}

void drawFace(cairo_t* cr, double u, const KittenStyle& s, const Coat& c, double line)
{
    // Muzzle patch.
    ellipsePath(cr, -0.085 * u, 0.17 * u, 0.13 * u, 0.1 * u);
    ellipsePath(cr, 0.085 * u, 0.17 * u, 0.13 * u, 0.1 * u);
    fillFlat(cr, pal::muzzle, 0.95);
    if (s.blush) {
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, side * 0.3 * u, 0.14 * u, 0.075 * u, 0.045 * u);
            fillFlat(cr, pal::pink, 0.7);
        }
    }
    // kittenLayout repeats these eye centres as landmarks; move both together.
    drawEye(cr, -0.2 * u, -0.04 * u, u, s, c);
    drawEye(cr, 0.2 * u, -0.04 * u, u, s, c);
    // Nose: a soft little triangle.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.045 * u, 0.1 * u);
    cairo_curve_to(cr, -0.045 * u, 0.085 * u, 0.045 * u, 0.085 * u, 0.045 * u, 0.1 * u);
    cairo_curve_to(cr, 0.04 * u, 0.125 * u, 0.01 * u, 0.145 * u, 0, 0.145 * u);
    cairo_curve_to(cr, -0.01 * u, 0.145 * u, -0.04 * u, 0.125 * u, -0.045 * u, 0.1 * u);
    cairo_close_path(cr);
    fillOutlined(cr, pal::nose, line * 0.6);
    // Mouth.
    Rgb ml = outlineOf(c.fur);
    // The lip line reaches 2 * mw to each side: 0.09 u for a small mouth, 0.13 u for the others,
    // an open one included.
    double mw = s.mouth == Mouth::Small ? 0.045 : 0.065;
    // The open mouth is painted before the lip line, so the line runs over its upper edge.
    if (s.mouth == Mouth::Open) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.07 * u, 0.175 * u);
        cairo_curve_to(cr, -0.06 * u, 0.27 * u, 0.06 * u, 0.27 * u, 0.07 * u, 0.175 * u);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xd9607a), line * 0.6);
        ellipsePath(cr, 0, 0.225 * u, 0.035 * u, 0.02 * u);
        fillFlat(cr, pal::pink);
    }
    cairo_new_path(cr);
    setColor(cr, ml);
    cairo_set_line_width(cr, std::max(1.5, 0.018 * u));
    // A short stem joins the nose tip to the point where the two halves of the lip line meet.
    cairo_move_to(cr, 0, 0.145 * u);
    cairo_line_to(cr, 0, 0.17 * u);
    cairo_move_to(cr, -mw * 2 * u, 0.16 * u);
    cairo_curve_to(cr, -mw * 1.6 * u, 0.2 * u, -mw * 0.2 * u, 0.2 * u, 0, 0.17 * u);
    cairo_curve_to(cr, mw * 0.2 * u, 0.2 * u, mw * 1.6 * u, 0.2 * u, mw * 2 * u, 0.16 * u);
    cairo_stroke(cr);
    if (s.whiskers) {
        setColor(cr, ml, 0.6);
        cairo_set_line_width(cr, std::max(1.2, 0.012 * u));
        for (double side : {-1.0, 1.0})
            for (int i = 0; i < 3; ++i) {
                // The whiskers fan out from starts 0.035 u apart: the top one ends 0.05 u higher
                // than it began, the middle one level, the bottom one 0.05 u lower. They reach 0.6
                // u sideways, past the head's edge at 0.5 u, and kittenExtent allows 0.62 u for
                // that.
                double y0 = (0.1 + i * 0.035) * u;
                cairo_move_to(cr, side * 0.34 * u, y0);
                cairo_curve_to(cr, side * 0.45 * u, y0 - 0.02 * u + i * 0.012 * u, side * 0.52 * u,
                               y0 - 0.03 * u + i * 0.03 * u, side * 0.6 * u, y0 - 0.05 * u + i * 0.05 * u);
            }
        cairo_stroke(cr);
    }
}

// Expects the origin at the head's centre, already turned by the tilt. Layers go from back to
// front: ears, head, marks, outline, face.
void drawHead(cairo_t* cr, double u, const KittenStyle& s, const Coat& c, double line)
{
    drawEar(cr, -1, u, c, line);
    drawEar(cr, 1, u, c, line);
    headPath(cr, u);
    fillOutlined(cr, c.fur, line);
    // Tabby marks on the forehead and cheeks, kept inside the head.
    cairo_save(cr);
    headPath(cr, u);
    // A clip can only be narrowed, so the surrounding save and restore are what lift it again.
    // Without them the outline would lose its outer half and the whiskers would stop at the
    // cheeks.
    cairo_clip(cr);
    setColor(cr, c.stripe, 0.85);
    cairo_set_line_width(cr, 0.04 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The marks start at -0.44 u, just above the crown at -0.42 u, so the clip trims their upper
    // ends along the head's curve. The middle one is longer, and the outer two lean inwards, from
    // 0.1 u to 0.08 u.
    for (double x : {-0.1, 0.0, 0.1}) {
        cairo_move_to(cr, x * u, -0.44 * u);
        cairo_line_to(cr, x * 0.8 * u, (x == 0 ? -0.27 : -0.31) * u);
    }
    for (double side : {-1.0, 1.0})
        for (double y : {-0.02, 0.07}) {
            // Starts outside the cheek, 0.52 u against a half width of 0.5 u, so the mark meets
            // the edge with no gap.
            cairo_move_to(cr, side * 0.52 * u, y * u);
            cairo_line_to(cr, side * 0.41 * u, (y + 0.015) * u);
        }
    cairo_stroke(cr);
    // Soft light on the crown.
    ellipsePath(cr, -0.08 * u, -0.26 * u, 0.22 * u, 0.09 * u);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline again over the marks' ends, so none shows past it.
    headPath(cr, u);
    setColor(cr, outlineOf(c.fur));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    drawFace(cr, u, s, c, line);
}

// Callers draw the tail first, so the body hides its base. The curve bulges about 0.43 u to the
// right of baseX, which decides the right edge of the box in kittenExtent for the sitting and
// standing poses.
void drawTail(cairo_t* cr, double u, const Coat& c, double line, double baseX, double baseY)
{
    cairo_new_path(cr);
    cairo_move_to(cr, baseX, baseY);
    cairo_curve_to(cr, baseX + 0.4 * u, baseY + 0.05 * u, baseX + 0.5 * u, baseY - 0.3 * u, baseX + 0.38 * u,
                   baseY - 0.52 * u);
    fatStroke(cr, c.fur, 0.13 * u, line);
    // Striped tip.
    cairo_new_path(cr);
    // The tip ends where the tail ends and has the same width as its fur, so it recolours the fur
    // and leaves the outline showing around it.
    cairo_move_to(cr, baseX + 0.45 * u, baseY - 0.36 * u);
    cairo_curve_to(cr, baseX + 0.43 * u, baseY - 0.45 * u, baseX + 0.41 * u, baseY - 0.49 * u, baseX + 0.38 * u,
                   baseY - 0.52 * u);
    setColor(cr, c.stripe);
    cairo_set_line_width(cr, 0.13 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawPaw(cairo_t* cr, double cx, double cy, double rx, double ry, const Coat& c, double line)
{
    ellipsePath(cr, cx, cy, rx, ry);
    fillOutlined(cr, lighter(c.fur, 0.25), line);
    setColor(cr, outlineOf(c.fur), 0.7);
    cairo_set_line_width(cr, line * 0.6);
    // Toe lines stop at 0.8 ry; at 0.3 rx from the centre the paw's edge is at about 0.95 ry, so
    // they stay inside.
    for (double d : {-0.3, 0.3}) {
        cairo_move_to(cr, cx + d * rx, cy + ry * 0.15);
        cairo_line_to(cr, cx + d * rx, cy + ry * 0.8);
    }
    cairo_stroke(cr);
}

void drawSittingBody(cairo_t* cr, double u, const Coat& c, double line)
{
    drawTail(cr, u, c, line, 0.3 * u, 1.25 * u);
    // Haunches.
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * 0.36 * u, 1.12 * u, 0.22 * u, 0.24 * u);
        fillOutlined(cr, c.fur, line);
    }
    cairo_new_path(cr);
    // The torso's top edge at 0.3 u lies above the chin at 0.4 u, so the head, drawn later, covers
    // the neck. The standing torso relies on the same overlap.
    cairo_move_to(cr, -0.2 * u, 0.3 * u);
    cairo_curve_to(cr, -0.36 * u, 0.6 * u, -0.44 * u, 1.0 * u, -0.38 * u, 1.22 * u);
    cairo_curve_to(cr, -0.3 * u, 1.36 * u, 0.3 * u, 1.36 * u, 0.38 * u, 1.22 * u);
    cairo_curve_to(cr, 0.44 * u, 1.0 * u, 0.36 * u, 0.6 * u, 0.2 * u, 0.3 * u);
    cairo_close_path(cr);
    fillOutlined(cr, c.fur, line);
    ellipsePath(cr, 0, 0.82 * u, 0.2 * u, 0.34 * u);
    fillFlat(cr, pal::muzzle, 0.95);
    // Front legs down to the paws.
    setColor(cr, outlineOf(c.fur), 0.6);
    cairo_set_line_width(cr, line * 0.8);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 0.08 * u, 0.95 * u);
        cairo_curve_to(cr, side * 0.08 * u, 1.05 * u, side * 0.08 * u, 1.15 * u, side * 0.07 * u, 1.22 * u);
    }
    cairo_stroke(cr);
    drawPaw(cr, -0.18 * u, 1.26 * u, 0.12 * u, 0.08 * u, c, line);
    drawPaw(cr, 0.18 * u, 1.26 * u, 0.12 * u, 0.08 * u, c, line);
}

// A standing kitten's legs swing out from the hips by this angle (radians)
// for stride 1; the right foot also lifts a little.
constexpr double kStrideAngle = 0.32;

// The torso goes over the tops of the legs and hides the hips, and the arms go over the torso.
// kittenLayout repeats the hip, foot and hand numbers used here.
void drawStandingBody(cairo_t* cr, double u, const Coat& c, double line, double stride)
{
    drawTail(cr, u, c, line, 0.22 * u, 1.0 * u);
    // Legs and feet, each turned about its hip.
    for (double side : {-1.0, 1.0}) {
        // Saved for each leg, so that one leg's shift and turn don't carry over into the next.
        cairo_save(cr);
        cairo_translate(cr, side * 0.19 * u, 0.95 * u);
        // Stride 1 turns each leg by about 18 degrees, in opposite directions; a negative stride
        // swings the feet inwards.
        cairo_rotate(cr, -side * stride * kStrideAngle); // feet swing outwards
        // Comes after the turn, so the lift runs along the leg and not straight up. It uses the
        // size of the stride, so either sign raises the foot.
        if (side > 0) cairo_translate(cr, 0, -std::fabs(stride) * 0.06 * u);
        roundRectPath(cr, -0.13 * u, -0.05 * u, 0.26 * u, 0.72 * u, 0.12 * u);
        fillOutlined(cr, c.fur, line);
        drawPaw(cr, side * 0.02 * u, 0.67 * u, 0.15 * u, 0.085 * u, c, line);
        cairo_restore(cr);
    }
    // Torso.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.2 * u, 0.3 * u);
    cairo_curve_to(cr, -0.34 * u, 0.45 * u, -0.38 * u, 0.85 * u, -0.34 * u, 0.98 * u);
    cairo_curve_to(cr, -0.26 * u, 1.08 * u, 0.26 * u, 1.08 * u, 0.34 * u, 0.98 * u);
    cairo_curve_to(cr, 0.38 * u, 0.85 * u, 0.34 * u, 0.45 * u, 0.2 * u, 0.3 * u);
    cairo_close_path(cr);
    fillOutlined(cr, c.fur, line);
    ellipsePath(cr, 0, 0.72 * u, 0.17 * u, 0.27 * u);
    fillFlat(cr, pal::muzzle, 0.95);
    // Arms hang beside the torso (and swing out a little with a stride).
    for (double side : {-1.0, 1.0}) {
        // Hands move from 0.42 u out to 0.5 u at a stride of 1 or -1. kittenLayout has the same
        // formula for the paw landmarks.
        double hx = side * (0.42 + std::fabs(stride) * 0.08) * u;
        cairo_new_path(cr);
        cairo_move_to(cr, side * 0.27 * u, 0.42 * u);
        cairo_curve_to(cr, side * 0.38 * u, 0.55 * u, hx, 0.75 * u, hx, 0.88 * u);
        fatStroke(cr, c.fur, 0.13 * u, line);
        drawPaw(cr, hx, 0.95 * u, 0.09 * u, 0.08 * u, c, line);
    }
}

// bodyTo is the height, in units of u below the head's centre, where the body ends. Up to 0.78 the
// shape is a bust cut straight at 0.78 u; a value of 1.5 continues the sides down to 1.5 u.
void shouldersPath(cairo_t* cr, double u, double bodyTo)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -0.25 * u, 0.25 * u);
    cairo_curve_to(cr, -0.45 * u, 0.35 * u, -0.58 * u, 0.55 * u, -0.6 * u, 0.78 * u);
    if (bodyTo > 0.78) {
        cairo_line_to(cr, -0.62 * u, bodyTo * u);
        cairo_line_to(cr, 0.62 * u, bodyTo * u);
    }
    cairo_line_to(cr, 0.6 * u, 0.78 * u);
    cairo_curve_to(cr, 0.58 * u, 0.55 * u, 0.45 * u, 0.35 * u, 0.25 * u, 0.25 * u);
    cairo_close_path(cr);
}

void drawShoulders(cairo_t* cr, double u, const Coat& c, double line, double bodyTo)
{
    shouldersPath(cr, u, bodyTo);
    fillOutlined(cr, c.fur, line);
    // Must be the same limit as in shouldersPath, or a bust would get the markings of a whole
    // body.
    if (bodyTo <= 0.78) {
        ellipsePath(cr, 0, 0.44 * u, 0.2 * u, 0.16 * u);
        fillFlat(cr, pal::muzzle, 0.95);
        return;
    }
    // A whole body: the chest patch from the chin down and tabby stripes on
    // the shoulders, all inside the body, then its outline over their ends.
    cairo_save(cr);
    shouldersPath(cr, u, bodyTo);
    cairo_clip(cr);
    // The patch spans 0.42 u to 1.34 u, so it begins just under the chin at 0.4 u.
    ellipsePath(cr, 0, 0.88 * u, 0.22 * u, 0.46 * u);
    fillFlat(cr, pal::muzzle);
    setColor(cr, c.stripe, 0.8);
    cairo_set_line_width(cr, 0.03 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            double y = (0.5 + i * 0.12) * u;
            cairo_move_to(cr, side * 0.62 * u, y);
            cairo_line_to(cr, side * 0.46 * u, y + 0.03 * u);
        }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Stroked after the restore, since the clip would cut away the outer half of the line.
    shouldersPath(cr, u, bodyTo);
    setColor(cr, outlineOf(c.fur));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// With y pointing down, positive degrees turn clockwise on screen, as cairo_rotate does, which
// keeps landmarks on the drawn head. For example, (0, -0.25) turned by 90 comes to (0.25, 0).
Pt rot(Pt p, double deg)
{
    double a = deg * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
    return {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

} // namespace

// The box is relative to the head's centre, hence the negative origin. The margin m moves the left
// and top edges out, so the size needs it twice. Sitting at size 100 gives m = 3.8 and a box from
// (-65.8, -69.8), 157.6 wide and 210.6 high.
Box kittenExtent(const KittenStyle& s, double size)
{
    double m = lineFor(size) + 1;
    switch (s.pose) {
    case Pose::Sitting:
        return {-0.62 * size - m, -0.66 * size - m, 1.5 * size + 2 * m, 2.03 * size + 2 * m};
    case Pose::Standing:
        return {-0.62 * size - m, -0.66 * size - m, 1.34 * size + 2 * m, 2.38 * size + 2 * m};
    case Pose::FaceCloseUp:
        return {-0.62 * size - m, -0.66 * size - m, 1.24 * size + 2 * m, 1.44 * size + 2 * m};
    }
    return {};
}

// Works out where things land without drawing. Its numbers are copies of those in the drawing
// functions, so a moved feature must be changed in both. Points on the head go through H and
// follow the tilt; body points go through B, because drawKitten keeps the body upright.
KittenLayout kittenLayout(const KittenStyle& s, double x, double y, double u)
{
    KittenLayout L;
    auto H = [&](double px, double py) { // a head point, turned with the head
        Pt p = rot({px * u, py * u}, s.tilt);
        return Pt{x + p.x, y + p.y};
    };
    auto B = [&](double px, double py) { return Pt{x + px * u, y + py * u}; };
    L.head = {x, y};
    L.leftEye = H(-0.2, -0.04);
    L.rightEye = H(0.2, -0.04);
    L.nose = H(0, 0.12);
    L.mouth = H(0, 0.19);
    L.leftCheek = H(-0.3, 0.14);
    L.rightCheek = H(0.3, 0.14);
    L.forehead = H(0, -0.25);
    L.leftEar = H(-0.33, -0.62);
    L.rightEar = H(0.33, -0.62);
    L.face = {x - 0.4 * u, y - 0.17 * u, 0.8 * u, 0.45 * u};
    // The head outline alone, without the ears: 0.42 u above the centre to 0.4 u below it.
    L.headBox = {x - 0.5 * u, y - 0.42 * u, u, 0.82 * u};
    switch (s.pose) {
    case Pose::Sitting:
        L.leftPaw = B(-0.18, 1.26);
        L.rightPaw = B(0.18, 1.26);
        // Only the front paws are drawn on a sitting kitten, so the feet share their positions.
        L.leftFoot = L.leftPaw;
        L.rightFoot = L.rightPaw;
        L.body = {x - 0.44 * u, y + 0.3 * u, 0.88 * u, 1.05 * u};
        break;
    case Pose::Standing: {
        double hx = 0.42 + std::fabs(s.stride) * 0.08, a = s.stride * kStrideAngle;
        L.leftPaw = B(-hx, 0.95);
        L.rightPaw = B(hx, 0.95);
        // Feet sit 0.67 u below the hips at (+-0.19 u, 0.95 u), turned with the legs.
        Pt lf = rot({-0.02, 0.67}, a * 180 / M_PI),
           rf = rot({0.02, 0.67 - std::fabs(s.stride) * 0.06}, -a * 180 / M_PI);
        // With stride 1 the left foot lands at about (-0.42, 1.58) u, and the lifted right one at
        // about (0.40, 1.52) u.
        L.leftFoot = B(-0.19 + lf.x, 0.95 + lf.y);
        L.rightFoot = B(0.19 + rf.x, 0.95 + rf.y);
    }
        L.body = {x - 0.38 * u, y + 0.3 * u, 0.76 * u, 0.78 * u};
        break;
    case Pose::FaceCloseUp:
        // No paws are drawn in this pose; all four landmarks fall back to one point on the chest.
        L.leftPaw = L.rightPaw = L.leftFoot = L.rightFoot = B(0, 0.7);
        L.body = {x - 0.6 * u, y + 0.25 * u, 1.2 * u, 0.53 * u};
        break;
    }
    Box e = kittenExtent(s, u);
    L.all = {x + e.x, y + e.y, e.w, e.h};
    return L;
}

// (x, y) is the centre of the head, not of the figure, and the body hangs below it. The save and
// restore pair keeps the shift, tilt and line settings from reaching the caller.
void drawKitten(cairo_t* cr, const KittenStyle& s, double x, double y, double u)
{
    Coat c = coatOf(s.fur);
    double line = lineFor(u);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (s.pose) {
    case Pose::Sitting:
        drawSittingBody(cr, u, c, line);
        break;
    case Pose::Standing:
        drawStandingBody(cr, u, c, line, s.stride);
        break;
    case Pose::FaceCloseUp:
        drawShoulders(cr, u, c, line, s.bodyTo);
        break;
    }
    // Turned only once the body is painted, so the head tilts about its own centre over an upright
    // body.
    cairo_rotate(cr, s.tilt * M_PI / 180);
    drawHead(cr, u, s, c, line);
    cairo_restore(cr);
}

} // namespace kit
