// The asset kit's registry, encoders, palette, shapes, buttons, patterns,
// backgrounds and particle plists. Kittens live in kit_kitten.cpp, tools and
// other things in kit_things.cpp, sound synthesis in kit_sound.cpp.
#include "tools/assetgen/kit.h"

#include <fontconfig/fontconfig.h>
#include <lame/lame.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kit {

// ============================================================================
// Registry
// ============================================================================

std::vector<RegisteredGroup>& registeredGroups()
{
    // A function-local static is built on the first call, so a registrar constructed during static
    // initialisation can push here whatever order the translation units start up in. A
    // namespace-scope vector might not exist yet at that point.
    static std::vector<RegisteredGroup> groups;
    return groups;
}

GroupRegistrar::GroupRegistrar(const char* name, GroupFn fn) { registeredGroups().push_back({name, fn}); }

// Stamps a new job with the group now set in this Out and hands it back for the caller to
// complete. kind picks the payload: 0 for a picture, 1 for a sound, 2 for text. The reference
// points at the element inside jobs, so the callers here fill it in at once, before another add
// can move it.
Out::Job& Out::add(const std::string& name, int kind)
{
    Job j;
    j.name = name;
    j.group = group;
    j.kind = kind;
    jobs.push_back(std::move(j));
    return jobs.back();
}

// The draw function is stored, not called: it runs when the job is carried out. Whatever a lambda
// captures must still be valid then, which is why the pour frames of the spa group capture their
// loop counter by value.
void Out::png(const std::string& name, int w, int h, DrawFn draw)
{
    Job& j = add(name, 0);
    j.w = w;
    j.h = h;
    j.draw = std::move(draw);
}

void Out::sound(const std::string& name, SoundClass cls, SoundFn make)
{
    Job& j = add(name, 1);
    j.sound = std::move(make);
    j.soundClass = cls;
}

void Out::text(const std::string& name, TextFn make) { add(name, 2).text = std::move(make); }

void Out::text(const std::string& name, std::string content)
{
    // The string is held through a shared pointer, so copying the closure copies a pointer and not
    // the text. Each call still returns its own copy, so the job can be run more than once.
    auto shared = std::make_shared<std::string>(std::move(content));
    text(name, [shared] { return *shared; });
}

void Out::particles(const std::string& name, const ParticleFn& make)
{
    // make is a reference parameter that may be gone by the time the job runs, so the closure
    // keeps its own copy. The spec is built at that later moment too, so a texture embedded by
    // make is drawn with the density then in force.
    text(name, [make] { return particlePlist(make()); });
}

// ============================================================================
// Encoders
// ============================================================================

// --- density -----------------------------------------------------------------

namespace {
// One value per thread: a picture being encoded on one thread cannot change the density of
// another. A new thread starts at 1 and does not inherit a DensityScope opened by its parent.
thread_local int tDensity = 1;
}

int density() { return tDensity; }

// Anything below 1 becomes 1, since encodePng multiplies the picture size by this value and zero
// would leave no pixels. The old value is kept and put back by the destructor, so scopes can nest,
// as long as they end in reverse order on the thread that opened them.
DensityScope::DensityScope(int d) : previous_(tDensity) { tDensity = d < 1 ? 1 : d; }
DensityScope::~DensityScope() { tDensity = previous_; }

// --- PNG ---------------------------------------------------------------------
//
// Our own writer over zlib, not cairo's: libpng tries every row filter on
// every row and deflate searches hard, which was most of the generator's
// time. One filter for all rows (Paeth: it predicts soft gradients and flat
// fills alike) and run-length deflate give files about as small in a
// fraction of the time.

