// The particle-file loader on arbitrary bytes: the property list, the
// particle description read from it, and the embedded picture (base64 of a
// gzip'd or plain PNG) decoded the way a particle system decodes it. Nothing
// may crash, and every description read must stay within its limits.
#include "engine/assets/Plist.h"
#include "engine/assets/TextureCache.h"
#include "engine/assets/sdl/SdlImageCodec.h"
#include "engine/base/Ref.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t kMaxTextureBytes = 16u << 20; // as the particle system allows

void decodeEmbedded(const std::string& base64)
{
    std::string raw, png;
    if (!eng::base64Decode(base64, raw)) return;
    if (raw.compare(0, 4, "\x89PNG") == 0) png.swap(raw);
    else if (!eng::gunzipOrInflate(raw, png, kMaxTextureBytes)) return;
    if (eng::Texture* t = eng::Texture::createFromPNGData(png, "fuzz.png")) {
        if (t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) std::abort();
    }
    eng::AutoreleasePool::drain();
}

bool finite(float v) { return std::isfinite(v); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::installImageCodec(eng::makeSdlImageCodec());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::PlistValue root;
    if (!eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root)) return 0;
    eng::ParticleConfig c;
    if (!eng::particleConfigFromPlist(root, c)) {
        if (c.maxParticles != 0) std::abort(); // a refused file leaves an empty description
        return 0;
    }
    if (c.maxParticles < 0 || c.maxParticles > 5000) std::abort();
    if (!(c.life >= 0) || !(c.lifeVar >= 0) || !finite(c.duration) || !finite(c.speed) || !finite(c.startSize))
        std::abort();
    if (!finite(c.emissionRate())) std::abort();
    if (!c.textureData.empty()) decodeEmbedded(c.textureData);
    return 0;
}
