// Every sound effect of the game and the background tune, synthesised from
// tones and filtered noise. Loops (the held tools' sounds and the music) are
// made to wrap without a click; one-shot effects are short.
#include "tools/assetgen/kit.h"

#include <algorithm>
#include <cmath>

using namespace kit;

namespace {

// The instruments below read the rate from the Sound they are given, so they serve both rates.
// blender and backgroundTune use kRate directly, so there the constant must stay the same as the
// one passed to silence().
constexpr int kRate = 22050;     // one-shot effects
constexpr int kLoopRate = 44100; // loops: the encoder's start-up delay is shorter in time

// ---------------------------------------------------------------------------
// Instruments
// ---------------------------------------------------------------------------

// Glockenspiel-like bell: a sine with a quieter inharmonic partial.
void bell(Sound& s, double t, double f, double g, double len = 0.6)
{
    // The main tone decays over its whole length, while the partial gets 0.4 of the length and 0.3
    // of the gain. The bright strike therefore dies first and leaves a pure tone: with the default
    // 0.6 s the partial lasts 0.24 s.
    addTone(s, t, len, f, g, Wave::Sine, env(0.002, len, 0, 0.02));
    addTone(s, t, len * 0.4, f * 2.76, g * 0.3, Wave::Sine, env(0.001, len * 0.4, 0, 0.01));
}

// Soft plucked note (marimba / music box).
void pluck(Sound& s, double t, double f, double g, double len = 0.35)
{
    addTone(s, t, len, f, g, Wave::Sine, env(0.003, len, 0, 0.02));
    // The overtone is one octave up and lasts half as long, so it colours only the attack.
    addTone(s, t, len * 0.5, f * 2, g * 0.25, Wave::Triangle, env(0.002, len * 0.5, 0, 0.01));
}

// Mellow brass-ish note for fanfares.
void horn(Sound& s, double t, double f, double g, double len)
{
    // The note is built in its own buffer, starting at time 0, so that the low-pass below softens
    // this note alone and not what s already holds. It must share s.rate or the sample positions
    // would not match when mixing.
    Sound tmp = silence(0, s.rate);
    addTone(tmp, 0, len, f, g, Wave::SoftSquare, env(0.03, 0.15, 0.7, 0.12), 0, 0.004);
    addTone(tmp, 0, len, f * 2, g * 0.2, Wave::Triangle, env(0.03, 0.15, 0.6, 0.12));
    applyFilter(tmp.samples, s.rate, lowpass(2400));
    size_t i0 = size_t(t * s.rate);
    // A note that runs past the end lengthens the sound instead of being cut. The start time must
    // not be negative, since it becomes an unsigned index.
    if (s.samples.size() < i0 + tmp.samples.size()) s.samples.resize(i0 + tmp.samples.size(), 0.f);
    // Adding rather than assigning lets several horns sound together as a chord, as in cheerTaDa.
    for (size_t i = 0; i < tmp.samples.size(); ++i) s.samples[i0 + i] += tmp.samples[i];
}

// A very short noise burst over a falling sine. The sine runs from half of f to 0.3 of f, so the
// default 1800 gives 900 down to 540 Hz. The noise seed comes from f as well.
void click(Sound& s, double t, double g, double f = 1800)
{
    addNoise(s, t, 0.018, g, bandpass(f, 1.2), env(0.0005, 0.016), uint32_t(f));
    addTone(s, t, 0.03, f * 0.5, g * 0.6, Wave::Sine, env(0.0005, 0.028), f * 0.3);
}

void swoosh(Sound& s, double t, double len, double g, double f0, double f1, uint32_t seed)
{
    // Noise through a band that sweeps from f0 to f1.
    size_t i0 = size_t(t * s.rate), n = size_t(len * s.rate);
    // Like horn, this grows the buffer when needed, so a stroke may end after the length given to
    // silence().
    if (s.samples.size() < i0 + n) s.samples.resize(i0 + n, 0.f);
    Rng rng(seed);
    // The filter's memory, carried from sample to sample; it must live outside the loop.
    double low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = double(i) / n;
        // The sweep is exponential, so it covers equal musical intervals in equal times: from 600
        // to 6000 Hz the midpoint is about 1897 Hz. f1 below f0 sweeps downwards; both must be
        // above zero.
        double fc = f0 * std::pow(f1 / f0, x);
        // The cap at a fifth of the rate keeps the filter coefficient in the range where this
        // recursive filter is stable. At 22050 Hz it is 4410 Hz, so a sweep towards 6000 stays
        // level once it gets there; at 44100 Hz it is 8820 Hz.
        double f = 2 * std::sin(M_PI * std::min(fc, s.rate * 0.2) / s.rate);
        double in = rng.sym();
        // The order of the three updates matters: high uses the previous low and band, band then
        // uses the new high, and low uses the new band. The 0.7 is the damping; a smaller value
        // gives a narrower, more ringing band.
        double high = in - low - 0.7 * band;
        band += f * high;
        low += f * band;
        // A half sine, squared when applied, rises from zero, peaks in the middle and returns to
        // near zero. Strokes therefore start and end without a click and can be laid end to end.
        double e = std::sin(M_PI * x);
        s.samples[i0 + i] += float(g * band * e * e);
    }
}

// A cheer, the reward sweep and a tool's loop often play at once: every
// effect keeps some headroom so their sum rarely clips.
constexpr double kHeadroom = 0.85;

// The peak a caller asks for is scaled by kHeadroom here, so the default comes to 0.85 * 0.85 =
// 0.7225. One-shot builders return through this function to keep their levels consistent.
Sound finished(Sound s, double peak = 0.85)
{
    finish(s, peak * kHeadroom);
    return s;
}

