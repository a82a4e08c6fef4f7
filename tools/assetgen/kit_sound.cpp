// Sound synthesis helpers: tones, chords, envelopes, filtered noise, pops, and
// the finishing touches (normalising, fades, seamless loops).
#include "tools/assetgen/kit.h"
#include "tools/loudness/Decode.h"
#include "tools/loudness/Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace kit {

// Builds sound by adding into one float buffer. The add functions first lengthen it to cover their
// span, then mix onto what is there, so layers may overlap and come in any order. Chords and pops
// end up in addTone, which steps a phase through wave() and scales it by the envelope, while noise
// goes through applyFilter. finish() rescales and fades the whole buffer, so it belongs after the
// last layer; fades applied to a finished loop would leave a dip at its seam.
double Envelope::at(double t, double len) const
{
    if (t < 0 || t > len) return 0;
    double g;
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75. A zero
    // decay skips the middle branch, so it never divides by zero.
    if (t < attack) g = attack > 0 ? t / attack : 1;
    else if (t < attack + decay) g = 1 - (1 - sustain) * (t - attack) / decay;
    else g = sustain;
    if (sustain <= 0 && t >= attack + decay) g = 0;
    double tail = len - t;
    // The release scales whichever stage is running, so a note shorter than its release stays
    // below full level: len 0.1 with release 0.2 cannot pass half.
    if (release > 0 && tail < release) g *= tail / release;
    return g;
}

Envelope env(double attack, double decay, double sustain, double release)
{
    Envelope e;
    e.attack = attack;
    e.decay = decay;
    e.sustain = sustain;
    e.release = release;
    return e;
}

Filter lowpass(double f, double q) { return {1, f, q}; }
Filter highpass(double f, double q) { return {2, f, q}; }
Filter bandpass(double f, double q) { return {3, f, q}; }

void applyFilter(std::vector<float>& x, int rate, const Filter& f)
{
    if (f.type == 0) return;
    // Biquad from the usual cookbook formulas.
    double w0 = 2 * M_PI * std::min(f.freq, rate * 0.45) / rate;
    // The cutoff is held to 0.45 of the rate, below the half-rate limit where the formulas stop
    // working. q divides here, so it must not be zero.
    double alpha = std::sin(w0) / (2 * f.q), cs = std::cos(w0);
    double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
    if (f.type == 1) {
        b0 = (1 - cs) / 2, b1 = 1 - cs, b2 = (1 - cs) / 2;
    } else if (f.type == 2) {
        b0 = (1 + cs) / 2, b1 = -(1 + cs), b2 = (1 + cs) / 2;
    } else {
        b0 = alpha, b1 = 0, b2 = -alpha;
    }
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : x) {
        double y = (b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = float(y);
    }
}

Sound silence(double seconds, int rate)
{
    Sound s;
    s.rate = rate;
    s.samples.assign(size_t(std::max(0.0, seconds) * rate), 0.0f);
    return s;
}

static void ensure(Sound& s, double end)
{
    size_t n = size_t(std::ceil(end * s.rate));
    if (s.samples.size() < n) s.samples.resize(n, 0.0f);
}

static double wave(Wave w, double ph)
{
    double p = ph - std::floor(ph);
    switch (w) {
    case Wave::Sine:
        return std::sin(2 * M_PI * p);
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
        return p < 0.5 ? 1 : -1;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::SoftSquare:
        return std::tanh(3 * std::sin(2 * M_PI * p)) * 0.8;
    }
    return 0;
}

void addTone(Sound& s, double start, double len, double freq, double gain, Wave w, Envelope e, double freqEnd,
             double vibrato)
{
    ensure(s, start + len);
    size_t i0 = size_t(start * s.rate), n = size_t(len * s.rate);
    double ph = 0;
    for (size_t i = 0; i < n && i0 + i < s.samples.size(); ++i) {
        double t = double(i) / s.rate;
        // The glide moves by equal ratios: 800 to 200 passes 400 halfway. A freqEnd of zero or
        // less holds the pitch.
        double f = freqEnd > 0 ? freq * std::pow(freqEnd / freq, t / len) : freq;
        if (vibrato > 0) f *= 1 + vibrato * std::sin(2 * M_PI * 5.5 * t);
        // Summing small steps keeps the phase continuous while the pitch moves; f * t would give
        // the wrong pitch during a glide.
        ph += f / s.rate;
        s.samples[i0 + i] += float(gain * e.at(t, len) * wave(w, ph));
    }
}

void addChord(Sound& s, double start, double len, const std::vector<double>& freqs, double gain, Wave w, Envelope e)
{
    // Dividing by the root of the count keeps the loudness about even as notes are added: four
    // notes at gain 0.8 get 0.4 each.
    double g = freqs.empty() ? 0 : gain / std::sqrt(double(freqs.size()));
    for (double f : freqs) addTone(s, start, len, f, g, w, e);
}

