// The asset kit: how the game's pictures, sounds and particle files are made.
//
// assetgen draws every picture with cairo, synthesises every sound and writes
// every particle file, the same bytes on every run. Each screen adds its own
// file tools/assetgen/art_NAME.cpp and registers a group there; nothing else
// needs editing (the build globs tools/assetgen/*.cpp):
//
//     #include "tools/assetgen/kit.h"
//     using namespace kit;
//     ASSET_GROUP(spa) {
//         out.png("spa_bg.png", 1024, 768, [](cairo_t* cr) {
//             drawRoom(cr, 1024, 768, {pal::lilac, pal::peach, 560, Pattern::Dots});
//         });
//         out.sound("spa_plop.mp3", [] {
//             Sound s = silence(0.3);
//             addPop(s, 0, 600, 0.8);
//             finish(s);
//             return s;
//         });
//         out.particles("spa_sparkle.plist", [] { ParticleSpec p; p.duration = 0.3; return p; });
//     }
//
// `assetgen --out DIR --contact-sheet sheet.png [--only GROUP]` also writes one
// PNG with every picture and its name and size: look at it. `--list` prints
// every file with its group. Every picture is written twice: DIR/NAME at
// density 1 and DIR/2x/NAME at density 2 (twice the pixels each way); a text
// file whose bytes depend on the density (a particle file with its picture
// inside) gets a 2x copy too.
//
// Jobs are closures run later on worker threads, so a drawing function must be
// self-contained (no shared mutable state) and deterministic (no clocks, no
// std::rand: use kit::Rng with a fixed seed). A name produced by two groups is
// reported and the alphabetically first group's version is kept.
//
// Coordinates: every draw function works in cairo's user space of the picture
// being drawn: origin top left, y DOWN, 1 unit = 1 design unit (the game shows
// pictures at scale 1 on a 1024 x 768 design screen), which is one pixel of
// the 1x picture and two of the 2x one (see Density below). The game's design space
// has y UP; designToPixel() converts a design point into a sprite's picture.
//
// Sizing: size a picture from the layout that shows it. A sprite centred at
// design (sx, sy) with a w x h picture covers x in [sx - w/2, sx + w/2] and
// y in [sy - h/2, sy + h/2]; bounding-box hit tests use exactly that box.
//
// Manifest: tests/game/manifest_test.cpp scans app/, screens/ and activities/
// for every string literal ending in .png/.mp3/.wav/.plist and checks assetgen
// produced it. A literal holding %d (a frame or item pattern) is expanded over
// the numbers written on the same line or the line above in a comment:
//
//     // assets: 1..10
//     static const char* kThumb = "dress_thumb_%d.png";
//
// "assets: 1..10" gives 1 to 10, "assets: 1,2,5" a list, "1..3,7" both;
// several patterns on one line share it. Animate::create("x_%d.png", 1, 5, t)
// needs no comment: its literal frame range is read. Any other pattern
// without numbers fails the test, so every name the code can load is checked.
// Names assembled at run time from pieces are invisible to the scan: keep
// each file name (or pattern) whole in one literal.
//
// Pictures the shell draws that several activities share (art_shell.cpp):
//   hand.png 130 x 110        pointing hand, finger pointing LEFT (rotate it)
//   bubble.png 96 x 96        foam bubble (also the probes: scale 0.5 = 48 px)
//   waterDrop.png 44 x 60     drop drawn TIP DOWN: the screens flip it vertically
//   tool_tray.png 300 x 140   the tray the soap, shower and towel rest on
//   shop.png 150 x 100        soap bar
//   shower_on_tray.png / shower_use.png 220 x 190   hand shower: head at the
//                             upper left (design offset about (-28, +28),
//                             where the screens put the probe), plate facing
//                             left, handle down to the right
//   towel_use.png 210 x 150   towel held bunched (shown at 0.5 on the tray)
//   video_btn.png 90 x 90     centred over a locked thumbnail: a light veil and
//                             a small video badge in its lower right corner
//   next_button.png 170 x 110, popop.png 780 x 640
//   (its lower band, screen y 90..200, is a shelf), popop_done_button.png
//   120 x 110, level/share/home_button.png 96 x 96 round.
// Sounds (sounds.cpp) and particle files (particles.cpp) are all made there.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

// ============================================================================
// Registry and output
// ============================================================================

