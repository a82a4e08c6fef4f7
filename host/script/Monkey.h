// Seeded random play for robustness runs: taps, drags, several fingers at
// once, back keys and background/foreground pairs. Half of the touches aim
// at the centre of a visible sprite of the running scene, so tools really get
// picked up and dragged; the rest land anywhere. It adds nothing to the trace
// itself; the same seed gives the same play.
#pragma once

#include <cstdint>
#include <functional>

class Monkey {
public:
    void run(uint32_t seed, long frames, const std::function<void()>& frame, const std::function<bool()>& ended);
    void report() const;     // event counts and the largest scene seen, on standard error

    long taps = 0, drags = 0, multiTouches = 0, backs = 0, backgrounds = 0;
    size_t maxNodes = 0;

private:
    uint32_t next();
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    uint64_t state_ = 0;
    bool used_ = false;
};
