// The installed sound backend, and the silent one used until a host installs
// another (tests, tools, a machine without a sound device).
#include "engine/audio/Audio.h"

#include "engine/base/Installed.h"

#include <memory>

namespace eng {

namespace {

// Plays nothing and remembers nothing; ids still count up so callers that
// keep them see distinct values.
class SilentAudio : public Audio {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    int startEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopEffect(int) override {}
    void stopAllEffects() override {}

private:
    int lastId_ = 0;
};

} // namespace

Audio* Audio::get()
{
    if (!Installed<Audio>::get()) Installed<Audio>::install(std::make_unique<SilentAudio>());
    return Installed<Audio>::get();
}

std::unique_ptr<Audio> Audio::install(std::unique_ptr<Audio> backend)
{
    return Installed<Audio>::install(std::move(backend));
}

} // namespace eng
