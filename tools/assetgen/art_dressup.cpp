// Pictures of the dress-up wardrobe: the room, the standing kitten and its
// shadow, the sliding panel with its page buttons and five category icons, and
// for each category ten thumbnails and the ten matching worn items. The video
// badge is shared with the nail-art panel and drawn with the shell's pictures.
//
// A worn item is a picture as large as the whole kitten, centred where the
// screen puts that category's sprite, with the item drawn where it belongs on
// the kitten: the kit's kitten layout gives the head, eyes, body, hands and
// feet; the tail is found in the kitten's own pixels (the layout has no tail
// point). Every item is drawn once, in head units, and the same drawing is
// fitted into its thumbnail, so a thumbnail always shows what the kitten will
// wear.
#include "tools/assetgen/kit.h"

#include "activities/dressup/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace kit;

namespace {

// ============================================================================
// Layout, as the screen places the pictures (design units, y up)
// ============================================================================

struct DPt {
    // A screen position in design units with y up, kept apart from the pixel type Pt, whose y
    // grows down, so crossing between the two takes a visible conversion. The chef's toque in
    // drawHat borrows it as a plain pair of head-unit offsets.
    double x, y;
};
// constexpr so that the layout's points can initialise the constants below at compile time.
// Parameters and locals called d hide this function further down.
constexpr DPt d(const DesignPoint& p) { return {p.x, p.y}; }

constexpr DPt kKitty = d(dressup::kKittyAt);
// The kitten picture's size in pixels. kittyHeadDesign treats one pixel as one design unit, so
// this is also the sprite's size on screen.
constexpr int kKittyW = 400, kKittyH = 580;
constexpr DPt kShadow = d(dressup::kShadowAt);
constexpr int kShadowW = 440, kShadowH = 600;
// This is the scale of every worn item: one head unit is 220 pixels, so an offset of 0.1 in a
// drawing is 22 pixels. The kitten, the tail search, the shadow and the pen all use it and have to
// agree.
constexpr double kHeadWidth = 220; // the kitten's head, cheek to cheek

// The values index the worn points, icon points, colours and file name tables, so a new order here
// needs the same order in each of them. drawItem treats any value it does not list as shoes.
enum Cat { Dress = 0, Hat, Goggles, Bow, Shoes };
// Items are numbered 1 to 10 in file names and in the drawing functions, while the look tables
// start at 0, hence the item - 1 lookups.
constexpr int kCategories = 5, kItems = 10;

// Worn-item sprites, in category order. Each category's pictures are sized
// to hold all ten of its items around that point (see wornCanvas).
constexpr DPt kWorn[kCategories] = {d(dressup::kWornAt[0]), d(dressup::kWornAt[1]), d(dressup::kWornAt[2]),
                                    d(dressup::kWornAt[3]), d(dressup::kWornAt[4])};

// The panel picture's centre in design units when the panel is in. drawPanelPicture measures its
// points from here, so the hollows fall under the places and icons only in that position.
constexpr DPt kPanel = d(dressup::kPanelIn);
constexpr int kPanelW = 320, kPanelH = 720;
constexpr DPt kPlaces[5] = {d(dressup::kPlacePoints[0]), d(dressup::kPlacePoints[1]), d(dressup::kPlacePoints[2]),
                            d(dressup::kPlacePoints[3]), d(dressup::kPlacePoints[4])};
constexpr DPt kIcons[kCategories] = {d(dressup::kIconAt[0]), d(dressup::kIconAt[1]), d(dressup::kIconAt[2]),
                                     d(dressup::kIconAt[3]), d(dressup::kIconAt[4])};
constexpr DPt kPrevIn = d(dressup::kPrevIn), kNextIn = d(dressup::kNextIn);

// Places are 76 to 83 apart; 70 leaves a gap even while a thumbnail squashes.
constexpr int kThumb = 70;
constexpr int kIcon = 80; // icons are 87 to 98 apart, popping to 1.1
constexpr int kPageW = 72, kPageH = 62;

// The one description of the kitten that the extent, the layout, the tail search and the final
// picture all share. Changing the pose or fur here moves or recolours them together; a second
// style elsewhere would leave items beside the body.
KittenStyle wardrobeKitten()
{
    KittenStyle s;
    s.fur = Fur::Orange;
    s.pose = Pose::Standing;
    s.eyes = Eyes::Open;
    s.mouth = Mouth::Smile;
    return s;
}

// The kitten's head centre in the kitten picture (pixels) and on screen.
Pt kittyHeadPixel()
{
    // The extent is measured from the head centre, and the head is shifted so that the whole
    // kitten is centred in the picture. If the extent ran from -150 to 170, its middle would be 10
    // and the head would go to x = 200 - 10 = 190.
    Box e = kittenExtent(wardrobeKitten(), kHeadWidth);
    return {kKittyW / 2.0 - (e.x + e.w / 2), kKittyH / 2.0 - (e.y + e.h / 2)};
}

DPt kittyHeadDesign()
{
    Pt p = kittyHeadPixel();
    // The picture's left edge is half its width left of kKitty and its top edge half its height
    // above it. The pixel x is added to the first and the pixel y taken from the second, because
    // design y grows upwards.
    return {kKitty.x - kKittyW / 2.0 + p.x, kKitty.y + kKittyH / 2.0 - p.y};
}

// Where a bow sits on the tail, in head units from the head centre: the
// middle of the tail's tip, found in the drawn kitten. Only the tail reaches
// out beyond the right hand, so the topmost fur there is its tip.
Pt findTailBow()
{
    // The search draws the kitten exactly as drawKitty does, on a scratch surface, so the pixel
    // positions found here also hold for the finished picture.
    Pt hp = kittyHeadPixel();
    KittenStyle st = wardrobeKitten();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kKittyW, kKittyH);
    cairo_t* cr = cairo_create(s);
    drawKitten(cr, st, hp.x, hp.y, kHeadWidth);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(s);
    KittenLayout L = kittenLayout(st, hp.x, hp.y, kHeadWidth);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Each pixel is four bytes in the machine's own byte order, which puts alpha last on a
    // little-endian machine. The limit of 160 out of 255 skips the soft antialiased edge, so a
    // faint pixel cannot count as the tip.
    auto solid = [&](int x, int y) { return data[y * stride + x * 4 + 3] > 160; }; // ARGB32: alpha
    // The search starts 0.14 head widths, about 31 pixels, to the right of whichever reaches
    // further, the right hand or the right foot, so that neither is taken for the tail.
    int minX = int(std::max(L.rightPaw.x, L.rightFoot.x) + 0.14 * kHeadWidth);
    int top = -1;
    // Rows are scanned from the head centre down to the right foot. The break leaves only the
    // inner loop; the top < 0 test then ends the outer one, so top holds the first row with solid
    // fur.
    for (int y = int(L.head.y); y < int(L.rightFoot.y) && top < 0; ++y)
        for (int x = minX; x < kKittyW; ++x)
            if (solid(x, y)) {
                top = y;
                break;
            }
    double sx = 0, sy = 0, n = 0;
    if (top >= 0) {
        // The tip is taken as the next 52 rows (0.24 of 220), cut off at the picture's bottom edge
        // so that the scan cannot read past the last row.
        int bottom = std::min(kKittyH, top + int(0.24 * kHeadWidth));
        for (int y = top; y < bottom; ++y)
            for (int x = minX - int(0.05 * kHeadWidth); x < kKittyW; ++x)
                if (solid(x, y)) {
                    // These sums give the mean position of all solid pixels in the band. The
                    // columns begin 11 pixels further left than in the first scan, which takes in
                    // more of the tail's inner side and pulls the bow towards its middle.
                    sx += x;
                    sy += y;
                    n += 1;
                }
    }
    // data points into the surface's own memory, so the surface can be destroyed only after both
    // scans are done.
    cairo_surface_destroy(s);
    if (n == 0) return {0.55, 0.55}; // a tail-less kitten: beside the hip
    // The mean pixel becomes an offset from the head in head units: fur centred 110 pixels right
    // of the head gives x = 0.5. The return above has already dealt with n = 0, which would divide
    // by zero here.
    return {(sx / n - hp.x) / kHeadWidth, (sy / n - hp.y) / kHeadWidth};
}

Pt tailBow()
{
    // The static makes the pixel search run once. Every bow that is measured, shrunk into a
    // thumbnail or worn then uses the same point, which holds because the kitten's style and size
    // are fixed.
    static const Pt p = findTailBow();
    return p;
}

// ============================================================================
// A pen in head units: (0, 0) is the head centre, 1 is the head's width, y
// down. Everything is drawn in the picture's pixels through it, so the kit's
// shapes keep their pixel line widths.
// ============================================================================

struct Pen {
    // The context is borrowed: the pen neither creates nor destroys it, so it must outlive the
    // pen.
    cairo_t* cr = nullptr;
    double hx = 0, hy = 0; // head centre, pixels
    double u = kHeadWidth;
    // A pixel width that does not scale with u. drawItemFitted relies on this to thicken the
    // outline of a drawing that will be shrunk, without changing the item's shape.
    double lw = 4.5;  // outline width, pixels
    // False for thumbnails and icons: the sleeves then get no hands, and the temples or straps of
    // the goggles end in short stubs.
    bool worn = true; // on the kitten (sleeves end in hands, straps go round)
    // Laid out by penAt with the head at (0, 0) and a width of 1, so its points and boxes can go
    // straight into the pen's methods.
    KittenLayout K;   // the kitten's landmarks in head units

