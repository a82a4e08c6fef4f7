// A family of numbered asset files: one name pattern with a single %d and the
// numbers that exist ({"pipe_%d.png", 1, 2} is pipe_1.png and pipe_2.png).
//
// Plain constexpr data, like DesignPoint: the screens load by these tables,
// the asset generator draws by the same ones, and the asset manifest test
// expands every such initialiser in the game's sources, so no numbered name
// can be loaded without being checked.
#pragma once

#include <cstdio>
#include <string>

struct NumberedAssets {
    const char* pattern = ""; // the file name with %d for the number
    int first = 1;            // the numbers first..last all exist
    int last = 1;

    std::string name(int n) const
    {
        char buf[128];
        std::snprintf(buf, sizeof buf, pattern, n);
        return buf;
    }
};