// Loops: level the sound, then fold its end into its start.
Sound looped(Sound s, double xfade = 0.2, double peak = 0.7)
{
    // The same headroom applies to loops: the default 0.7 becomes 0.595. The crossfade time has to
    // be shorter than the sound itself.
    finish(s, peak * kHeadroom, 0, 0);
    makeLoop(s, xfade);
    return s;
}

// ---------------------------------------------------------------------------
// Cheers: ten jingles, each its own little tune
// ---------------------------------------------------------------------------

Sound cheerArpeggio()
{
    Sound s = silence(1.0, kRate);
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) bell(s, i * 0.09, midi(notes[i]), 0.5, 0.7);
    // The chord enters at 0.36 s, the next step of the 0.09 s grid after the four bells, so it
    // lands in time as the arpeggio's goal.
    addChord(s, 0.36, 0.6, {midi(72), midi(76), midi(79)}, 0.35, Wave::Triangle, env(0.01, 0.55));
    return finished(s);
}

Sound cheerTaDa()
{
    Sound s = silence(1.1, kRate);
    // The "ta" stops at 0.14 s, just before the three-note "da" at 0.16 s, so the two are heard
    // apart. Gains fall as the pitch rises to keep the top notes from dominating.
    horn(s, 0.0, midi(67), 0.35, 0.14);
    horn(s, 0.16, midi(72), 0.35, 0.8);
    horn(s, 0.16, midi(76), 0.3, 0.8);
    horn(s, 0.16, midi(79), 0.25, 0.8);
    bell(s, 0.18, midi(88), 0.2, 0.6);
    return finished(s);
}

Sound cheerMarimbaRun()
{
    Sound s = silence(1.0, kRate);
    // A rising major pentatonic scale, which has no semitone steps, so the quick overlapping notes
    // do not clash.
    int notes[] = {67, 69, 72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 8; ++i) pluck(s, i * 0.06, midi(notes[i]), 0.5, 0.35);
    pluck(s, 0.5, midi(84), 0.6, 0.5);
    pluck(s, 0.5, midi(79), 0.4, 0.5);
    return finished(s);
}

Sound cheerChimes()
{
    Sound s = silence(1.2, kRate);
    int notes[] = {79, 76, 84, 88};
    for (int i = 0; i < 4; ++i) bell(s, i * 0.14, midi(notes[i]), 0.45, 0.8);
    return finished(s);
}

Sound cheerTwinkle()
{
    Sound s = silence(1.1, kRate);
    int notes[] = {84, 88, 91, 96, 91, 96};
    for (int i = 0; i < 6; ++i) bell(s, i * 0.07, midi(notes[i]), 0.35, 0.5);
    // At 22050 Hz nothing above 11025 Hz can exist, so this high-pass leaves only a thin, airy
    // band over the bells.
    addNoise(s, 0, 0.7, 0.08, highpass(7000), env(0.05, 0.6), 31);
    return finished(s);
}

Sound cheerDrop()
{
    // A slide whistle down, a springy bounce, then a bright "ta-da".
    Sound s = silence(1.2, kRate);
    // The extra frequency after the envelope is where the pitch glides to: 1400 falls to 500 Hz
    // here, and the bounce below rises from 180 to 420 Hz.
    addTone(s, 0, 0.35, 1400, 0.35, Wave::Sine, env(0.01, 0.3, 0.8, 0.05), 500, 0.01);
    addTone(s, 0.36, 0.25, 180, 0.4, Wave::Sine, env(0.002, 0.24), 420, 0.08);
    addChord(s, 0.55, 0.6, {midi(76), midi(79), midi(84)}, 0.4, Wave::Triangle, env(0.01, 0.55));
    return finished(s);
}

Sound cheerHappy()
{
    // A little sung "la-la-laa" with vibrato.
    Sound s = silence(1.1, kRate);
    int notes[] = {76, 79, 84};
    // Starts and lengths run parallel to notes. The first two notes last 0.15 s in a 0.16 s step,
    // leaving a small gap between the syllables.
    double at[] = {0, 0.16, 0.32}, len[] = {0.15, 0.15, 0.6};
    for (int i = 0; i < 3; ++i)
        addTone(s, at[i], len[i], midi(notes[i]), 0.4, Wave::Triangle, env(0.015, 0.1, 0.7, 0.08), 0, 0.012);
    return finished(s);
}

Sound cheerWin1()
{
    Sound s = silence(1.5, kRate);
    int notes[] = {67, 72, 76, 79};
    double at[] = {0, 0.12, 0.24, 0.36};
    // The first three notes last 0.11 s, just under the 0.12 s step, and the fourth is held. The
    // two horns after the loop start with it at 0.36 s and fill in the chord below.
    for (int i = 0; i < 4; ++i) horn(s, at[i], midi(notes[i]), 0.35, i == 3 ? 0.9 : 0.11);
    horn(s, 0.36, midi(76), 0.25, 0.9);
    horn(s, 0.36, midi(72), 0.25, 0.9);
    return finished(s);
}

Sound cheerWin2()
{
    Sound s = silence(1.6, kRate);
    int notes[] = {72, 72, 72, 79, 77, 79, 84};
    double at[] = {0, 0.1, 0.2, 0.3, 0.5, 0.6, 0.75};
    // The seventh note is held longer and starts at 0.75 s together with the chord. A change to
    // the number of notes must also change the loop bound and the i == 6 test.
    for (int i = 0; i < 7; ++i) pluck(s, at[i], midi(notes[i]), 0.5, i == 6 ? 0.8 : 0.2);
    addChord(s, 0.75, 0.8, {midi(60), midi(64), midi(67), midi(72)}, 0.35, Wave::Triangle, env(0.02, 0.75));
    bell(s, 0.78, midi(96), 0.15, 0.6);
    return finished(s);
}

