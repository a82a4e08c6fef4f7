// The property-list reader and the embedded-data helpers.
#include "engine/assets/Plist.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace eng;

namespace {

// The body becomes the content of the plist element, so a caller passes one complete value, such
// as a dict or an array.
std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

// zlib-compressed (windowBits 15) or gzip (31) bytes of `in`, at a level and
// with a strategy (level 0 writes stored blocks, Z_FIXED the fixed code).
std::string compress(const std::string& in, int windowBits, int level = 9, int strategy = Z_DEFAULT_STRATEGY)
{
    // Zeroed fields leave the allocator pointers null, which makes zlib use its own allocator.
    z_stream zs{};
    deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, strategy);
    // deflateBound gives the worst-case size for this stream, so one deflate call with Z_FINISH
    // has room for everything and no output loop is needed.
    std::string out(deflateBound(&zs, in.size()) + 32, '\0');
    zs.next_in = (Bytef*)in.data();
    zs.avail_in = (uInt)in.size();
    zs.next_out = (Bytef*)out.data();
    zs.avail_out = (uInt)out.size();
    deflate(&zs, Z_FINISH);
    // Cuts the buffer from its worst-case size to the bytes really written; spare zeros would
    // otherwise follow the trailer that the tests below damage by counting from the end.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

} // namespace

TEST(Plist, ReadsEveryValueKind)
{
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
    // The fallback 5 differs from the expected 0, so this tells a false that was read from a key
    // that was not found.
    EXPECT_EQ(v.getNumber("f", 5), 0);
    EXPECT_EQ(v.getString("s"), "flower.png");
    // A string that holds a number converts, and the spaces around it do not matter.
    EXPECT_EQ(v.getNumber("n", 0), 12.5);
    EXPECT_EQ(v.getNumber("s", -7), -7); // text is no number
    EXPECT_EQ(v.getNumber("absent", 9), 9);
    EXPECT_EQ(v.get("d")->type, PlistValue::Type::Data);
    ASSERT_EQ(v.get("a")->array.size(), 2u);
    EXPECT_EQ(v.get("a")->array[1].str, "x");
    EXPECT_EQ(v.get("sub")->getNumber("k", 0), 3);
    // Looking up a key in an array gives null, so lookups can be tried on a value of the wrong
    // kind.
    EXPECT_EQ(v.get("a")->get("k"), nullptr); // not a dict
}

TEST(Plist, MalformedDocumentsGiveFalse)
{
    // Numbers must be plain: "nan" is refused just like "twelve", although C's own strtod would
    // accept it.
    const char* bad[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",         // key without value
        "<plist><dict><key>a</key><integer>1</integer>",    // unterminated
        "<plist><dict><integer>1</integer></dict></plist>", // value without key
        "<plist><dict><key>a</key><integer>twelve</integer></dict></plist>",
        "<plist><dict><key>a</key><real>nan</real></dict></plist>",
        "<plist><dict><key>a</key><blob/></dict></plist>",
        "<plist></plist>",
        "not xml at all",
    };
    for (const char* doc : bad) {
        // A new value for each document, so the isDict check shows that this failed parse left no
        // half-read dict behind.
        PlistValue v;
        EXPECT_FALSE(parsePlist(doc, v)) << doc;
        EXPECT_FALSE(v.isDict());
    }
}

TEST(Plist, DeepNestingIsRefusedNotRecursedInto)
{
    std::string doc;
    // Every array is closed again, so the document is well formed and only its depth can be the
    // reason to refuse it. A reader that called itself once per level could run out of stack here.
    for (int i = 0; i < 5000; ++i) doc += "<array>";
    for (int i = 0; i < 5000; ++i) doc += "</array>";
    PlistValue v;
    EXPECT_FALSE(parsePlist(wrap(doc), v));
}

