// Sound: one looping background track and effects with ids.
//
// Backends: audio/sdl (SDL2_mixer, plays through the sound device) and
// audio/record (plays nothing, writes the `sound`, `music` and `volume` trace
// lines, keeps virtual time so effects end when they would have).
// A pause, resume or stop of an id that has ended or was never valid is ignored.
#pragma once

#include <string>

namespace eng {

class Audio {
public:
    static Audio* get();                 // the installed backend (a silent one by default)
    static void install(Audio* backend); // takes ownership; null restores the silent one

    virtual ~Audio() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    // Playing now: started, not paused, not ended or stopped.
    virtual bool isEffectSounding(int id) const
    {
        (void)id;
        return false;
    }
    virtual void update(float dt) { (void)dt; } // once per frame, game time
};

} // namespace eng
