// The playthroughs (tests/robust/playthroughs/*.txt): one script-host script
// for each activity, played from its start to its end. They have one
// shorthand, kept small: "rub X1 Y1 X2 Y2 N" is N moves, one a frame, back
// and forth between the two points (a finger scrubbing on one spot),
// starting at the first. Their touch points work with the real pictures and
// with placeholders alike.
#pragma once

#include <string>

// The playthrough `name` as a plain script: the rubs spelt out, and after
// the leading start and random lines a queue of random draws, so the cheers
// come out the same in every run. Empty when there is no such file.
std::string loadPlaythrough(const std::string& name);
// The same for a playthrough's text.
std::string playthroughScript(const std::string& text);

// The script cut where the game has run `frames` frames: a wait that runs
// past it is shortened, and nothing after it is kept (a drag that would run
// past it is left out, the frames waited instead). Frames are counted as the
// script host runs them: wait S is S * 60 of them, a tap, down, move or up
// one, a drag S its S * 60.
std::string untilFrame(const std::string& script, long frames);
