// Runs the game headless from a script string and hands back what it printed,
// so a game test reads like the play it describes:
//
//   auto run = runScript("start pipeFixing\nrandom 2\nwait 1\ndrag 100 200 577 384 0.5\ndump\n");
//   EXPECT_TRUE(run.has("particles Last.plist 523 755"));
//   const DumpNode* n = run.lastDump().find("tex=pipe_1.png");
#pragma once

#include <string>
#include <vector>

struct DumpNode {
    int depth = 0;           // the scene is depth 1
    std::string kind;        // Scene, Layer, Sprite, Label, Button, Particles, Grid, Node
    std::string screenClass; // set on a screen's layer
    std::string tex;         // the picture shown now ("" when none)
    float x = 0, y = 0;      // position in the parent, design units
    float sx = 1, sy = 1;
    float rot = 0;
    int op = 255;
    bool vis = true;
    int z = 0;
    std::string line; // the dump line as printed
};

struct Dump {
    double time = 0;
    std::vector<DumpNode> nodes;
    // The first node whose tex is exactly `texture` (null when none).
    const DumpNode* findTex(const std::string& texture) const;
    std::vector<const DumpNode*> allTex(const std::string& texture) const;
    const DumpNode* findKind(const std::string& kind) const;
    size_t countKind(const std::string& kind) const;
};

struct TraceLine {
    double time = 0;
    std::string text; // the line without its time ("sound 3 play button.mp3")
};

struct ScriptResult {
    int status = -1;              // exit status of the game
    std::string out;              // standard output: the whole trace
    std::string err;              // standard error
    std::vector<TraceLine> lines; // trace lines, dump node lines left out
    std::vector<Dump> dumps;

    bool has(const std::string& text) const;     // a line contains text
    size_t count(const std::string& text) const; // lines containing text
    std::vector<TraceLine> grep(const std::string& text) const;
    double timeOf(const std::string& text) const; // first line containing text; -1 if none
    // Index of the first line containing text at or after `from`; -1 if none.
    int indexOf(const std::string& text, int from = 0) const;
    const Dump& lastDump() const; // an empty dump when none was taken
};

// Writes the script to a temporary file and runs `mellowpaw --script FILE` with
// the extra arguments (for example {"--assets", dir}).
ScriptResult runScript(const std::string& script, const std::vector<std::string>& extraArgs = {});
// The same with another copy of the game (an installed layout, say).
ScriptResult runScriptWith(const std::string& binary, const std::string& script,
                           const std::vector<std::string>& extraArgs = {});

// The path of the game binary under test and of the generated assets.
std::string gameBinary();
std::string generatedAssetsDir();
