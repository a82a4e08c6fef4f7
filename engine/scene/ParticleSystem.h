// A particle emitter read from a property-list file in the format particle
// editors export: gravity and radial emitters, colours with variance, start and
// end sizes and spins, duration, texture by file name or embedded (gzip+base64
// PNG). It starts when added to the running scene. Once its emission has ended
// and its last particle has died it leaves the update list, so it costs
// nothing per frame though it stays in the tree.
#pragma once

#include "engine/assets/Plist.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace eng {

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;            // seconds; -1 emits forever
    int emitterType = 0;            // 0 gravity, 1 radial
    float angle = 90, angleVar = 0; // degrees, counter-clockwise from +x
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    Vec2 posVar;
    float life = 1, lifeVar = 0;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0; // endSize -1: keep start
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    bool additive = false;
    std::string textureFile;
    std::string textureData; // base64 of gzip (or plain) PNG
    float emissionRate() const { return life > 0 && maxParticles > 0 ? maxParticles / life : 0; }
};

// Reads a particle description; false (and an empty config) when the dictionary
// is not one. Never throws.
bool particleConfigFromPlist(const PlistValue& root, ParticleConfig& out);

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile); // never null; empty when broken
    // Its picture decoded ahead for a screen still to come, where the
    // platform decodes pictures in its own time (assets/TextureCache.h).
    static void decodeAhead(const std::string& plistFile);
    ~ParticleSystem() override;

    bool isActive() const { return active_; } // still emitting
    bool isFinished() const { return !active_ && count_ == 0; }
    int getParticleCount() const { return count_; }
    bool isEmpty() const { return config_.maxParticles == 0; } // the file was missing or broken
    const std::string& getFile() const { return file_; }
    const ParticleConfig& config() const { return config_; }
    void stopSystem();  // no new particles; live ones finish
    void resetSystem(); // start emitting again

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& r, const Affine& toWorld, float opacity) override;
    void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) override;
    const char* dumpKind() const override { return "Particles"; }
    std::string dumpTexture() const override { return ""; }

protected:
    ParticleSystem() = default;
    struct Particle {
        Vec2 pos, start, dir; // pos relative to the emitter's place at emission
        Vec2 emittedAt;       // emitter position (parent space) at emission
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float life = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emit();
    float rnd(); // -1 .. 1, from the system's own generator

    std::string file_;
    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    int count_ = 0;
    bool active_ = false;
    bool placedTraced_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    uint32_t rng_ = 0x9e3779b9u;
    Affine parentToWorld_; // from the latest visit: particles live in the parent's space
    void load();
    void loadTexture(const std::string& plistPath, int plistDensity);
};

} // namespace eng