void addNoise(Sound& s, double start, double len, double gain, Filter f, Envelope e, uint32_t seed)
{
    ensure(s, start + len);
    size_t i0 = size_t(start * s.rate), n = size_t(len * s.rate);
    std::vector<float> buf(n);
    Rng rng(seed);
    for (auto& v : buf) v = float(rng.sym());
    applyFilter(buf, s.rate, f);
    if (f.type == 3) applyFilter(buf, s.rate, f); // steeper band for a clearer colour
    for (size_t i = 0; i < n && i0 + i < s.samples.size(); ++i)
        s.samples[i0 + i] += float(gain * e.at(double(i) / s.rate, len) * buf[i]);
}

void addPop(Sound& s, double start, double freq, double gain, double len)
{
    addTone(s, start, len, freq * 1.6, gain, Wave::Sine, env(0.002, len * 0.9, 0, 0.01), freq * 0.55);
}

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void finish(Sound& s, double peak, double fadeIn, double fadeOut)
{
    if (s.samples.empty()) return;
    // A gentle DC blocker, then peak normalisation.
    double prevX = 0, prevY = 0;
    for (float& v : s.samples) {
        double y = v - prevX + 0.999 * prevY;
        prevX = v;
        prevY = y;
        v = float(y);
    }
    float mx = 0;
    for (float v : s.samples) mx = std::max(mx, std::fabs(v));
    // Pure silence has no peak to divide by and stays as it is.
    if (mx > 0)
        for (float& v : s.samples) v = float(v * peak / mx);
    size_t fi = size_t(fadeIn * s.rate), fo = size_t(fadeOut * s.rate), n = s.samples.size();
    for (size_t i = 0; i < fi && i < n; ++i) s.samples[i] *= float(double(i) / fi);
    for (size_t i = 0; i < fo && i < n; ++i) s.samples[n - 1 - i] *= float(double(i) / fo);
}

void makeLoop(Sound& s, double xfade)
{
    size_t n = s.samples.size(), x = size_t(xfade * s.rate);
    if (x == 0 || 2 * x >= n) return;
    // The tail fades out over the head fading in (equal power), then the tail
    // goes: the last kept sample leads straight into the first.
    for (size_t i = 0; i < x; ++i) {
        double t = double(i) / x;
        double a = std::sin(t * M_PI / 2), b = std::cos(t * M_PI / 2);
        // With n = 1000 and x = 100, sample 0 becomes old sample 900, the one that followed 899,
        // which is now the last.
        s.samples[i] = float(s.samples[i] * a + s.samples[n - x + i] * b);
    }
    s.samples.resize(n - x);
}

// ---------------------------------------------------------------------------
// Levelling: every sound of a class as loud as the others of it
// ---------------------------------------------------------------------------

// The effects play at full volume and the music at 0.2 (-14 dB), so the tune
// at -11 LUFS is heard at about -25, some 9 LU under the effects: there, but
// never in the way of a button or a cheer. Held loops sit 2 LU under the
// one-shots (they last for seconds); the cheers 1 LU over (they are the prize).
static const SoundTarget kSoundTargets[] = {
    {SoundClass::Effect, "effect", -16.0},
    {SoundClass::Loop, "loop", -18.0},
    {SoundClass::Cheer, "cheer", -15.0},
    {SoundClass::Music, "music", -11.0},
};

const SoundTarget& soundTarget(SoundClass c)
{
    for (const SoundTarget& t : kSoundTargets)
        if (t.cls == c) return t;
    return kSoundTargets[0];
}

