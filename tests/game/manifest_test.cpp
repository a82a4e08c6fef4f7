// The asset manifest: every picture, sound and particle file the game's code
// can load must be one the generator produced.
//
// The game's sources (frame/, app/, screens/, activities/) are scanned for
// string literals ending in .png, .mp3, .wav or .plist. A literal holding %d
// is a numbered pattern; its numbers come from
//   - the NumberedAssets it initialises, {"pattern", FIRST, LAST}, or
//   - an Animate::create("pattern", FIRST, LAST, ...) call,
// with literal numbers. A pattern with neither fails the test, so no loadable
// name goes unchecked.

// gcc 12 reports a std::function "may be used uninitialized" deep inside the
// compiler of std::regex, a false alarm from the library's own code. The test
// build treats warnings as errors, so this one file is spared that warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Scan {
    std::set<std::string> names;         // every name the code can load
    std::vector<std::string> unexpanded; // "file:line pattern" without numbers
};

bool isAssetName(const std::string& s)
{
    for (const char* ext : {".png", ".mp3", ".wav", ".plist"}) {
        size_t n = std::strlen(ext);
        if (s.size() > n && s.compare(s.size() - n, n, ext) == 0) return true;
    }
    return false;
}

// Expands the one %d (or %i, %2d, %02d) of a pattern; false if it has another directive.
bool expand(const std::string& pattern, int n, std::string& out)
{
    static const std::regex directive(R"(%(0?\d*)[di])");
    std::smatch m;
    if (!std::regex_search(pattern, m, directive)) return false;
    std::string conversion = "%" + m[1].str() + "d";
    char buf[32];
    std::snprintf(buf, sizeof buf, conversion.c_str(), n);
    out = m.prefix().str() + buf + m.suffix().str();
    return out.find('%') == std::string::npos;
}

struct Literal {
    std::string text;
    int line = 0;
    size_t startOffset = 0; // the opening quote
    size_t endOffset = 0;   // just past the closing quote
};

// Splits a source file into its string literals, leaving out what comments hold.
void lex(const std::string& src, std::vector<Literal>& literals)
{
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            size_t e = src.find('\n', i);
            if (e == std::string::npos) e = src.size();
            i = e - 1;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            size_t e = src.find("*/", i + 2);
            if (e == std::string::npos) e = src.size();
            for (size_t k = i; k < e; ++k) {
                if (src[k] == '\n') ++line;
            }
            i = e + 1;
        } else if (c == '\'') {
            for (++i; i < src.size() && src[i] != '\'' && src[i] != '\n'; ++i)
                if (src[i] == '\\') ++i;
        } else if (c == '"') {
            Literal lit;
            lit.line = line;
            lit.startOffset = i;
            for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    ++i;
                    lit.text += src[i] == 'n' ? '\n' : src[i];
                } else {
                    lit.text += src[i];
                }
            }
            lit.endOffset = i + 1;
            literals.push_back(lit);
        }
    }
}

void scanSource(const std::string& label, const std::string& src, Scan& scan)
{
    std::vector<Literal> literals;
    lex(src, literals);
    static const std::regex numberedInit(R"(^\s*,\s*(\d+)\s*,\s*(\d+)\s*\})");
    static const std::regex animateArgs(R"(^\s*,\s*(\d+)\s*,\s*(\d+)\s*,)");
    for (const Literal& lit : literals) {
        if (!isAssetName(lit.text)) continue;
        if (lit.text.find('%') == std::string::npos) {
            scan.names.insert(lit.text);
            continue;
        }
        std::vector<int> numbers;
        const std::string rest = src.substr(lit.endOffset, 64);
        std::smatch init;
        // {"pattern", FIRST, LAST}: a NumberedAssets, the numbers its range.
        if (std::regex_search(rest, init, numberedInit))
            for (int i = std::stoi(init[1]); i <= std::stoi(init[2]) && i - std::stoi(init[1]) < 1000; ++i)
                numbers.push_back(i);
        if (numbers.empty()) {
            // Animate::create("pattern", FIRST, LAST, delay): the frames are the range.
            static const std::string call = "Animate::create(";
            size_t open = src.rfind(call, lit.startOffset);
            bool firstArgument =
                open != std::string::npos && src.find_first_not_of(" \t\n", open + call.size()) == lit.startOffset;
            std::smatch m;
            if (firstArgument && std::regex_search(rest, m, animateArgs))
                for (int i = std::stoi(m[1]); i <= std::stoi(m[2]) && i - std::stoi(m[1]) < 1000; ++i)
                    numbers.push_back(i);
        }
        bool ok = !numbers.empty();
        for (int n : numbers) {
            std::string name;
            if (expand(lit.text, n, name)) scan.names.insert(name);
            else ok = false;
        }
        if (!ok) scan.unexpanded.push_back(label + ":" + std::to_string(lit.line) + " \"" + lit.text + "\"");
    }
}