TEST(Plist, Base64)
{
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    };
    // Line breaks inside the text are skipped, and "YQ==" gives a single byte. Refused are a
    // character outside the alphabet, text after the padding, and a lone "Y", whose 6 bits do not
    // fill a byte.
    const Case cases[] = {
        {"aGVsbG8=", true, "hello"}, {"aGVs\nbG8h", true, "hello!"}, {"", true, ""},   {"YQ==", true, "a"},
        {"a*b=", false, ""},         {"YQ==YQ", false, ""},          {"Y", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(base64Decode(c.in, out), c.ok) << c.in;
        // The output is compared only on success; what a failed decode leaves in it is not fixed
        // here.
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
}

TEST(Plist, InflatesGzipAndZlibWithinTheCap)
{
    // 10003 bytes in all, about twice the cap of 5000 used below; the different ending shows that
    // the last bytes arrive too.
    std::string text(10000, 'q');
    text += "end";
    for (int bits : {15, 31}) {
        std::string packed = compress(text, bits), out;
        ASSERT_TRUE(gunzipOrInflate(packed, out)) << bits;
        EXPECT_EQ(out, text);
        // Going over the cap fails the whole call. out still held the full text from the call
        // above, so finding it empty shows that it was cleared and not left with the first 5000
        // bytes.
        EXPECT_FALSE(gunzipOrInflate(packed, out, 5000)) << "over the cap";
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(gunzipOrInflate(packed.substr(0, packed.size() / 2), out)) << "truncated";
    }
    std::string out;
    EXPECT_FALSE(gunzipOrInflate("plain bytes", out));
    // Empty input is an error, unlike a compressed empty string, which a later test expects to
    // succeed.
    EXPECT_FALSE(gunzipOrInflate("", out));
}

TEST(Plist, ReadsTheXmlThatEditorsWrite)
{
    struct Case {
        const char* doc;
        const char* key;
        const char* text;
    };
    const char* head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n";
    // &#xe9; becomes the two UTF-8 bytes c3 a9, and &nbsp;, which XML does not define, stays as
    // written. A string of blanks reads as empty, but CDATA keeps its trailing space. The quoted
    // "]>" must not end the DOCTYPE early, and of two dicts the first counts.
    const Case cases[] = {
        {"<plist version='1.0'><dict><key>s</key><string>a &amp; b &lt;c&gt; &quot;&apos;</string></dict></plist>", "s",
         "a & b <c> \"'"},
        {"<plist><dict><key>s</key><string>&#65;&#x42;&#xe9;</string></dict></plist>", "s", "AB\xc3\xa9"},
        {"<plist><dict><key>s</key><string>&nbsp;</string></dict></plist>", "s", "&nbsp;"},
        {"<plist><dict><key>s</key><string><![CDATA[<raw> & ]]></string></dict></plist>", "s", "<raw> & "},
        {"<plist><dict><!-- a note --><key>s</key><!-- another --><string>x</string></dict></plist>", "s", "x"},
        {"<plist><dict><key>s</key><string>one\r\ntwo</string></dict></plist>", "s", "one\ntwo"},
        {"<plist><dict><key>s</key><string>  </string></dict></plist>", "s", ""},
        {"<plist><dict><key>s</key><string/></dict></plist>", "s", ""},
        {"<plist><dict><key>a &amp; b</key><string>k</string></dict></plist>", "a & b", "k"},
        {"<!DOCTYPE plist [ <!ENTITY x \"]>\"> ]><plist><dict><key>s</key><string>d</string></dict></plist>", "s", "d"},
        {"<dict><key>s</key><string>bare</string></dict>", "s", "bare"},
        {"<plist><dict><key>s</key><string>first</string></dict><dict><key>s</key><string>x</string></dict></plist>",
         "s", "first"},
    };
    for (const Case& c : cases) {
        // Each document is read bare and again after the usual header, so the declaration, the
        // DOCTYPE and the CRLF line ends must not change the result.
        for (const std::string& doc : {std::string(c.doc), std::string(head) + c.doc}) {
            PlistValue v;
            ASSERT_TRUE(parsePlist(doc, v)) << doc;
            // The fallback tells a key that was not found from one whose string is empty, which
            // several cases expect.
            EXPECT_EQ(v.getString(c.key, "<absent>"), c.text) << doc;
        }
    }
}

TEST(Plist, BrokenXmlGivesFalse)
{
    // Several cases leave something open (a comment, a quote, CDATA, a tag), so the search for its
    // end runs to the end of the text and has to stop there with a failure.
    const char* bad[] = {
        "<plist><dict><key>a</key><string>x</strong></dict></plist>",     // mismatched end tag
        "<plist><dict><key>a</key><string>x</string></dict>",             // plist never closed
        "<plist><dict><key>a</key><string>x<b/></string></dict></plist>", // an element inside a string
        "<plist><dict><key>a</key><string><![CDATA[x</string></dict></plist>",
        "<plist><dict><!-- never closed <key>a</key><true/></dict></plist>",
        "<plist version=\"1.0><dict/></plist>",                        // attribute never closed
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>", // key where a value belongs
        "<?xml version=\"1.0\"?>",
        "<!DOCTYPE plist [ <!ELEMENT x ANY>",
        "<plist><dict><key>a</key><array><true/></dict></plist>",
        "<",
        "<plist",
    };
    for (const char* doc : bad) {
        PlistValue v;
        EXPECT_FALSE(parsePlist(doc, v)) << doc;
    }
}

TEST(Plist, InflatesEveryBlockKindAndChecksTheWrappers)
{
    std::string text;
    // Repeatable text with both repeats and variety: the word recurs while the number jumps about,
    // 0, 919, 838 and so on. The largest product, 2999 * 7919, still fits an int.
    for (int i = 0; i < 3000; ++i) text += "kitten " + std::to_string(i * 7919 % 1000) + (i % 3 ? " " : "\n");
    struct Case {
        const char* what;
        int bits, level, strategy;
    };
    // Level 0 only stores, Z_FIXED uses the predefined code, and Z_RLE matches only at distance
    // one. Window bits of 9 mean a 512-byte window, so the zlib header differs from the usual one.
    const Case cases[] = {
        {"zlib, dynamic codes", 15, 9, Z_DEFAULT_STRATEGY},
        {"gzip, dynamic codes", 31, 9, Z_DEFAULT_STRATEGY},
        {"zlib, stored blocks", 15, 0, Z_DEFAULT_STRATEGY},
        {"gzip, stored blocks", 31, 0, Z_DEFAULT_STRATEGY},
        {"zlib, fixed code", 15, 6, Z_FIXED},
        {"gzip, run lengths", 31, 6, Z_RLE},
        {"zlib, small window", 9, 9, Z_DEFAULT_STRATEGY},
    };
    for (const Case& c : cases) {
        const std::string packed = compress(text, c.bits, c.level, c.strategy);
        std::string out;
        ASSERT_TRUE(gunzipOrInflate(packed, out)) << c.what;
        EXPECT_EQ(out, text) << c.what;
        // A flipped bit in the checksum at the end, and a trailer cut off.
        std::string bad = packed;
        // A gzip stream ends with a 4-byte CRC and a 4-byte length, so the sixth byte from the end
        // lies in the CRC. A zlib stream ends with its 4-byte Adler-32, so there the last byte
        // will do.
        bad[bad.size() - (c.bits > 15 ? 6 : 1)] ^= 1;
        EXPECT_FALSE(gunzipOrInflate(bad, out)) << c.what << ": checksum";
        // Only the trailer is short here; the compressed data is complete, so a reader that
        // stopped after the last block would wrongly succeed.
        EXPECT_FALSE(gunzipOrInflate(packed.substr(0, packed.size() - 2), out)) << c.what << ": trailer";
        EXPECT_TRUE(out.empty());
    }
    // Starts with old content, so the empty result below must come from the call itself.
    std::string empty, out = "stale";
    ASSERT_TRUE(gunzipOrInflate(compress(empty, 31), out));
    EXPECT_EQ(out, "");
}

TEST(Plist, InflateRefusesWhatIsNotZlibOrGzip)
{
    const std::string text(200, 'z');
    std::string gzipNamed = compress(text, 31);
    // The same member with a file name and a comment in its header.
    gzipNamed[3] = 8 | 16;
    // The fixed gzip header is 10 bytes long and the optional fields follow it, name first, each
    // ended by a zero byte. The length is spelled out because of those zeros: 11 for the name and
    // 7 for the comment make 18.
    gzipNamed.insert(10, std::string("kitten.png\0a note\0", 18));
    std::string out;
    ASSERT_TRUE(gunzipOrInflate(gzipNamed, out));
    EXPECT_EQ(out, text);

    std::string dictionary = compress(text, 15);
    dictionary[1] = (char)(dictionary[1] | 0x20); // preset dictionary asked for
    dictionary[1] =
        (char)(dictionary[1] + (31 - ((((unsigned char)dictionary[0] << 8) | (unsigned char)dictionary[1]) % 31)) % 31);
    std::string raw = compress(text, 15).substr(2); // deflate without a wrapper
    std::string badMethod = compress(text, 31);
    // Byte 2 of a gzip header names the compression method, and 8, deflate, is the one in use; any
    // other value has to be refused.
    badMethod[2] = 7;
    // The last two inputs are just the opening bytes of a gzip and a zlib stream with nothing
    // behind them, so the reader must check the length before it reads on.
    for (const std::string& in : {dictionary, raw, badMethod, std::string("\x1f\x8b", 2), std::string("\x78\x9c", 2)}) {
        EXPECT_FALSE(gunzipOrInflate(in, out));
        // out still holds the text of the successful call when the loop starts, so the first
        // refusal has to clear it.
        EXPECT_TRUE(out.empty());
    }
}