namespace {

// The MP3 coder moves peaks by a few tenths of a dB: level to half a dB
// under the ceiling so the decoded file stays under it.
constexpr double kCeilingMargin = 0.5;

size_t wrapIndex(long i, size_t n) { return size_t(((i % long(n)) + long(n)) % long(n)); }

// Lowest value of v within +-r of each index (clamped at the ends, or
// wrapping round), by a monotonic queue: O(n) for any radius.
std::vector<double> windowMin(const std::vector<double>& v, long r, bool circular)
{
    const long n = long(v.size());
    auto at = [&](long i) { return circular ? v[wrapIndex(i, v.size())] : v[size_t(std::clamp(i, 0L, n - 1))]; };
    std::vector<double> out(v.size());
    std::deque<std::pair<long, double>> q;
    for (long i = -r; i < n + r; ++i) {
        double x = at(i);
        while (!q.empty() && q.back().second >= x) q.pop_back();
        q.emplace_back(i, x);
        long c = i - r; // the centre whose window ends at i
        while (q.front().first < c - r) q.pop_front();
        if (c >= 0) out[size_t(c)] = q.front().second;
    }
    return out;
}

// Mean of v over +-r of each index.
std::vector<double> windowMean(const std::vector<double>& v, long r, bool circular)
{
    const long n = long(v.size());
    auto at = [&](long i) { return circular ? v[wrapIndex(i, v.size())] : v[size_t(std::clamp(i, 0L, n - 1))]; };
    std::vector<double> out(v.size());
    double sum = 0;
    for (long i = -r; i <= r; ++i) sum += at(i);
    for (long i = 0; i < n; ++i) {
        out[size_t(i)] = sum / double(2 * r + 1);
        sum += at(i + r + 1) - at(i - r);
    }
    return out;
}

// Holds the true peak under `ceiling` (linear). The gain each sample needs
// is spread over about 20 ms either side (the lowest within the window, then
// averaged over half of it, which never rises above what any peak needs), so
// it rides smoothly instead of clipping.
void limit(Sound& s, double ceiling, bool circular)
{
    const size_t n = s.samples.size();
    const long r = std::max(1L, long(0.02 * s.rate));
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<float> tp;
        if (circular) {
            // Peaks across the seam count: measure on the sound with its
            // ends joined.
            const size_t pad = 16;
            std::vector<float> ext(n + 2 * pad);
            for (size_t i = 0; i < ext.size(); ++i) ext[i] = s.samples[wrapIndex(long(i) - long(pad), n)];
            std::vector<float> all = loud::truePeakEnvelope(ext.data(), ext.size());
            tp.assign(all.begin() + long(pad), all.begin() + long(pad + n));
        } else tp = loud::truePeakEnvelope(s.samples.data(), n);
        std::vector<double> need(n);
        bool over = false;
        for (size_t i = 0; i < n; ++i) {
            need[i] = tp[i] > ceiling ? ceiling / tp[i] : 1.0;
            over = over || tp[i] > ceiling * 1.0001;
        }
        if (!over) return;
        std::vector<double> g = windowMean(windowMin(need, r, circular), r / 2, circular);
        for (size_t i = 0; i < n; ++i) s.samples[i] = float(s.samples[i] * std::min(g[i], need[i]));
    }
}

} // namespace

void compress(Sound& s, double thresholdDb, double ratio, bool circular)
{
    const size_t n = s.samples.size();
    if (n == 0 || ratio <= 1) return;
    std::vector<double> sq(n);
    for (size_t i = 0; i < n; ++i) sq[i] = double(s.samples[i]) * s.samples[i];
    std::vector<double> ms = windowMean(sq, long(0.05 * s.rate), circular);
    const double thr = std::pow(10.0, thresholdDb / 20);
    std::vector<double> g(n);
    for (size_t i = 0; i < n; ++i) {
        double rms = std::sqrt(ms[i]);
        g[i] = rms > thr ? std::pow(rms / thr, 1 / ratio - 1) : 1.0;
    }
    // Smoothed again so the gain glides over a note instead of shaping it.
    g = windowMean(g, long(0.08 * s.rate), circular);
    for (size_t i = 0; i < n; ++i) s.samples[i] = float(s.samples[i] * g[i]);
}

void master(Sound& s, SoundClass cls, double lufsShift, double peakShift)
{
    if (s.samples.empty()) return;
    const double target = soundTarget(cls).lufs + lufsShift;
    const double ceiling = std::pow(10.0, (kTruePeakCeiling - kCeilingMargin - peakShift) / 20);
    const bool circular = cls == SoundClass::Loop || cls == SoundClass::Music;
    // Gain to the target, limit, and again: the limiter takes a little
    // loudness off each time, the next gain gives it back.
    for (int round = 0; round < 5; ++round) {
        double now = loud::integratedLoudness(s.samples.data(), s.samples.size(), s.rate);
        if (now <= -70) return; // silence stays silence
        if (std::fabs(now - target) < 0.05) break;
        const float gain = float(std::pow(10.0, (target - now) / 20));
        for (float& v : s.samples) v *= gain;
        limit(s, ceiling, circular);
    }
}

std::string encodeMastered(Sound s, SoundClass cls, bool wav)
{
    Sound m = s;
    master(m, cls);
    if (wav) return encodeWav(m);
    std::string bytes = encodeMp3(m);
    // Decoded the way the game decodes it (gapless, through libmpg123).
    loud::Decoded back;
    std::string error;
    if (!loud::decodeMp3Bytes(bytes, back, error) || back.samples.empty()) return bytes;
    const double lufs = loud::integratedLoudness(back.samples.data(), back.samples.size(), back.rate);
    const double peak = loud::truePeak(back.samples.data(), back.samples.size(), back.rate);
    // In steps of 0.05 dB, so a last-digit difference in the decoder can't
    // change the bytes.
    const double lufsShift = std::round((soundTarget(cls).lufs - lufs) * 20) / 20;
    const double peakShift = std::round(std::max(0.0, peak - (kTruePeakCeiling - 0.2)) * 20) / 20;
    if (std::fabs(lufsShift) < 0.1 && peakShift <= 0) return bytes;
    master(s, cls, lufsShift, peakShift);
    return encodeMp3(s);
}

} // namespace kit