Sound wow()
{
    // "Whee!": a quick marimba run up two octaves into a ringing bell chord.
    Sound s = silence(0.9, kRate);
    int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) pluck(s, i * 0.04, midi(notes[i]), 0.4 + 0.04 * i, 0.25);
    bell(s, 0.24, midi(96), 0.35, 0.62);
    bell(s, 0.26, midi(91), 0.3, 0.6);
    bell(s, 0.28, midi(88), 0.25, 0.58);
    return finished(s);
}

// A hand clap: a burst of noise with the body of palms (around 1.2 kHz)
// and a little crack above, softened so it is bright without hiss.
void clap(Sound& s, double t, double g, uint32_t seed)
{
    addNoise(s, t, 0.06, g, bandpass(1200, 0.9), env(0.001, 0.05), seed);
    addNoise(s, t + 0.004, 0.05, g * 0.5, bandpass(2600, 1.2), env(0.001, 0.035), seed + 1000);
}

Sound crowdCheer()
{
    // The end of an activity: a marimba fanfare over a crowd of clappers who
    // clap along, then all together on the last chord, with bells on top.
    Sound s = silence(2.8, kRate);
    const double beat = 0.2;
    // Fanfare: G C E G, then C-E-G-C ringing.
    int run[] = {67, 72, 76, 79, 76, 79};
    double at[] = {0, 1, 2, 3, 4.5, 5};
    for (int i = 0; i < 6; ++i) {
        pluck(s, at[i] * beat, midi(run[i]), 0.45, 0.35);
        pluck(s, at[i] * beat, midi(run[i] - 12), 0.25, 0.35);
    }
    for (int n : {72, 76, 79, 84}) pluck(s, 6 * beat, midi(n), 0.35, 1.4);
    bell(s, 6 * beat, midi(96), 0.3, 1.2);
    bell(s, 6 * beat + 0.15, midi(91), 0.22, 1.0);
    bell(s, 6 * beat + 0.3, midi(100), 0.18, 0.9);
    // Clapping along on every beat (a few hands, not quite together), then
    // a burst of applause under the last chord.
    Rng rng(77);
    for (int k = 0; k < 6; ++k)
        for (int h = 0; h < 4; ++h)
            clap(s, k * beat + rng.range(0, 0.015), rng.range(0.25, 0.35), uint32_t(500 + k * 8 + h));
    for (int c = 0; c < 40; ++c) {
        double t = 6 * beat + rng.range(0, 1.2);
        clap(s, t, rng.range(0.15, 0.3) * (1 - (t - 6 * beat) / 1.5), uint32_t(600 + c));
    }
    // Two cheerful slide whistles up.
    addTone(s, 1.2, 0.35, 900, 0.18, Wave::Sine, env(0.03, 0.1, 0.8, 0.1), 1800, 0.01);
    addTone(s, 1.5, 0.35, 1100, 0.15, Wave::Sine, env(0.03, 0.1, 0.8, 0.1), 2100, 0.01);
    return finished(s, 0.8);
}

// ---------------------------------------------------------------------------
// Buttons, picks and little effects
// ---------------------------------------------------------------------------

Sound buttonPop()
{
    Sound s = silence(0.15, kRate);
    addPop(s, 0, 700, 0.8, 0.07);
    click(s, 0, 0.3, 2500);
    return finished(s, 0.8);
}

Sound buttonWood()
{
    Sound s = silence(0.15, kRate);
    addTone(s, 0, 0.08, 1050, 0.6, Wave::Sine, env(0.001, 0.07));
    addTone(s, 0, 0.05, 2300, 0.2, Wave::Sine, env(0.001, 0.04));
    click(s, 0, 0.3, 3000);
    return finished(s, 0.8);
}

Sound menuChime()
{
    Sound s = silence(0.6, kRate);
    bell(s, 0, midi(84), 0.5, 0.4);
    bell(s, 0.09, midi(91), 0.5, 0.5);
    return finished(s);
}

Sound selectChime()
{
    Sound s = silence(0.45, kRate);
    pluck(s, 0, midi(79), 0.6, 0.2);
    pluck(s, 0.08, midi(86), 0.6, 0.35);
    return finished(s);
}

Sound sparkleSwoosh()
{
    // The reward sweep: a rising shimmer of bells over a swoosh.
    Sound s = silence(0.9, kRate);
    // At this rate swoosh holds the sweep at 4410 Hz, reached after about 0.52 of the 0.6 s.
    swoosh(s, 0, 0.6, 0.6, 600, 6000, 41);
    int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) bell(s, 0.08 + i * 0.06, midi(notes[i]), 0.25, 0.45);
    return finished(s, 0.75);
}

Sound swooshChime()
{
    Sound s = silence(0.6, kRate);
    swoosh(s, 0, 0.4, 0.7, 2500, 500, 43);
    bell(s, 0.25, midi(88), 0.3, 0.35);
    return finished(s, 0.75);
}

Sound pageSlide()
{
    // The chooser's page turn: a soft whoosh with a little flower twinkle.
    Sound s = silence(0.8, kRate);
    swoosh(s, 0, 0.55, 0.8, 400, 2400, 45);
    bell(s, 0.3, midi(91), 0.2, 0.4);
    bell(s, 0.38, midi(96), 0.15, 0.35);
    return finished(s, 0.7);
}

Sound pageFlick()
{
    Sound s = silence(0.35, kRate);
    swoosh(s, 0, 0.25, 0.8, 3000, 900, 47);
    click(s, 0.02, 0.2, 2200);
    return finished(s, 0.7);
}

Sound itemPop()
{
    Sound s = silence(0.25, kRate);
    addPop(s, 0, 900, 0.7, 0.09);
    bell(s, 0.04, midi(93), 0.2, 0.2);
    return finished(s, 0.8);
}