namespace {

// PNG stores its numbers with the most significant byte first. 900 is 0x384 and becomes 00 00 03
// 84. The WAV writer needs the opposite order and has its own put16 and put32.
void put32be(std::string& o, uint32_t v)
{
    o += char(v >> 24);
    o += char(v >> 16);
    o += char(v >> 8);
    o += char(v);
}

// The length field counts the data alone, while the checksum covers the four type letters and the
// data, so those two are joined in body first. With empty data, as for IEND, the length is 0 and
// the checksum is taken over the type letters.
void pngChunk(std::string& out, const char* type, const std::string& data)
{
    put32be(out, uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    put32be(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// Written without branches so the compiler can run it over many bytes at once.
inline uint8_t paeth(int a, int b, int c)
{
    // The predictor is p = a + b - c, with a to the left, b above and c above left. Its distances
    // reduce to |p - a| = |b - c|, |p - b| = |a - c| and |p - c| = |a + b - 2c|. For a = 10, b =
    // 20, c = 12 they are 8, 2 and 6, so b is chosen.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    // Ties must go to a first, then b, then c. The decoder repeats this choice to undo the filter,
    // so another order would give wrong pixels wherever two distances are equal.
    return uint8_t(pa <= pb && pa <= pc ? a : bc);
}

// Straight colour from premultiplied, with the same rounding as cairo's own
// PNG writer: (c * 255 + a / 2) / a, looked up rather than divided.
struct Unpremultiply {
    // Indexed by alpha first, then by the premultiplied channel, so a pixel looks up its row once
    // and uses it for all three colours.
    uint8_t t[256][256];
    Unpremultiply()
    {
        // Alpha 0 has no colour to recover and would divide by zero, so it maps to 0. For a = 128
        // and c = 64 the result is (16320 + 64) / 128 = 128. The cap at 255 matters for entries
        // where c exceeds a: a = 1 with c = 2 would give 510 and wrap in a byte.
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c) t[a][c] = a == 0 ? 0 : uint8_t(std::min(255, (c * 255 + a / 2) / a));
    }
};

// Cairo's premultiplied native-endian ARGB32 to PNG's straight RGBA rows,
// each Paeth-filtered, as one buffer ready for deflate.
std::string filteredRows(const unsigned char* data, int w, int h, int stride)
{
    // Built on the first call and only read afterwards. The language makes other threads that
    // arrive meanwhile wait until the table is complete.
    static const Unpremultiply un;
    const size_t rowBytes = size_t(w) * 4;
    // Each row carries one extra byte in front for its filter type. A 300 by 224 picture at
    // density 1 has 1200 bytes of pixels per row, so 1201 are stored and the buffer holds 269024.
    std::string raw(size_t(h) * (rowBytes + 1), '\0');
    // PNG treats the row above the first one as zeros, which is what prev starts with. Both
    // buffers hold unfiltered bytes, because the predictor works on original values and not on
    // filtered ones.
    std::vector<uint8_t> prev(rowBytes, 0), cur(rowBytes);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the stride, which may be larger than the width in bytes. Pixels
        // are then read as whole 32-bit values, so the shifts below pick the right channels on
        // either byte order.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint8_t* o = cur.data();
        for (int x = 0; x < w; ++x, o += 4) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            const uint8_t* row = un.t[a];
            o[0] = row[(p >> 16) & 0xff];
            o[1] = row[(p >> 8) & 0xff];
            o[2] = row[p & 0xff];
            o[3] = uint8_t(a);
        }
        uint8_t* out = reinterpret_cast<uint8_t*>(&raw[size_t(y) * (rowBytes + 1)]);
        out[0] = 4; // Paeth
        const uint8_t* c = cur.data();
        const uint8_t* u = prev.data();
        // The first pixel has no left neighbour, so a and c count as 0 and the Paeth choice always
        // comes out as the byte above. Subtracting u directly gives the same result without
        // reading before the start of the row.
        for (size_t i = 0; i < 4 && i < rowBytes; ++i) out[1 + i] = uint8_t(c[i] - u[i]);
        // The distance of 4 is one RGBA pixel, so each channel is predicted from its own kind. The
        // difference wraps modulo 256 and the decoder adds it back the same way: 5 - 250 is stored
        // as 11.
        for (size_t i = 4; i < rowBytes; ++i) out[1 + i] = uint8_t(c[i] - paeth(c[i - 4], u[i], u[i - 4]));
        // The row just read becomes the row above for the next turn, without copying. The old
        // buffer needs no clearing, as the next row overwrites all of it.
        prev.swap(cur);
    }
    return raw;
}

// Run-length matching only: after the Paeth filter our pictures are mostly
// runs (flat fills, clear margins), and it is several times faster than the
// default search for files a few percent larger.
std::string deflateBytes(const std::string& data)
{
    z_stream z;
    std::memset(&z, 0, sizeof z); // zlib's own C struct, not one of ours
    deflateInit2(&z, 6, Z_DEFLATED, 15, 8, Z_RLE);
    // deflateBound gives the largest size the output can take, so one deflate call with Z_FINISH
    // can consume the whole input and no loop for further output is needed. It depends on the
    // settings above, so it has to come after deflateInit2. total_out then gives the real length
    // for trimming.
    std::string out(deflateBound(&z, uLong(data.size())) + 16, '\0');
    // zlib declares next_in without const, hence the cast; deflate reads the input and does not
    // write to it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace

// Expects an ARGB32 image surface, because filteredRows reads four bytes per pixel. The surface is
// borrowed: the caller still owns it and destroys it.
std::string encodeSurfacePng(cairo_surface_t* surf)
{
    // Cairo may hold drawing back, so it has to be flushed before the pixel memory is read
    // directly.
    cairo_surface_flush(surf);
    const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    std::string ihdr;
    put32be(ihdr, uint32_t(w));
    put32be(ihdr, uint32_t(h));
    // The explicit length is needed here because the bytes include zeros; without it the string
    // would end at the first one. With the two sizes before it, the header comes to the 13 bytes
    // PNG requires.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no interlace
    std::string out("\x89PNG\r\n\x1a\n", 8);
    pngChunk(out, "IHDR", ihdr);
    pngChunk(
        out, "IDAT",
        deflateBytes(filteredRows(cairo_image_surface_get_data(surf), w, h, cairo_image_surface_get_stride(surf))));
    pngChunk(out, "IEND", "");
    return out;
}

std::string encodePng(int w, int h, const DrawFn& draw)
{
    const int d = density();
    // The size in pixels is the size in units times the density: 300 by 224 at density 2 gives 600
    // by 448, while draw still works in 300 by 224. A width or height below 1 is raised to 1, so
    // the surface is never empty.
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w) * d, std::max(1, h) * d);
    cairo_t* cr = cairo_create(surf);
    // Drawn from vectors in the picture's own units: a denser picture is
    // the same drawing through a scaled context, never enlarged pixels.
    cairo_scale(cr, d, d);
    // Round joins and caps are the starting state for each picture. Drawing code that sets neither
    // relies on this.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // An empty draw function is allowed and leaves the picture fully transparent.
    if (draw) draw(cr);
    cairo_destroy(cr);
    std::string bytes = encodeSurfacePng(surf);
    cairo_surface_destroy(surf);
    return bytes;
}

// Draws a picture shrunk, if necessary, so that its ink stays margin away from the edges of a w by
// h area, with the point (ax, ay) staying where it is. draw is called twice, once to measure and
// once for real, so it must produce the same picture both times; a random generator has to be
// started afresh inside it.
void drawInside(cairo_t* cr, double w, double h, double ax, double ay, const DrawFn& draw, double margin)
{
    // Drawn once unbounded, only to learn where its ink goes.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* probe = cairo_create(rec);
    // The width of a stroke's corners and ends depends on join and cap, so the probe takes them
    // from the real context. With cairo's defaults the measured ink could differ from what is
    // drawn later.
    cairo_set_line_join(probe, cairo_get_line_join(cr));
    cairo_set_line_cap(probe, cairo_get_line_cap(cr));
    draw(probe);
    cairo_destroy(probe);
    double x0 = 0, y0 = 0, iw = 0, ih = 0;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &iw, &ih);
    cairo_surface_destroy(rec);
    // The largest scale (at most 1) about (ax, ay) that keeps each side of
    // the ink inside its margin.
    double k = 1;
    auto fit = [&](double room, double reach) {
        // room is the space from the anchor to the margin on one side, reach how far the ink goes
        // that way. With w = 100, margin 5 and ax = 50 the room on the right is 45; ink ending at
        // 110 reaches 60, so k drops to 0.75. A side the ink does not reach sets no limit, and the
        // tightest side wins.
        if (reach > 1e-9) k = std::min(k, std::max(0.0, room) / reach);
    };
    fit(ax - margin, ax - x0);
    fit(w - margin - ax, x0 + iw - ax);
    fit(ay - margin, ay - y0);
    fit(h - margin - ay, y0 + ih - ay);
    cairo_save(cr);
    // Moving the anchor to the origin, scaling and moving back keeps (ax, ay) fixed. Line widths
    // shrink by k as well, in line with the ink that was measured.
    cairo_translate(cr, ax, ay);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -ax, -ay);
    draw(cr);
    cairo_restore(cr);
}

