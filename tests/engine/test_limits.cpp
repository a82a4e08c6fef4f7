// Inputs at and past the engine's limits: pictures however they arrive,
// PNG headers that promise more than they hold, an inflate that answers as
// zlib does, documents of megabytes, a picture that inflates past its cap,
// and fonts that are garbage or cut short.
#include "Offscreen.h"
#include "media_support.h"

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Plist.h"
#include "engine/assets/TextureCache.h"
#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/base/Ref.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/text/Font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace eng;
using mediatest::Capture;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string zlibPack(const std::string& in)
{
    uLongf n = compressBound(in.size());
    std::string out(n, '\0');
    compress2((Bytef*)out.data(), &n, (const Bytef*)in.data(), in.size(), 9);
    out.resize(n);
    return out;
}

std::string base64(const std::string& in)
{
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (unsigned char c : in) {
        v = (v << 8) | c;
        bits += 8;
        while (bits >= 6) out += k[(v >> (bits -= 6)) & 63];
    }
    if (bits) out += k[(v << (6 - bits)) & 63];
    while (out.size() % 4) out += '=';
    return out;
}

// A particle file whose picture is `packed` (zlib data), base64 inside.
std::string particleFileWith(const std::string& packed)
{
    return "<plist><dict><key>maxParticles</key><integer>10</integer>"
           "<key>particleLifespan</key><real>1</real><key>duration</key><real>-1</real>"
           "<key>startParticleSize</key><real>40</real>"
           "<key>textureImageData</key><string>" +
           base64(packed) + "</string></dict></plist>";
}

Image solid(int w, int h)
{
    Image img;
    img.allocate(w, h);
    for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = (i % 4 == 1) ? 0 : 255;
    return img;
}

} // namespace

// --- one picture limit ---------------------------------------------------------------

class PictureLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextureCache::destroyInstance();
        dir = mediatest::makeAssetDir();
    }
    void TearDown() override
    {
        AutoreleasePool::drain();
        TextureCache::destroyInstance();
    }
    std::string dir;
};

TEST_F(PictureLimit, EveryWayAPictureArrivesIsHeldToTheSameLimit)
{
    struct Case {
        int w, h;
        bool allowed;
    };
    const Case cases[] = {
        {kMaxPictureSide, 8, true}, {kMaxPictureSide + 1, 8, false},
        {8, kMaxPictureSide, true}, {8, kMaxPictureSide + 1, false},
        {4096, 3072, true},         {4097, 3072, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        const std::string name = "pic" + what + ".png";
        ASSERT_TRUE(mediatest::writePng(dir + "/" + name, c.w, c.h, eng::Color4B(200, 0, 0, 255))) << what;
        Capture cap;
        // A picture file, through the texture cache.
        Texture* fromFile = TextureCache::getInstance()->addImage(name);
        EXPECT_EQ(!fromFile->isPlaceholder(), c.allowed) << what << ": file";
        // The same bytes embedded in a particle file.
        RefPtr<Texture> embedded(Texture::createFromPNGData(readAll(dir + "/" + name), "embedded"));
        EXPECT_EQ(embedded.get() != nullptr, c.allowed) << what << ": embedded";
        // Drawn in memory, as a label is.
        RefPtr<Texture> made(Texture::createFromImage(solid(c.w, c.h), "made"));
        EXPECT_EQ(made.get() != nullptr, c.allowed) << what << ": generated";
        // Each refusal says why, in one line (an embedded picture's line names
        // its particle file: the next test).
        EXPECT_EQ(
            cap.logCount("is not used: " + std::to_string(c.w) + " x " + std::to_string(c.h) + " pixels, more than"),
            c.allowed ? 0u : 2u)
            << what;
        TextureCache::getInstance()->clear();
        AutoreleasePool::drain();
        std::remove((dir + "/" + name).c_str());
    }
}

// The decoder is never asked to allocate what a header promises beyond the
// limit: a 74-byte file that says 8192 x 8192 costs nothing.
class CountingCodec : public ImageCodec {
public:
    bool loadFile(const std::string&, Image&) override { return ++asked, false; }
    bool decodePNG(const std::string&, Image&) override { return ++asked, false; }
    bool savePNG(const Image&, const std::string&) override { return false; }
    int asked = 0;
};

TEST_F(PictureLimit, AHeaderPromisingMoreIsRefusedBeforeTheDecoderAllocates)
{
    auto header = [](uint32_t w, uint32_t h) {
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) png += (char)((v >> s) & 0xff);
        png += std::string("\x08\x06\0\0\0", 5);
        png.resize(74, '\0'); // the rest missing, as in the file that cost a quarter gigabyte
        return png;
    };
    struct Case {
        uint32_t w, h;
        bool asked;
    };
    const Case cases[] = {{8192, 8192, false}, {40000, 8, false}, {16385, 1, false}, {4097, 3072, false},
                          {4096, 3072, true},  {16384, 8, true},  {64, 64, true}};
    auto owned = std::make_unique<CountingCodec>();
    CountingCodec& counting = *owned;
    std::unique_ptr<ImageCodec> before = installImageCodec(std::move(owned));
    for (const Case& c : cases) {
        counting.asked = 0;
        const std::string png = header(c.w, c.h);
        mediatest::writeFile(dir + "/declared.png", png);
        Image img;
        std::string why;
        EXPECT_FALSE(decodePNGImage(png, img, &why));
        EXPECT_FALSE(loadImageFile(dir + "/declared.png", img, &why));
        EXPECT_EQ(counting.asked, c.asked ? 2 : 0) << c.w << "x" << c.h;
        EXPECT_EQ(why.empty(), c.asked) << c.w << "x" << c.h << ": " << why;
    }
    installImageCodec(std::move(before)); // the binary's own codec is back
}