Sound bloop()
{
    Sound s = silence(0.2, kRate);
    addTone(s, 0, 0.14, 300, 0.8, Wave::Sine, env(0.003, 0.13), 900);
    return finished(s, 0.8);
}

Sound bubblesPopping()
{
    Sound s = silence(0.6, kRate);
    Rng rng(3);
    // Pops sit on a 0.07 s grid with up to 0.03 s of jitter, so they sound irregular yet keep
    // their order.
    for (int i = 0; i < 6; ++i) addPop(s, i * 0.07 + rng.uni() * 0.03, rng.range(600, 1200), 0.5, 0.06);
    return finished(s, 0.8);
}

Sound squishPick(uint32_t seed, double pitch)
{
    Sound s = silence(0.3, kRate);
    // pitch scales the filter and both ends of the glide together, so the tone rises one octave at
    // every setting: 1.4 gives a 1960 Hz cutoff and 364 to 728 Hz. The timing does not change.
    addNoise(s, 0, 0.16, 0.6, lowpass(1400 * pitch), env(0.005, 0.15), seed);
    addTone(s, 0.01, 0.14, 260 * pitch, 0.5, Wave::Sine, env(0.005, 0.13), 520 * pitch);
    return finished(s, 0.75);
}

Sound powderPuff()
{
    Sound s = silence(0.4, kRate);
    addNoise(s, 0, 0.3, 0.8, lowpass(900), env(0.01, 0.28), 13);
    addNoise(s, 0, 0.2, 0.2, bandpass(3000, 1), env(0.005, 0.18), 14);
    return finished(s, 0.7);
}

Sound plasticClack(double pitch)
{
    Sound s = silence(0.25, kRate);
    addTone(s, 0, 0.1, 900 * pitch, 0.5, Wave::Triangle, env(0.001, 0.09));
    addNoise(s, 0, 0.04, 0.4, bandpass(3000 * pitch, 1.5), env(0.0005, 0.035), 15);
    addTone(s, 0.06, 0.1, 700 * pitch, 0.35, Wave::Triangle, env(0.001, 0.09));
    return finished(s, 0.8);
}

Sound metalClink()
{
    Sound s = silence(0.35, kRate);
    addTone(s, 0, 0.25, 2400, 0.4, Wave::Sine, env(0.001, 0.22));
    // 3650 is not a whole multiple of 2400, and that inharmonic mix is what sounds like metal.
    addTone(s, 0, 0.2, 3650, 0.25, Wave::Sine, env(0.001, 0.18));
    addNoise(s, 0, 0.02, 0.4, highpass(4000), env(0.0005, 0.018), 16);
    return finished(s, 0.75);
}

Sound snip()
{
    Sound s = silence(0.2, kRate);
    addNoise(s, 0, 0.03, 0.8, highpass(3000), env(0.0005, 0.028), 17);
    addTone(s, 0, 0.05, 3200, 0.3, Wave::Square, env(0.0005, 0.04));
    addNoise(s, 0.05, 0.04, 0.4, bandpass(5000, 1), env(0.001, 0.035), 18);
    return finished(s, 0.8);
}

Sound softThud()
{
    // A tool set down on the tray.
    Sound s = silence(0.3, kRate);
    addTone(s, 0, 0.12, 220, 0.7, Wave::Sine, env(0.002, 0.11), 120);
    addNoise(s, 0, 0.06, 0.3, lowpass(1500), env(0.001, 0.05), 19);
    return finished(s, 0.75);
}

Sound arriveWhoosh()
{
    Sound s = silence(0.5, kRate);
    swoosh(s, 0, 0.32, 0.7, 800, 2500, 49);
    // The thud begins at 0.3 s, while the 0.32 s whoosh is fading out, so the arrival has no gap.
    addTone(s, 0.3, 0.12, 260, 0.5, Wave::Sine, env(0.002, 0.11), 150);
    return finished(s, 0.75);
}

Sound towelPick()
{
    Sound s = silence(0.35, kRate);
    addNoise(s, 0, 0.25, 0.8, lowpass(700), env(0.02, 0.22), 20);
    addNoise(s, 0.03, 0.15, 0.3, bandpass(2500, 0.8), env(0.02, 0.12), 21);
    return finished(s, 0.7);
}

Sound clothRustle()
{
    Sound s = silence(0.6, kRate);
    // Strokes of 0.14 s every 0.12 s overlap slightly. Each is quieter and brighter than the last:
    // gain goes from 0.6 to 0.36 and the band from 2200 to 3400 Hz.
    for (int i = 0; i < 4; ++i)
        addNoise(s, i * 0.12, 0.14, 0.6 - i * 0.08, bandpass(2200 + i * 400, 0.9), env(0.02, 0.12), uint32_t(22 + i));
    return finished(s, 0.7);
}

Sound brushSwish()
{
    Sound s = silence(0.4, kRate);
    swoosh(s, 0, 0.3, 0.8, 1100, 3400, 51);
    applyFilter(s.samples, s.rate, lowpass(6000));
    return finished(s, 0.7);
}

Sound stickerPeel()
{
    Sound s = silence(0.3, kRate);
    swoosh(s, 0, 0.14, 0.6, 1200, 3800, 53);
    applyFilter(s.samples, s.rate, lowpass(6000));
    addPop(s, 0.14, 1100, 0.5, 0.05);
    return finished(s, 0.8);
}

Sound trayOut()
{
    Sound s = silence(0.7, kRate);
    swoosh(s, 0, 0.5, 0.8, 2000, 400, 55);
    addNoise(s, 0, 0.5, 0.12, bandpass(600, 2), env(0.05, 0.3, 0.5, 0.1), 23);
    return finished(s, 0.7);
}

