/*
 * Computes loudness, true peak, high-frequency share and duration from one buffer of mono samples.
 * Loudness filters the signal, squares it, averages it over blocks and gates the blocks twice. The
 * peak comes from an interpolated envelope, the share from overlapping windowed FFTs. Silent or
 * empty input gives fixed floor values instead of minus infinity. The interpolation table is the
 * only state kept between calls.
 */
#include "tools/loudness/Loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace loud {

namespace {

// Second-order filter with its coefficients scaled so that a0 is 1. It remembers two inputs and
// two outputs, so samples must be run in order with one object per signal. The coefficient order
// matters: kWeighting fills it from brace lists, which also reset the history to zero.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages of BS.1770 (a high shelf for the head, a high
// pass for the low end), designed for any sample rate from their analogue
// prototypes; at 48 kHz they give the standard's published coefficients.
void kWeighting(int rate, Biquad& shelf, Biquad& high)
{
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        // The tangent maps the analogue corner frequency onto the digital one. vh is the shelf's
        // linear gain, about 1.585 for 4 dB; low frequencies pass at gain 1.
        const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain / 20.0),
                     vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
        // The numerator 1, -2, 1 sums to zero, which removes any constant offset.
        high = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    }
}

// A mean square of 0.01 gives -20.691. Zero maps to a value so low that it fails either gate.
double toLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -1e9; }

// Interpolating filter for the true peak: a Hann-windowed sinc, 12 taps a
// phase, for the three points between two samples.
constexpr int kTaps = 12;
struct Interp {
    double h[3][kTaps];
    Interp()
    {
        for (int p = 1; p <= 3; ++p) {
            double frac = p / 4.0, sum = 0;
            for (int m = 0; m < kTaps; ++m) {
                // Tap 5 is the sample just before the point. For p = 1, taps 5 and 6 lie at -0.25
                // and 0.75.
                double d = (m - (kTaps / 2 - 1)) - frac; // tap offset from the point
                double s = std::fabs(d) < 1e-12 ? 1 : std::sin(M_PI * d) / (M_PI * d);
                double w = 0.5 + 0.5 * std::cos(M_PI * d / (kTaps / 2 + 0.5));
                h[p - 1][m] = s * w;
                sum += s * w;
            }
            for (double& v : h[p - 1]) v /= sum; // unity gain at DC
        }
    }
};
const Interp& interp()
{
    static const Interp i;
    return i;
}

// In-place forward transform without scaling; the length must be a power of two.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the input in bit-reversed order, with j as the reversed counter: for 8 points, index 3
    // swaps with 6. Testing i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = -2 * M_PI / double(len);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

} // namespace

double integratedLoudness(const float* x, size_t n, int rate)
{
    if (n == 0 || rate <= 0) return -70;
    Biquad shelf, high;
    kWeighting(rate, shelf, high);
    std::vector<double> sq(n);
    for (size_t i = 0; i < n; ++i) {
        // Filtering runs over the whole signal before it is cut into blocks, so filter history
        // carries across block borders.
        double y = high.run(shelf.run(x[i]));
        sq[i] = y * y;
    }
    // 400 ms blocks every 100 ms (75 % overlap).
    const size_t block = size_t(0.4 * rate), step = size_t(0.1 * rate);
    std::vector<double> z;
    if (n < block) {
        double s = 0;
        for (double v : sq) s += v;
        z.push_back(s / double(n));
    } else {
        // With running sums, a block's energy is one subtraction. At 48 kHz, one second gives 7
        // blocks of 19200 samples, 4800 apart; a tail too short to fill a block is left out.
        std::vector<double> prefix(n + 1, 0);
        for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + sq[i];
        for (size_t s0 = 0; s0 + block <= n; s0 += step) z.push_back((prefix[s0 + block] - prefix[s0]) / double(block));
    }
    // Absolute gate at -70 LUFS, then the relative gate 10 LU under the
    // loudness of the blocks that passed it.
    auto gatedMean = [&](double gateLufs) {
        double s = 0;
        size_t k = 0;
        // Averages energies, not LUFS values, and returns 0 when no block passes.
        for (double v : z)
            if (toLufs(v) > gateLufs) s += v, ++k;
        return k ? s / double(k) : 0.0;
    };
    double abs = gatedMean(-70);
    if (abs <= 0) return -70;
    // If the first pass averages -20 LUFS, only blocks above -30 count here.
    double rel = gatedMean(toLufs(abs) - 10);
    return rel > 0 ? toLufs(rel) : -70;
}

std::vector<float> truePeakEnvelope(const float* x, size_t n)
{
    std::vector<float> out(n);
    const Interp& f = interp();
    const long last = long(n) - 1;
    for (size_t i = 0; i < n; ++i) {
        // Starting from the sample itself keeps the envelope from falling below the signal.
        double peak = std::fabs(x[i]);
        for (int p = 0; p < 3; ++p) {
            double v = 0;
            for (int m = 0; m < kTaps; ++m) {
                // Signed, because the taps reach from i - 5 to i + 6; positions outside the sound
                // count as silence.
                long k = long(i) + m - (kTaps / 2 - 1);
                if (k >= 0 && k <= last) v += f.h[p][m] * x[k];
            }
            peak = std::max(peak, std::fabs(v));
        }
        out[i] = float(peak);
    }
    return out;
}

double truePeak(const float* x, size_t n, int)
{
    double peak = 0;
    for (float v : truePeakEnvelope(x, n)) peak = std::max(peak, double(v));
    // A linear peak of 1.0 is 0 dB and 0.5 is about -6.
    return peak > 0 ? 20 * std::log10(peak) : -99;
}

double shareAbove(const float* x, size_t n, int rate, double hz)
{
    const size_t size = 2048, hop = size / 2;
    std::vector<double> window(size);
    for (size_t i = 0; i < size; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(size));
    // First bin at or above hz: 8000 Hz at 48 kHz is 341.33, so 342.
    const size_t cut = size_t(std::ceil(hz * double(size) / rate));
    double total = 0, high = 0;
    std::vector<std::complex<double>> buf(size);
    // The first window runs even for a short sound, padded with zeros. Later ones start only if
    // samples remain beyond the previous window: 3000 samples need two.
    for (size_t s0 = 0; s0 == 0 || s0 + hop < n; s0 += hop) {
        for (size_t i = 0; i < size; ++i) buf[i] = s0 + i < n ? x[s0 + i] * window[i] : 0.0;
        fft(buf);
        // Bin 0, the constant offset, is skipped; bins above the middle only mirror those below
        // for real input.
        for (size_t k = 1; k <= size / 2; ++k) {
            double e = std::norm(buf[k]);
            total += e;
            if (k >= cut) high += e;
        }
    }
    return total > 0 ? high / total : 0;
}

Measure measure(const float* x, size_t n, int rate)
{
    Measure m;
    m.seconds = rate > 0 ? double(n) / rate : 0;
    m.lufs = integratedLoudness(x, n, rate);
    m.truePeak = truePeak(x, n, rate);
    m.highShare = shareAbove(x, n, rate, 8000);
    return m;
}

} // namespace loud