struct Sound {
    std::vector<float> samples; // mono, -1 .. 1 (clipped when encoded)
    int rate = 22050;           // 22050 or 44100
};

struct ParticleSpec; // below

// What a sound is for decides how loud it is made (see kSoundTargets in
// kit_sound.cpp): every sound of a class comes out at its class's loudness.
enum class SoundClass {
    Effect, // one-shot effects: buttons, picks, pours
    Loop,   // held tools' loops, heard for seconds under the rest
    Cheer,  // the rewards after a step and at the end of an activity
    Music,  // the background tune, played at a fifth of full volume
};
struct SoundTarget {
    SoundClass cls;
    const char* name; // as printed by `assetgen --sound-classes`
    double lufs;      // integrated loudness the class is levelled to
};
const SoundTarget& soundTarget(SoundClass c);
constexpr double kTruePeakCeiling = -1.0; // dBTP, after the MP3 coder

using DrawFn = std::function<void(cairo_t*)>;
using SoundFn = std::function<Sound()>;
using TextFn = std::function<std::string()>;
using ParticleFn = std::function<ParticleSpec()>;

// Collects a group's files; they are generated after all groups registered.
class Out {
public:
    // A w x h PNG with alpha; draw starts on a fully transparent canvas.
    void png(const std::string& name, int w, int h, DrawFn draw);
    // "x.mp3": mono MP3 through LAME (loops stay gapless for decoders that
    // read the encoder-delay tag); "x.wav": 16-bit PCM.
    // Every sound is levelled to its class's loudness under the true-peak
    // ceiling when it is written (master() below).
    void sound(const std::string& name, SoundClass cls, SoundFn make);
    // Any text file written as it is (e.g. a hand-written plist).
    void text(const std::string& name, TextFn make);
    void text(const std::string& name, std::string content);
    // A particle-editor plist (see ParticleSpec).
    void particles(const std::string& name, const ParticleFn& make);

    struct Job {
        std::string name, group;
        int kind = 0; // 0 picture, 1 sound, 2 text
        int w = 0, h = 0;
        DrawFn draw;
        SoundFn sound;
        SoundClass soundClass = SoundClass::Effect;
        TextFn text;
    };
    std::vector<Job> jobs; // filled by the calls above
    std::string group;     // set by the runner while a group registers

private:
    Job& add(const std::string& name, int kind);
};

using GroupFn = void (*)(Out&);
struct GroupRegistrar {
    GroupRegistrar(const char* name, GroupFn fn);
};
struct RegisteredGroup {
    const char* name = nullptr;
    GroupFn fn = nullptr;
};
std::vector<RegisteredGroup>& registeredGroups();

// ASSET_GROUP(name) { out.png(...); ... }  -- one per art file is typical.
#define ASSET_GROUP(NAME)                                                                                              \
    static void assetGroup_##NAME(::kit::Out& out);                                                                    \
    static ::kit::GroupRegistrar assetGroupReg_##NAME(#NAME, &assetGroup_##NAME);                                      \
    static void assetGroup_##NAME(::kit::Out& out)

// Density: every picture is made twice, at density 1 (one pixel a design
// unit) and density 2 (the 2x set), by running its draw function on a
// context scaled by the density. Draw functions keep working in design units
// and never need to know, but for pixel work of their own (a surface they
// make and read back) density() tells the density being drawn.
int density();
class DensityScope { // sets density() on this thread while alive
public:
    explicit DensityScope(int d);
    ~DensityScope();
    DensityScope(const DensityScope&) = delete;
    DensityScope& operator=(const DensityScope&) = delete;

private:
    int previous_;
};

// Encoders, usable directly (the runner uses them too).
// A w x h design-unit picture: w * density() x h * density() PNG pixels.
std::string encodePng(int w, int h, const DrawFn& draw); // PNG bytes
// Draws `draw` on a w x h canvas, shrunk about (ax, ay) just enough that
// everything it draws keeps `margin` from every edge (not at all when it
// already does): for a picture whose drawing would be cut at its edge, the
// point the screen places it by stays where it was.
void drawInside(cairo_t* cr, double w, double h, double ax, double ay, const DrawFn& draw, double margin = 2);
std::string encodeSurfacePng(cairo_surface_t* surface); // an ARGB32 image surface
std::string encodeMp3(const Sound& s, int kbps = 64);   // 64+ keeps the gapless tag
std::string encodeWav(const Sound& s);
std::string gzipBytes(const std::string& data); // deterministic gzip
std::string base64(const std::string& data);

