// Script lines built from design points, so a test's script reads as the
// play it describes and its points come from the screens' layouts:
//
//   runScript("start pipeFixing\n" + wait(0.5) + drag(board.homes[0], board.targets[0]) + "dump\n");
//
// Every test that writes a script builds it with these, and nothing else
// formats a script line.
#pragma once

#include "frame/DesignPoint.h"

#include <sstream>
#include <string>

std::string at(const char* verb, float x, float y); // "tap 513 74", "down ...", "move ...", "up ..."
std::string at(const char* verb, DesignPoint p);
std::string at(const char* verb, DesignPoint p, int finger); // "down X Y 1": the second finger
std::string tap(DesignPoint p);
std::string wait(double seconds);
std::string drag(DesignPoint from, DesignPoint to, double seconds = 0.3);
// n moves, one a frame, back and forth between two points, starting at the
// first: a finger scrubbing on one spot.
std::string rub(DesignPoint a, DesignPoint b, int n);

// A script written the way a child plays, from the screen it starts on: a
// finger picks a thing up, works with it and lets it go where it last was.
//
//   Play p("Spa_View");
//   p.wait(0.6).pick(kSoapHome).rub(kSoapOnFace, kSoapOnFace2, 124).release();
class Play {
public:
    explicit Play(const char* screen);

    Play& wait(double seconds);
    Play& tap(DesignPoint p);
    Play& down(DesignPoint p);
    Play& move(DesignPoint p);
    Play& up(DesignPoint p);
    Play& dump();
    Play& raw(const std::string& line); // any other line, as it is

    // Back and forth between two points, one move a frame, starting at a.
    Play& rub(DesignPoint a, DesignPoint b, int moves);
    // A finger kept on one spot, trembling a little, for `seconds`.
    Play& hover(DesignPoint at, double seconds);
    // A straight slide in `steps` moves, the last one landing on `to`.
    Play& slide(DesignPoint from, DesignPoint to, int steps);
    Play& pick(DesignPoint at); // down, and remembered as where the finger is
    Play& release();            // up where the finger last was

    std::string str() const { return s_.str(); }

private:
    Play& add(const std::string& line);
    std::ostringstream s_;
    DesignPoint last_;
};