Sound doorbell()
{
    // Friends arriving: a ding-dong and a happy twinkle.
    Sound s = silence(1.6, kRate);
    bell(s, 0, midi(76), 0.6, 0.9);
    bell(s, 0.45, midi(72), 0.6, 1.1);
    for (int i = 0; i < 4; ++i) bell(s, 0.9 + i * 0.08, midi(84 + i * 3), 0.2, 0.4);
    return finished(s);
}

Sound splashIntro()
{
    // Water splashing into the tub.
    Sound s = silence(1.0, kRate);
    addNoise(s, 0, 0.8, 0.8, lowpass(2200), env(0.005, 0.75), 24);
    addNoise(s, 0, 0.5, 0.4, bandpass(4000, 1), env(0.005, 0.45), 25);
    Rng rng(9);
    for (int i = 0; i < 8; ++i) addPop(s, 0.1 + rng.uni() * 0.6, rng.range(500, 1100), 0.3, 0.05);
    return finished(s, 0.8);
}

Sound pourWater()
{
    Sound s = silence(1.4, kRate);
    addNoise(s, 0, 1.3, 0.5, bandpass(1500, 0.7), env(0.08, 0.2, 0.8, 0.3), 26);
    Rng rng(10);
    for (int i = 0; i < 14; ++i) addPop(s, 0.05 + rng.uni() * 1.1, rng.range(350, 800), 0.35, 0.07);
    return finished(s, 0.75);
}

Sound pourSprinkle()
{
    // Sugar or vanilla pouring: a trickle of tiny grains.
    Sound s = silence(0.9, kRate);
    Rng rng(11);
    for (int i = 0; i < 60; ++i)
        addNoise(s, rng.uni() * 0.75, 0.008, rng.range(0.2, 0.5), bandpass(rng.range(2500, 4000), 1.5),
                 env(0.0005, 0.007), uint32_t(600 + i));
    addNoise(s, 0, 0.8, 0.1, bandpass(3000, 1), env(0.05, 0.2, 0.7, 0.2), 27);
    applyFilter(s.samples, s.rate, lowpass(6000));
    return finished(s, 0.7);
}

Sound vanillaPour()
{
    Sound s = silence(0.9, kRate);
    addNoise(s, 0, 0.8, 0.4, bandpass(900, 1.2), env(0.05, 0.2, 0.6, 0.2), 28);
    for (int i = 0; i < 5; ++i)
        addTone(s, 0.05 + i * 0.14, 0.1, 380 + i * 30, 0.45, Wave::Sine, env(0.01, 0.09), 700 + i * 40);
    return finished(s, 0.75);
}

Sound ovenOpen()
{
    // A wardrobe or oven door: a little creak and a soft whoomph.
    Sound s = silence(0.7, kRate);
    addTone(s, 0, 0.3, 320, 0.25, Wave::Saw, env(0.02, 0.1, 0.7, 0.05), 460, 0.05);
    // The filter works on the whole buffer, so it must run after the creak and before the swoosh.
    // It takes the edge off the sawtooth without dulling the whoomph.
    applyFilter(s.samples, s.rate, lowpass(2000));
    swoosh(s, 0.2, 0.4, 0.7, 300, 900, 57);
    return finished(s, 0.7);
}

Sound switchDing()
{
    Sound s = silence(0.7, kRate);
    click(s, 0, 0.5, 2000);
    bell(s, 0.03, midi(89), 0.45, 0.6);
    return finished(s, 0.8);
}

Sound blender()
{
    // The juice mixer: a motor spinning up, whirring, and winding down.
    Sound s = silence(2.0, kRate);
    size_t n = s.samples.size();
    double ph = 0;
    Rng rng(12);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Spinning down over the last 0.6 s, the level falls with the pitch.
        double down = std::clamp((t - 1.4) / 0.6, 0.0, 1.0);
        double f = 90 + 110 * std::min(1.0, t / 0.3) - 130 * down;
        double level = (1 - down) * (1 - down);
        ph += f / kRate;
        double p = ph - std::floor(ph);
        s.samples[i] = float(level * (0.5 * (2 * p - 1) + 0.15 * rng.sym()));
    }
    applyFilter(s.samples, kRate, lowpass(1800));
    addNoise(s, 0, 1.9, 0.15, bandpass(3000, 1), env(0.2, 0.2, 0.8, 0.5), 29);
    return finished(s, 0.6);
}

Sound tickTock()
{
    Sound s = silence(1.0, kRate);
    for (int i = 0; i < 4; ++i) {
        // A wooden tick and tock: a knock with a short ring, not a bare click.
        double f = i % 2 ? 1100 : 1500;
        addTone(s, i * 0.25, 0.12, f, 0.6, Wave::Sine, env(0.0005, 0.11));
        addTone(s, i * 0.25, 0.08, f * 0.5, 0.4, Wave::Sine, env(0.0005, 0.07));
        addNoise(s, i * 0.25, 0.015, 0.3, bandpass(f * 2, 2), env(0.0003, 0.014), uint32_t(700 + i));
    }
    return finished(s, 0.8);
}

// ---------------------------------------------------------------------------
// Loops for held tools
// ---------------------------------------------------------------------------

Sound showerHiss()
{
    // Water falling: a soft rush (no higher than 6 kHz, stronger lower down)
    // and drops landing, rather than a bright hiss.
    Sound s = silence(2.2, kLoopRate);
    addNoise(s, 0, 2.2, 0.45, lowpass(3200, 0.6), env(0, 0, 1, 0), 30);
    addNoise(s, 0, 2.2, 0.18, bandpass(1800, 0.8), env(0, 0, 1, 0), 34);
    addNoise(s, 0, 2.2, 0.3, lowpass(500), env(0, 0, 1, 0), 31);
    applyFilter(s.samples, s.rate, lowpass(6000));
    Rng rng(13);
    for (int i = 0; i < 45; ++i) addPop(s, rng.uni() * 2.1, rng.range(700, 1800), 0.12, 0.035);
    return looped(s, 0.3, 0.6);
}