// ============================================================================
// Deterministic randomness
// ============================================================================

struct Rng {
    uint32_t s = 0x12345678u;
    explicit Rng(uint32_t seed = 1) : s(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t next();
    double uni();                     // 0 .. 1
    double range(double a, double b); // a .. b
    double sym();                     // -1 .. 1
};

// ============================================================================
// Palette: warm pastels, each with a darker outline made by outlineOf()
// ============================================================================

struct Rgb {
    double r = 0, g = 0, b = 0;
};
constexpr Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t);     // t = 0 gives a
Rgb lighter(Rgb c, double t = 0.35); // towards white
Rgb darker(Rgb c, double t = 0.35);  // towards black
Rgb outlineOf(Rgb fill);             // the outline colour for a fill

// constexpr, so static tables in any art file may use them safely.
namespace pal {
inline constexpr Rgb cream = hex(0xfff3e0), peach = hex(0xffd3b6), coral = hex(0xff9e8c), pink = hex(0xffb8cf),
                     rose = hex(0xf27ea0), lilac = hex(0xd9c2f0), lavender = hex(0xb7a4e8), sky = hex(0xa9dcf5),
                     aqua = hex(0x8fe0dc), mint = hex(0xbdebc8), leaf = hex(0x8fd18c), butter = hex(0xfff0a6),
                     honey = hex(0xffcc66), white = hex(0xffffff), wood = hex(0xe8b483), woodDark = hex(0xc98b5c);
// The kittens' own colours.
inline constexpr Rgb orangeFur = hex(0xffad5c), orangeStripe = hex(0xf0883a), greyFur = hex(0xb9bdc9),
                     greyStripe = hex(0x9095a6), muzzle = hex(0xfff7ee), innerEar = hex(0xffbfc8), nose = hex(0xff8fa3),
                     eye = hex(0x3b2a35);
// The general outline (text, glyphs) and shadow colour.
inline constexpr Rgb outline = hex(0x5a2e3a), shadow = hex(0x4a2a30);
} // namespace pal

// ============================================================================
// Shapes (paths, then fill and outline)
// ============================================================================

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with a soft top-lit gradient of `fill` (the path's
// extents) and strokes it with outlineOf(fill), `line` pixels wide. line 0
// draws no outline. The path is consumed.
void fillOutlined(cairo_t* cr, Rgb fill, double line = 4, double alpha = 1.0);
void fillFlat(cairo_t* cr, Rgb fill, double alpha = 1.0); // consumes the path
// A white gloss highlight (an ellipse) at the top of a w x h box.
void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.45);
// A soft elliptic shadow on the ground below a thing.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.18);
void drawStar(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line = 3);
void drawHeart(cairo_t* cr, double cx, double cy, double size, Rgb fill, double line = 3);
void drawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb fill = {1, 1, 0.85});
void drawFlower(cairo_t* cr, double cx, double cy, double r, Rgb petals, Rgb centre);

// A paw print (four toes and a pad), centred, about `size` across.
void drawPawPrint(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha = 1.0);
// A title: bold letters, each its own colour from `colors` (cycled), with a
// thick dark outline and a gentle wave along the line.
// maxWidth > 0 shrinks the letters to fit that width.
// The one face every word in the pictures is drawn in.
constexpr const char* kTitleFamily = "URW Gothic";
void selectTitleFont(cairo_t* cr);
// Empty when the face is installed, else why the pictures cannot be drawn.
std::string titleFontProblem();

void drawTitle(cairo_t* cr, const std::string& text, double cx, double cy, double size, const std::vector<Rgb>& colors,
               double wave = 0.06, double maxWidth = 0);
// Bold friendly text centred on (cx, cy) with a dark outline (outline 0: none).
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill = {1, 1, 1},
              Rgb outline = {0.35, 0.2, 0.25}, double outlineW = 6);

// ============================================================================
// Buttons
// ============================================================================

enum class Glyph { None, Play, Next, Previous, Home, Share, Level, Video, Check, Cross, More, Lock, Star, Heart };

