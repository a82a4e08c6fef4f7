// Particle systems in the property-list format of particle editors.
//
// Particles are free: each remembers where the emitter stood when it was born
// and moves on from there in the parent's space, so a moving emitter leaves a
// trail. Randomness comes from the system's own generator, never from the
// game's random source, so particles cannot change what the game draws next.
// Depends on scene/Node, assets/ (plist, textures), render/, base/Trace.
#include "engine/scene/ParticleSystem.h"

#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace eng {

// --- reading a description -------------------------------------------------------------

namespace {

constexpr int kMaxParticles = 5000; // per system; editors' files stay far below
constexpr float kPi = 3.14159265358979f;
constexpr size_t kMaxTextureBytes = 16u << 20; // an embedded picture never inflates past this

// The argument order matters for bad input: std::max(lo, v) returns lo when v is NaN, so a NaN
// becomes the lower bound. Clamping happens in double, before the narrowing to float.
float clampf(double v, double lo, double hi) { return (float)std::min(hi, std::max(lo, v)); }

// A missing channel reads as 0. Negative values are kept because emit() clamps only the sum of
// base and variance to 0..1.
Color4F readColor(const PlistValue& d, const std::string& prefix)
{
    return Color4F(clampf(d.getNumber(prefix + "Red", 0), -1, 1), clampf(d.getNumber(prefix + "Green", 0), -1, 1),
                   clampf(d.getNumber(prefix + "Blue", 0), -1, 1), clampf(d.getNumber(prefix + "Alpha", 0), -1, 1));
}

} // namespace

// maxParticles is the one key that must be present; the others have fallbacks. Values are read
// into a local config, so a refused dictionary leaves out at its defaults, which isEmpty() reports
// as empty.
bool particleConfigFromPlist(const PlistValue& root, ParticleConfig& out)
{
    out = ParticleConfig();
    if (!root.isDict() || !root.get("maxParticles")) return false;
    const PlistValue& d = root;
    auto num = [&d](const char* key, double fallback, double lo = -1e6, double hi = 1e6) {
        return clampf(d.getNumber(key, fallback), lo, hi);
    };
    // Both spellings of the acceleration variances occur in exported files.
    auto either = [&d](const char* a, const char* b) { return clampf(d.getNumber(a, d.getNumber(b, 0)), -1e6, 1e6); };
    ParticleConfig c;
    // Sizes the particle store. The cast truncates, so 0.5 becomes 0 and load() treats the
    // description as empty.
    c.maxParticles = (int)num("maxParticles", 0, 0, kMaxParticles);
    c.duration = num("duration", -1, -1, 1e6);
    // Any negative duration, such as -0.5, becomes the single "endless" value -1.
    if (c.duration < 0) c.duration = -1;
    c.emitterType = d.getNumber("emitterType", 0) == 1 ? 1 : 0;
    c.angle = num("angle", 90);
    c.angleVar = num("angleVariance", 0);
    c.speed = num("speed", 0);
    c.speedVar = num("speedVariance", 0);
    c.gravity = Vec2(num("gravityx", 0), num("gravityy", 0));
    c.radialAccel = num("radialAcceleration", 0);
    c.radialAccelVar = either("radialAccelVariance", "radialAccelerationVariance");
    c.tangentialAccel = num("tangentialAcceleration", 0);
    c.tangentialAccelVar = either("tangentialAccelVariance", "tangentialAccelerationVariance");
    c.posVar = Vec2(num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0));
    c.life = num("particleLifespan", 1, 0, 1e4);
    c.lifeVar = num("particleLifespanVariance", 0, 0, 1e4);
    c.startSize = num("startParticleSize", 10, 0, 1e4);
    c.startSizeVar = num("startParticleSizeVariance", 0, 0, 1e4);
    c.endSize = num("finishParticleSize", -1, -1, 1e4);
    c.endSizeVar = num("finishParticleSizeVariance", 0, 0, 1e4);
    c.startSpin = num("rotationStart", 0);
    c.startSpinVar = num("rotationStartVariance", 0);
    c.endSpin = num("rotationEnd", 0);
    c.endSpinVar = num("rotationEndVariance", 0);
    c.startColor = readColor(d, "startColor");
    c.startColorVar = readColor(d, "startColorVariance");
    c.endColor = readColor(d, "finishColor");
    c.endColorVar = readColor(d, "finishColorVariance");
    c.maxRadius = num("maxRadius", 0);
    c.maxRadiusVar = num("maxRadiusVariance", 0);
    c.minRadius = num("minRadius", 0);
    c.minRadiusVar = num("minRadiusVariance", 0);
    c.rotatePerSecond = num("rotatePerSecond", 0);
    c.rotatePerSecondVar = num("rotatePerSecondVariance", 0);
    // Without this key the fallback differs from 1, so the particles blend normally.
    c.additive = d.getNumber("blendFuncDestination", 771) == 1; // GL_ONE
    c.textureFile = d.getString("textureFileName");
    c.textureData = d.getString("textureImageData");
    out = c;
    return true;
}

