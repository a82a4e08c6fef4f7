// The recording sound backend: plays nothing and writes the `music`, `volume`
// and `sound` trace lines instead. It keeps game time, so an effect ends when
// its file would have finished playing, and later calls on its id are ignored
// as they are on a real device. Durations come from the files' own headers
// (MP3 frames, WAV format chunk). Depends on audio/Audio, assets/, base/Trace.
#pragma once

#include "engine/audio/Audio.h"

#include <map>
#include <string>

namespace eng {

class RecordAudio : public Audio {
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
    void update(float dt) override;

    bool isEffectLive(int id) const { return effects_.count(id) != 0; }
    bool isEffectSounding(int id) const override
    {
        auto it = effects_.find(id);
        return it != effects_.end() && !it->second.paused;
    }
    size_t liveEffects() const { return effects_.size(); }
    double durationOf(const std::string& file); // seconds; 0 when missing or unreadable

private:
    struct Effect {
        double remaining = 0; // seconds of playing left
        bool loop = false;
        bool paused = false;
    };
    std::map<int, Effect> effects_;
    std::map<std::string, double> durations_; // per file, read once
    int lastId_ = 0;
};

// Length in seconds of MP3 or WAV data; 0 when it is neither.
double mp3Duration(const std::string& bytes);
double wavDuration(const std::string& bytes);

} // namespace eng