struct ButtonStyle {
    Rgb color = {1.0, 0.62, 0.55}; // face colour (pal::coral)
    Glyph glyph = Glyph::None;     // drawn centred, white with an outline
    std::string label;             // a short word; with a glyph, the word goes right of it
    bool round = false;            // a circle of diameter min(w, h) instead of a pill
};
// A big rounded button filling the box (x, y, w, h) less a 4 px margin for the
// outline and a little drop shadow.
void drawButton(cairo_t* cr, const ButtonStyle& s, double x, double y, double w, double h);
// Just the glyph, white with an outline, fitting a square of side `size`.
void drawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb fill = {1, 1, 1});

// ============================================================================
// Kittens
// ============================================================================
//
// drawKitten(cr, style, x, y, size): (x, y) is the CENTRE OF THE HEAD and size
// is the HEAD'S WIDTH (cheek to cheek, ears not included), in pixels. Every
// pose draws the same head, so the two kittens look alike on every screen.
// Relative to (x, y), in units of size (u = size), y down:
//   ears           tips at (+-0.33u, -0.62u)
//   head           ellipse, half-width 0.5u, half-height 0.42u
//   eyes           centres (+-0.2u, -0.04u), each about 0.18u x 0.22u
//   nose           (0, +0.12u); mouth just below, to +0.22u
//   cheeks (blush) (+-0.3u, +0.14u)
//   forehead       (0, -0.25u)
//   Sitting:   body from +0.3u to +1.35u (bottom, sitting on it), paws at
//              (+-0.18u, +1.26u), tail to the right (to +0.88u)
//   Standing:  body from +0.3u to +1.05u, arms hanging, hands at (+-0.42u,
//              +0.95u), legs +0.9u to +1.6u, feet at (+-0.21u, +1.62u)
//              (bottom +1.71u)
//   FaceCloseUp: the head only, with a hint of shoulders down to +0.75u
// kittenLayout() returns the same points in pixels for a given placement, and
// kittenExtent() the box to size a canvas with.
enum class Fur { Orange, Grey };
enum class Pose { Sitting, Standing, FaceCloseUp };
enum class Eyes { Open, Blink, Happy }; // Happy: closed upward arcs (content)
enum class Mouth { Smile, Open, Small };

struct KittenStyle {
    Fur fur = Fur::Orange;
    Pose pose = Pose::Sitting;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    bool blush = true;
    bool whiskers = true;
    double lookX = 0;  // -1 .. 1: pupils look left .. right
    double tilt = 0;   // head tilt in degrees, clockwise
    double stride = 0; // Standing: 0 feet together .. 1 legs apart mid-step
    // FaceCloseUp: the body carries on down to this many head widths below
    // the head's centre as one shape, striped and with a chest patch
    // (0: the shoulders only).
    double bodyTo = 0;
};

struct Pt {
    double x = 0, y = 0;
};
struct Box {
    double x = 0, y = 0, w = 0, h = 0; // top-left and size, pixels
};
struct KittenLayout {
    Pt head, leftEye, rightEye, nose, mouth, leftCheek, rightCheek, forehead;
    Pt leftEar, rightEar;   // ear tips
    Pt leftPaw, rightPaw;   // front paws (sitting) or hands (standing)
    Pt leftFoot, rightFoot; // standing only (same as paws otherwise)
    Box face;               // the face area (eyes, nose, mouth, cheeks)
    Box headBox;            // head without ears
    Box body;               // torso, for clothes
    Box all;                // everything drawn, tail and ears included
};
// u is the kitten's size, the unit every part of it is measured in.
KittenLayout kittenLayout(const KittenStyle& s, double x, double y, double u);
Box kittenExtent(const KittenStyle& s, double size); // relative to the head centre
void drawKitten(cairo_t* cr, const KittenStyle& s, double x, double y, double u);

