// Sound: one looping background track and effects with ids.
//
// Backends: audio/sdl (SDL2_mixer, plays through the sound device) and
// audio/record (plays nothing, writes the `sound`, `music` and `volume` trace
// lines, keeps virtual time so effects end when they would have).
// A pause, resume or stop of an id that has ended or was never valid is ignored.
// The installed backend is the engine's (base/Installed.h); hosts install it
// with the rest of their backends (stage/Backends.h).
#pragma once

#include <memory>
#include <string>

namespace eng {

class Audio {
public:
    static Audio* get(); // the installed backend (a silent one by default)
    // Installs a backend and hands back the one before; null: the silent one.
    static std::unique_ptr<Audio> install(std::unique_ptr<Audio> backend);

    virtual ~Audio() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
    // An effect's id; its defaults here, once, for every backend.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f)
    {
        return startEffect(file, loop, pitch, pan, gain);
    }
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

protected:
    // What playEffect asks of the backend: every argument given.
    virtual int startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
};

} // namespace eng
