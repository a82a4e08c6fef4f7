// The JavaScript inside EM_JS and EM_ASM is not C++ and reflowing it breaks it, so this
// file keeps its own layout.
// clang-format off
// Web Audio through the page's sound table (Module.mpAudio, made by the
// page's loader: the context, the decoded buffers and the two gain buses).
#include "engine/audio/web/WebAudio.h"

#include "engine/assets/Assets.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

EM_JS(void, mp_audio_music, (const char* path, int loop), {
    if (Module.mpAudio) Module.mpAudio.music(UTF8ToString(path), !!loop);
});
EM_JS(void, mp_audio_music_stop, (), {
    if (Module.mpAudio) Module.mpAudio.stopMusic();
});
EM_JS(void, mp_audio_volume, (int music, double v), {
    if (Module.mpAudio) Module.mpAudio.volume(!!music, v);
});
EM_JS(void, mp_audio_play, (int id, const char* path, int loop, double pitch, double pan, double gain), {
    if (Module.mpAudio) Module.mpAudio.play(id, UTF8ToString(path), !!loop, pitch, pan, gain);
});
// what: 0 pause, 1 resume, 2 stop, 3 stop all.
EM_JS(void, mp_audio_control, (int id, int what), {
    if (Module.mpAudio) Module.mpAudio.control(id, what);
});
EM_JS(int, mp_audio_sounding, (int id), {
    return Module.mpAudio && Module.mpAudio.sounding(id) ? 1 : 0;
});

} // namespace

std::string WebAudio::pathOf(const std::string& file) {
    std::string path = Assets::fullPath(file);
    if (path.empty()) Assets::reportMissing(file);
    return path;
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = pathOf(file);
    if (path.empty()) {
        mp_audio_music_stop();
        return;
    }
    mp_audio_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic() { mp_audio_music_stop(); }

void WebAudio::setBackgroundMusicVolume(float v) { mp_audio_volume(1, std::clamp(v, 0.0f, 1.0f)); }

void WebAudio::setEffectsVolume(float v) { mp_audio_volume(0, std::clamp(v, 0.0f, 1.0f)); }

int WebAudio::startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const int id = ++lastId_;
    const std::string path = pathOf(file);
    if (path.empty()) return id;   // silence: the id is simply never live
    const float p = std::isfinite(pitch) && pitch > 0 ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
    const float pn = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const float g = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    mp_audio_play(id, path.c_str(), loop ? 1 : 0, p, pn, g);
    return id;
}

void WebAudio::pauseEffect(int id) { mp_audio_control(id, 0); }
void WebAudio::resumeEffect(int id) { mp_audio_control(id, 1); }
void WebAudio::stopEffect(int id) { mp_audio_control(id, 2); }
void WebAudio::stopAllEffects() { mp_audio_control(0, 3); }
bool WebAudio::isEffectSounding(int id) const { return mp_audio_sounding(id) != 0; }

} // namespace eng
