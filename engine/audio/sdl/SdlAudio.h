// The SDL2_mixer sound backend: effects on mixing channels (48, so effects a
// screen starts together are never dropped), each file decoded once and kept,
// one looping music track. An effect id maps to the channel it plays on; once
// the effect has ended or its channel went to another effect, calls on the id
// are ignored. A missing file plays silence. Depends on audio/Audio, assets/.
#pragma once

#include "engine/audio/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
using Mix_Music = struct _Mix_Music;

namespace eng {

class SdlAudio : public Audio {
public:
    static constexpr size_t kMaxChannels = 256; // grown on demand up to this
    // Opens the sound device; null when there is none (the host then keeps the
    // silent backend).
    static std::unique_ptr<SdlAudio> create(int channels = 48);
    ~SdlAudio() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    int startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;

    bool isEffectPlaying(int id) const; // sounding or paused
    bool isEffectSounding(int id) const override;
    int channelCount() const { return (int)owner_.size(); }
    size_t decodedFiles() const { return chunks_.size(); }

private:
    SdlAudio() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    int channelOf(int id) const;               // -1 when the id no longer plays
    std::map<std::string, Mix_Chunk*> chunks_; // null for files that could not be had
    std::map<int, int> channelOfId_;           // id -> channel
    std::vector<int> owner_;                   // channel -> id playing on it (0: none)
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    int lastId_ = 0;
    bool subsystemOpened_ = false;
};

} // namespace eng
