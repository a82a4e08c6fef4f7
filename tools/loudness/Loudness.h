// Loudness of a mono sound the way listeners and broadcasters judge it:
// K-weighted, gated integrated loudness (ITU-R BS.1770-4, EBU R128) in LUFS,
// true peak (4x oversampled) in dBTP, and the share of the sound's energy
// above a frequency (how hissy it is). The asset generator levels every sound
// with it and the tests and the `loudness` tool measure the files with it, so
// all three agree by construction.
#pragma once

#include <cstddef>
#include <vector>

namespace loud {

struct Measure {
    double lufs = -70;     // integrated loudness; -70 for silence
    double truePeak = -99; // dBTP
    double highShare = 0;  // share (0..1) of the energy above 8 kHz
    double seconds = 0;
};

// Integrated loudness. Sounds shorter than one 400 ms gating block are
// measured as one block over their whole length: a 0.15 s click is heard as
// loud as it is while it sounds, not averaged with silence that never plays.
double integratedLoudness(const float* x, size_t n, int rate);
// Highest sample of the sound upsampled four times, in dBFS (dBTP).
double truePeak(const float* x, size_t n, int rate);
// Per-sample true peak (linear): the highest of the four upsampled values
// between sample i and i+1. Used by the limiter.
std::vector<float> truePeakEnvelope(const float* x, size_t n);
// Share of the energy above hz, from a Hann-windowed spectrum.
double shareAbove(const float* x, size_t n, int rate, double hz);

Measure measure(const float* x, size_t n, int rate);
inline Measure measure(const std::vector<float>& x, int rate) { return measure(x.data(), x.size(), rate); }

} // namespace loud
