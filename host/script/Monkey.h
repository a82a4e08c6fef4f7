// Seeded random play for robustness runs: taps, drags, several fingers at
// once, back keys and background/foreground pairs. Half of the touches aim
// at the centre of a visible sprite on the screen, so tools really get
// picked up and dragged; the rest land anywhere. An open exit popup is
// answered within a few seconds, YES or NO, as a child would. It adds nothing to the trace
// itself; the same seed gives the same play, and while it plays the game's
// own random draws come from the seed too, so the same seed gives the same
// trace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Monkey {
public:
    void run(uint32_t seed, long frames, const std::function<void()>& frame, const std::function<bool()>& ended);
    // Event counts, then the largest scene seen and, per screen, the frames
    // it was on show (an activity's frames under its open exit popup are the
    // popup's), the most nodes, running actions and scheduled calls it held
    // at once, the fingers put down on it and the most exit popups over it
    // at once (the popups, open or dismissed, counted as one screen of their
    // own), and how often it came on show and its longest stay; on standard
    // error.
    void report() const;

    long taps = 0, drags = 0, multiTouches = 0, backs = 0, backgrounds = 0;
    size_t maxNodes = 0;

    struct ScreenStats {
        std::string name;     // the screen class of the running scene, or the open popup
        long frames = 0;      // frames it was running (or coming in)
        size_t nodes = 0;     // most nodes in its scene, exit popups apart
        size_t actions = 0;   // most running actions, whole stage
        size_t scheduled = 0; // most scheduled calls and per-frame updates
        long touches = 0;     // fingers put down on it
        long popups = 0;      // most exit popup layers over it at once
        long visits = 0;      // times it came on show
        long longest = 0;     // frames of its longest visit
    };
    std::vector<ScreenStats> screens; // in the order first seen

private:
    uint32_t next();
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    void observe();
    ScreenStats& statsFor(const std::string& name);
    void feedGameRandom();
    uint64_t state_ = 0;
    uint64_t gameState_ = 0; // a second stream for the game's own draws
    size_t fed_ = 0;         // values this run queued that are still queued
    bool used_ = false;
    std::string shown_; // the screen on show at the last frame
    long visitFrames_ = 0;
};
