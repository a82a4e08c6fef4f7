/*
 * Turns a sound file, or MP3 bytes already in memory, into mono float samples and a sample rate.
 * Each public entry point clears the result first, then hands it to a WAV chunk parser or to
 * libmpg123. The two MP3 paths differ only in how input reaches the decoder: they share the handle
 * setup and the read loop, and close and delete the handle themselves. Failure comes back as false
 * plus a text.
 */
#include "tools/loudness/Decode.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace loud {

namespace {

bool endsWith(const std::string& s, const char* suf)
{
    size_t n = std::strlen(suf);
    // The size test must come first, or the unsigned subtraction would wrap for a path shorter
    // than the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suf) == 0;
}

uint32_t le(const std::string& b, size_t at, int bytes)
{
    // Little-endian, built from the highest byte down: 44 AC 00 00 gives 0xAC44, or 44100. The
    // caller must ensure the bytes lie inside the string.
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
}

// gcc 12 sees a null pointer inside libstdc++'s own stream buffer once this
// whole-file read is inlined (a false alarm of -Wnull-dereference in
// <streambuf>), so the warning is off for this one function.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
std::string readWhole(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
#pragma GCC diagnostic pop

bool decodeWav(const std::string& path, Decoded& out, std::string& error)
{
    const std::string b = readWhole(path);
    // A file that can't be opened reads as an empty string and is rejected here too.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t len = le(b, at + 4, 4), body = at + 8;
        // A length running past the end is cut to what is there, so a truncated file still yields
        // its remaining samples and the reads below stay in bounds.
        if (body + len > b.size()) len = b.size() - body;
        if (id == "fmt " && len >= 16) {
            if (le(b, body, 2) != 1) {
                error = "WAV is not PCM";
                return false;
            }
            channels = int(le(b, body + 2, 2));
            out.rate = int(le(b, body + 4, 4));
            bits = int(le(b, body + 14, 2));
        } else if (id == "data") {
            // The format chunk has to come before the data; otherwise both values are still 0 and
            // this rejects the file.
            if (bits != 16 || channels < 1) {
                error = "WAV is not 16-bit PCM";
                return false;
            }
            // An incomplete last frame is dropped: 10 bytes of stereo make 2 frames.
            size_t frames = len / size_t(2 * channels);
            out.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                // The int16_t cast restores the sign: bytes FF FF read as 65535, become -1, and
                // scale to -1/32768.
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += int16_t(le(b, body + (i * size_t(channels) + size_t(c)) * 2, 2)) / 32768.0;
                out.samples[i] = float(sum / channels);
            }
            return true;
        }
        // Chunks are padded to an even length, so a 5-byte body is followed by one skipped byte.
        at = body + len + (len & 1);
    }
    error = "WAV has no data";
    return false;
}

mpg123_handle* newDecoder(std::string& error)
{
    // Library setup runs once per process, and its result is kept for later calls.
    static const bool ready = mpg123_init() == MPG123_OK;
    int err = 0;
    // The plain C decoder, not a CPU-specific one: the same samples on every
    // machine, so the generator levels its sounds to the same bytes anywhere.
    mpg123_handle* h = ready ? mpg123_new("generic", &err) : nullptr;
    if (ready && !h) h = mpg123_new(nullptr, &err); // a build without it: its own choice
    if (!h) {
        error = "libmpg123 did not start";
        return nullptr;
    }
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clears the accepted output formats, then allows only 32-bit float, because drain reads the
    // buffer as floats.
    mpg123_format_none(h);
    for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(h, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    return h;
}

// Reads everything the decoder gives, averaging the channels.
bool drain(mpg123_handle* h, Decoded& out, bool fed)
{
    unsigned char buf[16384];
    long rate = 0;
    int channels = 1, enc = 0;
    for (;;) {
        size_t got = 0;
        int r = mpg123_read(h, buf, sizeof buf, &got);
        // A rate of 0 means no format is known yet, so it is asked for again.
        if (r == MPG123_NEW_FORMAT || out.rate == 0) {
            if (mpg123_getformat(h, &rate, &channels, &enc) == MPG123_OK && channels > 0) out.rate = int(rate);
        }
        const float* f = reinterpret_cast<const float*>(buf);
        const size_t c = size_t(std::max(1, channels));
        for (size_t i = 0; i + c <= got / sizeof(float); i += c) {
            double s = 0;
            for (size_t k = 0; k < c; ++k) s += f[i + k];
            out.samples.push_back(float(s / double(c)));
        }
        // Fed input arrives in one piece, so a request for more means it is used up. For a file
        // the same answer counts as failure.
        if (r == MPG123_DONE || (fed && r == MPG123_NEED_MORE)) return out.rate > 0;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) return false;
    }
}

bool decodeMp3(const std::string& path, Decoded& out, std::string& error)
{
    mpg123_handle* h = newDecoder(error);
    if (!h) return false;
    bool ok = mpg123_open(h, path.c_str()) == MPG123_OK && drain(h, out, false);
    // The message is read from the handle, so this must precede its deletion.
    if (!ok) error = std::string("libmpg123: ") + mpg123_strerror(h);
    mpg123_close(h);
    mpg123_delete(h);
    return ok;
}

} // namespace

bool decodeFile(const std::string& path, Decoded& out, std::string& error)
{
    // drain appends samples and tests for a zero rate, so leftovers from an earlier call must go.
    out = Decoded{};
    if (endsWith(path, ".wav")) return decodeWav(path, out, error);
    return decodeMp3(path, out, error);
}

} // namespace loud

namespace loud {

bool decodeMp3Bytes(const std::string& bytes, Decoded& out, std::string& error)
{
    out = Decoded{};
    mpg123_handle* h = newDecoder(error);
    if (!h) return false;
    bool ok = mpg123_open_feed(h) == MPG123_OK &&
              mpg123_feed(h, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == MPG123_OK &&
              drain(h, out, true);
    if (!ok) error = std::string("libmpg123: ") + mpg123_strerror(h);
    mpg123_close(h);
    mpg123_delete(h);
    return ok;
}

} // namespace loud
