// What --stats prints when the game ends: for every screen it showed, the
// frames it ran, how many of them were drawn and how many not (nothing
// moved, or the window was hidden), the frame rate it was drawn at, and the
// median and 99th percentile of the time a frame's update, its drawing and
// its presenting (handing the picture to the screen) took, on standard
// error (never in the trace). Both hosts time their own frames and hand
// the figures in here.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {
class Node;
}

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;
    static double millisSince(Clock::time_point t0)
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    // The screen on show: the exit popup while it is open over an activity,
    // else the running scene's screen (the incoming one during a transition).
    static std::string currentScreen();
    // The exit popup open over the running activity; null when none is
    // (a dismissed popup stays on its activity with its pieces moved away).
    static eng::Node* openPopup();

    // One frame's update; the real time since the last one counts to `screen`.
    void addUpdate(const std::string& screen, double ms);
    void addDraw(const std::string& screen, double ms) { entry(screen).draw.push_back(ms); }
    void addPresent(const std::string& screen, double ms) { entry(screen).present.push_back(ms); }
    void report(FILE* out) const;

private:
    struct Screen {
        std::string name;
        std::vector<double> update, draw, present; // milliseconds, one a frame
        double seconds = 0;                        // real time on show
    };
    Clock::time_point lastFrame_{};
    bool anyFrame_ = false;
    Screen& entry(const std::string& name);
    std::vector<Screen> screens_; // in the order they first showed
};
