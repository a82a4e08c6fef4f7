// The XML property-list format (as particle editors and Apple tools write it),
// read into plain values by a small XML reader of our own. Never throws; a malformed document
// gives false.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct PlistValue {
    enum class Type { None, String, Integer, Real, Bool, Dict, Array, Data, Date };
    Type type = Type::None;
    std::string str; // String, Data (base64 text), Date
    double num = 0;  // Integer, Real, Bool (0/1)
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    bool isDict() const { return type == Type::Dict; }
    const PlistValue* get(const std::string& key) const;             // null when absent or not a dict
    double getNumber(const std::string& key, double fallback) const; // numbers, bools and numeric strings
    std::string getString(const std::string& key, const std::string& fallback = "") const;
};

bool parsePlist(const std::string& xml, PlistValue& out);
bool loadPlistFile(const std::string& assetName, PlistValue& out); // through the search path

// Helpers for embedded data.
bool base64Decode(const std::string& in, std::string& out);
// zlib or gzip data (Inflate.cpp, checksums checked); false when broken,
// truncated or larger than maxOut once inflated.
bool gunzipOrInflate(const std::string& in, std::string& out, size_t maxOut = 64u << 20);

} // namespace eng