Sound lather()
{
    // Soap foaming: soft squelch and a fizz of tiny bubbles.
    Sound s = silence(2.0, kLoopRate);
    for (int i = 0; i < 8; ++i)
        addNoise(s, i * 0.25, 0.3, 0.5, lowpass(900), env(0.05, 0.2, 0.3, 0.05), uint32_t(40 + i));
    Rng rng(14);
    for (int i = 0; i < 50; ++i) addPop(s, rng.uni() * 1.95, rng.range(1200, 2800), 0.15, 0.025);
    return looped(s, 0.25, 0.6);
}

Sound towelRub()
{
    // Rubbing: two strokes a cycle of brushed noise.
    Sound s = silence(1.3, kLoopRate);
    // Strokes overlap by 0.06 s and alternate between a darker and a brighter band, like rubbing
    // forth and back. Four strokes make two full cycles.
    for (int i = 0; i < 4; ++i)
        addNoise(s, i * 0.3, 0.36, 0.7, bandpass(i % 2 ? 1800 : 1400, 0.8), env(0.08, 0.1, 0.6, 0.15),
                 uint32_t(50 + i));
    return looped(s, 0.12, 0.6);
}

Sound dryerHum()
{
    // A hair dryer: a motor hum with its harmonics and a steady rush of air.
    Sound s = silence(2.0, kLoopRate);
    // 120 Hz fits a whole number of cycles in 2 s, so the hum wraps cleanly.
    addTone(s, 0, 2.0, 120, 0.3, Wave::SoftSquare, env(0, 0, 1, 0));
    addTone(s, 0, 2.0, 240, 0.15, Wave::Sine, env(0, 0, 1, 0));
    // The low-pass must run before the air is added: it mellows the hum, while the 2500 Hz rush
    // below would be dulled by it.
    applyFilter(s.samples, s.rate, lowpass(1200));
    addNoise(s, 0, 2.0, 0.5, bandpass(2500, 0.5), env(0, 0, 1, 0), 32);
    addNoise(s, 0, 2.0, 0.3, lowpass(600), env(0, 0, 1, 0), 33);
    return looped(s, 0.3, 0.55);
}

Sound brushStrokes()
{
    Sound s = silence(1.2, kLoopRate);
    // Soft bristles: each stroke a swoosh that stays under 3.5 kHz.
    for (int i = 0; i < 3; ++i) swoosh(s, i * 0.4, 0.4, 0.8, 900 + i * 150, 3200, uint32_t(60 + i));
    applyFilter(s.samples, s.rate, lowpass(6000));
    return looped(s, 0.1, 0.55);
}

Sound creamSmear()
{
    Sound s = silence(1.6, kLoopRate);
    for (int i = 0; i < 4; ++i)
        addNoise(s, i * 0.4, 0.45, 0.6, lowpass(650 + i * 60), env(0.1, 0.15, 0.5, 0.15), uint32_t(70 + i));
    addNoise(s, 0, 1.6, 0.1, bandpass(2000, 1), env(0, 0, 1, 0), 74);
    return looped(s, 0.2, 0.55);
}

Sound spongeSquish()
{
    Sound s = silence(1.2, kLoopRate);
    for (int i = 0; i < 3; ++i) {
        // The noise is the squeeze; the five pops start 0.05 to 0.25 s into it, so each group of
        // bubbles belongs to its own squish.
        addNoise(s, i * 0.4, 0.3, 0.7, lowpass(1100), env(0.03, 0.25), uint32_t(80 + i));
        Rng rng(uint32_t(90 + i));
        for (int k = 0; k < 5; ++k) addPop(s, i * 0.4 + 0.05 + rng.uni() * 0.2, rng.range(700, 1400), 0.15, 0.04);
    }
    return looped(s, 0.12, 0.6);
}

Sound stirring()
{
    // The spa bowl being mixed: swishy liquid going round.
    Sound s = silence(1.6, kLoopRate);
    // The strokes overlap by 0.05 s. The last runs from 1.2 to 1.65 s, so swoosh stretches the 1.6
    // s buffer before looped folds it.
    for (int i = 0; i < 4; ++i) swoosh(s, i * 0.4, 0.45, 0.6, 500, 1400, uint32_t(100 + i));
    Rng rng(15);
    for (int i = 0; i < 10; ++i) addPop(s, rng.uni() * 1.5, rng.range(400, 900), 0.2, 0.06);
    return looped(s, 0.15, 0.55);
}

// ---------------------------------------------------------------------------
// Background tune: 40 bars at 96 bpm (100 s) in five sections, loops seamlessly
// ---------------------------------------------------------------------------

// One bar of melody in eighths: a note, -1 holds the previous one, 0 rests.
struct Bar {
    int chord; // index into the chords below
    int melody[8];
};

enum class Part { Verse, Bridge, VerseBells, Breakdown };

struct Section {
    Part part;
    std::vector<Bar> bars;
};