// Encodes one mono sound at a constant bit rate. The order matters to LAME: settings first, then
// lame_init_params, the samples, the flush, and last the Info tag. An empty string means that LAME
// refused the settings, for instance the sample rate.
std::string encodeMp3(const Sound& s, int kbps)
{
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, s.rate);
    lame_set_out_samplerate(lame, s.rate); // never resample
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 7); // fast; these are short, soft sounds
    // The Info tag tells decoders the encoder delay and padding, so loops wrap
    // without a gap. It needs frames of 200+ bytes: 64 kbps or more.
    lame_set_bWriteVbrTag(lame, 1);
    id3tag_init(lame);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<short> pcm(s.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Samples beyond full scale are clipped, since scaling them would overflow 16 bits and
        // turn a loud peak into a click of the opposite sign. The factor 32767 keeps both sides
        // even: 1 and -1 become 32767 and -32767.
        double v = std::clamp<double>(s.samples[i], -1.0, 1.0);
        pcm[i] = static_cast<short>(std::lround(v * 32767.0));
    }
    std::string out;
    // LAME may need up to 1.25 times the samples of a call plus 7200 bytes. Sizing for the whole
    // sound covers each chunk, and the extra space lets the same buffer serve the flush and the
    // tag frame.
    std::vector<unsigned char> buf(pcm.size() * 5 / 4 + 7200 + 16384);
    const size_t chunk = 8192;
    for (size_t i = 0; i < pcm.size(); i += chunk) {
        int n = static_cast<int>(std::min(chunk, pcm.size() - i));
        // The right channel is null because the stream is mono. A result of 0 is normal: LAME
        // keeps samples back until it can complete a frame.
        int got = lame_encode_buffer(lame, pcm.data() + i, nullptr, n, buf.data(), static_cast<int>(buf.size()));
        if (got > 0) out.append(reinterpret_cast<char*>(buf.data()), got);
    }
    // Writes out the samples LAME still holds; without it the end of the sound would be missing.
    // It must also come before the tag is fetched, because the tag describes the finished stream.
    int got = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
    if (got > 0) out.append(reinterpret_cast<char*>(buf.data()), got);
    // LAME reserved the first frame for the Info tag; fill it in now.
    size_t tagLen = lame_get_lametag_frame(lame, buf.data(), buf.size());
    // The tag frame is as long as the one reserved at the start, so it is overwritten in place and
    // the audio behind it does not move.
    if (tagLen > 0 && tagLen <= out.size()) out.replace(0, tagLen, reinterpret_cast<char*>(buf.data()), tagLen);
    lame_close(lame);
    return out;
}

// WAV stores the low byte first, so these two are the mirror image of put32be: 900 becomes 84 03
// here, and 84 03 00 00 through put32.
static void put16(std::string& o, uint16_t v)
{
    o.push_back(char(v & 0xff));
    o.push_back(char(v >> 8));
}
static void put32(std::string& o, uint32_t v)
{
    put16(o, uint16_t(v & 0xffff));
    put16(o, uint16_t(v >> 16));
}

std::string encodeWav(const Sound& s)
{
    std::string o;
    uint32_t dataLen = uint32_t(s.samples.size() * 2);
    o += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data header make 36, plus the samples. For 1000 samples dataLen is 2000, the field
    // 2036 and the whole result 2044 bytes.
    put32(o, 36 + dataLen);
    o += "WAVEfmt ";
    put32(o, 16);
    put16(o, 1); // PCM
    put16(o, 1); // mono
    put32(o, uint32_t(s.rate));
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // 16-bit mono, as do the factor 2 in dataLen and the mono field, so they have to change
    // together.
    put32(o, uint32_t(s.rate * 2));
    put16(o, 2);
    put16(o, 16);
    o += "data";
    put32(o, dataLen);
    for (float f : s.samples) {
        double v = std::clamp<double>(f, -1.0, 1.0);
        // Going through int16_t keeps the two's complement pattern of negative values: -0.5 rounds
        // to -16384, which is 0xC000 and is stored as 00 C0.
        put16(o, uint16_t(int16_t(std::lround(v * 32767.0))));
    }
    return o;
}

