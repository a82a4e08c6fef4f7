// The generated sounds as they are heard: every sound at its class's
// loudness under the true-peak ceiling, none of them hissy, the music long
// enough and at the right distance under the effects, and every loop wrapping
// without a click or a gap when decoded the way the game decodes it.
#include "tools/loudness/Decode.h"
#include "tools/loudness/Loudness.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Listed {
    std::string name, cls;
    double target = 0;
};

// What the generator says it makes: `assetgen --sound-classes`.
const std::vector<Listed>& listed()
{
    static const std::vector<Listed> all = [] {
        std::vector<Listed> out;
        FILE* p = popen("\"" MP_ASSETGEN "\" --sound-classes", "r");
        if (!p) return out;
        char line[512];
        while (std::fgets(line, sizeof line, p)) {
            std::istringstream ss(line);
            Listed l;
            std::string target;
            if (std::getline(ss, l.name, '\t') && std::getline(ss, l.cls, '\t') && std::getline(ss, target)) {
                l.target = std::atof(target.c_str());
                out.push_back(l);
            }
        }
        pclose(p);
        return out;
    }();
    return all;
}

std::string assetPath(const std::string& name) { return std::string(MP_GENERATED_ASSETS) + "/" + name; }

struct Measured {
    Listed sound;
    loud::Measure m;
};

const std::vector<Measured>& measured()
{
    static const std::vector<Measured> all = [] {
        std::vector<Measured> out;
        for (const Listed& l : listed()) {
            loud::Decoded d;
            std::string err;
            if (!loud::decodeFile(assetPath(l.name), d, err)) {
                ADD_FAILURE() << l.name << ": " << err;
                continue;
            }
            out.push_back({l, loud::measure(d.samples, d.rate)});
        }
        return out;
    }();
    return all;
}

TEST(Sounds, TheGeneratorListsEverySoundWithAClass)
{
    ASSERT_GE(listed().size(), 40u);
    std::map<std::string, int> count;
    for (const Listed& l : listed()) count[l.cls]++;
    for (const char* cls : {"effect", "loop", "cheer", "music"}) EXPECT_GT(count[cls], 0) << cls;
    EXPECT_EQ(count["music"], 1);
}

// Within a class every sound within 1 LU of the target (a spread of at most
// 2 LU), under -1 dBTP, and at most a tenth of its energy above 8 kHz.
TEST(Sounds, EverySoundMeetsItsClassTarget)
{
    ASSERT_EQ(measured().size(), listed().size());
    for (const Measured& s : measured()) {
        SCOPED_TRACE(s.sound.name + " (" + s.sound.cls + ")");
        EXPECT_NEAR(s.m.lufs, s.sound.target, 1.0);
        EXPECT_LE(s.m.truePeak, -1.0);
        EXPECT_LE(s.m.highShare, 0.10);
    }
}

TEST(Sounds, AllEffectsWithinSixLU)
{
    double lo = 1e9, hi = -1e9;
    for (const Measured& s : measured())
        if (s.sound.cls != "music") lo = std::min(lo, s.m.lufs), hi = std::max(hi, s.m.lufs);
    ASSERT_LT(lo, hi);
    EXPECT_LE(hi - lo, 6.0);
}

// The game plays the music at 0.2 and the effects at 1.0: in play the tune
// sits 8 to 10 LU under the one-shot effects, and it lasts a minute and a half.
TEST(Sounds, MusicSitsUnderTheEffectsAndIsLong)
{
    std::vector<double> effects;
    const Measured* music = nullptr;
    for (const Measured& s : measured()) {
        if (s.sound.cls == "effect") effects.push_back(s.m.lufs);
        if (s.sound.cls == "music") music = &s;
    }
    ASSERT_TRUE(music);
    ASSERT_FALSE(effects.empty());
    std::sort(effects.begin(), effects.end());
    const double median = effects[effects.size() / 2];
    const double inPlay = music->m.lufs + 20 * std::log10(0.2);
    EXPECT_GE(median - inPlay, 8.0);
    EXPECT_LE(median - inPlay, 10.0);
    EXPECT_GE(music->m.seconds, 90.0);
}