Sound backgroundTune()
{
    const double beat = 60.0 / 96.0, bar = 4 * beat, eighth = beat / 2;
    // C, Am, F, G, Em, Dm.
    static const int chords[6][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60},
                                     {55, 59, 62}, {52, 55, 59}, {50, 53, 57}};
    const std::vector<Bar> verse = {
        {0, {76, -1, 79, -1, 77, 76, 74, -1}}, {1, {72, -1, 76, -1, 74, 72, 69, -1}},
        {2, {72, -1, 74, 76, 77, -1, 76, 74}}, {3, {74, -1, 71, -1, 67, -1, 0, 0}},
        {0, {79, -1, 76, 79, 84, -1, 79, -1}}, {1, {81, -1, 79, 76, 72, -1, 76, -1}},
        {2, {77, -1, 76, 74, 72, -1, 69, 72}}, {3, {71, -1, 74, -1, 79, -1, 77, 74}},
    };
    const std::vector<Bar> verseEnd = {
        {0, {76, -1, 79, -1, 77, 76, 74, -1}},
        {1, {72, -1, 76, -1, 74, 72, 69, -1}},
        {2, {72, 74, 76, -1, 74, 72, 71, -1}},
        {3, {72, -1, -1, -1, 0, 0, 67, 71}},
    };
    const std::vector<Bar> bridge = {
        {2, {72, -1, 69, -1, 72, -1, 77, -1}}, {3, {76, -1, 74, -1, 71, -1, 67, -1}},
        {4, {71, -1, 72, 74, 76, -1, 71, -1}}, {1, {72, -1, -1, -1, 69, -1, 0, 0}},
        {2, {69, -1, 72, -1, 77, -1, 76, 74}}, {3, {74, -1, 79, -1, 77, -1, 74, -1}},
        {0, {76, -1, 72, -1, 67, -1, 72, -1}}, {3, {74, -1, -1, -1, 0, 0, 67, 71}},
    };
    const std::vector<Bar> breakdown = {
        {1, {81, -1, -1, -1, 76, -1, -1, -1}}, {2, {77, -1, -1, -1, 72, -1, -1, -1}},
        {0, {79, -1, -1, -1, 76, -1, -1, -1}}, {3, {74, -1, -1, -1, 71, -1, -1, -1}},
        {1, {72, -1, 76, -1, 81, -1, -1, -1}}, {2, {77, -1, 76, -1, 72, -1, -1, -1}},
        {5, {74, -1, 77, -1, 81, -1, 79, 77}}, {3, {79, -1, -1, -1, 74, -1, 71, 74}},
    };
    std::vector<Bar> verseLong = verse;
    verseLong.insert(verseLong.end(), verseEnd.begin(), verseEnd.end());
    // Verse, bridge, the verse again with bells, a quiet breakdown, and the
    // verse's last line, which leads back to the start.
    const std::vector<Section> form = {{Part::Verse, verseLong},
                                       {Part::Bridge, bridge},
                                       {Part::VerseBells, verse},
                                       {Part::Breakdown, breakdown},
                                       {Part::Verse, verseEnd}};
    int bars = 0;
    for (auto& sec : form) bars += int(sec.bars.size());
    const double length = bars * bar;
    // At the loops' rate: a browser playing at 44.1 kHz takes it as it is,
    // with no resampling to soften its ends at the seam.
    Sound s = silence(length + 3.0, kLoopRate);
    int b = 0;
    for (const Section& sec : form) {
        for (const Bar& br : sec.bars) {
            const double t0 = b * bar;
            const int* ch = chords[br.chord];
            const bool quiet = sec.part == Part::Breakdown;
            // Melody: count how long each note is held.
            for (int e = 0; e < 8; ++e) {
                int n = br.melody[e];
                if (n <= 0) continue;
                int held = 1;
                for (int k = e + 1; k < 8 && br.melody[k] == -1; ++k) ++held;
                double t = t0 + e * eighth, len = held * eighth + 0.25;
                switch (sec.part) {
                case Part::Verse:
                case Part::VerseBells:
                    addTone(s, t, len, midi(n), 0.22, Wave::Triangle, env(0.02, 0.25, 0.55, 0.2), 0, 0.003);
                    addTone(s, t, 0.4, midi(n + 12), 0.05, Wave::Sine, env(0.003, 0.35));
                    break;
                case Part::Bridge: // the marimba takes the tune
                    pluck(s, t, midi(n), 0.24, std::min(0.9, len));
                    addTone(s, t, len, midi(n - 12), 0.08, Wave::Triangle, env(0.02, 0.2, 0.5, 0.2));
                    break;
                case Part::Breakdown: // bells alone
                    bell(s, t, midi(n), 0.16, std::min(1.6, len + 0.4));
                    break;
                }
            }
            // Bass: beats 1 and 3, walking quarters in the bridge, whole notes in the breakdown.
            if (sec.part == Part::Bridge) {
                int walk[4] = {ch[0], ch[2] - 12, ch[1], ch[2] - 12};
                for (int k = 0; k < 4; ++k)
                    addTone(s, t0 + k * beat, beat, midi(walk[k] - 12), 0.24, Wave::Sine, env(0.01, 0.4, 0.4, 0.1));
            } else if (quiet) {
                addTone(s, t0, bar, midi(ch[0] - 12), 0.2, Wave::Sine, env(0.05, 1.5, 0.4, 0.4));
            } else {
                for (int k = 0; k < 2; ++k)
                    addTone(s, t0 + k * 2 * beat, 2 * beat, midi(ch[0] - 12), 0.28, Wave::Sine,
                            env(0.01, 1.0, 0.3, 0.2));
            }
            // Soft pad, fuller in the breakdown.
            addChord(s, t0, bar + 0.3, {midi(ch[0]), midi(ch[1]), midi(ch[2])}, quiet ? 0.16 : 0.12, Wave::Sine,
                     env(0.3, 0.5, 0.7, 0.4));
            // Music box: eighths in the verses, quarters in the breakdown,
            // off-beat chords in the bridge.
            int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            if (sec.part == Part::Bridge) {
                for (int k = 0; k < 4; ++k)
                    for (int v = 0; v < 3; ++v) pluck(s, t0 + k * beat + eighth, midi(ch[v] + 12), 0.04, 0.2);
            } else {
                for (int e = 0; e < 8; e += quiet ? 2 : 1)
                    pluck(s, t0 + e * eighth, midi(ch[pattern[e]] + 12), 0.07, quiet ? 0.5 : 0.3);
            }
            // The second verse answers the tune with bells on beats 2 and 4.
            if (sec.part == Part::VerseBells)
                for (int k = 1; k < 4; k += 2) bell(s, t0 + k * beat, midi(ch[(b + k) % 3] + 24), 0.08, 0.5);
            // A whisper of shaker on the off-beats (not in the breakdown).
            if (!quiet)
                for (int k = 0; k < 4; ++k)
                    addNoise(s, t0 + k * beat + eighth, 0.05, 0.03, bandpass(4500, 1.2), env(0.002, 0.045),
                             uint32_t(900 + b * 4 + k));
            ++b;
        }
    }
    // Fold the tails that ring past the end back onto the start: a perfect loop.
    size_t n = size_t(length * kLoopRate);
    for (size_t i = n; i < s.samples.size(); ++i) s.samples[i - n] += s.samples[i];
    s.samples.resize(n);
    finish(s, 0.7, 0, 0);
    // Mastered for a small speaker at a fifth of full volume: gentle
    // compression (2:1 above -20 dBFS), then levelling and the limiter.
    compress(s, -20, 2.0, true);
    return s;
}

} // namespace