std::string gzipBytes(const std::string& data)
{
    z_stream z;
    std::memset(&z, 0, sizeof z); // zlib's own C struct, not one of ours
    // windowBits 15 + 16: a gzip wrapper; zlib writes mtime 0, so the bytes never change.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Same scheme as in deflateBytes: a buffer for the worst case, one Z_FINISH call, then a cut
    // to total_out.
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Turns three bytes into four characters, without line breaks. Empty input gives an empty string.
std::string base64(const std::string& data)
{
    static const char* tbl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string o;
    size_t i = 0;
    // Written as i + 2 < size because size is unsigned: size - 2 would wrap to a huge number for
    // inputs shorter than two bytes.
    for (; i + 2 < data.size(); i += 3) {
        uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        o += tbl[v >> 18];
        o += tbl[(v >> 12) & 63];
        o += tbl[(v >> 6) & 63];
        o += tbl[v & 63];
    }
    // One byte is left. Its 8 bits fill one character and part of a second, and two signs pad the
    // group to four: the byte FF becomes "/w==".
    if (i + 1 == data.size()) {
        uint32_t v = uint8_t(data[i]) << 16;
        o += tbl[v >> 18];
        o += tbl[(v >> 12) & 63];
        o += "==";
    } else if (i + 2 == data.size()) {
        // Two bytes are left, giving three characters and one sign of padding: FF FF becomes
        // "//8=".
        uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
        o += tbl[v >> 18];
        o += tbl[(v >> 12) & 63];
        o += tbl[(v >> 6) & 63];
        o += '=';
    }
    return o;
}

// ============================================================================
// Rng
// ============================================================================

uint32_t Rng::next()
{
    // xorshift32: tiny, fast and the same everywhere.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The new state is also the result. A state of 0 would stay 0 for good, so the seed must not
    // be 0. Each call moves the state on, so adding or removing one call in a drawing changes the
    // random values after it.
    return s;
}
// Uses the upper 24 bits divided by 2^24, so the result runs from 0 up to but not including 1. A
// double holds each of these values exactly, which keeps pictures the same across machines.
double Rng::uni() { return (next() >> 8) * (1.0 / 16777216.0); }
double Rng::range(double a, double b) { return a + (b - a) * uni(); }
// Maps uni to the range from -1, included, to 1, excluded. Callers multiply it by a half-width to
// scatter things around a centre.
double Rng::sym() { return uni() * 2.0 - 1.0; }

// ============================================================================
// Palette
// ============================================================================

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
// t is the share of black: darker(c, 0.25) keeps 75% of each channel. Neither this nor lighter
// limits t, so values outside 0 to 1 leave the colour range.
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
// The fill keeps 45% after darkening and 55% of that after the mix, so about a quarter of the
// outline comes from the fill itself and the rest from one fixed tone. That shared part makes
// outlines of different fills look related.
Rgb outlineOf(Rgb fill)
{
    // A deep, slightly warm shade of the fill itself reads softer than black.
    return mix(darker(fill, 0.55), hex(0x5a2e3a), 0.45);
}

// ============================================================================
// Shapes
// ============================================================================

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius can be at most half the shorter side, or the corner arcs would overlap. Asking
    // for more therefore gives a pill, or a circle when both sides are equal, and drawButton uses
    // this shape. A negative radius becomes 0.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starts a separate outline, so the first arc is not joined by a line to whatever was drawn
    // before. The function adds to the current path and does not clear it, so several boxes can be
    // painted in one go.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A radius of 0 would make the scaling impossible to invert and put the cairo context into an
    // error state, which stops all later drawing. Returning early leaves the path as it was.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its stretched shape, but the scaling is undone before anyone strokes it. An
    // outline stroked under the scaling would be thick on one axis and thin on the other.
    cairo_restore(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double line, double alpha)
{
    double x0, y0, x1, y1;
    // The gradient runs from the top to the bottom of the current path, so the extents are read
    // while the path is still there. Shapes gathered in one path therefore share one gradient.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = lighter(fill, 0.3), bottom = darker(fill, 0.07);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, fill.r, fill.g, fill.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    // A line of 0 or less means no outline. Both branches use up the path, so a caller who needs
    // the shape again must copy it first, as drawFaceMask does. Colour, line width and join stay
    // changed afterwards.
    if (line > 0) {
        cairo_fill_preserve(cr);
        Rgb o = outlineOf(fill);
        cairo_set_source_rgba(cr, o.r, o.g, o.b, alpha);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the path, so half of it lies outside: a line of 4 adds 2 units
        // on each side. Shapes near a picture's edge need that much room.
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
}

void fillFlat(cairo_t* cr, Rgb fill, double alpha)
{
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

// The box given is the area of the object, not of the highlight, which sits in its upper part. A
// 60 by 50 box at (50, 120) gets an ellipse with centre (80, 131) and radii 21.6 and 6.
void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha)
{
    ellipsePath(cr, x + w * 0.5, y + h * 0.22, w * 0.36, h * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scaling turns the round gradient into an ellipse that fades to nothing exactly at its
    // rim. Here the fill must happen before the restore, because the gradient has to be stretched
    // with the circle.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, pal::shadow.r, pal::shadow.g, pal::shadow.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, pal::shadow.r, pal::shadow.g, pal::shadow.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

static void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int points)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer radius and the inner one, and y points down, so -90
        // degrees puts the first tip at the top. Five points make ten corners, 36 degrees apart.
        double a = -M_PI / 2 + i * M_PI / points;
        double rr = (i % 2) ? r * inner : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line)
{
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    starPath(cr, cx, cy, r, 0.5, 5);
    fillOutlined(cr, fill, line);
    cairo_restore(cr);
}

static void heartPath(cairo_t* cr, double cx, double cy, double s)
{
    // The outline starts at the lower tip, goes up the left side to the notch and comes down the
    // right. For s = 14, h is 7, the tip lies 6.3 below the centre and the notch 3.15 above it.
    double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.9);
    cairo_curve_to(cr, cx - h * 1.3, cy + h * 0.05, cx - h * 0.95, cy - h * 1.05, cx, cy - h * 0.45);
    cairo_curve_to(cr, cx + h * 0.95, cy - h * 1.05, cx + h * 1.3, cy + h * 0.05, cx, cy + h * 0.9);
    cairo_close_path(cr);
}

void drawHeart(cairo_t* cr, double cx, double cy, double size, Rgb fill, double line)
{
    heartPath(cr, cx, cy, size);
    fillOutlined(cr, fill, line);
}

void drawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb fill)
{
    // A four-pointed twinkle with a soft halo.
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, fill.r, fill.g, fill.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, fill.r, fill.g, fill.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_sub_path(cr);
    // Both control points of each side lie at the same spot close to the centre, which pulls the
    // sides inward and leaves four thin tips. A larger t makes the twinkle fatter.
    double t = r * 0.16;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + t, cy - t, cx + t, cy - t, cx + r, cy);
    cairo_curve_to(cr, cx + t, cy + t, cx + t, cy + t, cx, cy + r);
    cairo_curve_to(cr, cx - t, cy + t, cx - t, cy + t, cx - r, cy);
    cairo_curve_to(cr, cx - t, cy - t, cx - t, cy - t, cx, cy - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, fill, 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFlower(cairo_t* cr, double cx, double cy, double r, Rgb petals, Rgb centre)
{
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        // Each petal is a circle 0.55 r out with a radius of 0.45 r, so the flower reaches exactly
        // r, plus the outline. The five are painted as one path and share one gradient.
        ellipsePath(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
    }
    fillOutlined(cr, petals, std::max(1.5, r * 0.1));
    // Drawn last, so that it covers the petal outlines where they meet in the middle.
    ellipsePath(cr, cx, cy, r * 0.32, r * 0.32);
    fillOutlined(cr, centre, std::max(1.5, r * 0.08));
}

void drawPawPrint(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha)
{
    double s = size;
    ellipsePath(cr, cx, cy + s * 0.15, s * 0.26, s * 0.22);
    for (int i = 0; i < 4; ++i) {
        // The toes stand at about 212, 250, 288 and 326 degrees, which is the upper half since y
        // points down.
        double a = M_PI * (1.18 + i * 0.21);
        ellipsePath(cr, cx + std::cos(a) * s * 0.42, cy + s * 0.08 + std::sin(a) * s * 0.42, s * 0.11, s * 0.13);
    }
    // Pad and toes are filled together, so with a transparent colour no overlap comes out darker.
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// ============================================================================
// Lettering
// ============================================================================

// Every word the pictures carry is drawn in one face. Glyphs are taken as
// outlines, unhinted and with unrounded advances, so the lettering does not
// depend on how the build machine's fontconfig is set up.
void selectTitleFont(cairo_t* cr)
{
    // Cairo reports nothing when this family is missing and draws with whatever fontconfig offers
    // instead. titleFontProblem exists to find that out beforehand.
    cairo_select_font_face(cr, kTitleFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Returns an empty string when the lettering font is present, otherwise a message for the person
// running the tool. It asks for the same family and weight as selectTitleFont, and the two must be
// changed together.
std::string titleFontProblem()
{
    // Fontconfig answers every request with something; a family other than
    // the one asked for is a stand-in, and every title would quietly change.
    if (!FcInit()) return "fontconfig could not be initialised";
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(kTitleFamily));
    FcPatternAddInteger(want, FC_WEIGHT, FC_WEIGHT_BOLD);
    // Fontconfig requires both substitution steps before a match; without them the result may
    // differ from what a normal request yields.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* got = FcFontMatch(nullptr, want, &result);
    std::string family, file;
    FcChar8* value = nullptr;
    // The strings belong to the matched pattern, so they are copied before the pattern is
    // destroyed below.
    if (got && FcPatternGetString(got, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<char*>(value);
    if (got && FcPatternGetString(got, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
    if (got) FcPatternDestroy(got);
    FcPatternDestroy(want);
    if (family == kTitleFamily) return "";
    return std::string("the lettering font \"") + kTitleFamily +
           "\" is not installed (Debian's fonts-urw-base35): " + "fontconfig offers " +
           (family.empty() ? std::string("nothing") : "\"" + family + "\" (" + file + ")") +
           " instead, and every title would change";
}

// Draws a word centred on (cx, cy) in three passes over all letters: a soft shadow, the outline,
// then the coloured fill. The text is walked byte by byte, so it must be plain ASCII; a longer
// UTF-8 character would be cut apart.
void drawTitle(cairo_t* cr, const std::string& text, double cx, double cy, double size, const std::vector<Rgb>& colors,
               double wave, double maxWidth)
{
    cairo_save(cr);
    selectTitleFont(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t all;
    cairo_text_extents(cr, text.c_str(), &all);
    // The outline sticks out half its width at either end, together size * 0.16, and counts
    // towards the limit. With a width of 800 and a limit of 600, size 100 becomes 75. The extents
    // are then taken again, because the position below depends on them.
    double fullW = all.x_advance + size * 0.16;
    if (maxWidth > 0 && fullW > maxWidth) {
        size *= maxWidth / fullW;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &all);
    }
    // y_bearing is negative for letters above the baseline, so subtracting it moves the baseline
    // down. With a height of 70 and a bearing of -70, the baseline lies 35 below cy.
    double x = cx - all.x_advance / 2, base = cy - all.height / 2 - all.y_bearing;
    double line = std::max(3.0, size * 0.16);
    // Outline pass for the whole word first, so letters never cut each other's outline.
    for (int pass = 0; pass < 3; ++pass) {
        double px = x;
        size_t k = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            std::string ch(1, text[i]);
            cairo_text_extents_t te;
            cairo_text_extents(cr, ch.c_str(), &te);
            // The wave depends on the letter's place alone, so the three passes put a letter at
            // the same height and its shadow, outline and fill line up.
            double dy = std::sin(double(i) * 0.9) * size * wave;
            if (text[i] != ' ') {
                cairo_new_path(cr);
                cairo_move_to(cr, px, base + dy + (pass == 0 ? line * 0.35 : 0));
                cairo_text_path(cr, ch.c_str());
                if (pass < 2) {
                    setColor(cr, pass == 0 ? darker(pal::outline, 0.2) : pal::outline, pass == 0 ? 0.35 : 1.0);
                    cairo_set_line_width(cr, line);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke(cr);
                } else {
                    // k counts drawn letters and not spaces, so a space does not use up a colour.
                    // It starts again in each pass, and colours repeat when the word is longer
                    // than the list.
                    Rgb c = colors.empty() ? pal::white : colors[k % colors.size()];
                    // The gradient moves with the letter's own height in the wave, so raised and
                    // lowered letters are shaded alike.
                    double y0 = base + dy - size * 0.75, y1 = base + dy;
                    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
                    Rgb top = lighter(c, 0.45);
                    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
                    cairo_pattern_add_color_stop_rgb(g, 0.6, c.r, c.g, c.b);
                    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.92, c.g * 0.92, c.b * 0.92);
                    cairo_set_source(cr, g);
                    cairo_fill(cr);
                    cairo_pattern_destroy(g);
                }
                ++k;
            }
            px += te.x_advance;
        }
    }
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineW)
{
    cairo_save(cr);
    selectTitleFont(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    // Centres the visible ink, bearings included, whereas drawTitle centres horizontally by the
    // advance. A narrow letter with uneven side space still sits in the middle.
    double x = cx - te.width / 2 - te.x_bearing;
    double y = cy - te.height / 2 - te.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineW > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineW);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline comes first and the fill then covers its inner half, so an outlineW of 3
        // shows 1.5 units around the letters and does not thin them.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ============================================================================
// Buttons
// ============================================================================

static void glyphPath(cairo_t* cr, Glyph g, double cx, double cy, double s)
{
    // Each case works in half-sizes around (cx, cy) and only adds to the path; drawGlyph clears
    // the path beforehand and paints it afterwards.
    double h = s / 2;
    switch (g) {
    case Glyph::Play:
        cairo_move_to(cr, cx - h * 0.55, cy - h * 0.75);
        cairo_line_to(cr, cx + h * 0.8, cy);
        cairo_line_to(cr, cx - h * 0.55, cy + h * 0.75);
        cairo_close_path(cr);
        break;
    case Glyph::Next:
    case Glyph::Previous: {
        // Both arrows are one shape: d is 1 for pointing right and -1 for the mirror image.
        double d = g == Glyph::Next ? 1 : -1;
        cairo_move_to(cr, cx - d * h * 0.8, cy - h * 0.22);
        cairo_line_to(cr, cx + d * h * 0.05, cy - h * 0.22);
        cairo_line_to(cr, cx + d * h * 0.05, cy - h * 0.7);
        cairo_line_to(cr, cx + d * h * 0.85, cy);
        cairo_line_to(cr, cx + d * h * 0.05, cy + h * 0.7);
        cairo_line_to(cr, cx + d * h * 0.05, cy + h * 0.22);
        cairo_line_to(cr, cx - d * h * 0.8, cy + h * 0.22);
        cairo_close_path(cr);
        break;
    }
    case Glyph::Home:
        cairo_move_to(cr, cx, cy - h * 0.85);
        cairo_line_to(cr, cx + h * 0.9, cy - h * 0.05);
        cairo_line_to(cr, cx + h * 0.62, cy - h * 0.05);
        cairo_line_to(cr, cx + h * 0.62, cy + h * 0.8);
        cairo_line_to(cr, cx + h * 0.2, cy + h * 0.8);
        cairo_line_to(cr, cx + h * 0.2, cy + h * 0.3);
        cairo_line_to(cr, cx - h * 0.2, cy + h * 0.3);
        cairo_line_to(cr, cx - h * 0.2, cy + h * 0.8);
        cairo_line_to(cr, cx - h * 0.62, cy + h * 0.8);
        cairo_line_to(cr, cx - h * 0.62, cy - h * 0.05);
        cairo_line_to(cr, cx - h * 0.9, cy - h * 0.05);
        cairo_close_path(cr);
        break;
    case Glyph::Share: {
        // Three joined dots.
        Pt p[3] = {{cx + h * 0.5, cy - h * 0.55}, {cx - h * 0.5, cy}, {cx + h * 0.5, cy + h * 0.55}};
        for (auto& q : p) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, q.x, q.y, h * 0.28, 0, 2 * M_PI);
        }
        double w = h * 0.13;
        for (int i : {0, 2}) {
            double dx = p[i].x - p[1].x, dy = p[i].y - p[1].y, l = std::hypot(dx, dy);
            double nx = -dy / l * w, ny = dx / l * w;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, p[1].x + nx, p[1].y + ny);
            cairo_line_to(cr, p[i].x + nx, p[i].y + ny);
            cairo_line_to(cr, p[i].x - nx, p[i].y - ny);
            cairo_line_to(cr, p[1].x - nx, p[1].y - ny);
            cairo_close_path(cr);
        }
        break;
    }
    case Glyph::Level:
        // Four squares of side 0.68 h at a step of 0.82 h leave a gap of 0.14 h and span -0.75 h
        // to 0.75 h, so the group is centred.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                roundRectPath(cr, cx - h * 0.75 + c * h * 0.82, cy - h * 0.75 + r * h * 0.82, h * 0.68, h * 0.68,
                              h * 0.16);
        break;
    case Glyph::Video:
        roundRectPath(cr, cx - h * 0.85, cy - h * 0.5, h * 1.15, h, h * 0.2);
        cairo_move_to(cr, cx + h * 0.38, cy - h * 0.1);
        cairo_line_to(cr, cx + h * 0.9, cy - h * 0.45);
        cairo_line_to(cr, cx + h * 0.9, cy + h * 0.45);
        cairo_line_to(cr, cx + h * 0.38, cy + h * 0.1);
        cairo_close_path(cr);
        break;
    case Glyph::Check:
        cairo_move_to(cr, cx - h * 0.85, cy + h * 0.0);
        cairo_line_to(cr, cx - h * 0.55, cy - h * 0.3);
        cairo_line_to(cr, cx - h * 0.2, cy + h * 0.05);
        cairo_line_to(cr, cx + h * 0.55, cy - h * 0.7);
        cairo_line_to(cr, cx + h * 0.85, cy - h * 0.4);
        cairo_line_to(cr, cx - h * 0.2, cy + h * 0.65);
        cairo_close_path(cr);
        break;
    case Glyph::Cross: {
        double a = h * 0.75, t = h * 0.24;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -a, -t, 2 * a, 2 * t);
        cairo_rectangle(cr, -t, -a, 2 * t, 2 * a);
        // The turn by 45 degrees is undone while the path remains, so the caller strokes and fills
        // it in its own coordinates.
        cairo_restore(cr);
        break;
    }
    case Glyph::More:
        for (int i = -1; i <= 1; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + i * h * 0.62, cy, h * 0.24, 0, 2 * M_PI);
        }
        break;
    case Glyph::Lock:
        roundRectPath(cr, cx - h * 0.62, cy - h * 0.1, h * 1.24, h * 0.95, h * 0.18);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - h * 0.15, h * 0.45, M_PI, 2 * M_PI);
        // The inner arc runs backwards from the right end of the outer one, so closing the path
        // gives a bent band 0.2 h thick and not a filled half disc.
        cairo_arc_negative(cr, cx, cy - h * 0.15, h * 0.25, 2 * M_PI, M_PI);
        cairo_close_path(cr);
        break;
    case Glyph::Star:
        starPath(cr, cx, cy + h * 0.05, h * 0.9, 0.48, 5);
        break;
    case Glyph::Heart:
        heartPath(cr, cx, cy + h * 0.05, s * 0.9);
        break;
    case Glyph::None:
        break;
    }
}

void drawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb fill)
{
    if (g == Glyph::None) return;
    cairo_save(cr);
    cairo_new_path(cr);
    // The bars of the cross overlap in the middle. Under the even-odd rule, which a caller may
    // have set, that overlap would be a hole; the winding rule keeps it filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glyphPath(cr, g, cx, cy, size);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, std::max(2.0, size * 0.09));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking before filling lets the fill hide the inner half of the line, and with it the edges
    // where parts of a glyph cross.
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawButton(cairo_t* cr, const ButtonStyle& s, double x, double y, double w, double h)
{
    cairo_save(cr);
    double m = std::max(3.0, std::min(w, h) * 0.05);
    double line = std::max(2.5, std::min(w, h) * 0.055);
    double bx = x + m, by = y + m, bw = w - 2 * m, bh = h - 2 * m - line * 0.8;
    if (s.round) {
        double d = std::min(bw, bh);
        bx += (bw - d) / 2;
        by += (bh - d) / 2;
        bw = bh = d;
    }
    double r = s.round ? bw / 2 : std::min(bh / 2, bw / 2);
    // Drop shadow, then the darker "side" so the button looks pressable.
    roundRectPath(cr, bx, by + line * 0.8, bw, bh, r);
    fillFlat(cr, darker(s.color, 0.25), 1.0);
    roundRectPath(cr, bx, by, bw, bh, r);
    fillOutlined(cr, s.color, line);
    // Gloss.
    cairo_save(cr);
    roundRectPath(cr, bx + bw * 0.1, by + bh * 0.08, bw * 0.8, bh * 0.32, r * 0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    double cx = bx + bw / 2, cy = by + bh / 2;
    double gs = std::min(bw, bh) * 0.56;
    if (!s.label.empty()) {
        double textSize = bh * 0.5;
        selectTitleFont(cr);
        cairo_set_font_size(cr, textSize);
        cairo_text_extents_t te;
        cairo_text_extents(cr, s.label.c_str(), &te);
        // Half a corner radius stays free at each end, so the label keeps off the curves, and a
        // glyph takes its share too. A label that is too wide is shrunk, while a short one is
        // never enlarged.
        double room = bw - 2 * r * 0.5 - (s.glyph != Glyph::None ? gs * 1.1 : 0);
        if (te.width > room && te.width > 0) textSize *= room / te.width;
        // Text width grows in proportion to its size, so the first measurement is rescaled and not
        // repeated: 160 wide at size 40 gives 120 at size 30.
        double textW = te.width * textSize / (bh * 0.5);
        if (s.glyph != Glyph::None) {
            // Glyph, gap and label are centred as one group: the glyph starts at cx - total / 2
            // and the label follows after 1.15 gs.
            double total = gs + gs * 0.15 + textW;
            drawGlyph(cr, s.glyph, cx - total / 2 + gs / 2, cy, gs);
            drawText(cr, s.label, cx - total / 2 + gs * 1.15 + textW / 2, cy, textSize, {1, 1, 1}, outlineOf(s.color),
                     std::max(3.0, textSize * 0.14));
        } else {
            drawText(cr, s.label, cx, cy, textSize, {1, 1, 1}, outlineOf(s.color), std::max(3.0, textSize * 0.14));
        }
    } else {
        drawGlyph(cr, s.glyph, cx, cy, gs);
    }
    cairo_restore(cr);
}

// ============================================================================
// Patterns and backgrounds
// ============================================================================

void drawPattern(cairo_t* cr, Pattern p, double x, double y, double w, double h, Rgb base, double scale)
{
    if (p == Pattern::None) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Rgb light = lighter(base, 0.35), dark = darker(base, 0.06);
    double s = 48 * scale;
    switch (p) {
    case Pattern::Dots:
        setColor(cr, light, 0.75);
        // Rows and columns run up to a cell past the area so that the far edges are covered too,
        // and the clip trims what sticks out. Odd rows are shifted by half a cell.
        for (int r = 0; r * s < h + s; ++r)
            for (int c = 0; c * s < w + s; ++c) {
                double ox = (r % 2) ? s / 2 : 0;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + c * s + ox, y + r * s, s * 0.14, 0, 2 * M_PI);
            }
        cairo_fill(cr);
        break;
    case Pattern::Stripes:
        setColor(cr, light, 0.45);
        for (double c = 0; c < w + s; c += s) cairo_rectangle(cr, x + c, y, s * 0.45, h);
        cairo_fill(cr);
        break;
    case Pattern::Checks:
        setColor(cr, light, 0.4);
        for (int r = 0; r * s < h; ++r)
            for (int c = 0; c * s < w; ++c)
                if ((r + c) % 2 == 0) cairo_rectangle(cr, x + c * s, y + r * s, s, s);
        cairo_fill(cr);
        break;
    case Pattern::Hearts:
    case Pattern::Stars:
        // Hearts and stars share a grid 1.5 cells wide, 72 units at scale 1, with odd rows shifted
        // by 36.
        for (int r = 0; r * s * 1.5 < h + s; ++r)
            for (int c = 0; c * s * 1.5 < w + s; ++c) {
                double px = x + c * s * 1.5 + ((r % 2) ? s * 0.75 : 0), py = y + r * s * 1.5;
                if (p == Pattern::Hearts) heartPath(cr, px, py, s * 0.42);
                else starPath(cr, px, py, s * 0.24, 0.5, 5);
            }
        setColor(cr, light, 0.7);
        cairo_fill(cr);
        break;
    case Pattern::Tiles:
        setColor(cr, dark, 0.5);
        cairo_set_line_width(cr, std::max(1.5, s * 0.05));
        for (double c = 0; c < w + s; c += s * 1.4) {
            cairo_move_to(cr, x + c, y);
            cairo_line_to(cr, x + c, y + h);
        }
        for (double r = 0; r < h + s; r += s * 1.4) {
            cairo_move_to(cr, x, y + r);
            cairo_line_to(cr, x + w, y + r);
        }
        cairo_stroke(cr);
        break;
    case Pattern::Paws:
        for (int r = 0; r * s * 1.6 < h + s; ++r)
            for (int c = 0; c * s * 1.6 < w + s; ++c) {
                double px = x + c * s * 1.6 + ((r % 2) ? s * 0.8 : 0), py = y + r * s * 1.6;
                cairo_save(cr);
                cairo_translate(cr, px, py);
                // The remainder cycles through -1, 0 and 1, so neighbouring paws are turned by
                // about 20 degrees left, not at all or right. drawPawPrint fills each one itself,
                // so nothing is left to fill after the loop.
                cairo_rotate(cr, ((r + c) % 3 - 1) * 0.35);
                drawPawPrint(cr, 0, 0, s * 0.5, light, 0.6);
                cairo_restore(cr);
            }
        break;
    case Pattern::Waves:
        setColor(cr, light, 0.5);
        cairo_set_line_width(cr, s * 0.12);
        for (double r = s * 0.5; r < h + s; r += s) {
            cairo_move_to(cr, x, y + r);
            // Each cell is one curve with a control point above the line and one below it. It ends
            // at the height it began, so the cells join into a continuous wave.
            for (double c = 0; c < w + s; c += s)
                cairo_curve_to(cr, x + c + s * 0.25, y + r - s * 0.2, x + c + s * 0.75, y + r + s * 0.2, x + c + s,
                               y + r);
            cairo_stroke(cr);
        }
        break;
    case Pattern::None:
        break;
    }
    cairo_restore(cr);
}

void drawSoftBackground(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, Pattern p)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // Paint covers the whole surface within the clip, not just w by h, so this is meant for a full
    // picture or a clipped area.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    drawPattern(cr, p, 0, 0, w, h, mix(top, bottom, 0.5));
}