    double X(double x) const { return hx + x * u; }
    double Y(double y) const { return hy + y * u; }
    // Scales a length and adds no offset. Positions need X and Y; passing a radius through those
    // would add the head's position to it.
    double L(double d) const { return d * u; }
    void move(double x, double y) const { cairo_move_to(cr, X(x), Y(y)); }
    void line(double x, double y) const { cairo_line_to(cr, X(x), Y(y)); }
    void curve(double x1, double y1, double x2, double y2, double x3, double y3) const
    {
        cairo_curve_to(cr, X(x1), Y(y1), X(x2), Y(y2), X(x3), Y(y3));
    }
    void ellipse(double cx, double cy, double rx, double ry) const { ellipsePath(cr, X(cx), Y(cy), L(rx), L(ry)); }
    void rrect(double x, double y, double w, double h, double r) const
    {
        roundRectPath(cr, X(x), Y(y), L(w), L(h), L(r));
    }
    // Drawings that need the same shape again, for a pattern or a second outline, copy the path
    // before calling this.
    void fill(Rgb c, double alpha = 1.0) const { fillOutlined(cr, c, lw, alpha); }
    void flat(Rgb c, double alpha = 1.0) const { fillFlat(cr, c, alpha); }
    // A soft thick line along the current path: outline first, colour inside.
    void tube(Rgb c, double width) const
    {
        // The outline is a wider stroke under the coloured one, and stroke_preserve keeps the path
        // for the second pass. A sleeve of width 0.17 is 37.4 pixels of colour over a 46.4 pixel
        // stroke, which leaves 4.5 pixels of outline on each side.
        setColor(cr, outlineOf(c));
        cairo_set_line_width(cr, L(width) + 2 * lw);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, L(width));
        cairo_stroke(cr);
    }
    void stroke(Rgb c, double width, double alpha = 1.0) const
    {
        // The width here is in pixels, unlike tube's, which is in head units. Callers that want it
        // to follow the item's size pass p.L(...).
        setColor(cr, c, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // A pattern inside the current path (kept for a later fill).
    void pattern(Pattern p, Rgb base, double cell) const
    {
        // The path becomes a clip, and its extents are read before new_path clears it.
        // cairo_restore brings the old clip back but not the path, so callers append their own
        // copy afterwards if they want to stroke the outline.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        double x0, y0, x1, y1;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        cairo_new_path(cr);
        // The patterned area is 2 pixels larger than the path on every side, so the pattern runs
        // right up to the clipped edge. A cell of 0.12 is 26.4 pixels, which passes 26.4 / 48 =
        // 0.55 on to drawPattern.
        drawPattern(cr, p, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4, base, L(cell) / 48);
        cairo_restore(cr);
    }
    // Stars and hearts get 0.7 of the normal outline, since a full one would eat up much of such a
    // small shape.
    void star(double cx, double cy, double r, Rgb c) const { drawStar(cr, X(cx), Y(cy), L(r), c, lw * 0.7); }
    void heart(double cx, double cy, double size, Rgb c) const { drawHeart(cr, X(cx), Y(cy), L(size), c, lw * 0.7); }
    void flower(double cx, double cy, double r, Rgb petals, Rgb centre) const
    {
        drawFlower(cr, X(cx), Y(cy), L(r), petals, centre);
    }
    void sparkle(double cx, double cy, double r) const { drawSparkle(cr, X(cx), Y(cy), L(r)); }
    void shine(double cx, double cy, double rx, double ry, double alpha = 0.5) const
    {
        ellipse(cx, cy, rx, ry);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_fill(cr);
    }
};

Pen penAt(cairo_t* cr, double hx, double hy, double lw, bool worn)
{
    // u keeps its default, so every pen draws at 220 pixels to the head, thumbnails included.
    // Those are shrunk afterwards as a whole.
    Pen p;
    p.cr = cr;
    p.hx = hx;
    p.hy = hy;
    p.lw = lw;
    p.worn = worn;
    p.K = kittenLayout(wardrobeKitten(), 0, 0, 1);
    return p;
}

// The pen that draws on the kitten, in a w x h picture centred at `sprite`.
Pen penOnKitten(cairo_t* cr, DPt sprite, int w, int h)
{
    // The head's place on screen is turned into a pixel of this particular picture. The item
    // therefore meets the kitten once the screen centres the picture at `sprite`, whatever size
    // the picture has.
    DPt head = kittyHeadDesign();
    Pt hp = designToPixel(head.x, head.y, sprite.x, sprite.y, w, h);
    return penAt(cr, hp.x, hp.y, 4.5, true);
}

// An exact comparison is enough here, because the colours compared are copies of the same
// constants and never results of arithmetic.
bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr Rgb kGold = hex(0xffd24d);
constexpr Rgb kRed = hex(0xff6b6b);
constexpr Rgb kBlue = hex(0x7cb8f0);
constexpr Rgb kPurple = hex(0x9b86d6);
constexpr Rgb kBrown = hex(0xc68a5a);
constexpr Rgb kInk = hex(0x4b3b52);

// ============================================================================
// Dresses: the bodice follows the chin so the head stays in front, the skirt
// flares over the hips and stops above the knees; sleeves run down the arms
// to the kitten's own hands, which are drawn again at their cuffs.
// ============================================================================

enum class Hem { Aline, Tutu, Ruffle, Gown, Scallop };
enum class Trim { Collar, Sash, Buttons, Apron, Sailor, Stars, Lace, Pockets, Bow, Jewels };

// The accent colours the trim, and also the cuffs when the sleeves match the dress. It tints the
// petticoat too, unless it is white.
struct DressLook {
    Rgb main, accent, sleeve;
    Pattern pattern;
    Hem hem;
    Trim trim;
};

// A row's position is the item number less one, and that number ends up in the file names. Moving
// a row changes which dress a number stands for, in the thumbnail and the worn picture alike.
constexpr DressLook kDresses[kItems] = {
    {pal::pink, pal::white, pal::pink, Pattern::Dots, Hem::Tutu, Trim::Bow},
    {pal::sky, pal::white, pal::white, Pattern::None, Hem::Aline, Trim::Sailor},
    {pal::mint, kGold, pal::mint, Pattern::None, Hem::Gown, Trim::Jewels},
    {pal::lavender, pal::butter, pal::lavender, Pattern::Stars, Hem::Scallop, Trim::Sash},
    {pal::butter, pal::leaf, pal::white, Pattern::None, Hem::Ruffle, Trim::Collar},
    {pal::coral, pal::white, pal::coral, Pattern::Hearts, Hem::Aline, Trim::Buttons},
    {pal::aqua, pal::white, pal::aqua, Pattern::Waves, Hem::Scallop, Trim::Lace},
    {kRed, pal::white, pal::white, Pattern::Checks, Hem::Ruffle, Trim::Apron},
    {pal::peach, kBrown, pal::cream, Pattern::None, Hem::Aline, Trim::Pockets},
    {pal::rose, pal::pink, pal::rose, Pattern::None, Hem::Tutu, Trim::Stars},
};

// The chin line: the dress's top edge, a little below the head's outline.
double chinY(double x)
{
    // The lower half of an ellipse 0.53 wide to each side and 0.44 deep. chinY(0) is 0.44 and
    // chinY(0.24) about 0.39. Beyond 0.53 the max keeps the root from going negative, and the
    // result is 0.
    double t = x / 0.53;
    return 0.44 * std::sqrt(std::max(0.0, 1 - t * t));
}

void dressOutlinePath(const Pen& p, const DressLook& d, bool underLayer)
{
    // The path runs from the left shoulder down the left side, along the hem to the right, up the
    // right side and back under the chin. It is left open for the caller to fill, copy or stroke.
    const Box& b = p.K.body; // torso, head units
    double shoulder = b.w * 0.45, waistY = b.y + b.h * 0.42, waist = b.w * 0.45;
    // drawDress works out the same waist and hem heights for its folds and trims, so a change to
    // these numbers has to be made there as well.
    double hemY = b.y + b.h + (d.hem == Hem::Gown ? 0.42 : 0.14);
    double hemW = b.w * (d.hem == Hem::Gown ? 0.78 : 0.66);
    // The petticoat is the same outline grown by 0.05 at the hem, both down and outwards. The
    // dress drawn over it leaves just that rim showing.
    if (underLayer) {
        hemY += 0.05;
        hemW += 0.05;
    }
    cairo_new_path(p.cr);
    p.move(-shoulder, chinY(shoulder));
    p.curve(-shoulder - 0.02, waistY - 0.12, -waist, waistY - 0.06, -waist, waistY);
    p.curve(-waist - 0.06, waistY + 0.2, -hemW + 0.02, hemY - 0.18, -hemW, hemY);
    int bumps = 7;
    for (int i = 0; i < bumps; ++i) {
        // The hem is cut into seven equal pieces from -hemW to hemW, and the last x1 lands on
        // hemW, where the right side starts upwards.
        double x0 = -hemW + 2 * hemW * i / bumps, x1 = -hemW + 2 * hemW * (i + 1) / bumps;
        // The dip follows half a sine wave: about 0.008 for the first and last piece and the full
        // 0.035 for the fourth, so the skirt looks round.
        double dip = 0.035 * std::sin(M_PI * (i + 0.5) / bumps); // the hem bows down in the middle
        switch (d.hem) {
        case Hem::Tutu: {
            double xm = (x0 + x1) / 2;
            p.line(xm, hemY + dip + 0.05);
            p.line(x1, hemY + dip);
            break;
        }
        case Hem::Scallop:
        case Hem::Ruffle: {
            // This is the depth of the control points. A curve of this kind reaches only three
            // quarters of it, so a scallop hangs about 0.05 below the hem and not 0.07.
            double depth = d.hem == Hem::Scallop ? 0.07 : 0.045;
            p.curve(x0 + 0.01, hemY + dip + depth, x1 - 0.01, hemY + dip + depth, x1, hemY + dip);
            break;
        }
        default:
            p.curve(x0 + 0.03, hemY + dip + 0.012, x1 - 0.03, hemY + dip + 0.012, x1, hemY + dip);
            break;
        }
    }
    p.curve(hemW - 0.02, hemY - 0.18, waist + 0.06, waistY + 0.2, waist, waistY);
    p.curve(waist, waistY - 0.06, shoulder + 0.02, waistY - 0.12, shoulder, chinY(shoulder));
    // Twelve short lines trace the chin from right to left. Counting starts at 1 because the curve
    // above already ended on the right shoulder, and step 12 arrives at the left one, where the
    // path began.
    for (int i = 1; i <= 12; ++i) {
        double x = shoulder - 2 * shoulder * i / 12;
        p.line(x, chinY(x));
    }
    cairo_close_path(p.cr);
}

// The arm's sleeve, shoulder to wrist, with the hand at the cuff.
void sleeve(const Pen& p, double side, const DressLook& d)
{
    Pt hand = side < 0 ? p.K.leftPaw : p.K.rightPaw;
    double sx = side * 0.28, sy = 0.43;
    cairo_new_path(p.cr);
    p.move(sx, sy);
    // The arm ends 0.12 above the centre of the hand, which leaves room for the cuff to cover the
    // open end of the tube.
    p.curve(side * 0.38, 0.55, hand.x, 0.74, hand.x, hand.y - 0.12);
    p.tube(d.sleeve, 0.17);
    // Cuff.
    p.ellipse(hand.x, hand.y - 0.09, 0.1, 0.04);
    // The cuff has to stand out from the sleeve. Dress 1 is pink with pink sleeves and gets white
    // cuffs from its accent; dress 2 is sky blue with white sleeves and gets sky blue ones.
    p.fill(same(d.main, d.sleeve) ? d.accent : d.main);
    // A puff at the shoulder.
    p.ellipse(side * 0.31, 0.47, 0.11, 0.09);
    p.fill(d.sleeve);
    // On the kitten the sleeve picture lies over the arm, so the hand is painted again on top. Its
    // colour is taken from the orange fur and has to follow if wardrobeKitten changes its fur.
    if (p.worn) {
        p.ellipse(hand.x, hand.y, 0.09, 0.08);
        fillOutlined(p.cr, lighter(pal::orangeFur, 0.25), p.lw * 1.2);
    }
}

void drawDress(const Pen& p, int item)
{
    // The item counts from 1 to 10. Nothing checks the range, so any other number would read
    // outside the table.
    const DressLook& d = kDresses[item - 1];
    const Box& b = p.K.body;
    double waistY = b.y + b.h * 0.42, hemY = b.y + b.h + (d.hem == Hem::Gown ? 0.42 : 0.14);
    if (d.hem == Hem::Tutu || d.hem == Hem::Ruffle) { // a petticoat peeking out below
        dressOutlinePath(p, d, true);
        // A white accent would give a plain white petticoat, so the dress colour is lightened
        // instead: dress 1 gets pale pink, while dress 5 gets a pale version of its leaf accent.
        p.fill(lighter(same(d.accent, pal::white) ? d.main : d.accent, 0.45));
    }
    dressOutlinePath(p, d, false);
    if (d.pattern != Pattern::None) {
        // The pattern covers the inner half of the outline that fill has just drawn. The copied
        // path is therefore used twice more, once to clip the pattern and once to stroke the
        // outline on top. The copy belongs to this function and is destroyed below.
        cairo_path_t* path = cairo_copy_path(p.cr);
        p.fill(d.main);
        cairo_append_path(p.cr, path);
        p.pattern(d.pattern, d.main, 0.12);
        cairo_new_path(p.cr);
        cairo_append_path(p.cr, path);
        setColor(p.cr, outlineOf(d.main));
        cairo_set_line_width(p.cr, p.lw);
        cairo_stroke(p.cr);
        cairo_path_destroy(path);
    } else {
        p.fill(d.main);
    }
    // Skirt folds.
    cairo_new_path(p.cr);
    // The factors make the folds spread with the skirt: the right one starts at x = 0.12 below the
    // waist and ends at 0.27 near the hem, while the middle one hangs straight.
    for (double x : {-0.2, 0.0, 0.2}) {
        p.move(x * 0.6, waistY + 0.12);
        p.line(x * 1.35, hemY - 0.05);
    }
    p.stroke(outlineOf(d.main), p.lw * 0.6, 0.35);
    double w = b.w * 0.45;
    switch (d.trim) {
    case Trim::Collar:
    case Trim::Sailor:
    case Trim::Lace:
        // One half of the collar is drawn and then mirrored through side, so the two halves meet
        // at the middle of the chin.
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(p.cr);
            p.move(0, chinY(0));
            p.curve(side * 0.08, chinY(0) + (d.trim == Trim::Sailor ? 0.2 : 0.12), side * 0.2, chinY(0.2) + 0.08,
                    side * 0.24, chinY(0.24));
            // The collar's upper edge goes back to the middle in steps of 0.04 along chinY, the
            // same line as the dress's top edge, so no strip of dress shows above it.
            for (int i = 1; i <= 6; ++i) p.line(side * (0.24 - 0.04 * i), chinY(0.24 - 0.04 * i));
            cairo_close_path(p.cr);
            p.fill(d.accent);
        }
        if (d.trim == Trim::Sailor) { // a red neckerchief knot
            cairo_new_path(p.cr);
            p.move(-0.05, chinY(0) + 0.06);
            p.line(0.05, chinY(0) + 0.06);
            p.line(0.0, chinY(0) + 0.2);
            cairo_close_path(p.cr);
            p.fill(kRed);
            cairo_new_path(p.cr);
            // The two sailor stripes lie at fixed heights, 1.07 and 1.15, and do not follow hemY.
            // A change to the skirt's length has to move them too.
            for (double y : {0.92, 1.0}) {
                p.move(-b.w * 0.62, y + 0.15);
                p.line(b.w * 0.62, y + 0.15);
            }
            p.stroke(pal::white, p.L(0.025));
        }
        if (d.trim == Trim::Lace) { // lace along the hem
            for (int i = 0; i < 9; ++i) {
                // Nine dots with eight gaps: from -0.62 to 0.62 body widths in steps of 0.155.
                double x = -b.w * 0.62 + i * b.w * 1.24 / 8;
                p.ellipse(x, hemY + 0.01, 0.03, 0.03);
                p.flat(pal::white, 0.95);
            }
        }
        break;
    case Trim::Sash:
    case Trim::Bow: {
        // The sash is slightly wider than the waist, 0.01 on each side, so that it covers the
        // dress's own outline there.
        p.rrect(-w - 0.01, waistY - 0.035, 2 * w + 0.02, 0.07, 0.03);
        p.fill(d.accent);
        Rgb bowC = d.trim == Trim::Bow ? pal::rose : d.accent;
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(p.cr);
            p.move(0, waistY);
            p.curve(side * 0.06, waistY - 0.1, side * 0.16, waistY - 0.08, side * 0.15, waistY);
            p.curve(side * 0.16, waistY + 0.08, side * 0.06, waistY + 0.1, 0, waistY);
            cairo_close_path(p.cr);
            p.fill(bowC);
        }
        p.ellipse(0, waistY, 0.035, 0.035);
        p.fill(bowC);
        break;
    }
    case Trim::Buttons:
        for (int i = 0; i < 3; ++i) {
            p.ellipse(0, chinY(0) + 0.06 + i * 0.07, 0.022, 0.022);
            p.fill(d.accent);
        }
        break;
    case Trim::Apron:
        cairo_new_path(p.cr);
        p.move(-0.2, waistY + 0.02);
        p.line(0.2, waistY + 0.02);
        p.curve(0.27, waistY + 0.3, 0.26, hemY - 0.08, 0.18, hemY - 0.06);
        p.line(-0.18, hemY - 0.06);
        p.curve(-0.26, hemY - 0.08, -0.27, waistY + 0.3, -0.2, waistY + 0.02);
        cairo_close_path(p.cr);
        p.fill(pal::white);
        p.heart(0, waistY + 0.25, 0.1, pal::pink);
        break;
    case Trim::Pockets:
        // A pinafore bib with straps and two buttons, pockets on the skirt.
        p.rrect(-0.15, chinY(0.15) + 0.02, 0.3, waistY - chinY(0.15), 0.04);
        p.fill(d.accent);
        for (double side : {-1.0, 1.0}) {
            p.ellipse(side * 0.1, chinY(0.15) + 0.06, 0.022, 0.022);
            p.fill(kGold);
            p.rrect(side * 0.2 - 0.07, waistY + 0.2, 0.14, 0.12, 0.03);
            p.fill(lighter(d.accent, 0.25));
        }
        p.flower(0.2, waistY + 0.26, 0.045, pal::pink, pal::butter);
        break;
    case Trim::Stars:
        for (int i = 0; i < 7; ++i) {
            // (i * 5) % 3 runs 0, 2, 1, 0, 2, 1, 0, which spreads the sparkles over three heights.
            // They look scattered, yet every run of the tool puts them in the same places.
            double x = -0.3 + 0.1 * i, y = waistY + 0.15 + 0.12 * ((i * 5) % 3);
            p.sparkle(x, y, 0.05);
        }
        p.rrect(-w - 0.01, waistY - 0.03, 2 * w + 0.02, 0.06, 0.03);
        p.fill(pal::pink);
        p.star(0, waistY, 0.06, kGold);
        break;
    case Trim::Jewels:
        p.rrect(-w - 0.01, waistY - 0.03, 2 * w + 0.02, 0.06, 0.03);
        p.fill(d.accent);
        for (double x : {-0.2, 0.0, 0.2}) {
            p.ellipse(x, waistY, 0.03, 0.03);
            p.fill(x == 0 ? pal::rose : pal::sky);
        }
        // Six sparkles from -0.4 to 0.4, every other one 0.08 higher, so they zigzag above the
        // hem.
        for (int i = 0; i < 6; ++i) p.sparkle(-0.4 + 0.16 * i, hemY - 0.12 - 0.08 * (i % 2), 0.04);
        break;
    }
    // The sleeves come last because the arms hang in front of the bodice, the skirt and the trim.
    for (double side : {-1.0, 1.0}) sleeve(p, side, d);
}

