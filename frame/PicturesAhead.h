// What each screen makes as it is built and in its first moments (its first
// animations), by screen class, so that a screen can have the next one's
// pictures decoded while a tap plays out (a button's squash, the next button
// coming in): where the platform decodes pictures in its own time (the
// browser) the next screen then finds them ready, and where it decodes them
// at once (the desktop) nothing happens at all.
#pragma once

#include <string>
#include <vector>

struct ScreenMakes {
    std::vector<std::string> pictures;  // picture files
    std::vector<std::string> particles; // particle files, for the pictures inside them
};

// Empty for a screen that is not listed.
const ScreenMakes& picturesAheadFor(const std::string& screenClass);
void decodeAheadFor(const std::string& screenClass);
