// The property-list reader and the embedded-data helpers.
#include "engine/assets/Plist.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace eng;

namespace {

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

// zlib-compressed (windowBits 15) or gzip (31) bytes of `in`.
std::string compress(const std::string& in, int windowBits) {
    z_stream zs {};
    deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, in.size()) + 32, '\0');
    zs.next_in = (Bytef*)in.data();
    zs.avail_in = (uInt)in.size();
    zs.next_out = (Bytef*)&out[0];
    zs.avail_out = (uInt)out.size();
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

} // namespace

TEST(Plist, ReadsEveryValueKind) {
    PlistValue v;
    ASSERT_TRUE(parsePlist(wrap("<dict>"
                                "<key>i</key><integer>42</integer>"
                                "<key>r</key><real>-0.25</real>"
                                "<key>t</key><true/><key>f</key><false/>"
                                "<key>s</key><string>flower.png</string>"
                                "<key>n</key><string> 12.5 </string>"
                                "<key>d</key><data>aGk=</data>"
                                "<key>a</key><array><integer>1</integer><string>x</string></array>"
                                "<key>sub</key><dict><key>k</key><real>3</real></dict>"
                                "</dict>"),
                           v));
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v.getNumber("i", 0), 42);
    EXPECT_EQ(v.getNumber("r", 0), -0.25);
    EXPECT_EQ(v.getNumber("t", 0), 1);
    EXPECT_EQ(v.getNumber("f", 5), 0);
    EXPECT_EQ(v.getString("s"), "flower.png");
    EXPECT_EQ(v.getNumber("n", 0), 12.5);
    EXPECT_EQ(v.getNumber("s", -7), -7);          // text is no number
    EXPECT_EQ(v.getNumber("absent", 9), 9);
    EXPECT_EQ(v.get("d")->type, PlistValue::Type::Data);
    ASSERT_EQ(v.get("a")->array.size(), 2u);
    EXPECT_EQ(v.get("a")->array[1].str, "x");
    EXPECT_EQ(v.get("sub")->getNumber("k", 0), 3);
    EXPECT_EQ(v.get("a")->get("k"), nullptr);     // not a dict
}

TEST(Plist, MalformedDocumentsGiveFalse) {
    const char* bad[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",                       // key without value
        "<plist><dict><key>a</key><integer>1</integer>",                  // unterminated
        "<plist><dict><integer>1</integer></dict></plist>",               // value without key
        "<plist><dict><key>a</key><integer>twelve</integer></dict></plist>",
        "<plist><dict><key>a</key><real>nan</real></dict></plist>",
        "<plist><dict><key>a</key><blob/></dict></plist>",
        "<plist></plist>",
        "not xml at all",
    };
    for (const char* doc : bad) {
        PlistValue v;
        EXPECT_FALSE(parsePlist(doc, v)) << doc;
        EXPECT_FALSE(v.isDict());
    }
}

TEST(Plist, DeepNestingIsRefusedNotRecursedInto) {
    std::string doc;
    for (int i = 0; i < 5000; ++i) doc += "<array>";
    for (int i = 0; i < 5000; ++i) doc += "</array>";
    PlistValue v;
    EXPECT_FALSE(parsePlist(wrap(doc), v));
}

TEST(Plist, Base64) {
    struct Case { const char* in; bool ok; const char* out; };
    const Case cases[] = {
        {"aGVsbG8=", true, "hello"}, {"aGVs\nbG8h", true, "hello!"}, {"", true, ""},
        {"YQ==", true, "a"}, {"a*b=", false, ""}, {"YQ==YQ", false, ""}, {"Y", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(base64Decode(c.in, out), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
}

TEST(Plist, InflatesGzipAndZlibWithinTheCap) {
    std::string text(10000, 'q');
    text += "end";
    for (int bits : {15, 31}) {
        std::string packed = compress(text, bits), out;
        ASSERT_TRUE(gunzipOrInflate(packed, out)) << bits;
        EXPECT_EQ(out, text);
        EXPECT_FALSE(gunzipOrInflate(packed, out, 5000)) << "over the cap";
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(gunzipOrInflate(packed.substr(0, packed.size() / 2), out)) << "truncated";
    }
    std::string out;
    EXPECT_FALSE(gunzipOrInflate("plain bytes", out));
    EXPECT_FALSE(gunzipOrInflate("", out));
}
