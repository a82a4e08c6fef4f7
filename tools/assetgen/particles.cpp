// Every particle file. Rewards are short bursts with a finite duration, so
// they end by themselves; the ambient backgrounds, the shower spray and the
// dryer air emit forever. Some textures are embedded in the file (gzip +
// base64 PNG), others name a picture the generator also draws, so both ways
// of loading a texture are used.
#include "tools/assetgen/kit.h"

#include <cmath>

using namespace kit;

namespace {

void setColors(ParticleSpec& p, Rgb start, double startA, Rgb var, Rgb finish, double finishA)
{
    p.start[0] = start.r, p.start[1] = start.g, p.start[2] = start.b, p.start[3] = startA;
    p.startVar[0] = var.r, p.startVar[1] = var.g, p.startVar[2] = var.b, p.startVar[3] = 0;
    p.finish[0] = finish.r, p.finish[1] = finish.g, p.finish[2] = finish.b, p.finish[3] = finishA;
}

// White textures, so the emitters' colours tint them.
std::string starTexture()
{
    return embedPng(32, 32, [](cairo_t* cr) {
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 6.5 : 15;
            cairo_line_to(cr, 16 + r * std::cos(a), 16 + r * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

std::string sparkleTexture()
{
    return embedPng(32, 32, [](cairo_t* cr) { drawSparkle(cr, 16, 16, 15, {1, 1, 1}); });
}

std::string heartTexture()
{
    return embedPng(32, 32, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 28);
        cairo_curve_to(cr, -4, 15, 6, -2, 16, 9);
        cairo_curve_to(cr, 26, -2, 36, 15, 16, 28);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

std::string confettiTexture()
{
    return embedPng(16, 24, [](cairo_t* cr) {
        roundRectPath(cr, 2, 2, 12, 20, 3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

std::string petalTexture()
{
    return embedPng(32, 32, [](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            ellipsePath(cr, 16 + std::cos(a) * 7, 16 + std::sin(a) * 7, 7, 7);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        ellipsePath(cr, 16, 16, 4.5, 4.5);
        cairo_set_source_rgb(cr, 1, 0.9, 0.5);
        cairo_fill(cr);
    });
}

// A tip-up drop for sprays (the shared waterDrop.png is drawn tip down for
// the screens that flip it).
std::string dropTexture()
{
    return embedPng(24, 32, [](cairo_t* cr) { drawWaterDrop(cr, 12, 16, 28, {1, 1, 1}); });
}

std::string puffTexture()
{
    return embedPng(32, 32, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

// ---------------------------------------------------------------------------
// Ambient (forever)
// ---------------------------------------------------------------------------

ParticleSpec mainBackground()
{
    // Hearts drifting up over the whole title screen (emitter at its centre).
    ParticleSpec p;
    p.maxParticles = 36;
    p.angle = 90, p.angleVariance = 25;
    p.speed = 24, p.speedVariance = 12;
    p.sourcePositionVariancex = 520, p.sourcePositionVariancey = 390;
    p.particleLifespan = 5, p.particleLifespanVariance = 1.5;
    p.startParticleSize = 34, p.startParticleSizeVariance = 12;
    p.finishParticleSize = 20, p.finishParticleSizeVariance = 8;
    p.rotationStart = 0, p.rotationStartVariance = 25;
    p.rotationEnd = 0, p.rotationEndVariance = 40;
    // Whites, butters and mints read on the pink salon wall; pinks would vanish.
    setColors(p, {0.95, 0.95, 0.9}, 0.9, {0.05, 0.05, 0.15}, {1, 1, 1}, 0.0);
    p.startVar[3] = 0.1;
    p.textureImageData = heartTexture();
    return p;
}

ParticleSpec backLevel()
{
    // Bubbles rising from along the bottom of the activity chooser.
    ParticleSpec p;
    p.maxParticles = 28;
    p.angle = 90, p.angleVariance = 12;
    p.speed = 70, p.speedVariance = 25;
    p.gravityx = 6;
    p.sourcePositionVariancex = 560, p.sourcePositionVariancey = 10;
    p.particleLifespan = 7, p.particleLifespanVariance = 2;
    p.startParticleSize = 30, p.startParticleSizeVariance = 16;
    p.finishParticleSize = 40, p.finishParticleSizeVariance = 14;
    setColors(p, {1, 1, 1}, 0.9, {0, 0.05, 0}, {1, 1, 1}, 0.0);
    p.textureFileName = "bubble.png";
    return p;
}

ParticleSpec showerSpray()
{
    // Water from the shower head: down and to the left, falling as it goes.
    ParticleSpec p;
    p.maxParticles = 150;
    p.angle = 235, p.angleVariance = 11;
    p.speed = 340, p.speedVariance = 60;
    p.gravityy = -500;
    p.sourcePositionVariancex = 10, p.sourcePositionVariancey = 10;
    p.particleLifespan = 0.55, p.particleLifespanVariance = 0.15;
    p.startParticleSize = 24, p.startParticleSizeVariance = 6;
    p.finishParticleSize = 12, p.finishParticleSizeVariance = 4;
    p.rotationStart = 35, p.rotationStartVariance = 15;
    setColors(p, hex(0xbfe6ff), 0.95, {0.05, 0.05, 0}, hex(0x9fd6ff), 0.2);
    p.textureImageData = dropTexture();
    return p;
}

ParticleSpec dryerAir()
{
    // Warm air puffs blowing to the left from the dryer's nozzle.
    ParticleSpec p;
    p.maxParticles = 60;
    p.angle = 180, p.angleVariance = 9;
    p.speed = 260, p.speedVariance = 50;
    p.sourcePositionVariancex = 4, p.sourcePositionVariancey = 12;
    p.particleLifespan = 0.6, p.particleLifespanVariance = 0.15;
    p.startParticleSize = 18, p.startParticleSizeVariance = 6;
    p.finishParticleSize = 56, p.finishParticleSizeVariance = 12;
    setColors(p, hex(0xf4fbff), 0.7, {0, 0.03, 0.03}, hex(0xdff1ff), 0.0);
    p.textureImageData = puffTexture();
    return p;
}

// ---------------------------------------------------------------------------
// Bursts (finite)
// ---------------------------------------------------------------------------

ParticleSpec tapBurst()
{
    // A ring of coloured stars where a button or picture was tapped.
    ParticleSpec p;
    p.maxParticles = 48;
    p.duration = 0.12;
    p.angle = 90, p.angleVariance = 180;
    p.speed = 320, p.speedVariance = 80;
    p.gravityy = -120;
    p.particleLifespan = 0.9, p.particleLifespanVariance = 0.2;
    p.startParticleSize = 44, p.startParticleSizeVariance = 12;
    p.finishParticleSize = 16, p.finishParticleSizeVariance = 6;
    p.rotationStart = 0, p.rotationStartVariance = 180;
    p.rotationEnd = 180, p.rotationEndVariance = 180;
    // Every star its own bright colour; normal blending keeps them coloured on pale screens.
    setColors(p, {0.85, 0.65, 0.7}, 1.0, {0.15, 0.35, 0.3}, {1, 0.9, 0.7}, 0.25);
    p.finishVar[0] = 0.1, p.finishVar[1] = 0.2, p.finishVar[2] = 0.3;
    p.textureImageData = starTexture();
    setBurstCount(p, 40);
    return p;
}

ParticleSpec rewardSparkles()
{
    // After every finished step: twinkles swirling out from the work area.
    ParticleSpec p;
    p.maxParticles = 60;
    p.duration = 0.5;
    p.emitterType = 1;
    p.angle = 90, p.angleVariance = 180;
    p.minRadius = 20, p.minRadiusVariance = 0;
    p.maxRadius = 230, p.maxRadiusVariance = 40;
    p.rotatePerSecond = 140, p.rotatePerSecondVariance = 40;
    p.particleLifespan = 1.1, p.particleLifespanVariance = 0.3;
    p.startParticleSize = 40, p.startParticleSizeVariance = 14;
    p.finishParticleSize = 10;
    // Gold and pink twinkles; normal blending so they show on white and pastel.
    setColors(p, {1, 0.78, 0.35}, 1.0, {0, 0.15, 0.3}, {1, 0.55, 0.75}, 0.0);
    p.textureImageData = starTexture();
    setBurstCount(p, 60);
    return p;
}

ParticleSpec flowerBurst()
{
    // Flowers bursting out around the kitten's face.
    ParticleSpec p;
    p.maxParticles = 45;
    p.duration = 0.25;
    p.angle = 90, p.angleVariance = 180;
    p.speed = 260, p.speedVariance = 60;
    p.gravityy = -220;
    p.sourcePositionVariancex = 40, p.sourcePositionVariancey = 30;
    p.particleLifespan = 1.3, p.particleLifespanVariance = 0.3;
    p.startParticleSize = 40, p.startParticleSizeVariance = 12;
    p.finishParticleSize = 22, p.finishParticleSizeVariance = 6;
    p.rotationStart = 0, p.rotationStartVariance = 180;
    p.rotationEnd = 0, p.rotationEndVariance = 360;
    setColors(p, hex(0xff8fb8), 1.0, {0.0, 0.3, 0.3}, hex(0xffc2da), 0.0);
    p.textureImageData = petalTexture();
    setBurstCount(p, 40);
    return p;
}

ParticleSpec confettiRain(double duration, int count)
{
    // Confetti from the top edge, tumbling down over the whole screen.
    ParticleSpec p;
    p.maxParticles = count;
    p.duration = duration;
    p.angle = 270, p.angleVariance = 20;
    p.speed = 160, p.speedVariance = 60;
    p.gravityy = -90;
    p.tangentialAcceleration = 0, p.tangentialAccelVariance = 40;
    p.sourcePositionVariancex = 520, p.sourcePositionVariancey = 10;
    p.particleLifespan = 4.2, p.particleLifespanVariance = 0.8;
    p.startParticleSize = 22, p.startParticleSizeVariance = 8;
    p.finishParticleSize = 18, p.finishParticleSizeVariance = 6;
    p.rotationStart = 0, p.rotationStartVariance = 180;
    p.rotationEnd = 540, p.rotationEndVariance = 360;
    // Wide channel variance gives every piece its own bright colour.
    setColors(p, {0.65, 0.6, 0.65}, 1.0, {0.35, 0.4, 0.35}, {0.7, 0.65, 0.7}, 0.8);
    p.finishVar[0] = 0.3, p.finishVar[1] = 0.35, p.finishVar[2] = 0.3;
    p.textureImageData = confettiTexture();
    setBurstCount(p, count);
    return p;
}

ParticleSpec finale()
{
    // The last burst of an activity: confetti and stars from the top.
    ParticleSpec p = confettiRain(2.5, 160);
    p.startParticleSize = 26;
    p.textureImageData = starTexture();
    p.rotationEnd = 360;
    return p;
}

ParticleSpec menuBurst()
{
    // A dish chosen from the menu book: a puff of golden stars.
    ParticleSpec p = tapBurst();
    p.duration = 0.25;
    setBurstCount(p, 50);
    p.speed = 180;
    p.sourcePositionVariancex = 60, p.sourcePositionVariancey = 40;
    setColors(p, hex(0xffe08a), 1.0, {0, 0.1, 0.2}, hex(0xfff6c8), 0.0);
    return p;
}

ParticleSpec nailSparkle()
{
    // A tiny glint on one freshly filed nail.
    ParticleSpec p;
    p.maxParticles = 14;
    p.duration = 0.2;
    p.angle = 90, p.angleVariance = 180;
    p.speed = 70, p.speedVariance = 30;
    p.particleLifespan = 0.6, p.particleLifespanVariance = 0.2;
    p.startParticleSize = 26, p.startParticleSizeVariance = 8;
    p.finishParticleSize = 4;
    p.rotationStart = 0, p.rotationStartVariance = 45;
    p.rotationEnd = 90;
    setColors(p, {1, 1, 0.9}, 1.0, {0, 0.05, 0.1}, {1, 0.85, 0.95}, 0.0);
    p.blendFuncDestination = 1;
    p.textureImageData = sparkleTexture();
    setBurstCount(p, 14);
    return p;
}

ParticleSpec bubbleSurge(double varX, double varY, double speed, double duration, int count)
{
    // Foam bubbles welling up and floating away.
    ParticleSpec p;
    p.maxParticles = count;
    p.duration = duration;
    p.angle = 90, p.angleVariance = 40;
    p.speed = speed, p.speedVariance = speed * 0.4;
    p.gravityy = 30;
    p.sourcePositionVariancex = varX, p.sourcePositionVariancey = varY;
    p.particleLifespan = 1.8, p.particleLifespanVariance = 0.5;
    p.startParticleSize = 26, p.startParticleSizeVariance = 14;
    p.finishParticleSize = 48, p.finishParticleSizeVariance = 16;
    setColors(p, {1, 1, 1}, 0.95, {0, 0.05, 0}, {1, 1, 1}, 0.0);
    p.textureFileName = "bubble.png";
    setBurstCount(p, count);
    return p;
}

ParticleSpec pourDrops()
{
    // Shampoo poured into the tub: blue drops falling and splashing.
    ParticleSpec p;
    p.maxParticles = 50;
    p.duration = 1.2;
    p.angle = 270, p.angleVariance = 12;
    p.speed = 120, p.speedVariance = 40;
    p.gravityy = -600;
    p.sourcePositionVariancex = 12, p.sourcePositionVariancey = 6;
    p.particleLifespan = 0.6, p.particleLifespanVariance = 0.15;
    p.startParticleSize = 22, p.startParticleSizeVariance = 6;
    p.finishParticleSize = 14;
    setColors(p, hex(0x7cc4ff), 1.0, {0.05, 0.05, 0}, hex(0xa8dcff), 0.3);
    p.textureImageData = dropTexture();
    setBurstCount(p, 50);
    return p;
}

} // namespace

ASSET_GROUP(particles)
{
    out.particles("Main_Background.plist", mainBackground);
    out.particles("Back_Level.plist", backLevel);
    out.particles("Shawer_Particles.plist", showerSpray);
    out.particles("hairDryer.plist", dryerAir);
    out.particles("Back_Level_Button.plist", tapBurst);
    out.particles("Background_Manucure.plist", rewardSparkles);
    out.particles("flower_right.plist", flowerBurst);
    out.particles("confetti_1.plist", [] { return confettiRain(2.0, 140); });
    out.particles("Last.plist", finale);
    out.particles("Menu_effect.plist", menuBurst);
    out.particles("Nail_effect.plist", nailSparkle);
    out.particles("Shampoo_Bubbles.plist", [] { return bubbleSurge(110, 20, 90, 2.5, 60); });
    out.particles("face_Bubbles.plist", [] { return bubbleSurge(90, 50, 60, 1.6, 40); });
    out.particles("dropsBlue.plist", pourDrops);
}
