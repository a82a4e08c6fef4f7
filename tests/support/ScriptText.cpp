/*
 * Builds the text of input scripts, one command a line. The free functions each return finished
 * lines; Play strings them together behind a start line and returns itself, so calls can be
 * chained. Play also remembers where the finger was left by pick, rub, hover or slide, and release
 * lifts it there.
 */
#include "tests/support/ScriptText.h"

#include <cmath>
#include <cstdio>

std::string at(const char* verb, float x, float y)
{
    char line[96];
    // %g keeps six significant digits and drops trailing zeros: 330.0 is written as 330.
    std::snprintf(line, sizeof line, "%s %g %g\n", verb, x, y);
    return line;
}

std::string at(const char* verb, DesignPoint p) { return at(verb, p.x, p.y); }
std::string at(const char* verb, DesignPoint p, int finger)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s %g %g %d\n", verb, p.x, p.y, finger);
    return line;
}

std::string tap(DesignPoint p) { return at("tap", p); }

std::string wait(double seconds)
{
    char line[48];
    std::snprintf(line, sizeof line, "wait %g\n", seconds);
    return line;
}

std::string drag(DesignPoint from, DesignPoint to, double seconds)
{
    char line[128];
    std::snprintf(line, sizeof line, "drag %g %g %g %g %g\n", from.x, from.y, to.x, to.y, seconds);
    return line;
}

std::string rub(DesignPoint a, DesignPoint b, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += at("move", i % 2 ? b : a);
    return s;
}

Play::Play(const char* screen) { s_ << "start " << screen << "\n"; }

// Appends the text as it is, so it must bring its own line end; raw adds one.
Play& Play::add(const std::string& line)
{
    s_ << line;
    return *this;
}

// The :: is needed because the member hides the free function of the same name.
Play& Play::wait(double seconds) { return add(::wait(seconds)); }
Play& Play::tap(DesignPoint p) { return add(::tap(p)); }
Play& Play::down(DesignPoint p) { return add(at("down", p)); }
// Leaves last_ alone, as down does: after a bare move, lift with up and a point, not with release.
Play& Play::move(DesignPoint p) { return add(at("move", p)); }
Play& Play::up(DesignPoint p) { return add(at("up", p)); }
Play& Play::dump() { return add("dump\n"); }
Play& Play::raw(const std::string& line) { return add(line + "\n"); }

Play& Play::rub(DesignPoint a, DesignPoint b, int moves)
{
    add(::rub(a, b, moves));
    // Moves alternate from a, so an odd count ends on a: three moves go a, b, a.
    last_ = moves % 2 ? a : b;
    return *this;
}

Play& Play::hover(DesignPoint at, double seconds)
{
    // One move a frame at 60 frames a second: 0.5 s makes 30 moves.
    const int moves = (int)std::lround(seconds * 60);
    return rub(at, {at.x + 1, at.y + 1}, moves);
}

Play& Play::slide(DesignPoint from, DesignPoint to, int steps)
{
    // Starts one step past from, where the finger should already be: 0 to 100 in four steps moves
    // to 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    last_ = to;
    return *this;
}

Play& Play::pick(DesignPoint at)
{
    last_ = at;
    return down(at);
}

Play& Play::release() { return up(last_); }
