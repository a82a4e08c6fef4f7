// The XML property-list reader (pugixml), with the base64 and zlib helpers
// that embedded data needs. Never throws; bad input gives false.
#include "engine/assets/Plist.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng {

// --- values ------------------------------------------------------------------

const PlistValue* PlistValue::get(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

namespace {

// A whole string as a finite number; false for text, trailing junk, nan or inf.
bool parseNumber(const std::string& s, double& out) {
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

double PlistValue::getNumber(const std::string& key, double fallback) const {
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

std::string PlistValue::getString(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = get(key);
    if (!v) return fallback;
    if (v->type == Type::String || v->type == Type::Data || v->type == Type::Date) return v->str;
    return fallback;
}

// --- parsing -------------------------------------------------------------------

namespace {

constexpr int kMaxDepth = 64;   // deeper nesting is refused rather than recursed into

bool parseNode(const pugi::xml_node& n, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    const std::string name = n.name();
    if (name == "dict") {
        out.type = PlistValue::Type::Dict;
        pugi::xml_node c = n.first_child();
        while (c) {
            if (c.type() != pugi::node_element) { c = c.next_sibling(); continue; }
            if (std::strcmp(c.name(), "key") != 0) return false;
            std::string key = c.text().get();
            pugi::xml_node v = c.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            if (!v || std::strcmp(v.name(), "key") == 0) return false;   // a key without a value
            PlistValue val;
            if (!parseNode(v, val, depth + 1)) return false;
            out.dict[key] = std::move(val);
            c = v.next_sibling();
        }
        return true;
    }
    if (name == "array") {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            PlistValue val;
            if (!parseNode(c, val, depth + 1)) return false;
            out.array.push_back(std::move(val));
        }
        return true;
    }
    if (name == "string") { out.type = PlistValue::Type::String; out.str = n.text().get(); return true; }
    if (name == "data") { out.type = PlistValue::Type::Data; out.str = n.text().get(); return true; }
    if (name == "date") { out.type = PlistValue::Type::Date; out.str = n.text().get(); return true; }
    if (name == "integer" || name == "real") {
        out.type = name == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
        double d = 0;
        if (!parseNumber(n.text().get(), d)) return false;
        out.num = d;
        return true;
    }
    if (name == "true" || name == "false") {
        out.type = PlistValue::Type::Bool;
        out.num = name == "true" ? 1 : 0;
        return true;
    }
    return false;
}

} // namespace

bool parsePlist(const std::string& xml, PlistValue& out) {
    out = PlistValue();
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!res) return false;
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node value;
    if (root) {
        for (pugi::xml_node c : root.children()) {
            if (c.type() == pugi::node_element) { value = c; break; }
        }
    } else {
        value = doc.document_element();
    }
    if (!value) return false;
    PlistValue v;
    if (!parseNode(value, v, 0)) return false;
    out = std::move(v);
    return true;
}

bool loadPlistFile(const std::string& assetName, PlistValue& out) {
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

bool base64Decode(const std::string& in, std::string& out) {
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
        else if (c == '=') { ++pad; continue; }
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else { out.clear(); return false; }
        if (pad) { out.clear(); return false; }   // data after padding
        buf = (buf << 6) | (unsigned)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += (char)((buf >> bits) & 0xFF);
        }
    }
    if (pad > 2 || bits >= 6) { out.clear(); return false; }   // a lone trailing character
    return true;
}

bool gunzipOrInflate(const std::string& in, std::string& out, size_t maxOut) {
    out.clear();
    if (in.empty()) return false;
    z_stream zs {};
    // 15 + 32: accept both zlib and gzip headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = (uInt)in.size();
    char buf[32768];
    int ret = Z_OK;
    bool ok = true;
    while (ret != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) { ok = false; break; }
        size_t got = sizeof buf - zs.avail_out;
        if (out.size() + got > maxOut) { ok = false; break; }
        out.append(buf, got);
        if (ret == Z_OK && got == 0 && zs.avail_in == 0) { ok = false; break; }   // truncated
    }
    inflateEnd(&zs);
    if (!ok) out.clear();
    return ok;
}

} // namespace eng