// ============================================================================
// Things: tools, bubbles, drops, hands, furniture
// ============================================================================
//
// Each draws centred on (cx, cy) fitting about `size` pixels in its longer
// direction unless noted. Colours default to the kit's.
void drawBubble(cairo_t* cr, double cx, double cy, double r, double alpha = 1.0);
void drawWaterDrop(cairo_t* cr, double cx, double cy, double size, Rgb c = {0.55, 0.8, 1.0}, bool tipDown = false);
void drawSoap(cairo_t* cr, double cx, double cy, double size, Rgb c = {1.0, 0.72, 0.82});
// The head (its working end) lies up and left of (cx, cy), facing left; the
// handle runs down to the right.
void drawShowerHead(cairo_t* cr, double cx, double cy, double size, bool spraying = false);
void drawTowel(cairo_t* cr, double cx, double cy, double size, Rgb c = {0.6, 0.82, 1.0}, bool folded = true);
void drawHairBrush(cairo_t* cr, double cx, double cy, double size, Rgb c = {1.0, 0.6, 0.7});
void drawSponge(cairo_t* cr, double cx, double cy, double size, Rgb c = {1.0, 0.88, 0.45});
void drawHairDryer(cairo_t* cr, double cx, double cy, double size, Rgb c = {0.75, 0.65, 1.0});
void drawBottle(cairo_t* cr, double cx, double cy, double size, Rgb c, Rgb cap = {1, 1, 1});
void drawJar(cairo_t* cr, double cx, double cy, double size, Rgb c, Rgb lid = {1.0, 0.8, 0.5});
// A kitten-ish hand (fingers up, palm facing) with rounded nails; nail colour
// alpha 0 gives plain nails. pointing: only the index finger out (hint hand).
void drawHand(cairo_t* cr, double cx, double cy, double size, Rgb fur = {1.0, 0.86, 0.7}, Rgb nails = {1.0, 0.92, 0.92},
              bool pointing = false);
// The orange kitten's paw raised to show its painted nails, as the nail
// screen shows it: palm and four toes as one shape, a nail on each toe, a
// lilac sleeve. Palm centre near (cx, cy); size is the height.
void drawPaintedPaw(cairo_t* cr, double cx, double cy, double size, Rgb nails);
// A tray that tools rest on: a rounded board seen from the front, filling the box.
void drawTray(cairo_t* cr, double x, double y, double w, double h, Rgb c = {0.98, 0.86, 0.7});
// A panel / card with a soft border filling the box (popups, menus).
void drawPanel(cairo_t* cr, double x, double y, double w, double h, Rgb c = {1.0, 0.96, 0.9},
               Rgb border = {1.0, 0.7, 0.6});

// ============================================================================
// Backgrounds
// ============================================================================

enum class Pattern { None, Dots, Stripes, Checks, Hearts, Stars, Tiles, Waves, Paws };
// Soft pattern over a box, in a slightly lighter/darker shade of `base`.
void drawPattern(cairo_t* cr, Pattern p, double x, double y, double w, double h, Rgb base, double scale = 1.0);
struct RoomStyle {
    Rgb wall = {1.0, 0.88, 0.82};
    Rgb floor = {0.9, 0.74, 0.6};
    double floorTop = 560; // pixel row where the floor starts (y down)
    Pattern wallPattern = Pattern::Dots;
    Pattern floorPattern = Pattern::Tiles;
    bool window = false;  // a round-cornered window on the wall
    bool skirting = true; // a board between wall and floor
};
// A room filling w x h: patterned wall, a floor with perspective-free planks or
// tiles, a skirting board, optional window. Draw furniture on top.
void drawRoom(cairo_t* cr, int w, int h, const RoomStyle& s);
// A vertical gradient with a pattern: for menus and panels.
void drawSoftBackground(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, Pattern p = Pattern::None);

// Design point (X, Y), y up, to a pixel of the picture of a sprite centred at
// design (spriteX, spriteY) whose picture is w x h.
Pt designToPixel(double X, double Y, double spriteX, double spriteY, int w, int h);

// ============================================================================
// Particles: the particle-editor plist
// ============================================================================

struct ParticleSpec {
    int maxParticles = 50;
    double duration = -1;                 // seconds; -1 forever (ambient, sprays)
    int emitterType = 0;                  // 0 gravity, 1 radial
    double angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    double speed = 100, speedVariance = 0;
    double gravityx = 0, gravityy = 0; // y up
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    double particleLifespan = 1, particleLifespanVariance = 0;
    double startParticleSize = 20, startParticleSizeVariance = 0;
    double finishParticleSize = -1, finishParticleSizeVariance = 0; // -1: keep
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;    // radial emitters
    double start[4] = {1, 1, 1, 1}, startVar[4] = {0, 0, 0, 0}; // r g b a, 0 .. 1
    double finish[4] = {1, 1, 1, 0}, finishVar[4] = {0, 0, 0, 0};
    int blendFuncSource = 770;      // GL_SRC_ALPHA
    int blendFuncDestination = 771; // 771 one-minus-src-alpha; 1 additive
    std::string textureFileName;    // a PNG the generator also makes, or
    std::string textureImageData;   // embedPng(...): base64 of gzip PNG
};
std::string particlePlist(const ParticleSpec& p);
// Emitters emit maxParticles / particleLifespan particles a second while their
// duration lasts, so a short burst with a small maxParticles shows only a
// few. Call this after setting duration and lifespan: the burst then emits
// about `count` particles.
void setBurstCount(ParticleSpec& p, int count);
std::string embedPng(int w, int h, const DrawFn& draw); // base64(gzip(png))