Scan scanTree(const fs::path& root)
{
    Scan scan;
    std::vector<fs::path> files;
    for (const char* dir : {"frame", "app", "screens", "activities"}) {
        fs::path d = root / dir;
        if (!fs::exists(d)) continue;
        for (auto& e : fs::recursive_directory_iterator(d)) {
            std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        scanSource(fs::relative(f, root).string(), ss.str(), scan);
    }
    return scan;
}

std::string readHead(const fs::path& p, size_t n)
{
    std::error_code ec;
    n = std::min<size_t>(n, size_t(fs::file_size(p, ec)));
    std::ifstream in(p, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), std::streamsize(n));
    s.resize(size_t(in.gcount()));
    return s;
}

// ---------------------------------------------------------------------------

struct ScanCase {
    const char* source;
    std::vector<std::string> names;
    size_t unexpanded;
};

TEST(AssetManifest, ScannerReadsLiteralsPatternsAndTheirNumbers)
{
    const ScanCase cases[] = {
        {R"(auto* s = Sprite::create("spa_bg.png"); playEffect("button.mp3");)", {"button.mp3", "spa_bg.png"}, 0},
        {R"(constexpr NumberedAssets k{"pipe_%d.png", 1, 3};)", {"pipe_1.png", "pipe_2.png", "pipe_3.png"}, 0},
        {R"({1, {"thumb_%d.png", 2, 3}, {"b_%02d.plist", 9, 10}})",
         {"b_09.plist", "b_10.plist", "thumb_2.png", "thumb_3.png"},
         0},
        {R"(NumberedAssets k{"nail_%d.png", 1, kNails};)", {}, 1},
        {"// assets: 1..3\nconst char* k = \"pipe_%d.png\";", {}, 1}, // a note is no table
        {R"(run(Animate::create("cutter_%d.png", 1, 2, 0.3f));)", {"cutter_1.png", "cutter_2.png"}, 0},
        {R"(f("nail_%d.png", n + 1);)", {}, 1},
        {"// \"commented_out.png\" is not loaded\nf(\"label text\"); g('\"');", {}, 0},
        {R"(f("a \"quoted\" word", "ticktock.wav");)", {"ticktock.wav"}, 0},
        {R"(NumberedAssets k{"%s_%d.png", 1, 2};)", {}, 1},
    };
    for (const ScanCase& c : cases) {
        Scan scan;
        scanSource("case", c.source, scan);
        std::vector<std::string> got(scan.names.begin(), scan.names.end());
        EXPECT_EQ(got, c.names) << c.source;
        EXPECT_EQ(scan.unexpanded.size(), c.unexpanded) << c.source;
    }
}

TEST(AssetManifest, EveryAssetTheGameCanLoadIsGenerated)
{
    Scan scan = scanTree(MP_SOURCE_DIR);
    ASSERT_GT(scan.names.size(), 20u) << "the scan found almost nothing; is MP_SOURCE_DIR right?";
    std::vector<std::string> missing;
    for (const std::string& name : scan.names)
        if (!fs::exists(fs::path(MP_GENERATED_ASSETS) / name)) missing.push_back(name);
    std::string list;
    for (auto& m : missing) list += "\n  missing: " + m;
    for (auto& u : scan.unexpanded)
        list += "\n  no numbers for pattern (load it through a NumberedAssets {\"pattern\", FIRST, LAST}): " + u;
    EXPECT_TRUE(missing.empty() && scan.unexpanded.empty())
        << missing.size() << " of " << scan.names.size() << " names are not generated by tools/assetgen, "
        << scan.unexpanded.size() << " patterns cannot be expanded:" << list;
}