// ============================================================================
// Hats: they sit on the crown of the head, between or over the ears.
// ============================================================================

void hatBand(const Pen& p, double y, double half, double h, Rgb c)
{
    // y is the middle of the band, and a corner radius of half the height gives it round ends.
    p.rrect(-half, y - h / 2, 2 * half, h, h / 2);
    p.fill(c);
}

// A ribbon round the front of a hat's crown, between two heights, bowing
// down a little as a round crown seen from just above does.
void hatRibbon(const Pen& p, double half, double upper, double lower, Rgb c)
{
    // Both edges get the same sag, so the ribbon keeps its width. The sag moves the control
    // points, and the curve itself drops three quarters of it, about 0.026, in the middle.
    double sag = 0.035;
    cairo_new_path(p.cr);
    p.move(-half, upper);
    p.curve(-half * 0.4, upper + sag, half * 0.4, upper + sag, half, upper);
    p.line(half, lower);
    p.curve(half * 0.4, lower + sag, -half * 0.4, lower + sag, -half, lower);
    cairo_close_path(p.cr);
    p.fill(c);
}

void drawHat(const Pen& p, int item)
{
    // The crown lies above the head centre, where y is negative, so top minus something is higher
    // up. Cases 1 to 9 are the item numbers, and item 10 falls to the default.
    double top = p.K.headBox.y; // the crown of the head
    Pt le = p.K.leftEar, re = p.K.rightEar;
    switch (item) {
    case 1: { // golden crown with jewels
        double base = top + 0.05, half = 0.24, peak = top - 0.34;
        cairo_new_path(p.cr);
        p.move(-half, base);
        p.line(-half - 0.02, peak + 0.08);
        for (int i = 0; i < 4; ++i) {
            // Each step adds a valley and a tip. With half = 0.24 the valleys fall at x = -0.18,
            // -0.06, 0.06 and 0.18, and the tips at -0.12, 0, 0.12 and 0.26. The last tip is 0.08
            // lower, to match the left one drawn before the loop.
            double x0 = -half + i * half / 2;
            p.line(x0 + half / 4, top - 0.16 + 0.02 * (i % 2));
            p.line(x0 + half / 2 + (i == 3 ? 0.02 : 0), i == 3 ? peak + 0.08 : peak + 0.02 * (i == 1));
        }
        p.line(half, base);
        p.curve(0.1, base + 0.03, -0.1, base + 0.03, -half, base);
        cairo_close_path(p.cr);
        p.fill(kGold);
        for (int i = 0; i < 5; ++i) {
            double x = -half - 0.02 + i * (2 * half + 0.04) / 4;
            double y = i % 2 ? top - 0.17 : peak + 0.08;
            if (i == 2) y = peak + 0.06;
            p.ellipse(x, y, 0.035, 0.035);
            p.fill(i == 2 ? pal::rose : pal::white);
        }
        for (double x : {-0.14, 0.0, 0.14}) {
            p.ellipse(x, top - 0.03, 0.04, 0.035);
            p.fill(x == 0 ? kRed : pal::aqua);
        }
        p.shine(-0.1, top - 0.1, 0.06, 0.02);
        break;
    }
    case 2: { // top hat with a ribbon and a flower
        Rgb c = hex(0x7d6bb0);
        // The brim goes first so that the crown, drawn afterwards, stands in front of its far
        // edge. The sun hat and the wizard hat are built in the same order.
        p.ellipse(0, top + 0.02, 0.38, 0.075);
        p.fill(darker(c, 0.1));
        cairo_new_path(p.cr);
        p.move(-0.24, top + 0.01);
        p.line(-0.26, top - 0.52);
        p.curve(-0.1, top - 0.57, 0.1, top - 0.57, 0.26, top - 0.52);
        p.line(0.24, top + 0.01);
        p.curve(0.1, top + 0.05, -0.1, top + 0.05, -0.24, top + 0.01);
        cairo_close_path(p.cr);
        p.fill(c);
        hatRibbon(p, 0.25, top - 0.16, top - 0.05, pal::pink);
        p.flower(0.16, top - 0.1, 0.08, pal::white, kGold);
        p.shine(-0.14, top - 0.35, 0.03, 0.12, 0.3);
        break;
    }
    case 3: { // knitted beanie with kitten ears of its own
        Rgb c = pal::mint;
        // All x values are multiples of the ear's own x, so the negative sign of the left ear
        // mirrors the shape. The ears come before the dome, which then hides their lower ends.
        for (Pt e : {le, re}) {
            cairo_new_path(p.cr);
            p.move(e.x * 0.45, top - 0.12);
            p.curve(e.x * 0.7, e.y - 0.02, e.x * 0.9, e.y - 0.12, e.x * 1.05, e.y - 0.12);
            p.curve(e.x * 1.25, e.y - 0.06, e.x * 1.45, top - 0.02, e.x * 1.45, top + 0.12);
            cairo_close_path(p.cr);
            p.fill(c);
        }
        cairo_new_path(p.cr);
        p.move(-0.53, top + 0.22);
        p.curve(-0.55, top - 0.25, 0.55, top - 0.25, 0.53, top + 0.22);
        cairo_close_path(p.cr);
        // fill and pattern both need the dome's path, so it is copied. The outline is not stroked
        // again after the stripes; the pink band covers the lower edge.
        cairo_path_t* dome = cairo_copy_path(p.cr);
        p.fill(c);
        cairo_append_path(p.cr, dome);
        p.pattern(Pattern::Stripes, darker(c, 0.2), 0.12);
        cairo_new_path(p.cr);
        cairo_path_destroy(dome);
        hatBand(p, top + 0.2, 0.55, 0.11, pal::pink);
        for (int i = 0; i < 11; ++i) {
            cairo_new_path(p.cr);
            p.move(-0.5 + i * 0.1, top + 0.16);
            p.line(-0.5 + i * 0.1, top + 0.24);
            p.stroke(outlineOf(pal::pink), p.lw * 0.5, 0.5);
        }
        p.heart(0.0, top - 0.05, 0.12, pal::pink);
        break;
    }
    case 4: { // wide sun hat with a ribbon and a daisy
        Rgb c = hex(0xffe39a);
        p.ellipse(0, top + 0.03, 0.72, 0.14);
        p.fill(c);
        p.ellipse(0, top - 0.06, 0.43, 0.35);
        cairo_new_path(p.cr);
        p.move(-0.43, top + 0.02);
        p.curve(-0.45, top - 0.45, 0.45, top - 0.45, 0.43, top + 0.02);
        p.curve(0.2, top + 0.07, -0.2, top + 0.07, -0.43, top + 0.02);
        cairo_close_path(p.cr);
        p.fill(c);
        hatRibbon(p, 0.43, top - 0.06, top + 0.02, pal::sky);
        p.flower(-0.3, top - 0.04, 0.1, pal::white, kGold);
        p.flower(-0.17, top - 0.0, 0.07, pal::pink, kGold);
        break;
    }
    case 5: { // party cone with stripes and a pom-pom
        cairo_new_path(p.cr);
        p.move(-0.2, top + 0.04);
        p.line(0.05, top - 0.64);
        p.line(0.2, top + 0.04);
        p.curve(0.1, top + 0.08, -0.1, top + 0.08, -0.2, top + 0.04);
        cairo_close_path(p.cr);
        cairo_path_t* cone = cairo_copy_path(p.cr);
        p.fill(pal::aqua);
        // The clip lies between save and restore, so the slanting stripes can run far past the
        // cone and are cut off at its edge. The outline follows after the restore, because the
        // stripes have painted over its inner half.
        cairo_save(p.cr);
        cairo_append_path(p.cr, cone);
        cairo_clip(p.cr);
        for (int i = 0; i < 4; ++i) {
            double y = top - 0.05 - i * 0.16;
            cairo_new_path(p.cr);
            p.move(-0.4, y + 0.04);
            p.line(0.4, y - 0.04);
            p.line(0.4, y - 0.1);
            p.line(-0.4, y - 0.02);
            cairo_close_path(p.cr);
            p.flat(pal::pink, 0.9);
        }
        cairo_restore(p.cr);
        cairo_append_path(p.cr, cone);
        p.stroke(outlineOf(pal::aqua), p.lw);
        cairo_path_destroy(cone);
        for (int i = 0; i < 4; ++i) {
            p.ellipse(-0.08 + 0.05 * i, top - 0.12 - 0.13 * i, 0.02, 0.02);
            p.flat(kGold);
        }
        p.ellipse(0.05, top - 0.66, 0.075, 0.075);
        p.fill(kGold);
        break;
    }
    case 6: { // flower crown along the top of the head
        cairo_new_path(p.cr);
        for (int i = 0; i <= 20; ++i) {
            // The angle goes from 1.1 pi to -0.1 pi, a little more than half a circle, from left
            // to right. At the middle the garland is 0.1 above the crown, and its ends hang about
            // 0.29 below it.
            double a = M_PI * (1.1 - 1.2 * i / 20.0);
            double x = 0.47 * std::cos(a), y = top + 0.2 - 0.3 * std::sin(a);
            if (i == 0) p.move(x, y);
            else p.line(x, y);
        }
        p.tube(pal::leaf, 0.035);
        const Rgb petals[] = {pal::pink, pal::white, pal::lavender, pal::butter, pal::rose, pal::white, pal::pink};
        for (int i = 0; i < 7; ++i) {
            // The flowers follow the same ellipse but start and end 0.05 pi further in, so a bit
            // of vine shows past the outer two. The fourth, on top, is the largest.
            double a = M_PI * (1.05 - 1.1 * i / 6.0);
            double x = 0.47 * std::cos(a), y = top + 0.2 - 0.3 * std::sin(a);
            if (i % 2 == 1) {
                p.ellipse(x + 0.05, y + 0.03, 0.05, 0.025);
                p.fill(pal::leaf);
            }
            p.flower(x, y, i == 3 ? 0.12 : 0.095, petals[i], i % 2 ? kGold : pal::peach);
        }
        break;
    }
    case 7: { // wizard hat with stars
        Rgb c = kPurple;
        p.ellipse(0, top + 0.03, 0.62, 0.11);
        p.fill(darker(c, 0.1));
        cairo_new_path(p.cr);
        p.move(-0.3, top + 0.03);
        p.curve(-0.2, top - 0.3, -0.05, top - 0.55, 0.08, top - 0.72);
        p.curve(0.2, top - 0.8, 0.32, top - 0.72, 0.36, top - 0.62);
        p.curve(0.25, top - 0.62, 0.15, top - 0.55, 0.12, top - 0.45);
        p.curve(0.2, top - 0.25, 0.28, top - 0.05, 0.3, top + 0.03);
        p.curve(0.1, top + 0.07, -0.1, top + 0.07, -0.3, top + 0.03);
        cairo_close_path(p.cr);
        p.fill(c);
        hatRibbon(p, 0.29, top - 0.05, top + 0.02, kGold);
        p.star(-0.08, top - 0.22, 0.07, kGold);
        p.star(0.06, top - 0.45, 0.05, pal::butter);
        p.star(0.34, top - 0.64, 0.05, kGold);
        p.sparkle(0.12, top - 0.2, 0.05);
        break;
    }
    case 8: { // cowboy hat with a star badge
        Rgb c = kBrown;
        cairo_new_path(p.cr);
        p.move(-0.62, top - 0.12);
        p.curve(-0.5, top + 0.08, 0.5, top + 0.08, 0.62, top - 0.12);
        p.curve(0.58, top + 0.1, 0.3, top + 0.13, 0, top + 0.13);
        p.curve(-0.3, top + 0.13, -0.58, top + 0.1, -0.62, top - 0.12);
        cairo_close_path(p.cr);
        p.fill(c);
        cairo_new_path(p.cr);
        p.move(-0.28, top + 0.04);
        p.curve(-0.32, top - 0.2, -0.26, top - 0.4, -0.12, top - 0.4);
        p.curve(-0.05, top - 0.4, -0.03, top - 0.34, 0, top - 0.34);
        p.curve(0.03, top - 0.34, 0.05, top - 0.4, 0.12, top - 0.4);
        p.curve(0.26, top - 0.4, 0.32, top - 0.2, 0.28, top + 0.04);
        p.curve(0.1, top + 0.08, -0.1, top + 0.08, -0.28, top + 0.04);
        cairo_close_path(p.cr);
        p.fill(lighter(c, 0.1));
        hatBand(p, top - 0.02, 0.29, 0.07, kRed);
        p.star(0, top - 0.02, 0.06, kGold);
        break;
    }
    case 9: { // beret, tilted over one ear
        Rgb c = pal::rose;
        // Inside this block the origin is the beret's own centre. The shapes therefore use the
        // kit's functions with p.L lengths, since the pen's methods would add the head's position
        // a second time. The negative angle lifts the right side by about 9 degrees.
        cairo_save(p.cr);
        cairo_translate(p.cr, p.X(-0.06), p.Y(top - 0.08));
        cairo_rotate(p.cr, -0.15);
        ellipsePath(p.cr, 0, 0, p.L(0.46), p.L(0.19));
        fillOutlined(p.cr, c, p.lw);
        ellipsePath(p.cr, p.L(-0.05), p.L(-0.05), p.L(0.3), p.L(0.08));
        cairo_set_source_rgba(p.cr, 1, 1, 1, 0.25);
        cairo_fill(p.cr);
        roundRectPath(p.cr, p.L(-0.02), p.L(-0.28), p.L(0.04), p.L(0.11), p.L(0.02));
        fillOutlined(p.cr, darker(c, 0.1), p.lw);
        cairo_restore(p.cr);
        p.heart(0.24, top + 0.0, 0.12, pal::white);
        break;
    }
    default: { // chef's toque
        Rgb c = pal::white;
        // These are offsets from the head's crown in head units. The middle puff comes last and
        // overlaps the other two, and the band then covers the lower ends of all three.
        for (auto puff : {DPt{-0.2, -0.36}, DPt{0.2, -0.36}, DPt{0, -0.5}}) {
            p.ellipse(puff.x, top + puff.y, 0.2, 0.18);
            p.fill(c);
        }
        p.rrect(-0.3, top - 0.2, 0.6, 0.25, 0.05);
        p.fill(pal::cream);
        cairo_new_path(p.cr);
        for (double x : {-0.15, 0.0, 0.15}) {
            p.move(x, top - 0.17);
            p.line(x, top + 0.02);
        }
        p.stroke(outlineOf(pal::cream), p.lw * 0.6, 0.5);
        p.heart(0.0, top - 0.08, 0.1, kRed);
        break;
    }
    }
}

