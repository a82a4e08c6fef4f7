/*
 * Turns playthrough texts into scripts the game can run, and cuts such scripts at a frame. Loading
 * reads the file whole and hands it to the expansion, which works line by line and keeps no state
 * between calls. Cutting counts no frames for a rub, so it needs a script that has been expanded
 * already.
 */
#include "tests/support/Playthrough.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

std::string loadPlaythrough(const std::string& name)
{
    std::ifstream in(std::string(MP_SOURCE_DIR) + "/tests/robust/playthroughs/" + name + ".txt");
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return playthroughScript(text.str());
}

std::string playthroughScript(const std::string& text)
{
    std::istringstream in(text);
    std::string line, out;
    bool leading = true;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd.empty() || cmd[0] == '#') continue;
        // The queue goes in once, before the first command that is neither start nor random, so
        // the playthrough's own draws come first. i * 7 % 10 runs 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and
        // repeats.
        if (leading && cmd != "start" && cmd != "random") {
            // Queued draws make the cheers the same in both runs.
            for (int i = 0; i < 60; ++i) out += "random " + std::to_string(i * 7 % 10) + "\n";
            leading = false;
        }
        if (cmd == "rub") {
            std::string a[4];
            int n = 0;
            words >> a[0] >> a[1] >> a[2] >> a[3] >> n;
            for (int i = 0; i < n; ++i) out += "move " + (i % 2 ? a[2] + " " + a[3] : a[0] + " " + a[1]) + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

std::string untilFrame(const std::string& script, long frames)
{
    std::istringstream in(script);
    std::string line, out;
    long at = 0;
    char buf[64];
    while (at < frames && std::getline(in, line)) {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        // Commands not named below, such as start, random or dump, take no frames.
        long cost = 0;
        if (cmd == "wait" || cmd == "drag") {
            double s = 0;
            // The four coordinates are read only to step over them; the duration overwrites s
            // next.
            if (cmd == "drag")
                for (int i = 0; i < 4; ++i) words >> s;
            words >> s;
            cost = std::lround(s * 60.0);
        } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            cost = 1;
        }
        // Only a wait or a drag can get here, as a one-frame command fits while at < frames. With
        // frames = 90, "wait 1", a tap and "wait 1" reach 61, and the last wait becomes 29 / 60 s.
        if (at + cost > frames) {
            std::snprintf(buf, sizeof buf, "wait %.6f\n", (double)(frames - at) / 60.0);
            out += buf;
            at = frames;
            break;
        }
        out += line + "\n";
        at += cost;
    }
    return out;
}
