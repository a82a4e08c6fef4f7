// The installed sound backend, and the silent one used until a host installs
// another (tests, tools, a machine without a sound device).
#include "engine/audio/Audio.h"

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
    int playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopEffect(int) override {}
    void stopAllEffects() override {}

private:
    int lastId_ = 0;
};

std::unique_ptr<Audio>& installed()
{
    static std::unique_ptr<Audio> a;
    return a;
}

} // namespace

Audio* Audio::get()
{
    auto& a = installed();
    if (!a) a.reset(new SilentAudio());
    return a.get();
}

void Audio::install(Audio* backend)
{
    auto& a = installed();
    if (a.get() == backend) return;
    a.reset(backend);
}

} // namespace eng
