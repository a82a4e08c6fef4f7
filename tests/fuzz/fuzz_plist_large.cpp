// The property-list reader on large documents: the input is a head, a body
// and a tail (the first two bytes give the head's and the body's lengths),
// and the body is repeated until the document passes a mebibyte. A reader
// that searches the rest of the document for every character it meets
// takes seconds there, which the per-input time limit turns into a failure;
// small inputs never show that.
#include "engine/assets/Plist.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr size_t kLarge = 1u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const char* s = reinterpret_cast<const char*>(data) + 2;
    const size_t n = size - 2;
    const size_t headLen = data[0] % (n + 1);
    const size_t bodyLen = data[1] % (n - headLen + 1);
    if (bodyLen == 0) return 0;
    const std::string body(s + headLen, bodyLen);
    std::string doc(s, headLen);
    doc.reserve(kLarge + n + bodyLen);
    while (doc.size() < kLarge) doc += body;
    doc.append(s + headLen + bodyLen, n - headLen - bodyLen);
    eng::PlistValue root;
    eng::parsePlist(doc, root);
    return 0;
}