TEST(AssetManifest, GeneratedFilesAreWhatTheirNamesSay)
{
    size_t checked = 0;
    std::vector<std::string> bad;
    for (auto& e : fs::recursive_directory_iterator(MP_GENERATED_ASSETS)) {
        if (!e.is_regular_file()) continue;
        std::string name = fs::relative(e.path(), MP_GENERATED_ASSETS).string(), ext = e.path().extension().string();
        std::string head = readHead(e.path(), 64);
        bool ok = true;
        if (ext == ".png") ok = head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
        else if (ext == ".wav") ok = head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
        else if (ext == ".mp3") ok = head.size() > 2 && uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0;
        else if (ext == ".plist")
            ok = head.find("<?xml") == 0 && readHead(e.path(), 1 << 20).find("<plist") != std::string::npos;
        else continue;
        ++checked;
        if (!ok || fs::file_size(e.path()) < 40) bad.push_back(name);
    }
    EXPECT_GT(checked, 100u);
    std::string list;
    for (auto& b : bad) list += " " + b;
    EXPECT_TRUE(bad.empty()) << "files whose bytes do not match their kind:" << list;
}

// Pixel size from a PNG's header; (0, 0) when it is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& p)
{
    const std::string h = readHead(p, 24);
    if (h.size() < 24 || h.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&h](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(h[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Every picture has its 2x twin at exactly twice its size each way, so a
// node's size in design units is the same at both densities; the 2x folder
// holds nothing without a 1x original.
TEST(AssetManifest, EveryPictureComesAtTwiceTheDensityToo)
{
    const fs::path single = MP_GENERATED_ASSETS, twice = single / "2x";
    ASSERT_TRUE(fs::is_directory(twice)) << twice;
    size_t pictures = 0;
    std::vector<std::string> bad;
    for (auto& e : fs::directory_iterator(single)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        ++pictures;
        const auto one = pngSize(e.path()), two = pngSize(twice / e.path().filename());
        if (one.first == 0 || two.first != 2 * one.first || two.second != 2 * one.second)
            bad.push_back(e.path().filename().string() + " " + std::to_string(one.first) + "x" +
                          std::to_string(one.second) + " but " + std::to_string(two.first) + "x" +
                          std::to_string(two.second) + " at 2x");
    }
    // A 2x particle file is the same emitter with a finer picture inside.
    auto withoutPicture = [](std::string xml) {
        const size_t key = xml.find("<key>textureImageData</key>");
        const size_t end = key == std::string::npos ? key : xml.find("</string>", key);
        if (end != std::string::npos) xml.erase(key, end - key);
        return xml;
    };
    size_t plists = 0;
    for (auto& e : fs::directory_iterator(twice)) {
        const std::string name = e.path().filename().string();
        if (!fs::exists(single / name)) {
            bad.push_back("2x/" + name + " alone");
        } else if (e.path().extension() == ".plist") {
            ++plists;
            const std::string a = readHead(single / name, 16u << 20), b = readHead(e.path(), 16u << 20);
            if (a == b || withoutPicture(a) != withoutPicture(b))
                bad.push_back("2x/" + name + " is not its 1x emitter with another picture");
        }
    }
    EXPECT_GT(pictures, 100u);
    EXPECT_GT(plists, 0u) << "no particle file carries its picture at 2x";
    std::string list;
    for (auto& b : bad) list += "\n  " + b;
    EXPECT_TRUE(bad.empty()) << list;
}

} // namespace

namespace {

// The generator is deterministic: a fresh run writes exactly the bytes the
// build wrote (threads, timing and order must not leak into any file).
TEST(AssetManifest, AFreshRunWritesTheSameBytes)
{
    fs::path generator = fs::path(MP_BIN).parent_path() / "assetgen";
    ASSERT_TRUE(fs::exists(generator)) << generator;
    fs::path dir = fs::temp_directory_path() / ("mp_assets_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string cmd = "\"" + generator.string() + "\" --out \"" + dir.string() + "\" -j 3 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<std::string> differ, onlyOne;
    size_t compared = 0;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), dir);
        fs::path built = fs::path(MP_GENERATED_ASSETS) / rel;
        if (!fs::exists(built)) {
            onlyOne.push_back(rel.string());
            continue;
        }
        ++compared;
        if (readHead(e.path(), 64u << 20) != readHead(built, 64u << 20)) differ.push_back(rel.string());
    }
    fs::remove_all(dir);
    EXPECT_GT(compared, 800u); // both densities
    std::string list;
    for (auto& d : differ) list += " " + d;
    EXPECT_TRUE(differ.empty()) << "files that changed between two runs:" << list;
    EXPECT_TRUE(onlyOne.empty()) << onlyOne.size() << " files the build's run did not write";
}

} // namespace
