// Sound backends: the recording one's trace lines and game-time endings, file
// lengths from MP3 and WAV headers, and SDL2_mixer on the dummy device.
#include "media_support.h"

#include "engine/audio/Audio.h"
#include "engine/audio/record/RecordAudio.h"
#include "engine/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace eng;
using mediatest::Capture;

namespace {

// `frames` MPEG-1 layer III frames, 128 kbit/s, 44.1 kHz: 1152 samples, 417 bytes each.
std::string mp3Frames(int frames, bool infoFrame = false, uint32_t infoCount = 0, int delay = -1, int padding = 0)
{
    // The tag comes to 20 bytes: a 10-byte header and the 10 bytes it announces. The length code
    // has to step over it to reach the first frame.
    std::string out = "ID3";
    // The length is passed because the literal holds zero bytes, at the first of which a plain C
    // string would end.
    out += std::string("\x04\x00\x00\x00\x00\x00\x0a", 7); // a 10-byte tag body
    out += std::string(10, '\0');
    auto frame = [&out](const std::string& payload) {
        std::string f("\xFF\xFB\x90\x00", 4);
        f += payload;
        // Without the padding bit a frame takes 144 * 128000 / 44100 = 417.9 bytes, cut to 417.
        // The next header must start right there, so the payload is filled up with zeros to that
        // size.
        f.resize(417, '\0');
        out += f;
    };
    if (infoFrame) {
        // In an MPEG-1 stereo frame 32 bytes of side information follow the header; the Info mark
        // is looked for right after them.
        std::string p(32, '\0');
        p += "Info";
        // The flags, with only the lowest bit set: a frame count follows, and no byte count, seek
        // table or quality.
        p += std::string("\x00\x00\x00\x01", 4);
        // Big-endian, unlike the numbers in a WAV: 10 becomes 00 00 00 0A.
        for (int s = 24; s >= 0; s -= 8) p += (char)((infoCount >> s) & 0xFF);
        if (delay >= 0) { // a LAME extension: version, 12 bytes of settings, then delay and padding
            p += "LAME3.100";
            p += std::string(12, '\0');
            // Delay and padding share three bytes, 12 bits each, so both must stay below 4096. 576
            // (0x240) and 1000 (0x3E8) give 24 03 E8.
            p += (char)(delay >> 4);
            p += (char)(((delay & 0x0F) << 4) | (padding >> 8));
            p += (char)(padding & 0xFF);
        }
        frame(p);
    }
    for (int i = 0; i < frames; ++i) frame("");
    return out;
}

// Builds a 16-bit PCM file with a 44-byte header. `samples` counts per channel, so 11025 at 22050
// Hz last half a second, mono or stereo.
std::string wav(uint32_t sampleRate, uint16_t channels, uint32_t samples)
{
    auto le32 = [](uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += (char)((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto le16 = [](uint16_t v) {
        std::string s;
        s += (char)(v & 0xFF);
        s += (char)(v >> 8);
        return s;
    };
    const uint32_t data = samples * channels * 2;
    // The RIFF size leaves out its own first 8 bytes, hence 36 + data and not 44 + data.
    std::string w = "RIFF" + le32(36 + data) + "WAVE";
    w += "fmt " + le32(16) + le16(1) + le16(channels) + le32(sampleRate) + le32(sampleRate * channels * 2) +
         le16((uint16_t)(channels * 2)) + le16(16);
    w += "data" + le32(data);
    for (uint32_t i = 0; i < samples * channels; ++i) {
        // A square wave that repeats every 50 values, 441 Hz for mono at 22050 Hz, so the data is
        // real sound and not silence.
        int16_t v = (int16_t)((i % 50) < 25 ? 3000 : -3000);
        w += le16((uint16_t)v);
    }
    return w;
}

} // namespace

TEST(AudioLength, Mp3FramesAddUp)
{
    EXPECT_NEAR(mp3Duration(mp3Frames(100)), 100 * 1152 / 44100.0, 1e-9);
    // An Info frame tells the count and is not itself counted.
    EXPECT_NEAR(mp3Duration(mp3Frames(10, true, 10)), 10 * 1152 / 44100.0, 1e-9);
    // The encoder's delay and padding are not heard.
    EXPECT_NEAR(mp3Duration(mp3Frames(10, true, 10, 576, 1000)), (10 * 1152 - 1576) / 44100.0, 1e-9);
    // Junk between frames is skipped.
    std::string mixed = mp3Frames(3) + "garbage" + mp3Frames(0).substr(20) + std::string("\xFF\xFB\x90\x00", 4) +
                        std::string(413, '\0');
    // Three frames come before the junk and one after it: a bare header with 413 zeros is again
    // 417 bytes.
    EXPECT_NEAR(mp3Duration(mixed), 4 * 1152 / 44100.0, 1e-9);
    EXPECT_EQ(mp3Duration("not audio"), 0);
    EXPECT_EQ(mp3Duration(""), 0);
}

TEST(AudioLength, WavDataOverByteRate)
{
    // 22050 bytes of data at 44100 bytes a second.
    EXPECT_NEAR(wavDuration(wav(22050, 1, 11025)), 0.5, 1e-9);
    EXPECT_NEAR(wavDuration(wav(44100, 2, 44100)), 1.0, 1e-9);
    std::string cut = wav(22050, 1, 22050);
    cut.resize(cut.size() / 2); // the header overstates the data: only what is there plays
    // Half of the 44144 bytes is 22072; less the header, 22028 bytes are left to play, just under
    // 0.5 s.
    EXPECT_NEAR(wavDuration(cut), (cut.size() - 44) / 44100.0, 1e-9);
    EXPECT_EQ(wavDuration("RIFF...."), 0);
}

class RecordAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = mediatest::makeAssetDir();
        mediatest::writeFile(dir + "/half.wav", wav(22050, 1, 11025)); // 0.5 s
        mediatest::writeFile(dir + "/tap.wav", wav(22050, 1, 13230));  // 0.6 s
        mediatest::writeFile(dir + "/tap.mp3", mp3Frames(23));         // 0.6008 s
        mediatest::writeFile(dir + "/song.mp3", mp3Frames(5));
    }
    // Game time moves only through update(), so tests count frames instead of waiting. 1.0f / 60
    // is a hair above a sixtieth, so 36 exact steps reach 0.6 s and do not fall just short of it.
    void frames(RecordAudio& a, int n)
    {
        for (int i = 0; i < n; ++i) a.update(1.0f / 60);
    }
    std::string dir;
};

TEST_F(RecordAudioTest, MusicAndVolumeLines)
{
    Capture cap;
    RecordAudio a;
    a.playBackgroundMusic("song.mp3", true);
    a.setBackgroundMusicVolume(0.2f);
    a.setEffectsVolume(1.0f);
    a.playBackgroundMusic("gone.mp3", false);
    // The request is traced even when the file is not there; the missing line comes after it.
    std::vector<std::string> want = {"music song.mp3 loop", "volume music 0.2", "volume effects 1.0", "music gone.mp3",
                                     "missing gone.mp3"};
    EXPECT_EQ(cap.trace, want);
}

TEST_F(RecordAudioTest, EffectLinesAndIds)
{
    Capture cap;
    RecordAudio a;
    EXPECT_EQ(a.playEffect("tap.mp3"), 1);
    EXPECT_EQ(a.playEffect("half.wav", true), 2);
    a.pauseEffect(2);
    a.pauseEffect(2); // already paused: nothing
    a.resumeEffect(2);
    a.resumeEffect(2); // already playing: nothing
    a.stopEffect(2);
    a.stopEffect(2);   // gone: nothing
    a.pauseEffect(77); // never valid
    a.stopAllEffects();
    // The whole trace is compared, so a line from any of the calls marked as doing nothing would
    // fail the test. Stopping all effects gives one line, not one for each effect.
    std::vector<std::string> want = {"sound 1 play tap.mp3", "sound 2 loop half.wav", "sound 2 pause",
                                     "sound 2 resume",       "sound 2 stop",          "sound all stop"};
    EXPECT_EQ(cap.trace, want);
}

TEST_F(RecordAudioTest, EndedEffectsAreGoneAndTheirIdsIgnored)
{
    RecordAudio a;
    int tap = a.playEffect("tap.wav"); // 0.6 s
    int loop = a.playEffect("half.wav", true);
    int paused = a.playEffect("half.wav"); // 0.5 s, but paused after 0.25 s
    frames(a, 15);
    a.pauseEffect(paused);
    frames(a, 20); // 35 frames: not yet 0.6 s
    EXPECT_TRUE(a.isEffectLive(tap));
    frames(a, 1); // exactly 0.6 s
    EXPECT_FALSE(a.isEffectLive(tap));
    // Ten seconds, 20 rounds of the half-second loop.
    frames(a, 600);
    EXPECT_TRUE(a.isEffectLive(loop));   // loops never end by themselves
    EXPECT_TRUE(a.isEffectLive(paused)); // paused time does not count
    // Capturing starts only now, so the lines of the plays and the pause above are not in the
    // trace that must stay empty.
    Capture cap;
    a.pauseEffect(tap);
    a.resumeEffect(tap);
    a.stopEffect(tap);
    EXPECT_TRUE(cap.trace.empty());
    a.resumeEffect(paused);
    // 15 frames before the pause and 15 after it make the full 0.5 s.
    frames(a, 15);
    EXPECT_FALSE(a.isEffectLive(paused));
}

TEST_F(RecordAudioTest, MissingSoundIsReportedOnceAndEndsAtOnce)
{
    Capture cap;
    RecordAudio a;
    // A missing file still gets an id and its play line, so callers need no special case; the
    // first update then ends it.
    int id = a.playEffect("nothing.mp3");
    a.playEffect("nothing.mp3");
    EXPECT_EQ(cap.traceCount("missing nothing.mp3"), 1u);
    EXPECT_EQ(cap.trace[0], "sound 1 play nothing.mp3");
    frames(a, 1);
    EXPECT_FALSE(a.isEffectLive(id));
}

TEST(AudioInstall, SilentUntilInstalledAndAfterReset)
{
    Audio* silent = Audio::get();
    ASSERT_NE(silent, nullptr);
    Capture cap;
    auto* rec = new RecordAudio();
    // install() takes ownership and returns the backend it replaces. Holding on to `before` keeps
    // the silent one alive to the end of the test.
    std::unique_ptr<Audio> before = Audio::install(std::unique_ptr<Audio>(rec));
    EXPECT_EQ(before.get(), silent); // handed back to the caller
    EXPECT_EQ(Audio::get(), rec);
    Audio::get()->setEffectsVolume(0.5f);
    // The returned pointer is a temporary, so the recording backend is deleted with this
    // statement; below, `rec` serves only as an address to compare with.
    EXPECT_EQ(Audio::install(nullptr).get(), rec);
    EXPECT_NE(Audio::get(), rec);
    Audio::get()->setEffectsVolume(0.25f);
    EXPECT_EQ(cap.trace, std::vector<std::string>{"volume effects 0.5"});
}

TEST(SdlAudio, EffectsOnTheDummyDevice)
{
    // SDL reads the variable when it opens the audio device, so it must be set before create().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dir = mediatest::makeAssetDir();
    mediatest::writeFile(dir + "/blip.wav", wav(22050, 1, 1100)); // 50 ms
    mediatest::writeFile(dir + "/hum.wav", wav(22050, 1, 22050));
    auto a = SdlAudio::create();
    if (!a) GTEST_SKIP() << "SDL2_mixer has no dummy device here";
    EXPECT_GE(a->channelCount(), 32);
    Capture cap;
    int blip = a->playEffect("blip.wav");
    int blip2 = a->playEffect("blip.wav");
    int hum = a->playEffect("hum.wav", true);
    EXPECT_EQ(a->decodedFiles(), 2u); // blip decoded once
    EXPECT_TRUE(a->isEffectPlaying(hum));
    int silent = a->playEffect("absent.wav");
    EXPECT_GT(silent, hum);
    EXPECT_FALSE(a->isEffectPlaying(silent));
    EXPECT_EQ(cap.traceCount("missing absent.wav"), 1u);
    a->pauseEffect(hum);
    EXPECT_TRUE(a->isEffectPlaying(hum)); // paused still counts as live
    // Here sound plays in real time, not in game time: the 50 ms blips get up to 2 s to end, and
    // the wait stops as soon as both have.
    for (int i = 0; i < 200 && (a->isEffectPlaying(blip) || a->isEffectPlaying(blip2)); ++i) SDL_Delay(10);
    EXPECT_FALSE(a->isEffectPlaying(blip));
    a->stopEffect(blip); // ended: ignored, the loop plays on
    a->resumeEffect(hum);
    EXPECT_TRUE(a->isEffectPlaying(hum));
    a->stopEffect(hum);
    EXPECT_FALSE(a->isEffectPlaying(hum));
    // Enough channels for many effects at once.
    std::vector<int> ids;
    // More than the 32 channels asked for above, so the count must grow or start out larger for
    // all 40 loops to live.
    for (int i = 0; i < 40; ++i) ids.push_back(a->playEffect("hum.wav", true));
    int live = 0;
    for (int id : ids) live += a->isEffectPlaying(id);
    EXPECT_EQ(live, 40);
    a->stopAllEffects();
    for (int id : ids) EXPECT_FALSE(a->isEffectPlaying(id));
}
