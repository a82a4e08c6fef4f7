// The scripted playthroughs of every activity (tests/robust/playthroughs/),
// read into script-host scripts.
#pragma once

#include <string>

// The playthroughs are script-host scripts with one shorthand, kept small:
// "rub X1 Y1 X2 Y2 N" is N moves, one a frame, back and forth between the
// two points (a finger scrubbing on one spot), starting at the first. Their
// touch points work with the real pictures and with placeholders alike.
// Random draws are queued after the leading lines, so every run of one
// playthrough meets the same cheers.
std::string loadPlaythrough(const std::string& name);
