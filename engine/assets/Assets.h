// Finding asset files by name.
//
// Names are looked up on the search path in order: the --assets folder first,
// then the generated assets. A name that is found nowhere is reported once
// (a log line and a `missing` trace line) and the caller falls back:
// placeholder picture, silent sound, empty particle system.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Assets {
public:
    static void addSearchPath(const std::string& dir);       // appended (lowest priority last)
    static void setSearchPaths(const std::vector<std::string>& dirs);
    static const std::vector<std::string>& searchPaths();
    static std::string fullPath(const std::string& name);    // "" when not found
    static bool readFile(const std::string& name, std::string& out);   // false when not found
    static void reportMissing(const std::string& name);      // once per name
    static void resetMissing();                               // forget reported names (tests)
    // Names are plain file names from the game's code; anything that climbs
    // out of the search folders ("..", absolute paths) is refused.
    static bool isSafeName(const std::string& name);
};

// A file name from a pattern with one integer: format("spa_kitty_%d.png", 2).
std::string format(const char* pattern, int n);

} // namespace eng