// ============================================================================
// Goggles: lenses centred on the kitten's eyes, see-through except the
// sunglasses, with temples or a strap out to the sides of the head.
// ============================================================================

void lensPath(const Pen& p, int shape, Pt eye, double r, double side)
{
    // The shape is added to the current path, and the cases that use new_sub_path clear nothing,
    // so the path should be empty on entry. side matters only for the cat-eye, whose point faces
    // outwards. Numbers without a case, such as 0, give a round lens.
    switch (shape) {
    case 1: { // heart
        double cx = p.X(eye.x), cy = p.Y(eye.y + 0.01), h = p.L(r * 1.05);
        cairo_new_sub_path(p.cr);
        cairo_move_to(p.cr, cx, cy + h * 0.9);
        cairo_curve_to(p.cr, cx - h * 1.3, cy + h * 0.05, cx - h * 0.95, cy - h * 1.05, cx, cy - h * 0.45);
        cairo_curve_to(p.cr, cx + h * 0.95, cy - h * 1.05, cx + h * 1.3, cy + h * 0.05, cx, cy + h * 0.9);
        cairo_close_path(p.cr);
        break;
    }
    case 2: { // star
        cairo_new_sub_path(p.cr);
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between 1.25 r and 0.62 r. The start at -pi
            // / 2 makes the first point face up, since y grows downwards.
            double a = -M_PI / 2 + i * M_PI / 5, rr = p.L(i % 2 ? r * 0.62 : r * 1.25);
            double x = p.X(eye.x) + rr * std::cos(a), y = p.Y(eye.y + 0.01) + rr * std::sin(a);
            if (i == 0) cairo_move_to(p.cr, x, y);
            else cairo_line_to(p.cr, x, y);
        }
        cairo_close_path(p.cr);
        break;
    }
    case 3: // rounded square
        p.rrect(eye.x - r, eye.y - r * 0.85, 2 * r, 1.7 * r, r * 0.35);
        break;
    case 4: { // cat-eye: pointed at the outer top corner
        cairo_new_sub_path(p.cr);
        p.move(eye.x - side * r, eye.y - r * 0.5);
        p.curve(eye.x - side * r * 0.2, eye.y - r, eye.x + side * r, eye.y - r * 1.2, eye.x + side * r * 1.35,
                eye.y - r * 1.05);
        p.curve(eye.x + side * r * 1.1, eye.y + r * 0.5, eye.x + side * r * 0.5, eye.y + r * 0.9, eye.x,
                eye.y + r * 0.85);
        p.curve(eye.x - side * r * 0.7, eye.y + r * 0.85, eye.x - side * r * 1.05, eye.y + r * 0.2, eye.x - side * r,
                eye.y - r * 0.5);
        cairo_close_path(p.cr);
        break;
    }
    case 5: // oval
        p.ellipse(eye.x, eye.y, r * 1.05, r * 0.85);
        break;
    default: // round
        p.ellipse(eye.x, eye.y, r, r);
        break;
    }
}

