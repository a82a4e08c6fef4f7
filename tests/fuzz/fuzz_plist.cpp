// The property-list reader on arbitrary bytes: it must answer true or false,
// never crash, and whatever it reads must be safe to walk and query.
#include "engine/assets/Plist.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void walk(const eng::PlistValue& v, int depth)
{
    if (depth > 64) return;
    (void)v.getNumber("maxParticles", 0);
    (void)v.getString("textureFileName");
    if (v.type == eng::PlistValue::Type::Data) {
        std::string raw, inflated;
        if (eng::base64Decode(v.str, raw)) eng::gunzipOrInflate(raw, inflated, 1u << 20);
    }
    for (const auto& kv : v.dict) walk(kv.second, depth + 1);
    for (const auto& item : v.array) walk(item, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::PlistValue root;
    if (eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root)) walk(root, 0);
    return 0;
}