void drawRoom(cairo_t* cr, int w, int h, const RoomStyle& s)
{
    cairo_save(cr);
    // Wall, brighter towards the top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s.floorTop);
    Rgb wt = lighter(s.wall, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, wt.r, wt.g, wt.b);
    cairo_pattern_add_color_stop_rgb(g, 1, s.wall.r, s.wall.g, s.wall.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, s.floorTop);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    drawPattern(cr, s.wallPattern, 0, 0, w, s.floorTop, s.wall);
    if (s.window) {
        double ww = w * 0.26, wh = s.floorTop * 0.42, wx = w * 0.62, wy = s.floorTop * 0.14;
        roundRectPath(cr, wx - 10, wy - 10, ww + 20, wh + 20, 26);
        fillOutlined(cr, pal::white, 4);
        roundRectPath(cr, wx, wy, ww, wh, 18);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, wy, 0, wy + wh);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.84, 0.98);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.84, 0.94, 1.0);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
        // A soft cloud and the frame's cross bars.
        ellipsePath(cr, wx + ww * 0.3, wy + wh * 0.35, ww * 0.12, wh * 0.08);
        ellipsePath(cr, wx + ww * 0.4, wy + wh * 0.3, ww * 0.12, wh * 0.1);
        fillFlat(cr, pal::white, 0.9);
        setColor(cr, pal::white);
        cairo_rectangle(cr, wx + ww / 2 - 5, wy, 10, wh);
        cairo_rectangle(cr, wx, wy + wh / 2 - 5, ww, 10);
        cairo_fill(cr);
    }
    // Floor.
    g = cairo_pattern_create_linear(0, s.floorTop, 0, h);
    Rgb fb = darker(s.floor, 0.06);
    cairo_pattern_add_color_stop_rgb(g, 0, s.floor.r, s.floor.g, s.floor.b);
    cairo_pattern_add_color_stop_rgb(g, 1, fb.r, fb.g, fb.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, s.floorTop, w, h - s.floorTop);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    drawPattern(cr, s.floorPattern, 0, s.floorTop, w, h - s.floorTop, s.floor);
    if (s.skirting) {
        // Painted last to hide the seam, from 18 above the floor line to 6 below it. It extends 10
        // units past both sides so that its outline there falls outside the picture.
        cairo_rectangle(cr, -10, s.floorTop - 18, w + 20, 24);
        fillOutlined(cr, pal::white, 3);
    }
    cairo_restore(cr);
}