// shape is the number lensPath takes, with a negative one for the single visor that drawGoggles
// draws itself. strapC is read only when strap is true; otherwise the temples take the frame's
// colour.
struct GogglesLook {
    int shape;
    Rgb frame, lens;
    double lensAlpha;
    bool strap;
    Rgb strapC;
};

constexpr GogglesLook kGoggles[kItems] = {
    {0, pal::pink, pal::sky, 0.28, false, {}},
    {1, kRed, pal::pink, 0.35, false, {}},
    {2, kGold, pal::butter, 0.35, false, {}},
    {5, pal::aqua, pal::sky, 0.3, true, kBlue},
    {3, kInk, kInk, 0.85, false, {}},
    {4, pal::lavender, pal::lilac, 0.25, false, {}},
    {-1, pal::mint, pal::sky, 0.55, true, pal::leaf}, // one wide visor
    {0, kGold, pal::aqua, 0.3, true, kBrown},
    {0, pal::white, pal::pink, 0.25, false, {}},
    {3, pal::coral, pal::sky, 0.22, false, {}},
};

void drawGoggles(const Pen& p, int item)
{
    const GogglesLook& g = kGoggles[item - 1];
    Pt le = p.K.leftEye, re = p.K.rightEye;
    double r = 0.145, band = 0.035;
    double headHalf = p.K.headBox.w / 2 + 0.01;
    // Temples or strap, out to the edges of the head (stubs on a thumbnail).
    double reach = p.worn ? headHalf : r + 0.2;
    cairo_new_path(p.cr);
    for (double side : {-1.0, 1.0}) {
        Pt e = side < 0 ? le : re;
        // The temple begins inside the rim, 0.9 of the lens radius from the eye. The frame is
        // drawn later and covers that end.
        p.move(e.x + side * r * 0.9, e.y - 0.02);
        p.line(side * reach, e.y - 0.05);
    }
    if (g.strap) p.tube(g.strapC, 0.07);
    else p.tube(g.frame, 0.03);
    if (g.shape < 0) {
        // Ski visor: one lens across both eyes.
        double y = le.y - 0.17, h = 0.31;
        p.rrect(le.x - 0.2, y, re.x - le.x + 0.4, h, 0.13);
        p.fill(g.frame);
        p.rrect(le.x - 0.16, y + 0.04, re.x - le.x + 0.32, h - 0.08, 0.1);
        // The visor's tint comes from these two gradient stops, running from the upper left to the
        // lower right; the table supplies its opacity.
        cairo_pattern_t* grad = cairo_pattern_create_linear(p.X(le.x), p.Y(y), p.X(re.x), p.Y(y + h));
        cairo_pattern_add_color_stop_rgba(grad, 0, 0.55, 0.8, 1.0, g.lensAlpha);
        cairo_pattern_add_color_stop_rgba(grad, 1, 1.0, 0.7, 0.85, g.lensAlpha);
        cairo_set_source(p.cr, grad);
        cairo_fill(p.cr);
        cairo_pattern_destroy(grad);
        p.shine(le.x, y + 0.09, 0.08, 0.025, 0.7);
        // The visor is complete here. The bridge and the separate lenses below are for pairs of
        // glasses only.
        return;
    }
    // Bridge.
    cairo_new_path(p.cr);
    // The bridge starts and ends inside the rims, at 0.8 of the radius, and is drawn before them
    // so that its round ends disappear underneath.
    p.move(le.x + r * 0.8, le.y - 0.04);
    p.curve(-0.03, le.y - 0.09, 0.03, le.y - 0.09, re.x - r * 0.8, re.y - 0.04);
    p.tube(g.frame, band * 0.8);
    for (double side : {-1.0, 1.0}) {
        Pt e = side < 0 ? le : re;
        // The petals, like the sparkles and rivets below, are chosen by item number and not by the
        // table. If rows of kGoggles change places, these tests have to change with them.
        if (item == 9) { // petals round the rim
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                p.ellipse(e.x + std::cos(a) * r * 1.12, e.y + std::sin(a) * r * 1.12, 0.055, 0.055);
                p.fill(i % 2 ? pal::pink : pal::butter);
            }
        }
        lensPath(p, g.shape, e, r, side);
        // The lens colour is laid down see-through, so that the kitten's eyes stay visible behind
        // it, and the path is kept for the outline.
        setColor(p.cr, g.lens, g.lensAlpha);
        cairo_fill_preserve(p.cr);
        // The wide stroke is the rim's outline, about 16.7 pixels, and the path is then built
        // again for the frame's 7.7 pixels on top. That leaves 4.5 pixels of outline inside and
        // outside the rim.
        p.stroke(outlineOf(g.frame), p.L(band) + 2 * p.lw);
        lensPath(p, g.shape, e, r, side);
        p.stroke(g.frame, p.L(band));
        // The dark sunglasses, with an opacity of 0.85, get a slightly stronger shine than the
        // clear lenses.
        p.shine(e.x - 0.05, e.y - 0.06, 0.04, 0.022, g.lensAlpha > 0.6 ? 0.75 : 0.6);
        if (item == 6) p.sparkle(e.x + side * 0.17, e.y - 0.15, 0.045);
        if (item == 8) { // brass rivets
            p.ellipse(e.x + side * r * 1.0, e.y, 0.022, 0.022);
            p.fill(kBrown);
        }
    }
}