ASSET_GROUP(sounds)
{
    // The ten cheers, played at random after each step.
    out.sound("Choose_common_02.mp3", SoundClass::Cheer, cheerArpeggio);
    out.sound("Choose_common_04.mp3", SoundClass::Cheer, cheerTaDa);
    out.sound("Choose_common_05.mp3", SoundClass::Cheer, cheerMarimbaRun);
    out.sound("Choose_common_08.mp3", SoundClass::Cheer, cheerChimes);
    out.sound("Choose_common_10.mp3", SoundClass::Cheer, cheerTwinkle);
    out.sound("wolf_drop.mp3", SoundClass::Cheer, cheerDrop);
    out.sound("wolf_happy_1.mp3", SoundClass::Cheer, cheerHappy);
    out.sound("wolf_win_1.mp3", SoundClass::Cheer, cheerWin1);
    out.sound("wolf_win_2.mp3", SoundClass::Cheer, cheerWin2);
    out.sound("wow.mp3", SoundClass::Cheer, wow);
    out.sound("cheer_Jubilo_Tarragon.mp3", SoundClass::Cheer, crowdCheer);

    out.sound("background5.mp3", SoundClass::Music, backgroundTune);

    out.sound("button.mp3", SoundClass::Effect, buttonPop);
    out.sound("button1.mp3", SoundClass::Effect, buttonWood);
    out.sound("buy_more_info_menu.mp3", SoundClass::Effect, menuChime);
    out.sound("selected.mp3", SoundClass::Effect, selectChime);
    out.sound("Change_Sound.mp3", SoundClass::Effect, sparkleSwoosh);
    out.sound("change_2.mp3", SoundClass::Effect, swooshChime);
    out.sound("sfx_hall_flower_1.mp3", SoundClass::Effect, pageSlide);
    out.sound("sound 12.mp3", SoundClass::Effect, pageFlick);
    out.sound("sound 8.mp3", SoundClass::Effect, itemPop);
    out.sound("sound 1.mp3", SoundClass::Effect, arriveWhoosh);
    out.sound("bubble5.mp3", SoundClass::Effect, bloop);
    out.sound("bubble3.mp3", SoundClass::Effect, bubblesPopping);
    out.sound("eyeball_pick.mp3", SoundClass::Effect, [] { return squishPick(201, 1.4); });
    out.sound("mask_pick.mp3", SoundClass::Effect, [] { return squishPick(202, 0.9); });
    out.sound("scrubcream_pick.mp3", SoundClass::Effect, [] { return squishPick(203, 1.15); });
    out.sound("powder_pick.mp3", SoundClass::Effect, powderPuff);
    out.sound("showerhead_pick.mp3", SoundClass::Effect, [] { return plasticClack(1.0); });
    out.sound("return_tool.mp3", SoundClass::Effect, softThud);
    out.sound("pick_up_tool.mp3", SoundClass::Effect, metalClink);
    out.sound("rack.mp3", SoundClass::Effect, snip);
    out.sound("towel_pick.mp3", SoundClass::Effect, towelPick);
    out.sound("SFX_cloth.mp3", SoundClass::Effect, clothRustle);
    out.sound("brush1.mp3", SoundClass::Effect, brushSwish);
    out.sound("sticker_pick_sfx.mp3", SoundClass::Effect, stickerPeel);
    out.sound("tray_hand_out.mp3", SoundClass::Effect, trayOut);
    out.sound("kids_arrive.mp3", SoundClass::Effect, doorbell);
    out.sound("spit.mp3", SoundClass::Effect, splashIntro);
    out.sound("pour_water.mp3", SoundClass::Effect, pourWater);
    out.sound("sugar.mp3", SoundClass::Effect, pourSprinkle);
    out.sound("p1_vanil.mp3", SoundClass::Effect, vanillaPour);
    out.sound("ovenopen.mp3", SoundClass::Effect, ovenOpen);
    out.sound("oven_off.mp3", SoundClass::Effect, switchDing);
    out.sound("mixer.mp3", SoundClass::Effect, blender);
    out.sound("ticktock.wav", SoundClass::Effect, tickTock);

    // Loops of held tools: started paused, resumed while the tool works.
    out.sound("shower.mp3", SoundClass::Loop, showerHiss);
    out.sound("shampoo.mp3", SoundClass::Loop, lather);
    out.sound("towel_use.mp3", SoundClass::Loop, towelRub);
    out.sound("hairdry_use_loop.mp3", SoundClass::Loop, dryerHum);
    out.sound("blusher_use.mp3", SoundClass::Loop, brushStrokes);
    out.sound("ointment_use.mp3", SoundClass::Loop, creamSmear);
    out.sound("mask_use.mp3", SoundClass::Loop, spongeSquish);
    out.sound("water_splash_window.mp3", SoundClass::Loop, stirring);
}