TEST_F(PictureLimit, AnEmbeddedPictureTooWideForTheRasterizerShowsTheDefaultDot)
{
    // The file that crashed the software renderer: a 40000 x 8 picture.
    const std::string png = [this] {
        mediatest::writePng(dir + "/wide.png", 40000, 8, eng::Color4B(0, 200, 0, 255));
        return readAll(dir + "/wide.png");
    }();
    std::remove((dir + "/wide.png").c_str());
    mediatest::writeFile(dir + "/wide.plist", particleFileWith(zlibPack(png)));
    Capture cap;
    RefPtr<ParticleSystem> ps(ParticleSystem::create("wide.plist"));
    EXPECT_EQ(TextureCache::getInstance()->getTexture("<embedded> " + Assets::fullPath("wide.plist")), nullptr);
    EXPECT_EQ(cap.logCount("wide.plist: the embedded picture is not used: 40000 x 8 pixels, more than 16384 a side"),
              1u);
}

// At the limit, a picture turned so that the span rasterizer (and its SIMD
// lanes) samples it, draws in every backend; one past it never gets there.
class PictureLimitDrawn : public PictureLimit, public ::testing::WithParamInterface<enginetest::Backend> {};

TEST_P(PictureLimitDrawn, APictureAtTheLimitDrawsTurnedAndOnePastIsRefused)
{
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{kMaxPictureSide, 8}, Case{8, kMaxPictureSide}}) {
        auto r = enginetest::Offscreen::create(GetParam(), 1024, 768);
        ASSERT_TRUE(r);
        RefPtr<Texture> tex(Texture::createFromImage(solid(c.w, c.h), "limit"));
        ASSERT_TRUE(tex.get());
        EXPECT_EQ(Texture::createFromImage(solid(c.w + (c.w > 8), c.h + (c.h > 8)), "past"), nullptr);
        // Turned 30 degrees about the middle of the screen, brought to 700 x 200.
        const float sx = (c.w > c.h ? 700.f : 200.f) / (float)c.w, sy = (c.w > c.h ? 200.f : 700.f) / (float)c.h;
        const float turn = 30 * 3.14159265f / 180;
        Affine m;
        m.a = sx * std::cos(turn);
        m.b = -sx * std::sin(turn);
        m.c = sy * std::sin(turn);
        m.d = sy * std::cos(turn);
        const Vec2 mid = m.apply(Vec2(c.w / 2.f, c.h / 2.f));
        m.tx = 512 - mid.x;
        m.ty = 384 - mid.y;
        r->beginFrame(Color4B(0, 0, 0, 255));
        r->drawQuad(tex.get(), m, Size((float)c.w, (float)c.h), Color4B(255, 255, 255, 255), false, false,
                    BlendMode::Normal);
        r->endFrame();
        EXPECT_GT(r->pixelAt(512, 384).r, 100) << c.w << "x" << c.h;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PictureLimitDrawn, enginetest::kBackends, enginetest::backendName);

// --- the inflate answers as zlib does ------------------------------------------------------