// ============================================================================
// Tail bows: tied round the tail near its tip.
// ============================================================================

enum class Charm { None, Bell, Heart, Star, Flower, Pearl };

// doubled adds a larger, paler pair of loops behind the bow, and longTails lengthens the ribbon
// ends from 0.16 to 0.26.
struct BowLook {
    Rgb c;
    Pattern pattern;
    Charm charm;
    bool doubled, longTails;
};

constexpr BowLook kBows[kItems] = {
    {pal::pink, Pattern::Dots, Charm::None, false, false},     {kRed, Pattern::None, Charm::Bell, false, false},
    {kBlue, Pattern::Stripes, Charm::None, false, true},       {pal::butter, Pattern::None, Charm::Star, false, false},
    {pal::lavender, Pattern::None, Charm::Heart, false, true}, {pal::mint, Pattern::Checks, Charm::None, true, false},
    {pal::coral, Pattern::None, Charm::Flower, false, false},  {pal::aqua, Pattern::Dots, Charm::None, true, true},
    {pal::white, Pattern::None, Charm::Pearl, false, false},   {kPurple, Pattern::Stars, Charm::None, false, true},
};

void bowLoop(const Pen& p, Pt at, double side, double size, const BowLook& b, Rgb c)
{
    // The loop starts and ends at the knot, and side mirrors it. The colour is passed separately
    // from the look because the back pair of a doubled bow uses a lighter one.
    cairo_new_path(p.cr);
    p.move(at.x, at.y);
    p.curve(at.x + side * size * 0.3, at.y - size * 0.75, at.x + side * size * 1.1, at.y - size * 0.7,
            at.x + side * size, at.y);
    p.curve(at.x + side * size * 1.1, at.y + size * 0.7, at.x + side * size * 0.3, at.y + size * 0.75, at.x, at.y);
    cairo_close_path(p.cr);
    if (b.pattern == Pattern::None) {
        p.fill(c);
    } else {
        cairo_path_t* path = cairo_copy_path(p.cr);
        p.fill(c);
        cairo_append_path(p.cr, path);
        p.pattern(b.pattern, darker(c, 0.15), 0.06);
        cairo_new_path(p.cr);
        // The outline is stroked again because the pattern has covered its inner half, just as on
        // the dresses.
        cairo_append_path(p.cr, path);
        p.stroke(outlineOf(c), p.lw);
        cairo_path_destroy(path);
    }
    // A fold inside the loop.
    cairo_new_path(p.cr);
    p.move(at.x + side * size * 0.25, at.y);
    p.curve(at.x + side * size * 0.5, at.y - size * 0.2, at.x + side * size * 0.7, at.y - size * 0.2,
            at.x + side * size * 0.8, at.y - size * 0.05);
    p.stroke(outlineOf(c), p.lw * 0.6, 0.5);
}

void drawBow(const Pen& p, int item)
{
    const BowLook& b = kBows[item - 1];
    Pt t = tailBow();
    double size = 0.2;
    // Ribbon tails hang below the knot.
    double len = b.longTails ? 0.26 : 0.16;
    // The tails are drawn before the loops and the knot, which hide their upper ends. At the
    // bottom the middle corner is 0.04 higher than the outer one, which cuts a small notch into
    // the ribbon.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(p.cr);
        p.move(t.x - 0.02 * side, t.y);
        p.line(t.x + side * 0.09, t.y + len);
        p.line(t.x + side * 0.03, t.y + len - 0.04);
        p.line(t.x + side * 0.0, t.y + len + 0.01);
        p.line(t.x + side * 0.02, t.y);
        cairo_close_path(p.cr);
        p.fill(darker(b.c, 0.05));
    }
    if (b.doubled) {
        // The back loops are 15 per cent larger and sit 0.02 higher. Drawn first, they show as a
        // pale edge round the front pair.
        for (double side : {-1.0, 1.0}) bowLoop(p, {t.x, t.y - 0.02}, side, size * 1.15, b, lighter(b.c, 0.4));
    }
    for (double side : {-1.0, 1.0}) bowLoop(p, t, side, size, b, b.c);
    p.ellipse(t.x, t.y, 0.055, 0.06);
    p.fill(darker(b.c, 0.08));
    p.shine(t.x - 0.015, t.y - 0.025, 0.02, 0.012, 0.6);
    // Most charms hang about 0.1 below the knot; the flower sits on the knot and covers it.
    switch (b.charm) {
    case Charm::Bell:
        p.ellipse(t.x, t.y + 0.1, 0.055, 0.055);
        p.fill(kGold);
        cairo_new_path(p.cr);
        p.move(t.x - 0.03, t.y + 0.11);
        p.line(t.x + 0.03, t.y + 0.11);
        p.stroke(outlineOf(kGold), p.lw * 0.7);
        p.ellipse(t.x, t.y + 0.135, 0.012, 0.012);
        p.flat(outlineOf(kGold));
        break;
    case Charm::Heart:
        p.heart(t.x, t.y + 0.11, 0.11, pal::rose);
        break;
    case Charm::Star:
        p.star(t.x, t.y + 0.11, 0.065, kGold);
        break;
    case Charm::Flower:
        p.flower(t.x, t.y, 0.08, pal::white, kGold);
        break;
    case Charm::Pearl:
        for (int i = 0; i < 3; ++i) {
            p.ellipse(t.x - 0.07 + 0.07 * i, t.y + 0.1 + 0.02 * (i % 2), 0.03, 0.03);
            p.fill(pal::cream);
        }
        break;
    case Charm::None:
        break;
    }
}

// ============================================================================
// Shoes: one on each of the kitten's feet.
// ============================================================================

// The upper of a low shoe over the paw at `f`.
void shoePath(const Pen& p, Pt f, double top)
{
    // f is the foot's point from the kitten's layout, and top is negative: -0.1 makes the sneaker
    // higher than the ballet slipper's -0.05. The lower edge is fixed at 0.07 below the point,
    // where sole takes over.
    cairo_new_path(p.cr);
    p.move(f.x - 0.17, f.y + 0.07);
    p.curve(f.x - 0.18, f.y + top + 0.02, f.x - 0.1, f.y + top, f.x, f.y + top);
    p.curve(f.x + 0.1, f.y + top, f.x + 0.18, f.y + top + 0.02, f.x + 0.17, f.y + 0.07);
    cairo_close_path(p.cr);
}

void sole(const Pen& p, Pt f, Rgb c, double h = 0.045)
{
    // The sole begins 0.015 above the shoe's lower edge and sticks out 0.015 on each side, so no
    // gap can show between the two.
    p.rrect(f.x - 0.185, f.y + 0.055, 0.37, h, h / 2);
    p.fill(c);
}

// A boot: shaft up the leg from `from` down over the paw.
void bootPath(const Pen& p, Pt f, double from)
{
    // from is negative and says how far up the leg the shaft goes, -0.36 for the cowboy boots and
    // -0.2 for the high-tops. The shaft is 0.26 wide and the boot widens to 0.36 at the bottom.
    cairo_new_path(p.cr);
    p.move(f.x - 0.13, f.y + from);
    p.line(f.x + 0.13, f.y + from);
    p.curve(f.x + 0.14, f.y - 0.05, f.x + 0.19, f.y - 0.02, f.x + 0.18, f.y + 0.07);
    p.line(f.x - 0.18, f.y + 0.07);
    p.curve(f.x - 0.19, f.y - 0.02, f.x - 0.14, f.y - 0.05, f.x - 0.13, f.y + from);
    cairo_close_path(p.cr);
}

