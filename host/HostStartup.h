// The start-up and shut-down every host runs, in one place: the window, the
// script host and the browser differ only in the pieces they hand in here.
#pragma once

#include "host/HostOptions.h"

#include "engine/base/Log.h"
#include "engine/stage/Backends.h"

#include <string>

struct HostSetup {
    eng::LogLevel logLevel = eng::LogLevel::Info;     // the level without --verbose
    eng::Backends backends;                           // the view, sound, picture codec and fonts
    void (*onJavaCall)(const char* method) = nullptr; // the stand-in's effect, beyond the trace line
    std::string firstScreen;                          // empty: the loading card
};

// Log level, asset path, the backends, the Java stand-in, then the game's
// own start-up hook and launch.
void startGame(const HostOptions& opts, HostSetup setup);
// The game, the stage and the pictures released in that order, then the
// backends the game ran on, and those installed before it are back.
void stopGame();
