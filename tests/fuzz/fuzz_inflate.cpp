// Our inflate against zlib's on arbitrary bytes: both must accept the same
// streams and unpack them to the same bytes, under the same cap. zlib reads
// zlib and gzip wrappers alike here (window bits 15 + 32), one call with all
// the input and a buffer of the cap, which is how our reader sees a stream.
#include "engine/assets/Plist.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t kCap = 256u << 10;

bool zlibInflate(const uint8_t* data, size_t size, std::string& out)
{
    static Bytef buffer[kCap]; // one buffer for every input: no clearing a cap's worth each time
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) std::abort();
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = (uInt)size;
    z.next_out = buffer;
    z.avail_out = (uInt)kCap;
    const int rc = inflate(&z, Z_FINISH);
    out.assign(reinterpret_cast<const char*>(buffer), kCap - z.avail_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string ours, theirs;
    const bool a = eng::gunzipOrInflate(std::string(reinterpret_cast<const char*>(data), size), ours, kCap);
    const bool b = zlibInflate(data, size, theirs);
    if (a != b || (a && ours != theirs)) {
        std::fprintf(stderr, "inflate disagrees with zlib: ours %s (%zu bytes), zlib's %s (%zu bytes)\n",
                     a ? "accepts" : "refuses", ours.size(), b ? "accepts" : "refuses", theirs.size());
        std::abort();
    }
    return 0;
}
