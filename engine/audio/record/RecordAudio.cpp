// Recording sound backend: trace lines instead of sound.
#include "engine/audio/record/RecordAudio.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <cstdint>
#include <cstring>

namespace eng {

// --- file lengths ----------------------------------------------------------------------

namespace {

// Stands in for a sound device by writing trace lines and counting down how long an effect would
// play. Starting an effect takes a new id, writes its line and looks up the file's length, which
// is measured from the MP3 or WAV bytes once and then kept. update() runs that length down in game
// time and drops the effect at zero, after which pause, resume and stop find no entry and do
// nothing. Without update() calls a one-shot effect stays live until it is stopped.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
// The MP3 info tag stores its numbers big-endian, RIFF little-endian. The top byte is cast before
// the shift so that 0x80 and above does not run into the sign bit of int.
uint32_t be32(const unsigned char* p) { return ((uint32_t)p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// mono and mpeg1 serve only to find where the Xing / Info tag would sit in the first frame.
struct FrameInfo {
    int length = 0;  // bytes, header included
    int samples = 0; // per channel
    int sampleRate = 0;
    bool mono = false;
    bool mpeg1 = false;
};

// One MPEG audio frame header at p (4 bytes); false when it is not one.
bool parseFrameHeader(const unsigned char* p, FrameInfo& f)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    // Besides turning away reserved values, this keeps the table lookups in bounds (15 bitrate
    // columns, 3 rate columns) and the divisions below off a zero bitrate or rate.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kBitrates[2][3][15] = {
        {
            // MPEG 1: layer I, II, III
            {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
            {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        },
        {
            // MPEG 2 and 2.5
            {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        },
    };
    static const int kRates[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const bool mpeg1 = version == 3;
    const int layerNo = 4 - layer; // 1, 2, 3
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layerNo - 1][bitrateIndex] * 1000;
    const int rate = kRates[version == 3 ? 2 : version == 2 ? 1 : 0][rateIndex];
    f.sampleRate = rate;
    f.mpeg1 = mpeg1;
    f.mono = (p[3] >> 6) == 3;
    if (layerNo == 1) {
        f.samples = 384;
        f.length = (12 * bitrate / rate + padding) * 4;
    } else {
        f.samples = (layerNo == 3 && !mpeg1) ? 576 : 1152;
        // The header FF FB 90 00 is MPEG 1 layer III, 128 kbit/s, 44100 Hz, no padding: 144 *
        // 128000 / 44100 is cut to 417 bytes, holding 1152 samples.
        f.length = (layerNo == 3 && !mpeg1) ? 72 * bitrate / rate + padding : 144 * bitrate / rate + padding;
    }
    // The caller steps by this length, so a frame no longer than its own header is refused.
    return f.length > 4;
}

} // namespace

// Walks the data frame by frame and adds up playing time, unless the first frame carries a total
// frame count, which settles the answer at once. Data with no valid frame gives 0.
double mp3Duration(const std::string& bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    size_t pos = 0;
    // ID3v2 tags in front (there may be several).
    while (pos + 10 <= n && std::memcmp(d + pos, "ID3", 3) == 0) {
        // Seven bits count in each size byte: 00 00 02 01 means 2 * 128 + 1 = 257. A size past the
        // end of the data leaves pos beyond n, and the result is 0.
        size_t size = ((d[pos + 6] & 0x7F) << 21) | ((d[pos + 7] & 0x7F) << 14) | ((d[pos + 8] & 0x7F) << 7) |
                      (d[pos + 9] & 0x7F);
        size_t footer = (d[pos + 5] & 0x10) ? 10 : 0;
        pos += 10 + size + footer;
    }
    if (n >= 128 && std::memcmp(d + n - 128, "TAG", 3) == 0) n -= 128; // ID3v1 at the end

    double seconds = 0;
    bool first = true;
    while (pos + 4 <= n) {
        FrameInfo f;
        if (!parseFrameHeader(d + pos, f)) {
            ++pos;
            continue;
        } // resynchronise
        if (first) {
            first = false;
            // A Xing / Info frame carries the real frame count and is silent itself.
            size_t side = f.mpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
            // For MPEG 1 stereo the tag is 36 bytes into the frame: 4 of header, 32 of side
            // information.
            size_t tag = pos + 4 + side;
            if (tag + 12 <= n && (std::memcmp(d + tag, "Xing", 4) == 0 || std::memcmp(d + tag, "Info", 4) == 0)) {
                uint32_t flags = be32(d + tag + 4);
                if (flags & 1) {
                    uint32_t frames = be32(d + tag + 8);
                    double samples = (double)frames * f.samples;
                    // The LAME extension after the optional fields tells the
                    // encoder's delay and padding, which players leave out.
                    size_t ext = tag + 8 + 4 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
                    // With all four optional fields present, ext is tag + 120.
                    if (ext + 24 <= n &&
                        (std::memcmp(d + ext, "LAME", 4) == 0 || std::memcmp(d + ext, "Lavc", 4) == 0 ||
                         std::memcmp(d + ext, "Lavf", 4) == 0)) {
                        const unsigned char* dp = d + ext + 21;
                        // Two 12-bit numbers share three bytes: 24 01 23 gives delay 0x240 = 576
                        // and padding 0x123 = 291.
                        const int delay = (dp[0] << 4) | (dp[1] >> 4);
                        const int padding = ((dp[1] & 0x0F) << 8) | dp[2];
                        if (delay + padding < samples) samples -= delay + padding;
                    }
                    return samples / f.sampleRate;
                }
                // A tag without a frame count gives no total, so its silent frame is skipped and
                // the following frames are added up.
                pos += (size_t)f.length;
                continue;
            }
        }
        // With 139 bytes left of a 417-byte frame, a third of its time is added.
        if (pos + (size_t)f.length > n) {
            // A cut-off last frame still plays what it holds.
            seconds += (double)f.samples / f.sampleRate * (double)(n - pos) / f.length;
            break;
        }
        seconds += (double)f.samples / f.sampleRate;
        pos += (size_t)f.length;
    }
    return seconds;
}

// Walks the RIFF chunks, remembers the byte rate from the format chunk and divides the size of the
// first data chunk by it.
double wavDuration(const std::string& bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint32_t size = le32(d + pos + 4);
        const size_t body = pos + 8;
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && body + 16 <= n) {
            byteRate = le32(d + body + 8);
            if (byteRate == 0) { // derive it from the block alignment
                // Sample rate times bytes per sample block: 44100 * 4 = 176400 bytes a second.
                byteRate = le32(d + body + 4) * le16(d + body + 12);
            }
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            if (byteRate == 0) return 0;
            size_t avail = n - body;
            size_t dataSize = size < avail ? size : avail; // a header may overstate its data
            return (double)dataSize / byteRate;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte: a body at 20
        // with size 5 puts the next chunk at 26.
        pos = body + size + (size & 1);
        if (pos < body) break; // overflow
    }
    return 0;
}

// --- the backend --------------------------------------------------------------------------

double RecordAudio::durationOf(const std::string& file)
{
    auto it = durations_.find(file);
    if (it != durations_.end()) return it->second;
    double seconds = 0;
    std::string bytes;
    if (!Assets::readFile(file, bytes)) {
        Assets::reportMissing(file);
    } else {
        seconds =
            bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 ? wavDuration(bytes) : mp3Duration(bytes);
        // What the window's player refuses is said here too, once a file: an
        // empty or broken sound is silence in both, and should not pass
        // unnoticed in either.
        if (seconds <= 0)
            logWrite(LogLevel::Warn, "audio", "cannot decode %s: %s", file.c_str(),
                     bytes.empty() ? "the file is empty" : "no sound in it");
    }
    // Failures are kept as 0 too, so a missing or broken file is read and reported once, not on
    // each start.
    durations_[file] = seconds;
    return seconds;
}

void RecordAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    trace("music " + file + (loop ? " loop" : ""));
    durationOf(file); // reports it missing, or warns when it holds no sound
}

// Music is not timed here, so there is no state to end, and stopping it writes no trace line.
void RecordAudio::stopBackgroundMusic() {}

void RecordAudio::setBackgroundMusicVolume(float v) { trace("volume music " + fmtTenths(v)); }

void RecordAudio::setEffectsVolume(float v) { trace("volume effects " + fmtTenths(v)); }

int RecordAudio::startEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    (void)pitch;
    (void)pan;
    (void)gain;
    // Ids start at 1 and are not reused, even after stopAllEffects().
    const int id = ++lastId_;
    trace("sound " + std::to_string(id) + (loop ? " loop " : " play ") + file);
    Effect e;
    e.loop = loop;
    // A file without sound leaves 0 here: a one-shot is dropped by the next update(), while a loop
    // stays live until stopped.
    e.remaining = durationOf(file);
    effects_[id] = e;
    return id;
}

void RecordAudio::pauseEffect(int id)
{
    auto it = effects_.find(id);
    // Pausing twice writes one line, since the trace records changes of state and not calls.
    if (it == effects_.end() || it->second.paused) return;
    it->second.paused = true;
    trace("sound " + std::to_string(id) + " pause");
}

void RecordAudio::resumeEffect(int id)
{
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.paused) return;
    it->second.paused = false;
    trace("sound " + std::to_string(id) + " resume");
}

void RecordAudio::stopEffect(int id)
{
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    effects_.erase(it);
    trace("sound " + std::to_string(id) + " stop");
}

void RecordAudio::stopAllEffects()
{
    effects_.clear();
    // Written even when no effect was live, unlike the line for a single stop.
    trace("sound all stop");
}

void RecordAudio::update(float dt)
{
    // Half a microsecond of slack so a whole number of frames ends an effect on time.
    constexpr double kSlack = 5e-7;
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& e = it->second;
        if (!e.loop && !e.paused) e.remaining -= dt;
        // A 0.5 s effect stepped 25 times by 0.02f still has about 1e-8 s left; without the slack
        // it would last a 26th frame.
        if (!e.loop && e.remaining <= kSlack) it = effects_.erase(it);
        else ++it;
    }
}

} // namespace eng