// The measure itself, on sounds whose loudness is known: a full-scale 1 kHz
// sine reads -3.01 LUFS (the standard's reference), 10 dB down reads 10 LU
// less, and a sine between samples shows its true peak.
TEST(Loudness, KnownSignals)
{
    struct Case {
        int rate;
        double freq, amp, lufs;
    };
    const Case cases[] = {{48000, 1000, 1.0, -3.01}, {44100, 1000, 1.0, -3.01}, {22050, 1000, 0.316228, -13.01}};
    for (const Case& c : cases) {
        std::vector<float> x(size_t(c.rate * 2));
        for (size_t i = 0; i < x.size(); ++i) x[i] = float(c.amp * std::sin(2 * M_PI * c.freq * double(i) / c.rate));
        EXPECT_NEAR(loud::integratedLoudness(x.data(), x.size(), c.rate), c.lufs, 0.05) << c.rate;
        EXPECT_NEAR(loud::truePeak(x.data(), x.size(), c.rate), 20 * std::log10(c.amp), 0.1) << c.rate;
    }
    // A quarter of the rate, sampled at 45 degrees: the samples peak at 0.707,
    // the wave at 1.
    std::vector<float> q(4410);
    for (size_t i = 0; i < q.size(); ++i) q[i] = float(std::sin(M_PI / 2 * double(i) + M_PI / 4));
    EXPECT_NEAR(loud::truePeak(q.data(), q.size(), 44100), 0.0, 0.3);
    // Silence is -70 (the gate), and hiss at 10 kHz is all high.
    std::vector<float> zero(22050, 0.0f), high(22050);
    EXPECT_EQ(loud::integratedLoudness(zero.data(), zero.size(), 22050), -70);
    for (size_t i = 0; i < high.size(); ++i) high[i] = float(0.5 * std::sin(2 * M_PI * 10000 * double(i) / 44100));
    EXPECT_GT(loud::shareAbove(high.data(), high.size(), 44100, 8000), 0.99);
    std::vector<float> low(44100);
    for (size_t i = 0; i < low.size(); ++i) low[i] = float(0.5 * std::sin(2 * M_PI * 1000 * double(i) / 44100));
    EXPECT_LT(loud::shareAbove(low.data(), low.size(), 44100, 8000), 0.01);
}

// ---------------------------------------------------------------------------
// Loop seams, decoded by SDL2_mixer as the game plays them
// ---------------------------------------------------------------------------

struct Mixer {
    bool open = false;
    explicit Mixer(int rate)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        open = Mix_OpenAudio(rate, AUDIO_F32SYS, 1, 1024) == 0;
        int got = 0, ch = 0;
        Uint16 fmt = 0;
        open = open && Mix_QuerySpec(&got, &fmt, &ch) == 1 && got == rate && fmt == AUDIO_F32SYS && ch == 1;
    }
    ~Mixer()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::vector<float> decodeAsTheGame(const std::string& path, int rate, std::string& why)
{
    Mixer mix(rate);
    if (!mix.open) {
        why = std::string("no dummy audio device at ") + std::to_string(rate) + " Hz: " + Mix_GetError();
        return {};
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        why = Mix_GetError();
        return {};
    }
    const float* f = reinterpret_cast<const float*>(c->abuf);
    std::vector<float> out(f, f + c->alen / sizeof(float));
    Mix_FreeChunk(c);
    return out;
}

double rms(const std::vector<float>& x, size_t from, size_t n)
{
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += double(x[from + i]) * x[from + i];
    return std::sqrt(s / double(n));
}

// A seam is clean when the step from the last sample to the first is no
// bigger than the sound's own big steps (no click), and neither end is
// silent (no gap of encoder padding).
TEST(Sounds, LoopsWrapWithoutClickOrGap)
{
    int loops = 0;
    for (const Listed& l : listed()) {
        if (l.cls != "loop" && l.cls != "music") continue;
        SCOPED_TRACE(l.name);
        loud::Decoded info;
        std::string err;
        ASSERT_TRUE(loud::decodeFile(assetPath(l.name), info, err)) << err;
        std::vector<float> x = decodeAsTheGame(assetPath(l.name), info.rate, err);
        if (x.empty() && err.rfind("no dummy", 0) == 0) GTEST_SKIP() << err;
        ASSERT_GT(x.size(), size_t(info.rate)) << err;
        EXPECT_EQ(x.size(), info.samples.size()); // gapless: no padding kept
        std::vector<double> steps(x.size() - 1);
        for (size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::fabs(double(x[i + 1]) - x[i]);
        std::sort(steps.begin(), steps.end());
        const double big = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(double(x.front()) - x.back()), big);
        // Encoder padding left in would be digital silence at an end.
        const size_t edge = size_t(0.02 * info.rate);
        const double head = rms(x, 0, edge), tail = rms(x, x.size() - edge, edge), whole = rms(x, 0, x.size());
        EXPECT_GT(head, whole * 0.03);
        EXPECT_GT(tail, whole * 0.03);
        ++loops;
    }
    EXPECT_GE(loops, 9);
}

} // namespace