void drawShoe(const Pen& p, int item, Pt f, double side)
{
    // Both shoes have the same outline. side, -1 for the left and 1 for the right, only moves
    // single details outwards, such as the buckle, or the heel of the cowboy boots.
    switch (item) {
    case 1: // red Mary Janes
        shoePath(p, f, -0.07);
        p.fill(kRed);
        cairo_new_path(p.cr);
        p.move(f.x - 0.14, f.y - 0.06);
        p.line(f.x + 0.14, f.y - 0.06);
        p.tube(darker(kRed, 0.1), 0.03);
        p.ellipse(f.x + side * 0.09, f.y - 0.06, 0.025, 0.025);
        p.fill(kGold);
        sole(p, f, darker(kRed, 0.2), 0.03);
        p.shine(f.x - 0.06, f.y + 0.0, 0.05, 0.015);
        break;
    case 2: // pink sneakers
        shoePath(p, f, -0.1);
        p.fill(pal::pink);
        p.ellipse(f.x, f.y + 0.04, 0.12, 0.04);
        p.fill(pal::white);
        cairo_new_path(p.cr);
        for (int i = 0; i < 3; ++i) {
            p.move(f.x - 0.06, f.y - 0.08 + i * 0.035);
            p.line(f.x + 0.06, f.y - 0.06 + i * 0.035);
        }
        p.stroke(pal::white, p.L(0.018));
        sole(p, f, pal::white);
        break;
    case 3: // yellow rain boots
        bootPath(p, f, -0.32);
        p.fill(kGold);
        // The rim runs from 0.35 to 0.29 above the foot's point and so covers the shaft's cut edge
        // at 0.32.
        p.rrect(f.x - 0.15, f.y - 0.35, 0.3, 0.06, 0.03);
        p.fill(lighter(kGold, 0.2));
        sole(p, f, kBrown);
        p.shine(f.x - 0.06, f.y - 0.18, 0.025, 0.08, 0.45);
        p.ellipse(f.x + side * 0.04, f.y - 0.12, 0.03, 0.04);
        p.fill(pal::sky);
        break;
    case 4: // ballet slippers with ribbons up the leg
        cairo_new_path(p.cr);
        // The three ribbons are one path, so tube draws all their outlines before any colour and
        // no outline crosses a neighbouring ribbon.
        for (int i = 0; i < 3; ++i) {
            double y = f.y - 0.08 - i * 0.09;
            p.move(f.x - 0.11, y);
            p.line(f.x + 0.11, y - 0.07);
        }
        p.tube(pal::lilac, 0.025);
        shoePath(p, f, -0.05);
        p.fill(pal::lilac);
        p.ellipse(f.x, f.y - 0.04, 0.04, 0.025);
        p.fill(pal::rose);
        break;
    case 5: // cowboy boots
        bootPath(p, f, -0.36);
        p.fill(kBrown);
        cairo_new_path(p.cr);
        p.move(f.x - 0.13, f.y - 0.36);
        p.curve(f.x - 0.05, f.y - 0.3, f.x + 0.05, f.y - 0.3, f.x + 0.13, f.y - 0.36);
        p.stroke(outlineOf(kBrown), p.lw);
        p.star(f.x, f.y - 0.17, 0.055, kGold);
        sole(p, f, darker(kBrown, 0.3));
        p.rrect(f.x + side * 0.05 - 0.04, f.y + 0.09, 0.08, 0.04, 0.01);
        p.fill(darker(kBrown, 0.3));
        break;
    case 6: // high-tops with a star
        bootPath(p, f, -0.2);
        p.fill(kBlue);
        p.ellipse(f.x, f.y + 0.04, 0.13, 0.04);
        p.fill(pal::white);
        p.star(f.x + side * 0.06, f.y - 0.1, 0.045, pal::white);
        sole(p, f, pal::white);
        break;
    case 7: // bunny slippers
        // The ears come before the slipper's body, which covers their lower ends. The face follows
        // on top of the body.
        for (double e : {-1.0, 1.0}) {
            p.ellipse(f.x + e * 0.06, f.y - 0.13, 0.035, 0.09);
            p.fill(pal::white);
            p.ellipse(f.x + e * 0.06, f.y - 0.12, 0.015, 0.06);
            p.flat(pal::pink);
        }
        p.ellipse(f.x, f.y + 0.02, 0.19, 0.09);
        p.fill(pal::white);
        for (double e : {-1.0, 1.0}) {
            p.ellipse(f.x + e * 0.05, f.y - 0.0, 0.015, 0.018);
            p.flat(kInk);
        }
        p.ellipse(f.x, f.y + 0.03, 0.018, 0.014);
        p.flat(pal::rose);
        break;
    case 8: // sandals with a flower: the paw shows through
        sole(p, f, pal::wood, 0.05);
        cairo_new_path(p.cr);
        p.move(f.x - 0.14, f.y + 0.05);
        p.curve(f.x - 0.1, f.y - 0.05, f.x + 0.1, f.y - 0.05, f.x + 0.14, f.y + 0.05);
        p.move(f.x - 0.12, f.y - 0.1);
        p.line(f.x + 0.12, f.y - 0.1);
        p.tube(pal::leaf, 0.03);
        p.flower(f.x, f.y - 0.02, 0.06, pal::pink, kGold);
        break;
    case 9: // glittering party shoes with a bow
        shoePath(p, f, -0.06);
        p.fill(kGold);
        for (int i = 0; i < 4; ++i) {
            p.ellipse(f.x - 0.1 + 0.065 * i, f.y + 0.02 - 0.02 * (i % 2), 0.012, 0.012);
            p.flat(pal::white, 0.9);
        }
        for (double e : {-1.0, 1.0}) {
            cairo_new_path(p.cr);
            p.move(f.x, f.y - 0.06);
            p.line(f.x + e * 0.07, f.y - 0.1);
            p.line(f.x + e * 0.07, f.y - 0.02);
            cairo_close_path(p.cr);
            p.fill(pal::rose);
        }
        sole(p, f, darker(kGold, 0.25), 0.03);
        break;
    default: // roller skates
        bootPath(p, f, -0.26);
        p.fill(pal::white);
        cairo_new_path(p.cr);
        for (int i = 0; i < 3; ++i) {
            p.move(f.x - 0.05, f.y - 0.2 + i * 0.05);
            p.line(f.x + 0.05, f.y - 0.18 + i * 0.05);
        }
        p.stroke(pal::rose, p.L(0.016));
        sole(p, f, pal::lavender, 0.04);
        // The wheels reach down to 0.175 below the foot's point, further than any sole. wornCanvas
        // measures this, so the shoe pictures grow to hold them.
        for (double e : {-1.0, 1.0}) {
            p.ellipse(f.x + e * 0.1, f.y + 0.13, 0.045, 0.045);
            p.fill(e < 0 ? pal::coral : pal::aqua);
        }
        break;
    }
}

void drawShoes(const Pen& p, int item)
{
    drawShoe(p, item, p.K.leftFoot, -1);
    drawShoe(p, item, p.K.rightFoot, 1);
}

void drawItem(const Pen& p, int cat, int item)
{
    // Thumbnails, icons, worn pictures and the measuring in wornCanvas all come through here, so a
    // change to one item shows up in each of them and in the picture sizes.
    switch (cat) {
    case Dress:
        drawDress(p, item);
        break;
    case Hat:
        drawHat(p, item);
        break;
    case Goggles:
        drawGoggles(p, item);
        break;
    case Bow:
        drawBow(p, item);
        break;
    default:
        drawShoes(p, item);
        break;
    }
}

// ============================================================================
// Fitting an item into a small picture (thumbnails and icons)
// ============================================================================

// Draws the item, alone, fitted and centred into the box (pixels).
void drawItemFitted(cairo_t* cr, int cat, int item, double cx, double cy, double boxW, double boxH, double line)
{
    // Draws the item onto an unbounded recording surface, where coordinates left of or above the
    // head centre at (0, 0) are not lost. The caller has to destroy the surface it gets back.
    auto record = [&](double lw) {
        cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* rc = cairo_create(rec);
        drawItem(penAt(rc, 0, 0, lw, false), cat, item);
        cairo_destroy(rc);
        return rec;
    };
    // The first recording only finds out how big the item is. The outline's width depends on the
    // scale, and the scale on the size, so the drawing has to be made twice.
    cairo_surface_t* probe = record(4.5);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(probe, &x, &y, &w, &h);
    cairo_surface_destroy(probe);
    // An item that left no ink has no size to divide by, and nothing is painted.
    if (w <= 0 || h <= 0) return;
    double s = std::min(boxW / w, boxH / h);
    // Record again with an outline that reads at the small size.
    cairo_surface_t* rec = record(line / s);
    // The thicker outline makes the ink a little larger, so it is measured again and the scale
    // corrected. With the first scale the item could stick out of its box.
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    s = std::min(boxW / w, boxH / h);
    cairo_save(cr);
    // For the drawing these steps apply in reverse order: the middle of the ink moves to the
    // origin, is scaled there, and then goes to (cx, cy). The head centre plays no part, so a hat
    // and a pair of shoes are both centred by what is visible.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -(x + w / 2), -(y + h / 2));
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
}

constexpr Rgb kCardColour[kCategories] = {hex(0xffe4ef), hex(0xfff1d6), hex(0xe2f3ff), hex(0xf0e6ff), hex(0xe4f7e8)};
constexpr Rgb kIconColour[kCategories] = {pal::rose, pal::honey, kBlue, pal::lavender, pal::leaf};

void drawThumbnail(cairo_t* cr, int cat, int item)
{
    double m = 3;
    // The card stays 3 pixels inside the picture's edge, so its outline is not cut off. That
    // leaves a card of 64 pixels, with a box of 52 by 50 for the item.
    roundRectPath(cr, m, m, kThumb - 2 * m, kThumb - 2 * m, 14);
    fillOutlined(cr, kCardColour[cat], 3);
    gloss(cr, m, m, kThumb - 2 * m, kThumb - 2 * m, 0.35);
    drawItemFitted(cr, cat, item, kThumb / 2.0, kThumb / 2.0 + 1, 52, 50, 2.2);
}

void drawIcon(cairo_t* cr, int cat)
{
    ButtonStyle b;
    b.color = kIconColour[cat];
    b.round = true;
    drawButton(cr, b, 0, 0, kIcon, kIcon);
    // A white disc behind the item so every colour reads on the button face.
    ellipsePath(cr, kIcon / 2.0, kIcon / 2.0 - 2, kIcon * 0.31, kIcon * 0.31);
    fillFlat(cr, pal::white, 0.85);
    // The boots read as "shoes" better than a flat pair of slippers.
    drawItemFitted(cr, cat, cat == Shoes ? 3 : 1, kIcon / 2.0, kIcon / 2.0 - 2, 40, 38, 2.4);
}

// ============================================================================
// The room, the kitten, the panel
// ============================================================================

void drawBackground(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xffdbe6);
    room.floor = hex(0xf0c9a8);
    room.floorTop = 560;
    room.wallPattern = Pattern::Stripes;
    room.floorPattern = Pattern::Tiles;
    drawRoom(cr, 1024, 768, room);
    // A tall dressing mirror behind the kitten.
    DPt head = kittyHeadDesign();
    Pt c = designToPixel(head.x, 400, 512, 384, 1024, 768);
    // The wooden oval is drawn whole and the glass laid over it. The difference in radius, 28
    // pixels both ways, remains as the frame.
    ellipsePath(cr, c.x, c.y, 228, 318);
    fillOutlined(cr, pal::wood, 5);
    ellipsePath(cr, c.x, c.y, 200, 290);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y - 290, 0, c.y + 290);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.74, 0.86, 0.97);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The two streaks of light are longer than the glass and are cut off by this clip. Without the
    // restore, the clip would also cut everything drawn after them.
    cairo_save(cr);
    ellipsePath(cr, c.x, c.y, 200, 290);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    for (double dx : {-120.0, -60.0}) {
        cairo_move_to(cr, c.x + dx, c.y - 300);
        cairo_line_to(cr, c.x + dx + 40, c.y - 300);
        cairo_line_to(cr, c.x + dx + 190, c.y + 300);
        cairo_line_to(cr, c.x + dx + 150, c.y + 300);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 7; ++i) {
        // From 1.15 pi to 1.85 pi the sine is negative, which is upwards in pixels, so the hearts
        // follow the mirror's upper edge. 214 and 304 lie halfway between the radii of the glass
        // and the frame.
        double a = M_PI * (1.15 + 0.7 * i / 6.0);
        drawHeart(cr, c.x + 214 * std::cos(a), c.y + 304 * std::sin(a), 26, pal::rose, 3);
    }
    // A round rug for the kitten to stand on.
    Pt rug = designToPixel(head.x, 98, 512, 384, 1024, 768);
    ellipsePath(cr, rug.x, rug.y, 250, 52);
    fillOutlined(cr, pal::lavender, 4);
    ellipsePath(cr, rug.x, rug.y, 205, 38);
    fillOutlined(cr, pal::lilac, 3);
    // Bunting along the top.
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::woodDark);
    cairo_move_to(cr, 200, 18);
    cairo_curve_to(cr, 450, 80, 650, 80, 1024, 14);
    cairo_stroke(cr);
    const Rgb flags[] = {pal::pink, pal::butter, pal::sky, pal::mint, pal::lavender, pal::coral};
    for (int i = 0; i < 14; ++i) {
        double t = (i + 0.5) / 14.0, x = 200 + t * 824;
        // The flags get their height from a parabola of their own and not from the cord's curve
        // above. If the cord moves, this line has to be changed as well.
        double y = 18 + 62 * 4 * t * (1 - t) * 0.95 - 4 * t;
        cairo_move_to(cr, x - 22, y);
        cairo_line_to(cr, x + 22, y);
        cairo_line_to(cr, x, y + 40);
        cairo_close_path(cr);
        fillOutlined(cr, flags[i % 6], 3);
    }
    // A plant in the corner and a little stool with folded clothes.
    drawJar(cr, 880, 640, 90, pal::coral, pal::coral);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + (i - 2) * 0.45;
        ellipsePath(cr, 880 + 45 * std::cos(a), 585 + 40 * std::sin(a), 16, 30);
        fillOutlined(cr, pal::leaf, 3);
    }
}

