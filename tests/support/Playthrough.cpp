#include "tests/support/Playthrough.h"

#include <fstream>
#include <sstream>

std::string loadPlaythrough(const std::string& name)
{
    std::ifstream in(std::string(MP_SOURCE_DIR) + "/tests/robust/playthroughs/" + name + ".txt");
    std::string line, out;
    bool leading = true;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd.empty() || cmd[0] == '#') continue;
        if (leading && cmd != "start" && cmd != "random") {
            // Queued draws make the cheers the same in both runs.
            for (int i = 0; i < 60; ++i) out += "random " + std::to_string(i * 7 % 10) + "\n";
            leading = false;
        }
        if (cmd == "rub") {
            std::string a[4];
            int n = 0;
            words >> a[0] >> a[1] >> a[2] >> a[3] >> n;
            for (int i = 0; i < n; ++i)
                out += "move " + (i % 2 ? a[2] + " " + a[3] : a[0] + " " + a[1]) + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}