// ============================================================================
// Sound synthesis (mono float buffers)
// ============================================================================
//
// Build a sound by making buffers and mixing them in:
//   Sound s = silence(0.4);
//   addTone(s, 0.0, 0.15, 880, 0.5, Wave::Sine, env(0.005, 0.12));
//   addNoise(s, 0.05, 0.3, 0.3, bandpass(2000, 1.5), env(0.01, 0.2));
//   finish(s);   // trims DC, normalises to the peak given, fades the tail
// A loop: build it a little long, finish(s, 0.7, 0, 0) (no fades), then
// makeLoop(s) folds the end into the start; 44100 Hz keeps the encoder's
// start-up gap short for decoders that ignore the gapless tag.
enum class Wave { Sine, Triangle, Square, Saw, SoftSquare };

struct Envelope {
    double attack = 0.005;                 // seconds to full
    double decay = 0.2;                    // seconds from full to `sustain` level
    double sustain = 0.0;                  // level held until release
    double release = 0.05;                 // seconds to 0 at the end of the note
    double at(double t, double len) const; // gain at time t of a note of length len
};
Envelope env(double attack, double decay, double sustain = 0.0, double release = 0.05);

// Simple biquad filter settings for noise and tones.
struct Filter {
    int type = 0; // 0 none, 1 low-pass, 2 high-pass, 3 band-pass
    double freq = 1000, q = 0.707;
};
Filter lowpass(double f, double q = 0.707);
Filter highpass(double f, double q = 0.707);
Filter bandpass(double f, double q = 1.0);
void applyFilter(std::vector<float>& x, int rate, const Filter& f);

Sound silence(double seconds, int rate = 22050);
// A note from `start` lasting `len` s; freq may glide to freqEnd (0: none).
void addTone(Sound& s, double start, double len, double freq, double gain, Wave w = Wave::Sine, Envelope e = {},
             double freqEnd = 0, double vibrato = 0);
// Several notes at once (freqs in Hz).
void addChord(Sound& s, double start, double len, const std::vector<double>& freqs, double gain,
              Wave w = Wave::Triangle, Envelope e = {});
// Filtered noise; seed makes it repeatable and different per call.
void addNoise(Sound& s, double start, double len, double gain, Filter f = {}, Envelope e = {}, uint32_t seed = 1);
// A quick pitch-dropping "bloop" (pops, plops, bubbles).
void addPop(Sound& s, double start, double freq, double gain, double len = 0.08);
// Equal-tempered note: midi 69 = A4 = 440 Hz.
double midi(double note);
// Removes DC, scales the peak to `peak`, short fade-in/out against clicks.
void finish(Sound& s, double peak = 0.85, double fadeIn = 0.002, double fadeOut = 0.01);
// Makes a sound loop without a click: crossfades its last `xfade` seconds
// into its start and drops them, so sample N-1 flows into sample 0.
void makeLoop(Sound& s, double xfade = 0.15);
// Gentle level riding for music: above `thresholdDb` (dBFS, RMS over about
// 100 ms) the level rises only 1/ratio as fast. Wraps round for loops.
void compress(Sound& s, double thresholdDb, double ratio, bool circular);
// Scales the sound to its class's loudness and holds its true peak under
// the ceiling with a look-ahead limiter (wrapping round for loops and
// music, so the seam stays whole). Called on every sound as it is written.
// lufsShift and peakShift (dB) move the aim, to make up for the MP3 coder.
void master(Sound& s, SoundClass cls, double lufsShift = 0, double peakShift = 0);
// The sound mastered to its class and encoded (MP3, or WAV when wav): an MP3
// is decoded again and measured, and mastered once more with the coder's
// loss or overshoot made up, so the file itself meets the target.
std::string encodeMastered(Sound s, SoundClass cls, bool wav);

} // namespace kit
