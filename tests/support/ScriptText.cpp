#include "tests/support/ScriptText.h"

#include <cstdio>

std::string at(const char* verb, float x, float y)
{
    char line[96];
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