namespace {

// Deflate's bits, least significant first; Huffman codes go in from their
// most significant bit.
struct BitWriter {
    std::string out;
    uint32_t acc = 0;
    int n = 0;
    void bits(uint32_t v, int count)
    {
        for (int i = 0; i < count; ++i) {
            acc |= ((v >> i) & 1u) << n;
            if (++n == 8) out += (char)acc, acc = 0, n = 0;
        }
    }
    void code(uint32_t c, int len)
    {
        for (int i = len - 1; i >= 0; --i) bits((c >> i) & 1u, 1);
    }
    std::string done()
    {
        if (n) out += (char)acc;
        return out;
    }
};

// One dynamic block whose code-length code gives each of the lengths 0..15
// a four-bit code (unless `lengthCodes` drops some), with the given
// literal/length and distance code lengths, holding the literal 'a' and the
// end of the block, in a zlib wrapper.
std::string dynamicBlock(const std::vector<int>& litLengths, const std::vector<int>& distLengths, int lengthCodes = 16)
{
    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(2, 2); // dynamic codes
    w.bits((uint32_t)litLengths.size() - 257, 5);
    w.bits((uint32_t)distLengths.size() - 1, 5);
    w.bits(19 - 4, 4);
    static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (int s : kOrder) w.bits(s < lengthCodes ? 4 : 0, 3);
    // Every length 0..15 has code == itself, four bits (canonical order).
    for (int len : litLengths) w.code((uint32_t)len, 4);
    for (int len : distLengths) w.code((uint32_t)len, 4);
    // Canonical codes of the literal/length code for 'a' and 256.
    int count[16] = {}, next[16] = {};
    for (int len : litLengths) ++count[len];
    count[0] = 0;
    for (int len = 1, code = 0; len < 16; ++len) next[len] = code = (code + count[len - 1]) << 1;
    std::vector<int> codes(litLengths.size());
    for (size_t s = 0; s < litLengths.size(); ++s)
        if (litLengths[s]) codes[s] = next[litLengths[s]]++;
    w.code((uint32_t)codes['a'], litLengths['a']);
    w.code((uint32_t)codes[256], litLengths[256]);
    std::string zlib = "\x78\x9c" + w.done();
    const uLong adler = adler32(adler32(0, nullptr, 0), (const Bytef*)"a", 1);
    for (int s = 24; s >= 0; s -= 8) zlib += (char)((adler >> s) & 0xff);
    return zlib;
}

std::vector<int> litWith(int a, int end)
{
    std::vector<int> l(257, 0);
    l['a'] = a;
    l[256] = end;
    return l;
}

bool zlibAccepts(const std::string& in, std::string& out)
{
    out.assign(1 << 16, '\0');
    z_stream z{};
    inflateInit2(&z, 15 + 32);
    z.next_in = (Bytef*)in.data();
    z.avail_in = (uInt)in.size();
    z.next_out = (Bytef*)out.data();
    z.avail_out = (uInt)out.size();
    const int rc = inflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

std::string gzipWithHeaderCrc(const std::string& text, bool rightCrc)
{
    std::string deflated = zlibPack(text).substr(2);
    deflated.resize(deflated.size() - 4); // the zlib trailer
    std::string gz("\x1f\x8b\x08\x02\0\0\0\0\0\x03", 10);
    uint32_t crc = (uint32_t)crc32(0, (const Bytef*)gz.data(), (uInt)gz.size()) & 0xffffu;
    if (!rightCrc) crc ^= 0x0101;
    gz += (char)(crc & 0xff);
    gz += (char)(crc >> 8);
    gz += deflated;
    const uint32_t dataCrc = (uint32_t)crc32(0, (const Bytef*)text.data(), (uInt)text.size());
    for (uint32_t v : {dataCrc, (uint32_t)text.size()})
        for (int s = 0; s < 32; s += 8) gz += (char)((v >> s) & 0xff);
    return gz;
}

} // namespace

TEST(Inflate, AcceptsAndRefusesExactlyTheStreamsZlibDoes)
{
    struct Case {
        const char* what;
        std::string stream;
        bool zlibTakesIt; // what zlib says, checked against zlib itself below
    };
    const Case cases[] = {
        {"complete codes", dynamicBlock(litWith(1, 1), {1}), true},
        {"one one-bit distance code (allowed)", dynamicBlock(litWith(1, 1), {1, 0}), true},
        {"incomplete literal/length code", dynamicBlock(litWith(2, 2), {1}), false},
        {"incomplete distance code", dynamicBlock(litWith(1, 1), {2, 2}), false},
        {"incomplete code-length code", dynamicBlock(litWith(1, 1), {1}, 15), false},
        {"gzip header checksum right", gzipWithHeaderCrc("kittens", true), true},
        {"gzip header checksum wrong", gzipWithHeaderCrc("kittens", false), false},
    };
    for (const Case& c : cases) {
        std::string theirs, ours;
        ASSERT_EQ(zlibAccepts(c.stream, theirs), c.zlibTakesIt) << c.what << ": the fixture itself";
        EXPECT_EQ(gunzipOrInflate(c.stream, ours), c.zlibTakesIt) << c.what;
        if (c.zlibTakesIt) {
            EXPECT_EQ(ours, theirs) << c.what;
        }
    }
}

// --- documents of megabytes ----------------------------------------------------------------

TEST(Plist, DocumentsOfMegabytesAreReadWhole)
{
    // Each once took a search of the rest of the document per character
    // (seconds per megabyte); read in one pass they take milliseconds.
    const size_t big = 4u << 20;
    struct Case {
        const char* what;
        std::string doc;
        bool readable;
    };
    std::string attributes = "<plist><dict";
    while (attributes.size() < big) attributes += " a=\"1\"";
    attributes += "><key>k</key><string>v</string></dict></plist>";
    const Case cases[] = {
        {"ampersands", "<plist><dict><key>k</key><string>" + std::string(big, '&') + "</string></dict></plist>", true},
        {"attributes", attributes, true},
        {"an attribute never closed", "<plist a=\"" + std::string(big, 'x'), false},
        {"an ampersand before a far semicolon", "<plist><string>&" + std::string(big, 'x') + ";</string></plist>",
         true},
    };
    for (const Case& c : cases) {
        PlistValue v;
        EXPECT_EQ(parsePlist(c.doc, v), c.readable) << c.what;
    }
    PlistValue v;
    ASSERT_TRUE(parsePlist(cases[0].doc, v));
    EXPECT_EQ(v.getString("k"), std::string(big, '&')); // an entity it does not know stays as written
    ASSERT_TRUE(parsePlist(attributes, v));
    EXPECT_EQ(v.getString("k"), "v");
}

// --- an inflate bomb is tried once ---------------------------------------------------------

TEST_F(PictureLimit, APictureThatInflatesPastItsCapIsTriedOnce)
{
    // 17 MB of nothing, packed into some 17 KB: past the 16 MB an embedded
    // picture may inflate to.
    mediatest::writeFile(dir + "/bomb.plist", particleFileWith(zlibPack(std::string(17u << 20, '\0'))));
    Capture cap;
    for (int i = 0; i < 3; ++i) {
        RefPtr<ParticleSystem> ps(ParticleSystem::create("bomb.plist"));
        EXPECT_EQ(ps->config().maxParticles, 10); // the system stands, with the default dot
    }
    EXPECT_EQ(cap.logCount("bomb.plist: the embedded picture cannot be read"), 1u);
}

// --- fonts that cannot draw ----------------------------------------------------------------

TEST(Fonts, AGarbageOrCutShortFontFallsBackToAStandInWithALogLine)
{
    const std::string dir = mediatest::makeAssetDir();
    const std::string dejavu = readAll("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(dejavu.empty()) << "the stand-in font is part of the build's dependencies";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage.ttf", std::string(5000, 'G')},
        {"cut_short.ttf", dejavu.substr(0, dejavu.size() / 3)},
        {"empty.ttf", ""},
    };
    FontBackend* fonts = fontBackend();
    ASSERT_TRUE(fonts);
    for (const Case& c : cases) {
        mediatest::writeFile(dir + "/" + c.name, c.bytes);
        const std::string path = fonts->resolve(c.name);
        ASSERT_EQ(path, dir + "/" + c.name);
        Capture cap;
        FontFace* face = fonts->open(path, 31);
        ASSERT_TRUE(face) << c.name;
        Image line;
        ASSERT_TRUE(face->renderLine("YES", line)) << c.name;
        int inked = 0;
        for (size_t i = 3; i < line.pixels.size(); i += 4) inked += line.pixels[i] > 128;
        EXPECT_GT(inked, 20) << c.name;
        EXPECT_EQ(cap.logCount(c.name), 1u) << c.name;
        EXPECT_EQ(cap.logCount("drawing text in"), 1u) << c.name;
    }
}
