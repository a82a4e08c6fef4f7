// The pictures each screen makes as it is built, by screen class, so that a
// screen can have the next one's decoded while a tap plays out (a button's
// squash, the next button coming in): where the platform decodes pictures
// in its own time (the browser) the next screen then finds them ready, and
// where it decodes them at once (the desktop) nothing happens at all.
#pragma once

#include <string>
#include <vector>

// Empty for a screen that is not listed.
const std::vector<std::string>& picturesAheadFor(const std::string& screenClass);
void decodeAheadFor(const std::string& screenClass);
