// The Web Audio sound backend. The page decodes every sound file into an
// AudioBuffer while it loads, and keeps the audio context, whose sound the
// browser lets out only after the player's first touch, click or key. Until
// then effects are dropped (their ids are simply never live) and the music
// asked for waits, starting at that first gesture. An effect is a buffer
// source through its own gain and pan; pausing remembers where it was, and
// resuming starts it again from there. Depends on audio/Audio, assets/ and
// the page's sound table (host/web/page/loader.js).
#pragma once

#include "engine/audio/Audio.h"

#include <string>

namespace eng {

class WebAudio : public Audio {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    int startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    bool isEffectSounding(int id) const override;

private:
    std::string pathOf(const std::string& file); // "" (and reported) when missing
    int lastId_ = 0;
};

} // namespace eng
