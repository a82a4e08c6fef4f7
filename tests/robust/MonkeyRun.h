// Runs the script host's monkey and reads back what it reported: its event
// counts and, per screen, the frames spent there, the most nodes, running
// actions and scheduled calls seen at once, the fingers put down there and
// the most exit popups over it.
#pragma once

#include "tests/support/ScriptRun.h"

#include <string>
#include <vector>

struct MonkeyScreen {
    std::string name; // screen class, or Exit_PopUp_Ad_View while one is open
    long frames = 0;
    long nodes = 0; // exit popups apart
    long actions = 0;
    long scheduled = 0;
    long touches = 0;   // fingers put down on it
    long popups = 0;    // most exit popup layers over it at once
    long visits = 0;    // times it came on show
    double longest = 0; // seconds of its longest visit
};

struct MonkeyRun {
    ScriptResult result;
    long taps = 0, drags = 0, multiTouches = 0, backs = 0, backgrounds = 0;
    std::vector<MonkeyScreen> screens;
    const MonkeyScreen* screen(const std::string& name) const;
};

// Plays the script with a frame drawn every virtual second.
MonkeyRun runMonkey(const std::string& script);

// Exit status 0, no sanitizer report, every screen within its bounds.
void expectHealthy(const MonkeyRun& run);
