// The XML property-list reader, a small one of our own, and the base64
// helper that embedded data needs. Never throws; bad input gives false.
#include "engine/assets/Plist.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

// --- values ------------------------------------------------------------------

const PlistValue* PlistValue::get(const std::string& key) const
{
    if (type != Type::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

namespace {

// A whole string as a finite number; false for text, trailing junk, nan or inf.
bool parseNumber(const std::string& s, double& out)
{
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r') ++b;
    if (!*b) return false;
    char* end = nullptr;
    double v = std::strtod(b, &end);
    if (end == b) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

double PlistValue::getNumber(const std::string& key, double fallback) const
{
    const PlistValue* v = get(key);
    if (!v) return fallback;
    switch (v->type) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool:
        return std::isfinite(v->num) ? v->num : fallback;
    case Type::String: {
        double d = 0;
        return parseNumber(v->str, d) ? d : fallback;
    }
    default:
        return fallback;
    }
}

std::string PlistValue::getString(const std::string& key, const std::string& fallback) const
{
    const PlistValue* v = get(key);
    if (!v) return fallback;
    if (v->type == Type::String || v->type == Type::Data || v->type == Type::Date) return v->str;
    return fallback;
}

// --- parsing -------------------------------------------------------------------

namespace {

constexpr int kMaxDepth = 64; // deeper nesting is refused rather than recursed into

// A small reader of the XML that property lists are written in: elements,
// attributes (read past), character data with the five named entities and
// numeric character references, CDATA sections, comments, processing
// instructions and a document type declaration (skipped). Enough for every
// plist a particle editor or Apple's tools write; anything it does not
// understand makes the document unreadable rather than guessed at. It never
// recurses deeper than the value nesting it allows.
class XmlReader {
public:
    explicit XmlReader(const std::string& s) : s_(s) {}

    bool parseDocument(PlistValue& out)
    {
        if (!skipMisc()) return false;
        std::string name;
        bool empty = false;
        if (!startTag(name, empty)) return false;
        if (name != "plist") return parseValue(name, empty, out, 0);
        // The plist wrapper: its first element is the value; anything after it
        // is read past as long as it is well formed.
        if (empty) return false;
        bool haveValue = false;
        while (true) {
            if (!skipContentText()) return false;
            if (at("</")) return endTag("plist") && haveValue;
            if (!startTag(name, empty)) return false;
            if (!haveValue) {
                if (!parseValue(name, empty, out, 0)) return false;
                haveValue = true;
            } else if (!empty && !skipElement(name)) {
                return false;
            }
        }
    }

private:
    bool at(const char* lit) const { return s_.compare(p_, std::strlen(lit), lit) == 0; }
    bool eof() const { return p_ >= s_.size(); }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameChar(char c)
    {
        return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'' && c != '\0';
    }
    void skipSpace()
    {
        while (!eof() && isSpace(s_[p_])) ++p_;
    }
    // Moves past the next `lit`; false when it never comes.
    bool skipPast(const char* lit)
    {
        size_t q = s_.find(lit, p_);
        if (q == std::string::npos) return false;
        p_ = q + std::strlen(lit);
        return true;
    }

    // The document type declaration, with an internal subset in brackets.
    bool skipDoctype()
    {
        int brackets = 0;
        char quote = 0;
        for (p_ += 9; !eof(); ++p_) {
            char c = s_[p_];
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '"' || c == '\'') quote = c;
            else if (c == '[') ++brackets;
            else if (c == ']') --brackets;
            else if (c == '>' && brackets <= 0) {
                ++p_;
                return true;
            }
        }
        return false;
    }

    // Whitespace, comments, processing instructions, the doctype: what may
    // stand before the root element.
    bool skipMisc()
    {
        while (true) {
            skipSpace();
            if (at("<?")) {
                if (!skipPast("?>")) return false;
            } else if (at("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (at("<!DOCTYPE")) {
                if (!skipDoctype()) return false;
            } else return !eof();
        }
    }

    // At '<': a start tag; `empty` for <name/>.
    bool startTag(std::string& name, bool& empty)
    {
        if (eof() || s_[p_] != '<') return false;
        ++p_;
        size_t b = p_;
        while (!eof() && isNameChar(s_[p_])) ++p_;
        if (p_ == b) return false;
        name.assign(s_, b, p_ - b);
        while (true) {
            skipSpace();
            if (eof()) return false;
            if (s_[p_] == '>') {
                ++p_;
                empty = false;
                return true;
            }
            if (at("/>")) {
                p_ += 2;
                empty = true;
                return true;
            }
            // An attribute: name = "value" or 'value'.
            size_t a = p_;
            while (!eof() && isNameChar(s_[p_])) ++p_;
            if (p_ == a) return false;
            skipSpace();
            if (eof() || s_[p_] != '=') return false;
            ++p_;
            skipSpace();
            if (eof() || (s_[p_] != '"' && s_[p_] != '\'')) return false;
            // The value ends at its quote; a '<' before it is no attribute. One
            // pass up to whichever comes first, never a search of the rest.
            char q = s_[p_++];
            while (!eof() && s_[p_] != q && s_[p_] != '<') ++p_;
            if (eof() || s_[p_] != q) return false;
            ++p_;
        }
    }

    // At "</": the end tag of `name`.
    bool endTag(const std::string& name)
    {
        p_ += 2;
        if (s_.compare(p_, name.size(), name) != 0) return false;
        p_ += name.size();
        skipSpace();
        if (eof() || s_[p_] != '>') return false;
        ++p_;
        return true;
    }

    static void appendUtf8(std::string& out, uint32_t cp)
    {
        if (cp < 0x80) out += (char)cp;
        else if (cp < 0x800) {
            out += (char)(0xC0 | (cp >> 6));
            out += (char)(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += (char)(0xE0 | (cp >> 12));
            out += (char)(0x80 | ((cp >> 6) & 0x3F));
            out += (char)(0x80 | (cp & 0x3F));
        } else {
            out += (char)(0xF0 | (cp >> 18));
            out += (char)(0x80 | ((cp >> 12) & 0x3F));
            out += (char)(0x80 | ((cp >> 6) & 0x3F));
            out += (char)(0x80 | (cp & 0x3F));
        }
    }

    // Character data up to the next '<', entities decoded, line ends made "\n".
    void text(std::string* out)
    {
        while (!eof() && s_[p_] != '<') {
            char c = s_[p_];
            if (c == '&' && out) {
                // An entity is short and holds no '&' or '<': look no further
                // than that for its ';', so a document of '&' costs one pass,
                // not one pass per '&'.
                const size_t limit = std::min(s_.size(), p_ + 11);
                size_t semi = p_ + 1;
                while (semi < limit && s_[semi] != ';' && s_[semi] != '&' && s_[semi] != '<') ++semi;
                if (semi < limit && s_[semi] == ';') {
                    std::string ent = s_.substr(p_ + 1, semi - p_ - 1);
                    static const struct {
                        const char* name;
                        char c;
                    } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
                    bool done = false;
                    for (const auto& e : kNamed) {
                        if (ent == e.name) {
                            *out += e.c;
                            done = true;
                        }
                    }
                    if (!done && ent.size() > 1 && ent[0] == '#') {
                        const bool hex = ent[1] == 'x';
                        const char* digits = ent.c_str() + (hex ? 2 : 1);
                        char* end = nullptr;
                        unsigned long cp = *digits ? std::strtoul(digits, &end, hex ? 16 : 10) : 0;
                        if (end && !*end && *digits != '-' && *digits != '+' && cp > 0 && cp <= 0x10FFFF) {
                            appendUtf8(*out, (uint32_t)cp);
                            done = true;
                        }
                    }
                    if (done) {
                        p_ = semi + 1;
                        continue;
                    }
                }
                // An entity it does not know stays as written.
            }
            if (out && c != '\r' && c != '&') {
                // Plain text up to the next character that needs a look, at once.
                size_t e = p_ + 1;
                while (e < s_.size() && s_[e] != '<' && s_[e] != '&' && s_[e] != '\r') ++e;
                out->append(s_, p_, e - p_);
                p_ = e;
                continue;
            }
            if (out) {
                if (c == '\r') {
                    *out += '\n';
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == '\n') ++p_;
                } else {
                    *out += c;
                }
            }
            ++p_;
        }
    }

    // Text, comments, CDATA and processing instructions between elements
    // (read past); stops at the next tag. False at the end of the input.
    bool skipContentText()
    {
        while (true) {
            text(nullptr);
            if (eof()) return false;
            if (at("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (at("<![CDATA[")) {
                if (!skipPast("]]>")) return false;
            } else if (at("<?")) {
                if (!skipPast("?>")) return false;
            } else return true;
        }
    }

    // The character content of a leaf element up to its end tag. An element
    // inside a leaf is no property list. All-whitespace content is empty.
    bool leafText(const std::string& name, bool empty, std::string& out)
    {
        out.clear();
        if (empty) return true;
        while (true) {
            text(&out);
            if (eof()) return false;
            if (at("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (at("<![CDATA[")) {
                size_t b = p_ + 9;
                if (!skipPast("]]>")) return false;
                out.append(s_, b, p_ - 3 - b);
            } else if (at("<?")) {
                if (!skipPast("?>")) return false;
            } else if (at("</")) {
                if (!endTag(name)) return false;
                break;
            } else {
                return false;
            }
        }
        bool blank = true;
        for (char c : out) blank = blank && isSpace(c);
        if (blank) out.clear();
        return true;
    }

    // A whole element whose start tag was read, without looking inside:
    // nesting is counted, not recursed into.
    bool skipElement(const std::string& name)
    {
        std::vector<std::string> open{name};
        std::string n;
        bool empty = false;
        while (!open.empty()) {
            if (!skipContentText()) return false;
            if (at("</")) {
                if (!endTag(open.back())) return false;
                open.pop_back();
            } else {
                if (!startTag(n, empty)) return false;
                if (!empty) {
                    if (open.size() > 4096) return false;
                    open.push_back(n);
                }
            }
        }
        return true;
    }

    bool parseValue(const std::string& name, bool empty, PlistValue& out, int depth)
    {
        if (depth > kMaxDepth) return false;
        if (name == "dict") {
            out.type = PlistValue::Type::Dict;
            std::string n, key;
            bool e = false;
            while (!empty) {
                if (!skipContentText()) return false;
                if (at("</")) return endTag(name);
                if (!startTag(n, e) || n != "key" || !leafText(n, e, key)) return false;
                if (!skipContentText() || at("</")) return false; // a key without a value
                if (!startTag(n, e) || n == "key") return false;
                PlistValue val;
                if (!parseValue(n, e, val, depth + 1)) return false;
                out.dict[key] = std::move(val);
            }
            return true;
        }
        if (name == "array") {
            out.type = PlistValue::Type::Array;
            std::string n;
            bool e = false;
            while (!empty) {
                if (!skipContentText()) return false;
                if (at("</")) return endTag(name);
                if (!startTag(n, e)) return false;
                PlistValue val;
                if (!parseValue(n, e, val, depth + 1)) return false;
                out.array.push_back(std::move(val));
            }
            return true;
        }
        std::string t;
        if (name == "string" || name == "data" || name == "date") {
            out.type = name == "string" ? PlistValue::Type::String
                       : name == "data" ? PlistValue::Type::Data
                                        : PlistValue::Type::Date;
            if (!leafText(name, empty, t)) return false;
            out.str = std::move(t);
            return true;
        }
        if (name == "integer" || name == "real") {
            out.type = name == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
            double d = 0;
            if (!leafText(name, empty, t) || !parseNumber(t, d)) return false;
            out.num = d;
            return true;
        }
        if (name == "true" || name == "false") {
            out.type = PlistValue::Type::Bool;
            out.num = name == "true" ? 1 : 0;
            return leafText(name, empty, t);
        }
        return false;
    }

    const std::string& s_;
    size_t p_ = 0;
};

} // namespace

bool parsePlist(const std::string& xml, PlistValue& out)
{
    out = PlistValue();
    PlistValue v;
    XmlReader reader(xml);
    if (!reader.parseDocument(v)) return false;
    out = std::move(v);
    return true;
}

bool loadPlistFile(const std::string& assetName, PlistValue& out)
{
    out = PlistValue();
    std::string xml;
    if (!Assets::readFile(assetName, xml)) {
        Assets::reportMissing(assetName);
        return false;
    }
    if (!parsePlist(xml, out)) {
        logWrite(LogLevel::Warn, "assets", "%s is not a readable property list", assetName.c_str());
        return false;
    }
    return true;
}

// --- embedded data ---------------------------------------------------------------

bool base64Decode(const std::string& in, std::string& out)
{
    out.clear();
    out.reserve(in.size() * 3 / 4);
    unsigned buf = 0;
    int bits = 0;
    int pad = 0;
    for (unsigned char c : in) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+' || c == '-') v = 62;
        else if (c == '/' || c == '_') v = 63;
        else if (c == '=') {
            ++pad;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else {
            out.clear();
            return false;
        }
        if (pad) {
            out.clear();
            return false;
        } // data after padding
        buf = (buf << 6) | (unsigned)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += (char)((buf >> bits) & 0xFF);
        }
    }
    if (pad > 2 || bits >= 6) {
        out.clear();
        return false;
    } // a lone trailing character
    return true;
}

} // namespace eng
