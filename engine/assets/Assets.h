// Finding asset files by name.
//
// Names are looked up on the search path in order: the --assets folder first,
// then the generated assets. A name that is found nowhere is reported once
// (a log line and a `missing` trace line) and the caller falls back:
// placeholder picture, silent sound, empty particle system.
//
// Pictures, and particle files that carry their picture inside, may also
// come at density 2 in a folder "2x" inside a search folder (DIR/2x/NAME).
#pragma once

#include <string>
#include <vector>

namespace eng {

class Assets {
public:
    static void addSearchPath(const std::string& dir); // appended (lowest priority last)
    static void setSearchPaths(const std::vector<std::string>& dirs);
    static const std::vector<std::string>& searchPaths();
    static std::string fullPath(const std::string& name); // "" when not found
    // A file that may come at density 1 or 2: each search folder in turn is
    // asked for the wanted density first, then the other, so the first folder
    // that has the file at all wins (art given with --assets beats generated
    // art of either density). "" when not found; *found gets the density of
    // the file found (1 when not found).
    static std::string fullPathAtDensity(const std::string& name, int density, int* found);
    static bool readFile(const std::string& name, std::string& out);     // false when not found
    static bool readPath(const std::string& fullPath, std::string& out); // a path fullPath* gave
    static void reportMissing(const std::string& name);                  // once per name
    static void resetMissing();                                          // forget reported names (tests)
    // Names are plain file names from the game's code; anything that climbs
    // out of the search folders ("..", absolute paths) is refused.
    static bool isSafeName(const std::string& name);
};

// A file name from a pattern with one integer: format("spa_kitty_%d.png", 2).
std::string format(const char* pattern, int n);

} // namespace eng
