// Pictures of the pipe puzzle: the background, and for each of the five pipe
// sets its pieces and its shadow.
//
// Every set is one geometric description in design units: runs of pipe along
// a centreline with rounded elbows, the points where one piece meets the next,
// and which piece owns each stretch. The pieces and the shadow are both drawn
// from it, so the pieces standing at their targets make up exactly the
// shadow's silhouette. Places come from the screen's own table.
//
// A placed piece is turned by one degree clockwise (that turn is the game's
// placed mark), so each piece is drawn turned one degree the other way about
// its target: standing in its place it lines up with the shadow exactly.
#include "tools/assetgen/kit.h"

#include "activities/pipes/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace kit;

namespace {

// ============================================================================
// Geometry
// ============================================================================

struct V {
    double x = 0, y = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double s) { return {a.x * s, a.y * s}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double len(V a) { return std::sqrt(dot(a, a)); }
V unit(V a)
{
    double l = len(a);
    return l > 0 ? a * (1 / l) : V{};
}
V leftOf(V t) { return {-t.y, t.x}; }

constexpr double kPi = 3.14159265358979323846;

// One run of pipe: a centreline through `points` (y up) whose corners are
// rounded with `radius`, cut at `cuts` into stretches owned by pieces.
struct Run {
    std::vector<V> points;
    double radius = 40;
    bool flangeAtStart = true; // an open pipe end wears a flange
    bool flangeAtEnd = true;
    std::vector<V> cuts;      // in order along the run
    std::vector<int> pieceOf; // the piece (1..n) of each stretch: cuts + 1 of them
};

// A hand wheel standing on the pipe, part of one piece.
struct Valve {
    int piece = 0;
    V at; // on the centreline
    V up; // the way its stem points
    Rgb color;
};

struct Shape {
    double thickness = 56; // pipe diameter
    Rgb color;
    std::vector<Run> runs; // drawn in order: a branch goes before its main run
    std::vector<Valve> valves;
};

// The five pipes, in set order. Each piece's stretch is chosen so that its
// picture is centred on its target with little empty margin.
std::vector<Shape> shapes()
{
    std::vector<Shape> s(5);
    // A straight pipe in two halves.
    s[0].thickness = 60;
    s[0].color = hex(0x7cc4f2);
    s[0].runs = {{{{289, 333}, {751, 333}}, 40, true, true, {{523, 333}}, {1, 2}}};
    s[0].valves = {{2, {640, 333}, {0, 1}, hex(0xff6f6f)}};
    // A riser that turns right.
    s[1].thickness = 56;
    s[1].color = hex(0x7fd6a5);
    s[1].runs = {{{{373, 209}, {373, 421}, {705, 421}}, 60, true, true, {{373, 333}, {503, 421}}, {1, 2, 3}}};
    s[1].valves = {{3, {610, 421}, {0, 1}, hex(0xff6f6f)}};
    // A step: in from the right, up, and out to the left.
    s[2].thickness = 52;
    s[2].color = hex(0xff8f7a);
    s[2].runs = {{{{722, 273}, {520, 273}, {520, 444}, {310, 444}},
                  44,
                  true,
                  true,
                  {{608, 273}, {520, 361}, {438, 444}},
                  {1, 2, 3, 4}}};
    s[2].valves = {{1, {668, 273}, {0, 1}, hex(0x6cb8f0)}};
    // A bracket open to the right, fed by a branch from the left.
    s[3].thickness = 54;
    s[3].color = hex(0xb99cf0);
    s[3].runs = {
        {{{490, 377.5}, {286, 377.5}}, 40, false, true, {{402, 377.5}}, {4, 1}},
        {{{696, 545}, {490, 545}, {490, 212}, {696, 212}},
         56,
         true,
         true,
         {{572, 545}, {490, 459}, {490, 298}, {572, 212}},
         {6, 5, 4, 3, 2}},
    };
    s[3].valves = {{1, {344, 377.5}, {0, 1}, hex(0xffcf57)}};
    // A wave: down, along, up, along, down and out to the left.
    s[4].thickness = 50;
    s[4].color = hex(0xffcf57);
    s[4].runs = {{{{687, 509}, {687, 288}, {501, 288}, {501, 468}, {319, 468}, {319, 286}, {242, 286}},
                  44,
                  true,
                  true,
                  {{687, 383}, {562, 288}, {501, 379}, {394, 468}, {319, 375}},
                  {1, 2, 3, 4, 5, 6}}};
    s[4].valves = {{1, {687, 450}, {1, 0}, hex(0xff6f6f)}};
    return s;
}

// A centreline made of straight and circular pieces, walked by arc length.
struct Centreline {
    struct Seg {
        bool arc = false;
        V a, dir; // straight: start and direction
        V c;      // arc: centre, radius, start angle, signed sweep
        double r = 0, a0 = 0, sweep = 0;
        double s0 = 0, length = 0;
    };
    std::vector<Seg> segs;
    double total = 0;

    explicit Centreline(const Run& run)
    {
        const auto& p = run.points;
        V cur = p[0];
        for (size_t i = 1; i < p.size(); ++i) {
            V d = unit(p[i] - p[i - 1]);
            V end = p[i];
            double cut = 0; // how much of this leg the next elbow takes
            V dn;
            double turn = 0;
            if (i + 1 < p.size()) {
                dn = unit(p[i + 1] - p[i]);
                turn = std::atan2(d.x * dn.y - d.y * dn.x, dot(d, dn)); // + is a left turn
                cut = run.radius * std::tan(std::fabs(turn) / 2);
                end = p[i] - d * cut;
            }
            addLine(cur, end);
            if (i + 1 < p.size() && std::fabs(turn) > 1e-6) {
                V n = leftOf(d) * (turn > 0 ? 1.0 : -1.0);
                V c = end + n * run.radius;
                V from = end - c;
                Seg s;
                s.arc = true;
                s.c = c;
                s.r = run.radius;
                s.a0 = std::atan2(from.y, from.x);
                s.sweep = turn;
                s.s0 = total;
                s.length = run.radius * std::fabs(turn);
                segs.push_back(s);
                total += s.length;
                cur = p[i] + dn * cut;
            } else {
                cur = end;
            }
        }
    }

    void addLine(V a, V b)
    {
        Seg s;
        s.a = a;
        s.dir = unit(b - a);
        s.s0 = total;
        s.length = len(b - a);
        segs.push_back(s);
        total += s.length;
    }

    // Position and unit tangent at arc length s.
    void at(double s, V& pos, V& tangent) const
    {
        s = std::clamp(s, 0.0, total);
        const Seg* g = &segs.back();
        for (const Seg& x : segs)
            if (s <= x.s0 + x.length) {
                g = &x;
                break;
            }
        double u = s - g->s0;
        if (!g->arc) {
            pos = g->a + g->dir * u;
            tangent = g->dir;
        } else {
            double sign = g->sweep > 0 ? 1 : -1;
            double ang = g->a0 + sign * u / g->r;
            pos = g->c + V{std::cos(ang), std::sin(ang)} * g->r;
            tangent = V{-std::sin(ang), std::cos(ang)} * sign;
        }
    }

    // Arc length of the point of the centreline nearest to q.
    double arcOf(V q) const
    {
        double best = 0, bestD = 1e30;
        for (double s = 0; s <= total; s += 0.25) {
            V p, t;
            at(s, p, t);
            double d = len(p - q);
            if (d < bestD) {
                bestD = d;
                best = s;
            }
        }
        return best;
    }
};

// A band along the centreline between arc lengths s0..s1 and offsets
// u0..u1 (left of the direction of travel is positive), as a closed outline.
std::vector<V> band(const Centreline& c, double s0, double s1, double u0, double u1)
{
    std::vector<V> left, right;
    int steps = std::max(1, static_cast<int>(std::ceil((s1 - s0) / 2.0)));
    for (int k = 0; k <= steps; ++k) {
        V p, t;
        c.at(s0 + (s1 - s0) * k / steps, p, t);
        V n = leftOf(t);
        left.push_back(p + n * u1);
        right.push_back(p + n * u0);
    }
    std::vector<V> out(left);
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

// ============================================================================
// The parts of a pipe: what each piece is made of
// ============================================================================

enum class PartKind { Body, Collar, Flange };

struct Part {
    PartKind kind = PartKind::Body;
    int run = 0;
    int piece = 0;
    double s0 = 0, s1 = 0;
    double half = 0;          // half width across the pipe
    bool seamAtStart = false; // this end is where the piece meets its neighbour
    bool seamAtEnd = false;
};

struct Layout {
    const Shape* shape = nullptr;
    std::vector<Centreline> lines;
    std::vector<Part> parts;                   // in drawing order
    std::vector<std::pair<int, double>> seams; // (run, arc length) of every cut
};

constexpr double kOutline = 3.5;     // dark edge, drawn inside the silhouette
constexpr double kSeam = 1.25;       // the thin line where two collar halves meet
constexpr double kCollarLength = 10; // each half of a collar
constexpr double kCollarWiden = 7;   // collars stand out from the pipe by this
constexpr double kFlangeLength = 16;
constexpr double kFlangeWiden = 9;

Layout layout(const Shape& shape)
{
    Layout L;
    L.shape = &shape;
    double body = shape.thickness / 2;
    for (const Run& r : shape.runs) L.lines.emplace_back(r);
    // Bodies first, then collars and flanges over them.
    for (size_t ri = 0; ri < shape.runs.size(); ++ri) {
        const Run& r = shape.runs[ri];
        const Centreline& c = L.lines[ri];
        std::vector<double> at{0};
        for (V cut : r.cuts) at.push_back(c.arcOf(cut));
        at.push_back(c.total);
        for (size_t k = 0; k + 1 < at.size(); ++k)
            L.parts.push_back({PartKind::Body, int(ri), r.pieceOf[k], at[k], at[k + 1], body});
        for (size_t k = 1; k + 1 < at.size(); ++k) {
            L.seams.push_back({int(ri), at[k]});
            double h = body + kCollarWiden;
            L.parts.push_back(
                {PartKind::Collar, int(ri), r.pieceOf[k - 1], at[k] - kCollarLength, at[k], h, false, true});
            L.parts.push_back({PartKind::Collar, int(ri), r.pieceOf[k], at[k], at[k] + kCollarLength, h, true, false});
        }
        double fh = body + kFlangeWiden;
        if (r.flangeAtStart) L.parts.push_back({PartKind::Flange, int(ri), r.pieceOf.front(), 0, kFlangeLength, fh});
        if (r.flangeAtEnd)
            L.parts.push_back({PartKind::Flange, int(ri), r.pieceOf.back(), c.total - kFlangeLength, c.total, fh});
    }
    return L;
}

// A valve's stem (a short bar out of the pipe) and wheel (a disc on its end).
constexpr double kStemLength = 14;
constexpr double kStemHalf = 6;
constexpr double kWheelRadius = 23;

std::vector<V> stemOf(const Shape& shape, const Valve& v)
{
    V side = leftOf(v.up) * kStemHalf;
    V a = v.at + v.up * (shape.thickness / 2 - 6), b = v.at + v.up * (shape.thickness / 2 + kStemLength + 4);
    return {a + side, b + side, b - side, a - side};
}

V wheelCentre(const Shape& shape, const Valve& v)
{
    return v.at + v.up * (shape.thickness / 2 + kStemLength + kWheelRadius);
}

std::vector<V> wheelOutline(const Shape& shape, const Valve& v)
{
    std::vector<V> pts;
    V c = wheelCentre(shape, v);
    for (int k = 0; k < 24; ++k) {
        double a = 2 * kPi * k / 24;
        pts.push_back(c + V{std::cos(a), std::sin(a)} * kWheelRadius);
    }
    return pts;
}

// ============================================================================
// Drawing
// ============================================================================

using Map = std::function<V(V)>; // design point -> picture pixel

void polygonPath(cairo_t* cr, const std::vector<V>& pts, const Map& m)
{
    for (size_t i = 0; i < pts.size(); ++i) {
        V p = m(pts[i]);
        if (i == 0) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// The silhouette of a part (its full width and length).
std::vector<V> outlineOfPart(const Layout& L, const Part& p)
{
    return band(L.lines[p.run], p.s0, p.s1, -p.half, p.half);
}

// The lit face of a part: the silhouette less the dark edge. A body's ends
// lie under collars and flanges, so they need no edge of their own.
void insetOf(const Part& p, double& s0, double& s1, double& half)
{
    half = p.half - kOutline;
    s0 = p.s0;
    s1 = p.s1;
    if (p.kind != PartKind::Body) {
        s0 += p.seamAtStart ? kSeam : kOutline;
        s1 -= p.seamAtEnd ? kSeam : kOutline;
    }
}

// Shade of a point of the tube at cross offset u (-1..1, + on the left of the
// travel direction) where the left normal is n: the tube is lit from the top
// left and towards the viewer, with a soft highlight.
Rgb tubeShade(Rgb base, double u, V n)
{
    const double lx = -0.42, ly = 0.62, lz = 0.66;
    double nz = std::sqrt(std::max(0.0, 1 - u * u));
    double nx = u * n.x, ny = u * n.y;
    double diff = std::max(0.0, nx * lx + ny * ly + nz * lz);
    double hx = lx, hy = ly, hz = lz + 1;
    double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    double shine = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 28);
    Rgb c = mix(darker(base, 0.42), base, std::min(1.0, diff * 1.15));
    return mix(c, pal::white, std::min(1.0, shine * 0.75));
}

// Fills the lit face of a part with tube shading built from mesh patches.
void drawShadedFace(cairo_t* cr, const Layout& L, const Part& p, Rgb base, const Map& m)
{
    double s0, s1, half;
    insetOf(p, s0, s1, half);
    if (s1 <= s0) return;
    const Centreline& c = L.lines[p.run];
    static const double us[] = {-1, -0.8, -0.55, -0.3, -0.05, 0.2, 0.38, 0.52, 0.66, 0.8, 0.92, 1};
    const int nu = sizeof us / sizeof us[0];
    int steps = std::max(1, static_cast<int>(std::ceil((s1 - s0) / 3.0)));
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    std::vector<V> pos(steps + 1), nor(steps + 1);
    for (int k = 0; k <= steps; ++k) {
        V t;
        c.at(s0 + (s1 - s0) * k / steps, pos[k], t);
        nor[k] = leftOf(t);
    }
    for (int k = 0; k < steps; ++k) {
        for (int j = 0; j + 1 < nu; ++j) {
            // Patches overlap their neighbours a little so no hairline shows.
            double ua = us[j] * half - 0.4, ub = us[j + 1] * half + 0.4;
            V q[4] = {pos[k] + nor[k] * ua, pos[k + 1] + nor[k + 1] * ua, pos[k + 1] + nor[k + 1] * ub,
                      pos[k] + nor[k] * ub};
            Rgb col[4] = {tubeShade(base, us[j], nor[k]), tubeShade(base, us[j], nor[k + 1]),
                          tubeShade(base, us[j + 1], nor[k + 1]), tubeShade(base, us[j + 1], nor[k])};
            cairo_mesh_pattern_begin_patch(mesh);
            for (int i = 0; i < 4; ++i) {
                V px = m(q[i]);
                if (i == 0) cairo_mesh_pattern_move_to(mesh, px.x, px.y);
                else cairo_mesh_pattern_line_to(mesh, px.x, px.y);
            }
            for (int i = 0; i < 4; ++i) cairo_mesh_pattern_set_corner_color_rgb(mesh, i, col[i].r, col[i].g, col[i].b);
            cairo_mesh_pattern_end_patch(mesh);
        }
    }
    polygonPath(cr, band(c, s0, s1, -half, half), m);
    cairo_set_source(cr, mesh);
    cairo_fill(cr);
    cairo_pattern_destroy(mesh);
}

Rgb fittingColor(Rgb base) { return mix(base, pal::white, 0.28); }

void circlePath(cairo_t* cr, V centre, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, r, 0, 2 * kPi);
}

// A valve in colour: a metal stem and a round wheel with spokes and a hub.
void drawValve(cairo_t* cr, const Shape& shape, const Valve& v, const Map& m)
{
    Rgb metal = hex(0xd9dde6);
    polygonPath(cr, stemOf(shape, v), m);
    fillOutlined(cr, metal, 3);
    V c = m(wheelCentre(shape, v));
    Rgb edge = outlineOf(v.color);
    setColor(cr, edge);
    circlePath(cr, c, kWheelRadius);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x - 6, c.y - 7, 2, c.x, c.y, kWheelRadius);
    Rgb hi = lighter(v.color, 0.45), lo = darker(v.color, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    circlePath(cr, c, kWheelRadius - kOutline);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Spokes and rim groove, then the hub.
    setColor(cr, darker(v.color, 0.3), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 4; ++k) {
        double a = kPi / 4 + k * kPi / 2;
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + std::cos(a) * (kWheelRadius - 7), c.y + std::sin(a) * (kWheelRadius - 7));
    }
    cairo_stroke(cr);
    circlePath(cr, c, kWheelRadius - 7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circlePath(cr, c, 5.5);
    fillOutlined(cr, metal, 2);
}

// One piece (or, with piece 0, the whole pipe) drawn in full colour.
void drawPipe(cairo_t* cr, const Layout& L, int piece, const Map& m)
{
    Rgb base = L.shape->color;
    Rgb edge = outlineOf(base);
    auto mine = [&](const Part& p) { return piece == 0 || p.piece == piece; };
    // The silhouette in the edge colour, then the lit faces inside it; each
    // fitting brings its own edge so it reads as a ring over the pipe.
    setColor(cr, edge);
    for (const Part& p : L.parts)
        if (mine(p)) {
            polygonPath(cr, outlineOfPart(L, p), m);
            cairo_fill(cr);
        }
    for (const Part& p : L.parts)
        if (mine(p) && p.kind == PartKind::Body) drawShadedFace(cr, L, p, base, m);
    for (const Part& p : L.parts) {
        if (!mine(p) || p.kind == PartKind::Body) continue;
        setColor(cr, edge);
        polygonPath(cr, outlineOfPart(L, p), m);
        cairo_fill(cr);
        drawShadedFace(cr, L, p, fittingColor(base), m);
    }
    for (const Valve& v : L.shape->valves)
        if (piece == 0 || v.piece == piece) drawValve(cr, *L.shape, v, m);
}

// The shadow: the same silhouette as a soft dark shape with a darker rim,
// and a dashed line where each piece meets the next as a hint.
void drawShadow(cairo_t* cr, const Layout& L, const Map& m)
{
    Rgb rim = hex(0x4b3f5e), fill = hex(0x8a7f9e);
    cairo_push_group(cr);
    setColor(cr, rim);
    for (const Part& p : L.parts) {
        polygonPath(cr, outlineOfPart(L, p), m);
        cairo_fill(cr);
    }
    setColor(cr, fill);
    for (const Part& p : L.parts) {
        if (p.kind != PartKind::Body) continue;
        double s0, s1, half;
        insetOf(p, s0, s1, half);
        polygonPath(cr, band(L.lines[p.run], s0, s1, -half, half), m);
        cairo_fill(cr);
    }
    for (const Part& p : L.parts) {
        if (p.kind == PartKind::Body) continue;
        double s0, s1, half;
        insetOf(p, s0, s1, half);
        setColor(cr, rim);
        polygonPath(cr, outlineOfPart(L, p), m);
        cairo_fill(cr);
        setColor(cr, mix(fill, rim, 0.25));
        polygonPath(cr, band(L.lines[p.run], s0, s1, -half, half), m);
        cairo_fill(cr);
    }
    for (const Valve& v : L.shape->valves) {
        setColor(cr, rim);
        polygonPath(cr, stemOf(*L.shape, v), m);
        cairo_fill(cr);
        circlePath(cr, m(wheelCentre(*L.shape, v)), kWheelRadius);
        cairo_fill(cr);
        setColor(cr, fill);
        circlePath(cr, m(wheelCentre(*L.shape, v)), kWheelRadius - kOutline);
        cairo_fill(cr);
    }
    static const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, lighter(fill, 0.55));
    for (auto [run, s] : L.seams) {
        V p, t;
        L.lines[run].at(s, p, t);
        double h = L.shape->thickness / 2 + kCollarWiden - kOutline;
        V a = m(p + leftOf(t) * h), b = m(p - leftOf(t) * h);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.55);
}

// Design points of a piece's silhouette, or of the whole pipe with piece 0.
std::vector<V> silhouettePoints(const Layout& L, int piece)
{
    std::vector<V> pts;
    for (const Part& p : L.parts)
        if (piece == 0 || p.piece == piece)
            for (V q : outlineOfPart(L, p)) pts.push_back(q);
    for (const Valve& v : L.shape->valves)
        if (piece == 0 || v.piece == piece) {
            for (V q : stemOf(*L.shape, v)) pts.push_back(q);
            for (V q : wheelOutline(*L.shape, v)) pts.push_back(q);
        }
    return pts;
}

// The smallest even picture size, centred on `centre`, holding the points
// after `turn` (a point relative to the centre, y up).
void fitPicture(const std::vector<V>& pts, V centre, const std::function<V(V)>& turn, int& w, int& h)
{
    double ex = 0, ey = 0;
    for (V q : pts) {
        V r = turn(q - centre);
        ex = std::max(ex, std::fabs(r.x));
        ey = std::max(ey, std::fabs(r.y));
    }
    w = 2 * static_cast<int>(std::ceil(ex + 1.5)); // a pixel to spare for the smooth edge
    h = 2 * static_cast<int>(std::ceil(ey + 1.5));
}

// Counter-clockwise by the placed mark's angle, y up.
V unturn(V r)
{
    double a = pipes::kPlacedRotation * kPi / 180;
    return {r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)};
}

V noTurn(V r) { return r; }

// ============================================================================
// Background
// ============================================================================

void drawBackground(cairo_t* cr)
{
    RoomStyle room;
    room.wall = hex(0xcdebe6);
    room.floor = hex(0xf2d3b3);
    room.floorTop = 640;
    room.wallPattern = Pattern::Tiles;
    room.floorPattern = Pattern::Checks;
    drawRoom(cr, 1024, 768, room);
    // The two kittens peek over the board's top edge, either side of the
    // sign: the loose pieces of every set lie in the corners and beside the
    // board, clear of their faces.
    KittenStyle orange;
    orange.fur = Fur::Orange;
    orange.pose = Pose::FaceCloseUp;
    orange.eyes = Eyes::Happy;
    orange.lookX = 0.3;
    drawKitten(cr, orange, 272, 100, 96);
    KittenStyle grey;
    grey.fur = Fur::Grey;
    grey.pose = Pose::FaceCloseUp;
    grey.mouth = Mouth::Open;
    grey.lookX = -0.3;
    drawKitten(cr, grey, 752, 100, 96);
    // A pegboard behind the pipe, so the outline stands out from the tiles.
    Rgb board = hex(0xffe2c4);
    roundRectPath(cr, 196, 146, 632, 474, 56);
    fillOutlined(cr, board, 5);
    roundRectPath(cr, 214, 164, 596, 438, 44);
    fillFlat(cr, lighter(board, 0.35));
    cairo_save(cr);
    roundRectPath(cr, 214, 164, 596, 438, 44);
    cairo_clip(cr);
    setColor(cr, darker(board, 0.12));
    for (double y = 186; y < 600; y += 34)
        for (double x = 236; x < 800; x += 34) {
            ellipsePath(cr, x, y, 3.2, 3.2);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // A sign over the board and a few drops from the leak.
    drawPanel(cr, 352, 22, 320, 72, hex(0xfff6ea), hex(0x8fd3c9));
    // A thin outline, so the letters keep their holes even at 1x.
    drawText(cr, "Fix the pipe!", 512, 58, 40, hex(0x4fb3a6), hex(0x2f6f68), 2.5);
    drawWaterDrop(cr, 170, 196, 26);
    drawWaterDrop(cr, 148, 236, 18);
    drawWaterDrop(cr, 872, 214, 24);
}

} // namespace

ASSET_GROUP(pipes)
{
    out.png("pipe_fixing_view_bg.png", 1024, 768, drawBackground);
    const std::vector<Shape> all = shapes();
    for (int set = 1; set <= pipes::kBoardCount; ++set) {
        const pipes::Board& board = pipes::kBoards[set - 1];
        const Shape& shape = all[set - 1];
        {
            Layout L = layout(shape);
            V centre{board.shadowPos.x, board.shadowPos.y};
            int w = 0, h = 0;
            fitPicture(silhouettePoints(L, 0), centre, noTurn, w, h);
            out.png(board.shadowFile, w, h, [shape, centre, w, h](cairo_t* cr) {
                Layout drawn = layout(shape);
                drawShadow(cr, drawn, [&](V g) { return V{w / 2.0 + g.x - centre.x, h / 2.0 - (g.y - centre.y)}; });
            });
        }
        for (int i = board.pieces.first; i <= board.pieces.last; ++i) {
            Layout L = layout(shape);
            V centre{board.targets[i - 1].x, board.targets[i - 1].y};
            int w = 0, h = 0;
            fitPicture(silhouettePoints(L, i), centre, unturn, w, h);
            const std::string name = board.pieces.name(i);
            out.png(name, w, h, [shape, centre, w, h, i](cairo_t* cr) {
                Layout drawn = layout(shape);
                drawPipe(cr, drawn, i, [&](V g) {
                    V r = unturn(g - centre);
                    return V{w / 2.0 + r.x, h / 2.0 - r.y};
                });
            });
        }
    }
}
