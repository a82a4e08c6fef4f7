// The tool a finger holds, as a part a tool-dragging screen composes (the
// spa, the bath, the hair drying, the hand washing and the nail art).
//
// Every such screen handles its tools alike: the pick sound, the tool's loop
// started but paused until the tool does some work, the loop paused again
// when the finger lets go and the tool slides home, and stopped when the
// tool's work is done. One loop serves all the tools of a screen, so a new
// pick takes it over. The loop is the screen's (Screen::loopSound), so it
// stops when the screen leaves the stage.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "frame/DesignPoint.h"

class Screen;

class HeldTool {
public:
    // A tool's stage starts at kResting (waiting where the finger finds it)
    // and is kHeld while a finger drags it; the stages after that are each
    // screen's.
    static constexpr int kResting = 0;
    static constexpr int kHeld = 1;

    explicit HeldTool(Screen& screen) : screen_(screen) {}

    void pick(const char* pickSound, const char* loopFile);
    void startLoop(const char* loopFile); // the loop alone, paused
    void works();                         // a move that does work: the loop sounds
    // The finger let go: the loop pauses and the tool runs `slideHome`, which
    // is returned for screens that stop it when the tool is caught again.
    eng::Action* letGo(eng::Node* tool, eng::FiniteTimeAction* slideHome);
    void finish(); // the work is done: the loop stops
    // The work is done and the screen falls silent: every effect stops, the
    // loop with it (the hand washing ends so before its cheer).
    void finishInSilence();

private:
    Screen& screen_;
    int loopId_ = 0; // the held tool's loop
};

// The invisible sprite that is a held tool's working area (the shower's, the
// towel's, the dryer's), at a design point.
eng::Sprite* addToolProbe(Screen& screen, const DesignPoint& at);