void drawKittyShadow(cairo_t* cr)
{
    DPt head = kittyHeadDesign();
    // The layout is taken with the head at y = 0, so the foot's y is simply its distance below the
    // head. The next line subtracts it from the head's height on screen, because design y grows
    // upwards.
    KittenLayout L = kittenLayout(wardrobeKitten(), head.x, 0, kHeadWidth);
    // Feet in design units: the layout's y grows downwards from the head.
    double feetY = head.y - (L.leftFoot.y + 0.08 * kHeadWidth);
    Pt c = designToPixel(head.x, feetY + 2, kShadow.x, kShadow.y, kShadowW, kShadowH);
    groundShadow(cr, c.x, c.y, 0.62 * kHeadWidth, 0.1 * kHeadWidth, 0.24);
}

void drawKitty(cairo_t* cr)
{
    // This is the same head position that kittyHeadDesign turns into screen units. Drawing the
    // kitten anywhere else in its picture would shift it under all fifty worn items.
    Pt hp = kittyHeadPixel();
    drawKitten(cr, wardrobeKitten(), hp.x, hp.y, kHeadWidth);
}

struct Canvas {
    int w = 0, h = 0;
};

// The smallest picture, centred on the category's sprite point, that holds
// every item of the category as it sits on the kitten: a hat's picture
// reaches up to the hat and down as far again, a bow's stays small.
Canvas wornCanvas(int cat)
{
    DPt head = kittyHeadDesign();
    // The sprite point becomes the origin of the recording, and the head is placed relative to it.
    // The ink extents then say directly how far an item reaches from the picture's centre.
    double hx = head.x - kWorn[cat].x, hy = kWorn[cat].y - head.y; // from the sprite point, y down
    double reachX = 0, reachY = 0;
    for (int i = 1; i <= kItems; ++i) {
        cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* rc = cairo_create(rec);
        // The pen matches the one from penOnKitten, with a 4.5 pixel outline and worn set. A
        // different pen would measure something other than what drawWorn paints.
        drawItem(penAt(rc, hx, hy, 4.5, true), cat, i);
        cairo_destroy(rc);
        double x, y, w, h;
        cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
        cairo_surface_destroy(rec);
        // The picture must reach equally far to both sides of the sprite point, so the further
        // edge counts. Ink from -30 to 50 gives a reach of 50, and with the margin of 4 a width of
        // 2 * 54 = 108.
        reachX = std::max({reachX, std::fabs(x), std::fabs(x + w)});
        reachY = std::max({reachY, std::fabs(y), std::fabs(y + h)});
    }
    // Doubling a whole number keeps both sizes even, which puts the sprite point on a whole pixel
    // in the middle.
    return {2 * int(std::ceil(reachX + 4)), 2 * int(std::ceil(reachY + 4))};
}

void drawWorn(cairo_t* cr, int cat, int item, Canvas size)
{
    // The size must be the one the picture was created with, because the pen works out the head's
    // position from the picture's centre.
    drawItem(penOnKitten(cr, kWorn[cat], size.w, size.h), cat, item);
}

void drawPanelPicture(cairo_t* cr)
{
    auto px = [](DPt d) { return designToPixel(d.x, d.y, kPanel.x, kPanel.y, kPanelW, kPanelH); };
    // The wardrobe board: from below the next button to above the previous one.
    Pt tl = px({4, 604}), br = px({186, 24});
    // The shadow is the board's own shape moved 4 pixels right and 8 down, and is drawn first so
    // that only its edge shows.
    roundRectPath(cr, tl.x + 4, tl.y + 8, br.x - tl.x, br.y - tl.y, 30);
    fillFlat(cr, pal::shadow, 0.18);
    roundRectPath(cr, tl.x, tl.y, br.x - tl.x, br.y - tl.y, 30);
    fillOutlined(cr, pal::wood, 5);
    roundRectPath(cr, tl.x + 10, tl.y + 10, br.x - tl.x - 20, br.y - tl.y - 20, 22);
    fillOutlined(cr, hex(0xfff0e0), 3);
    // A hanging rail across the top with a little hanger.
    Pt rail = px({95, 630});
    roundRectPath(cr, rail.x - 70, rail.y - 8, 140, 16, 8);
    fillOutlined(cr, pal::woodDark, 3);
    cairo_set_line_width(cr, 5);
    setColor(cr, outlineOf(pal::wood));
    cairo_move_to(cr, rail.x, rail.y + 8);
    cairo_line_to(cr, rail.x, tl.y);
    cairo_stroke(cr);
    // Soft hollows where the items and icons rest.
    for (const DPt& d : kPlaces) {
        Pt c = px(d);
        // A hollow of 76 pixels leaves 3 round a thumbnail of 70. The round ones below, 86 across,
        // leave the same 3 round an icon of 80.
        roundRectPath(cr, c.x - 38, c.y - 38, 76, 76, 16);
        fillFlat(cr, hex(0xf3d9c4), 0.9);
    }
    for (const DPt& d : kIcons) {
        Pt c = px(d);
        ellipsePath(cr, c.x, c.y, 43, 43);
        fillFlat(cr, hex(0xf3d9c4), 0.9);
    }
    // A dotted seam between the two columns.
    Pt s0 = px({91, 585}), s1 = px({91, 44});
    cairo_set_line_width(cr, 3);
    // Round caps add half the line width at both ends, so a dash of 2 becomes a dot 5 pixels long,
    // and the gap of 9 shrinks to 6.
    double dash[] = {2, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::woodDark, 0.6);
    cairo_move_to(cr, s0.x, s0.y);
    cairo_line_to(cr, s1.x, s1.y);
    cairo_stroke(cr);
    // The dash pattern stays set on the context until it is changed, so it is switched off for
    // whatever is drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
    (void)kPrevIn;
    (void)kNextIn;
}

// An up (previous) or down (next) arrow button.
void drawPageButton(cairo_t* cr, bool down)
{
    ButtonStyle b;
    b.color = pal::coral;
    drawButton(cr, b, 0, 0, kPageW, kPageH);
    cairo_save(cr);
    // Moving the origin to the middle of the button first makes the quarter turn spin the glyph in
    // place. The turn is clockwise and makes the kit's sideways arrows point down for next and up
    // for previous.
    cairo_translate(cr, kPageW / 2.0, kPageH / 2.0 - 2);
    cairo_rotate(cr, M_PI / 2);
    drawGlyph(cr, down ? Glyph::Next : Glyph::Previous, 0, 0, kPageH * 0.5);
    cairo_restore(cr);
}

// The spelling of these names is part of the output: changing `tumb` here, or `shoos` in the icon
// list, would write files under other names.
const char* const kThumbPatterns[kCategories] = {
    "dress_up_view_dress_tumb_%d.png", "dress_up_view_hat_thumb_%d.png", "dress_up_view_goggles_thumb_%d.png",
    "dress_up_view_tail_bow_thumb_%d.png", "dress_up_view_shoes_thumb_%d.png"};
const char* const kWornPatterns[kCategories] = {"dress_up_view_dress_%d.png", "dress_up_view_hat_%d.png",
                                                "dress_up_view_goggles_%d.png", "dress_up_view_tail_bow_%d.png",
                                                "dress_up_view_shoes_%d.png"};
const char* const kIconFiles[kCategories] = {"dress_up_view_dress_icon.png", "dress_up_view_hat_icon.png",
                                             "dress_up_view_goggles_icon.png", "dress_up_view_bow_icon.png",
                                             "dress_up_view_shoos_icon.png"};

std::string numbered(const char* pattern, int i)
{
    // The pattern must contain exactly one %d. A name of more than 95 characters would be cut
    // short; the patterns above are all far below that.
    char name[96];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

} // namespace

// Writes 111 pictures: six single ones, then for each of the five categories an icon, ten
// thumbnails and ten worn items.
ASSET_GROUP(dressup)
{
    out.png("dress_up_view_bg.png", 1024, 768, drawBackground);
    out.png("dress_up_view_kitty_shadow.png", kShadowW, kShadowH, drawKittyShadow);
    out.png("dress_up_view_kitty.png", kKittyW, kKittyH, drawKitty);
    out.png("dress_up_view_panel.png", kPanelW, kPanelH, drawPanelPicture);
    out.png("dress_up_view_panel_privious_button.png", kPageW, kPageH, [](cairo_t* cr) { drawPageButton(cr, false); });
    out.png("dress_up_view_panel_next_button.png", kPageW, kPageH, [](cairo_t* cr) { drawPageButton(cr, true); });
    for (int c = 0; c < kCategories; ++c) {
        // Measuring draws all ten items of the category, so it is done once here, and the ten worn
        // pictures share the result.
        Canvas worn = wornCanvas(c);
        out.png(kIconFiles[c], kIcon, kIcon, [c](cairo_t* cr) { drawIcon(cr, c); });
        for (int i = 1; i <= kItems; ++i) {
            // The lambdas capture c, i and the canvas size by value, so each one keeps its own
            // numbers and does not depend on the loop variables.
            out.png(numbered(kThumbPatterns[c], i), kThumb, kThumb, [c, i](cairo_t* cr) { drawThumbnail(cr, c, i); });
            out.png(numbered(kWornPatterns[c], i), worn.w, worn.h,
                    [c, i, worn](cairo_t* cr) { drawWorn(cr, c, i, worn); });
        }
    }
}