// --- textures --------------------------------------------------------------------------

namespace {

// The soft round dot drawn when a description names no picture at all.
Texture* defaultDot()
{
    const std::string key = "<particle dot>";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture* t = cache->getTexture(key)) return t;
    const int n = 32;
    Image s;
    s.allocate(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's centre and scaled so the edge of the picture lies at 1: x
            // = 0 gives (0.5 - 16) / 16, about -0.97.
            float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = s.at(x, y);
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the falloff: halfway to the edge a is 0.5, and the stored alpha is
            // 255 * 0.25, rounded to 64.
            p[3] = (uint8_t)std::lround(255 * a * a);
        }
    }
    return cache->addTexture(key, Texture::createFromImage(std::move(s), key));
}

// Embedded pictures that could not be had, by key: a broken one (or one
// that inflates past its cap) costs its work once, not once a system.
std::set<std::string>& unreadableEmbedded()
{
    static std::set<std::string> s;
    return s;
}

// An embedded picture's PNG bytes: base64, the PNG itself or gzipped or
// deflated. Empty when they cannot be had.
std::string embeddedPNG(const std::string& base64)
{
    std::string raw, png;
    static const char kPngSignature[] = "\x89PNG";
    if (!base64Decode(base64, raw)) return png;
    if (raw.compare(0, 4, kPngSignature) == 0) png.swap(raw);
    else if (!gunzipOrInflate(raw, png, kMaxTextureBytes)) png.clear();
    return png;
}

std::string embeddedKey(const std::string& plistPath) { return "<embedded> " + plistPath; }

Texture* embeddedTexture(const std::string& key, const std::string& base64, const std::string& name, int density,
                         bool& firstFailure, std::string& why)
{
    firstFailure = false;
    TextureCache* cache = TextureCache::getInstance();
    if (Texture* t = cache->getTexture(key)) return t;
    if (Texture* t = cache->takeAhead(key)) return t;
    if (unreadableEmbedded().count(key)) return nullptr;
    Texture* t = nullptr;
    const std::string png = embeddedPNG(base64);
    if (!png.empty()) t = Texture::createFromPNGData(png, name, density, &why);
    if (t) return cache->addTexture(key, t);
    unreadableEmbedded().insert(key);
    firstFailure = true;
    return nullptr;
}

// Parsed descriptions by resolved path: screens create the same burst many times.
std::map<std::string, ParticleConfig>& parsedFiles()
{
    // Entries stay for the life of the program, so a description changed on disk is not read again
    // under the same path.
    static std::map<std::string, ParticleConfig> m;
    return m;
}

// The description at `path`, read and parsed the first time and kept; null
// when it cannot be read or is none (then nothing is kept, and nothing said).
const ParticleConfig* parsedFile(const std::string& path)
{
    auto it = parsedFiles().find(path);
    if (it != parsedFiles().end()) return &it->second;
    ParticleConfig cfg;
    PlistValue root;
    std::string xml;
    if (!Assets::readPath(path, xml) || !parsePlist(xml, root) || !particleConfigFromPlist(root, cfg)) return nullptr;
    return &parsedFiles().emplace(path, cfg).first->second;
}

uint32_t gSystemsMade = 0;

} // namespace

