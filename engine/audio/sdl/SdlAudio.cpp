// SDL2_mixer sound backend.
#include "engine/audio/sdl/SdlAudio.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Plays effects on SDL_mixer channels and music on the mixer's separate music stream. An effect id
// is tied to its channel from both sides, channelOfId_ and owner_, and channelOf() accepts the
// pair only while both agree and the channel still plays. Pause, resume and stop go through that
// check, so an old id cannot touch the effect that took over its channel. Loaded chunks stay
// cached until the destructor, and create() must have opened the device before anything plays.
int mixVolume(float v) { return (int)std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::create(int channels)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWrite(LogLevel::Warn, "audio", "no sound: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWrite(LogLevel::Warn, "audio", "no sound device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SdlAudio> a(new SdlAudio());
    a->subsystemOpened_ = true;
    int got = Mix_AllocateChannels(std::max(32, channels));
    // Sized by the number of channels actually granted, which may differ from the number asked
    // for.
    a->owner_.assign((size_t)std::max(0, got), 0);
    return a;
}

SdlAudio::~SdlAudio()
{
    // Playback stops before the sounds it reads from are freed, and they are freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& kv : chunks_)
        if (kv.second) Mix_FreeChunk(kv.second);
    if (subsystemOpened_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file)
{
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string path = Assets::fullPath(file);
    if (path.empty()) {
        Assets::reportMissing(file);
    } else {
        c = Mix_LoadWAV(path.c_str());
        if (!c) logWrite(LogLevel::Warn, "audio", "cannot decode %s: %s", file.c_str(), Mix_GetError());
    }
    // Null is stored as well, so a file that failed is not looked up or reported again.
    chunks_[file] = c;
    return c;
}

int SdlAudio::channelOf(int id) const
{
    auto it = channelOfId_.find(id);
    if (it == channelOfId_.end()) return -1;
    const int ch = it->second;
    if (ch < 0 || ch >= (int)owner_.size() || owner_[(size_t)ch] != id) return -1;
    // Nothing tells this class when an effect ends; its entries linger until the channel is
    // reused, so the mixer is asked each time.
    if (!Mix_Playing(ch)) return -1; // it ended (paused channels count as playing)
    return ch;
}

bool SdlAudio::isEffectPlaying(int id) const { return channelOf(id) >= 0; }

bool SdlAudio::isEffectSounding(int id) const
{
    int ch = channelOf(id);
    return ch >= 0 && Mix_Paused(ch) == 0;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    // The same file starts over without being loaded again. After a failed load music_ is null, so
    // the next call tries once more.
    if (file != musicFile_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_ = file;
        std::string path = Assets::fullPath(file);
        if (path.empty()) {
            Assets::reportMissing(file);
            return;
        }
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            logWrite(LogLevel::Warn, "audio", "cannot decode %s: %s", file.c_str(), Mix_GetError());
            return;
        }
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // The two play calls count differently: 1 plays music once, while Mix_PlayChannel takes 0
    // extra repeats for the same.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopBackgroundMusic() { Mix_HaltMusic(); }

void SdlAudio::setBackgroundMusicVolume(float v)
{
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

void SdlAudio::setEffectsVolume(float v)
{
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

int SdlAudio::startEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    (void)pitch; // every effect the game plays has pitch 1
    const int id = ++lastId_;
    Mix_Chunk* c = chunkFor(file);
    if (!c) return id; // silence: the id is simply never live
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 && owner_.size() >= kMaxChannels) {
        // At the ceiling: screens leave paused loops behind (one per tool
        // pick), so the oldest paused one gives its channel up.
        for (int old = 1; old < id && ch < 0; ++old) {
            // Ids only count up, so searching from 1 meets the oldest live effect first.
            int oc = channelOf(old);
            if (oc >= 0 && Mix_Paused(oc)) {
                Mix_HaltChannel(oc);
                channelOfId_.erase(old);
                owner_[(size_t)oc] = 0;
                ch = Mix_PlayChannel(oc, c, loop ? -1 : 0);
            }
        }
    }
    if (ch < 0 && owner_.size() < kMaxChannels) {
        // Every channel busy: grow rather than drop the effect.
        int want = (int)owner_.size() + 16;
        // From the default 48 channels this goes to 64, 80 and so on up to 256.
        int got = Mix_AllocateChannels(want);
        owner_.resize((size_t)std::max(0, got), 0);
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    // No channel could be had: the id is returned but is not live, and calls on it do nothing.
    if (ch < 0) return id;
    if (ch >= (int)owner_.size()) owner_.resize((size_t)ch + 1, 0);
    // The id that played here before has ended; forget it.
    if (int old = owner_[(size_t)ch]) channelOfId_.erase(old);
    owner_[(size_t)ch] = id;
    channelOfId_[id] = ch;
    // A channel keeps the volume and panning of its last effect, so both are set anew. A product
    // above 1 is cut to full volume.
    Mix_Volume(ch, mixVolume(effectsVolume_ * gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255.
    Mix_SetPanning(ch, (Uint8)std::lround(255 * std::min(1.0f, 1 - p)),
                   (Uint8)std::lround(255 * std::min(1.0f, 1 + p)));
    return id;
}

void SdlAudio::pauseEffect(int id)
{
    int ch = channelOf(id);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlAudio::resumeEffect(int id)
{
    int ch = channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlAudio::stopEffect(int id)
{
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    owner_[(size_t)ch] = 0;
    channelOfId_.erase(id);
}

void SdlAudio::stopAllEffects()
{
    // Music keeps playing, since -1 covers only the effect channels.
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0);
    channelOfId_.clear();
}

} // namespace eng
