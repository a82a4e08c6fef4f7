// The start-up and shut-down every host runs, in one place: the window, the
// script host and the browser differ only in the pieces they hand in here.
#pragma once

#include "host/HostOptions.h"

#include "engine/base/Log.h"
#include "engine/render/View.h"

#include <string>

namespace eng {
class Audio;
}

struct HostSetup {
    eng::LogLevel logLevel = eng::LogLevel::Info;     // the level without --verbose
    eng::Audio* audio = nullptr;                      // installed and owned from then on; null: silence
    void (*onJavaCall)(const char* method) = nullptr; // the stand-in's effect, beyond the trace line
    eng::View::Factory makeView;                      // how the game's view is made
    std::string firstScreen;                          // empty: the loading card
};

// Log level, asset path, sound, the Java stand-in and the view, then the
// game's own start-up hook and launch.
void startGame(const HostOptions& opts, HostSetup setup);
// The game, the stage, the pictures and the sound, released in that order.
void stopGame();