void ParticleSystem::loadTexture(const std::string& plistPath, int plistDensity)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture* t = nullptr;
    const std::string& name = config_.textureFile;
    int found = 1;
    if (!name.empty() && !Assets::fullPathAtDensity(name, cache->getDensity(), &found).empty())
        t = cache->addImage(name);
    if (!t && !config_.textureData.empty()) {
        // A file from a 2x folder carries its picture at density 2.
        bool first = false;
        std::string why;
        t = embeddedTexture(embeddedKey(plistPath), config_.textureData, name.empty() ? file_ : name, plistDensity,
                            first, why);
        if (!t && first)
            logWrite(LogLevel::Warn, "particles", "%s: the embedded picture %s", file_.c_str(),
                     why.empty() ? "cannot be read" : ("is not used: " + why).c_str());
    }
    if (!t && !name.empty()) t = cache->addImage(name); // the placeholder, reported missing
    if (!t) t = defaultDot();
    texture_ = RefPtr<Texture>(t);
}

// --- the system --------------------------------------------------------------------------

// The file is read and parsed now (as a screen making it would, and kept
// for it), and its picture handed to the texture cache to decode ahead.
// Quiet: whatever is wrong with the file is said when a screen makes it.
void ParticleSystem::decodeAhead(const std::string& plistFile)
{
    TextureCache* cache = TextureCache::getInstance();
    if (!cache->decodesAhead()) return;
    int density = 1;
    const std::string path = Assets::fullPathAtDensity(plistFile, cache->getDensity(), &density);
    if (path.empty()) return;
    const ParticleConfig* parsed = parsedFile(path);
    if (!parsed || parsed->maxParticles <= 0) return;
    const ParticleConfig& c = *parsed;
    int found = 1;
    if (!c.textureFile.empty() && !Assets::fullPathAtDensity(c.textureFile, cache->getDensity(), &found).empty()) {
        cache->decodeAhead({c.textureFile});
        return;
    }
    const std::string key = embeddedKey(path);
    if (c.textureData.empty() || unreadableEmbedded().count(key)) return;
    const std::string png = embeddedPNG(c.textureData);
    if (!png.empty()) cache->decodeAheadPNG(key, png, c.textureFile.empty() ? plistFile : c.textureFile, density);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    ParticleSystem* ps = new ParticleSystem();
    ps->file_ = plistFile;
    ps->load();
    ps->autorelease();
    return ps;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::load()
{
    // Deterministic, but not the same for every system made from one file.
    uint32_t h = 2166136261u;
    for (unsigned char c : file_) h = (h ^ c) * 16777619u;
    rng_ = (h ^ (++gSystemsMade * 0x9e3779b9u)) | 1u;

    // A file with its picture inside may come at density 2 too (the same
    // emitter, a finer picture); a plain one is the same file at both.
    int density = 1;
    const std::string path = Assets::fullPathAtDensity(file_, TextureCache::getInstance()->getDensity(), &density);
    if (path.empty()) {
        Assets::reportMissing(file_);
        return;
    }
    if (const ParticleConfig* parsed = parsedFile(path)) {
        config_ = *parsed;
    } else {
        // Said once: the empty description is kept in its place.
        logWrite(LogLevel::Warn, "particles", "%s is not a particle description; nothing is shown", file_.c_str());
        config_ = ParticleConfig();
        parsedFiles().emplace(path, config_);
    }
    if (config_.maxParticles <= 0) {
        config_ = ParticleConfig();
        return;
    }
    particles_.resize((size_t)config_.maxParticles);
    loadTexture(path, density);
    active_ = true;
}

// Each call advances the state, so adding, removing or reordering a call in emit() changes every
// particle drawn afterwards. The largest state maps to exactly 1.
float ParticleSystem::rnd()
{
    // xorshift32: tiny, fast and the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (float)((double)rng_ / 4294967295.0 * 2.0 - 1.0);
}

// Leaves the system in the update list, since live particles still need ageing; update() takes it
// out once the last one has died.
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Live particles vanish at once, because count_ drops to 0.
void ParticleSystem::resetSystem()
{
    if (isEmpty()) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
    // update() frees the store when a system finishes, so it must be rebuilt before emit() can add
    // anything.
    particles_.resize((size_t)config_.maxParticles);
    // Off stage nothing is scheduled here; onEnter() does it, as active_ is now true.
    if (isRunning()) scheduleUpdate();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Only the first entry is traced, however often the node is taken off the stage and put back.
    if (!placedTraced_) {
        placedTraced_ = true;
        trace("particles " + file_ + " " + fmtNum(getPositionX()) + " " + fmtNum(getPositionY()));
    }
    if (!isFinished()) scheduleUpdate();
}

void ParticleSystem::emit()
{
    if (count_ >= (int)particles_.size()) return;
    const ParticleConfig& c = config_;
    Particle& p = particles_[(size_t)count_++];
    // The slot may hold a dead particle. Clearing it matters because some fields, such as
    // deltaSize, are set in one branch only.
    p = Particle();
    p.life = std::max(0.0f, c.life + c.lifeVar * rnd());
    // One draw per statement: the order in which a call's arguments are
    // evaluated differs between compilers, and every build must draw the
    // same particles (the browser's is built by another compiler).
    const float startY = c.posVar.y * rnd();
    p.start = Vec2(c.posVar.x * rnd(), startY);
    p.pos = p.start;
    p.emittedAt = getPosition();

    auto clamp01 = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    auto varied = [&](const Color4F& base, const Color4F& var) {
        const float a = clamp01(base.a + var.a * rnd());
        const float b = clamp01(base.b + var.b * rnd());
        const float g = clamp01(base.g + var.g * rnd());
        const float r = clamp01(base.r + var.r * rnd());
        return Color4F(r, g, b, a);
    };
    const Color4F s = varied(c.startColor, c.startColorVar);
    const Color4F e = varied(c.endColor, c.endColorVar);
    // Turns each difference into a change per second: size 10 shrinking to 4 over a 2 second life
    // gives -3. A life of 0 gets 0 instead of a division by zero, and update() removes that
    // particle in the same step.
    const float inv = p.life > 0 ? 1.0f / p.life : 0.0f;
    p.color = s;
    p.deltaColor = Color4F((e.r - s.r) * inv, (e.g - s.g) * inv, (e.b - s.b) * inv, (e.a - s.a) * inv);

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * rnd());
    if (c.endSize >= 0) {
        float end = std::max(0.0f, c.endSize + c.endSizeVar * rnd());
        p.deltaSize = (end - p.size) * inv;
    }
    p.rotation = c.startSpin + c.startSpinVar * rnd();
    p.deltaRotation = (c.endSpin + c.endSpinVar * rnd() - p.rotation) * inv;

    const float a = (c.angle + c.angleVar * rnd()) * kPi / 180.0f;
    if (c.emitterType == 0) {
        const float speed = c.speed + c.speedVar * rnd();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * rnd();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rnd();
    } else {
        // A radial particle starts at maxRadius and reaches minRadius as its life ends.
        p.radius = c.maxRadius + c.maxRadiusVar * rnd();
        p.deltaRadius = (c.minRadius + c.minRadiusVar * rnd() - p.radius) * inv;
        p.angle = a;
        // Despite its name the field holds radians per second: 180 is stored as about 3.14, the
        // unit of p.angle.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * rnd()) * kPi / 180.0f;
        // The minus signs put the particle opposite its angle: angle 0 and radius 50 give start +
        // (-50, 0).
        p.pos = p.start + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
}

// Emits first, then ages and moves everything, so a new particle is already advanced by the whole
// dt in the step that creates it.
void ParticleSystem::update(float dt)
{
    if (!std::isfinite(dt) || dt < 0) return;
    const ParticleConfig& c = config_;
    if (active_) {
        // For example, 50 per second gives an interval of 0.02; a dt of 0.05 emits two particles
        // and carries 0.01 over. A life of 0 gives rate 0 and no emission, though the duration
        // still runs.
        const float rate = c.emissionRate();
        if (rate > 0) {
            const float interval = 1.0f / rate;
            // No time is banked while the store is full, so slots freed later are not refilled in
            // a burst.
            if (count_ < c.maxParticles) emitCounter_ += dt;
            while (count_ < c.maxParticles && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
            // A long stall must not bank a flood of particles for later.
            emitCounter_ = std::min(emitCounter_, interval * (float)c.maxParticles);
        }
        elapsed_ += dt;
        if (c.duration >= 0 && c.duration < elapsed_) stopSystem();
    }

    for (int i = 0; i < count_;) {
        Particle& p = particles_[(size_t)i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last live particle fills the gap and i stays put, so the moved one is still
            // updated in this step. With five alive and index 1 dying, particle 4 moves to slot 1
            // and count_ becomes 4.
            particles_[(size_t)i] = particles_[(size_t)count_ - 1];
            --count_;
            continue;
        }
        if (c.emitterType == 0) {
            Vec2 radial;
            const float len = p.pos.length();
            // At the emitter's own place there is no outward direction; radial stays zero and only
            // gravity acts.
            if (len > 0) radial = p.pos * (1.0f / len);
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes first, and the position then moves with the new velocity; swapping
            // the two lines would alter every path.
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.start + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        // Colours may drift slightly outside 0..1 here; draw() clamps them when converting to
        // bytes.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Done for good: leave the update list so it costs nothing from now on,
    // and give back the particle store (screens keep finished bursts around).
    if (!active_ && count_ == 0) {
        unscheduleUpdate();
        // Swapping with an empty vector releases the memory, which clear() would keep.
        std::vector<Particle>().swap(particles_);
    }
}

void ParticleSystem::visit(Renderer& r, const Affine& parentToWorld, float parentOpacity)
{
    if (isFinished() && getChildren().empty()) return;
    if (!isVisible()) return;
    // Must be stored before Node::visit(), because draw() places particles through the parent's
    // transform and is only handed this node's own.
    parentToWorld_ = parentToWorld;
    Node::visit(r, parentToWorld, parentOpacity);
}

void ParticleSystem::draw(Renderer& r, const Affine& toWorld, float opacity)
{
    (void)toWorld;
    if (count_ == 0 || !texture_) return;
    // Shared by all systems to reuse their memory; the next system's draw() overwrites the
    // contents.
    static std::vector<Vertex> verts;
    static std::vector<int> idx;
    verts.resize((size_t)count_ * 4);
    idx.resize((size_t)count_ * 6);
    // The emitter's own turn and scale, without its place: each particle is
    // carried from where the emitter stood when it was born.
    Affine linear = getNodeToParentTransform();
    linear.tx = linear.ty = 0;
    const Color3B& tint = getColor();
    const float op = std::min(1.0f, std::max(0.0f, opacity));
    auto to8 = [](float v) { return (uint8_t)std::lround(std::min(1.0f, std::max(0.0f, v)) * 255); };
    // Counts the quads actually written. Skipped particles leave no gaps, so the buffers may be
    // longer than the part that is drawn.
    int n = 0;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[(size_t)i];
        if (p.size <= 0 || p.color.a <= 0) continue;
        const float h = p.size * 0.5f;
        const float rad = -p.rotation * kPi / 180.0f; // clockwise positive
        const float cs = std::cos(rad), sn = std::sin(rad);
        const float cx[4] = {-h, h, h, -h}, cy[4] = {-h, -h, h, h};
        // v runs downwards: the bottom corners, which come first, take v = 1.
        const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
        // The node's colour scales the particle's: red 0.5 under a tint of 128 gives 64. Opacity
        // affects alpha alone.
        const uint8_t cr = to8(p.color.r * tint.r / 255.0f), cg = to8(p.color.g * tint.g / 255.0f),
                      cb = to8(p.color.b * tint.b / 255.0f), ca = to8(p.color.a * op);
        for (int k = 0; k < 4; ++k) {
            // The corner is turned by the particle's spin, then by the emitter's current turn and
            // scale, then shifted to the birth place and taken to the world. Moving the emitter
            // leaves old particles behind, but turning it swings them all.
            Vec2 local(p.pos.x + cx[k] * cs - cy[k] * sn, p.pos.y + cx[k] * sn + cy[k] * cs);
            Vec2 w = parentToWorld_.apply(p.emittedAt + linear.apply(local));
            Vertex& v = verts[(size_t)n * 4 + (size_t)k];
            v.x = w.x;
            v.y = w.y;
            v.r = cr;
            v.g = cg;
            v.b = cb;
            v.a = ca;
            v.u = us[k];
            v.v = vs[k];
        }
        const int b = n * 4;
        int* q = &idx[(size_t)n * 6];
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad uses 4, 5, 6
        // and 4, 6, 7.
        q[0] = b;
        q[1] = b + 1;
        q[2] = b + 2;
        q[3] = b;
        q[4] = b + 2;
        q[5] = b + 3;
        ++n;
    }
    if (n == 0) return;
    r.drawTriangles(texture_.get(), verts.data(), n * 4, idx.data(), n * 6,
                    config_.additive ? BlendMode::Additive : BlendMode::Normal);
}

} // namespace eng