// Converts a point on the screen, with y up, to a picture, with y down, whose centre stands at
// (spriteX, spriteY). For the 700 by 716 kitten at (569, 358), the eye at (409, 438) lands on
// (190, 278). There is no scaling, and the result is in picture units, whatever the density.
Pt designToPixel(double X, double Y, double spriteX, double spriteY, int w, int h)
{
    return {X - spriteX + w / 2.0, spriteY - Y + h / 2.0};
}

// ============================================================================
// Particles
// ============================================================================

static std::string num(double v)
{
    char b[64];
    // Six significant digits without trailing zeros: 0.5 stays "0.5", while 1234567 becomes
    // "1.23457e+06". This keeps the text short and free of rounding noise.
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

// Gathers each value under its key as text, wraps it in the tag for its type and writes the
// entries sorted by key. Names go into the XML as they are, so a texture name must not contain &
// or <.
std::string particlePlist(const ParticleSpec& p)
{
    std::vector<std::pair<std::string, std::string>> reals, ints;
    auto R = [&](const char* k, double v) { reals.push_back({k, num(v)}); };
    auto I = [&](const char* k, int v) { ints.push_back({k, std::to_string(v)}); };
    I("maxParticles", p.maxParticles);
    R("duration", p.duration);
    I("emitterType", p.emitterType);
    R("angle", p.angle);
    R("angleVariance", p.angleVariance);
    R("speed", p.speed);
    R("speedVariance", p.speedVariance);
    R("gravityx", p.gravityx);
    R("gravityy", p.gravityy);
    R("radialAcceleration", p.radialAcceleration);
    R("radialAccelVariance", p.radialAccelVariance);
    R("tangentialAcceleration", p.tangentialAcceleration);
    R("tangentialAccelVariance", p.tangentialAccelVariance);
    R("sourcePositionVariancex", p.sourcePositionVariancex);
    R("sourcePositionVariancey", p.sourcePositionVariancey);
    R("particleLifespan", p.particleLifespan);
    R("particleLifespanVariance", p.particleLifespanVariance);
    R("startParticleSize", p.startParticleSize);
    R("startParticleSizeVariance", p.startParticleSizeVariance);
    R("finishParticleSize", p.finishParticleSize);
    R("finishParticleSizeVariance", p.finishParticleSizeVariance);
    R("rotationStart", p.rotationStart);
    R("rotationStartVariance", p.rotationStartVariance);
    R("rotationEnd", p.rotationEnd);
    R("rotationEndVariance", p.rotationEndVariance);
    R("maxRadius", p.maxRadius);
    R("maxRadiusVariance", p.maxRadiusVariance);
    R("minRadius", p.minRadius);
    R("minRadiusVariance", p.minRadiusVariance);
    R("rotatePerSecond", p.rotatePerSecond);
    R("rotatePerSecondVariance", p.rotatePerSecondVariance);
    // The order must match the colour arrays of the spec, where index 0 is red and index 3 is
    // alpha.
    const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        reals.push_back({std::string("startColor") + ch[i], num(p.start[i])});
        reals.push_back({std::string("startColorVariance") + ch[i], num(p.startVar[i])});
        reals.push_back({std::string("finishColor") + ch[i], num(p.finish[i])});
        reals.push_back({std::string("finishColorVariance") + ch[i], num(p.finishVar[i])});
    }
    I("blendFuncSource", p.blendFuncSource);
    I("blendFuncDestination", p.blendFuncDestination);
    std::vector<std::pair<std::string, std::string>> all;
    for (auto& kv : reals) all.push_back({kv.first, "<real>" + kv.second + "</real>"});
    for (auto& kv : ints) all.push_back({kv.first, "<integer>" + kv.second + "</integer>"});
    all.push_back({"textureFileName", "<string>" + p.textureFileName + "</string>"});
    // The key is left out when no image is embedded, and the file name stands alone. embedPng
    // produces text in the form stored here.
    if (!p.textureImageData.empty()) all.push_back({"textureImageData", "<string>" + p.textureImageData + "</string>"});
    // Sorting makes the result independent of the order of the calls above, so moving them does
    // not change the written text.
    std::sort(all.begin(), all.end());
    std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n<dict>\n";
    for (auto& kv : all) o += "\t<key>" + kv.first + "</key>\n\t" + kv.second + "\n";
    o += "</dict>\n</plist>\n";
    return o;
}

// Sets maxParticles so that about count particles appear during a short burst. It fits an emitter
// that releases maxParticles / lifespan per second. With 20 wanted, a lifespan of 1 and a duration
// of 0.2, it sets 100: 100 a second for 0.2 seconds gives 20.
void setBurstCount(ParticleSpec& p, int count)
{
    // Without a positive duration and lifespan there is no rate to work out, and the division
    // below could be by zero, so count is taken as it is.
    if (p.duration <= 0 || p.particleLifespan <= 0) {
        p.maxParticles = count;
        return;
    }
    // The result never falls below count. With a lifespan of 0.5 and a duration of 1, the formula
    // gives 10 for 20 wanted, and 20 is kept.
    p.maxParticles = std::max(count, int(std::ceil(count * p.particleLifespan / p.duration)));
}

// The order is fixed by the reader, which undoes it backwards: base64, then gzip, then PNG. The
// picture is drawn at the calling thread's density, so a denser scope embeds more pixels.
std::string embedPng(int w, int h, const DrawFn& draw) { return base64(gzipBytes(encodePng(w, h, draw))); }

} // namespace kit
