// Script lines built from design points, so a test's script reads as the
// play it describes and its points come from the screens' layouts:
//
//   runScript("start pipeFixing\n" + wait(0.5) + drag(board.homes[0], board.targets[0]) + "dump\n");
//
// Every test that writes a script builds it with these, and nothing else
// formats a script line.
#pragma once

#include "frame/DesignPoint.h"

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
