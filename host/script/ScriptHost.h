// The headless host as a run that can be stepped: the command line plays a
// script to its end at once, the browser page a slice of it per animation
// frame. Either way the same commands run in the same order on the same
// virtual clock, so the trace is the same byte for byte.
#pragma once

#include "host/HostOptions.h"

#include "engine/stage/Backends.h"

#include <functional>
#include <memory>
#include <string>

struct ScriptOutput {
    std::function<void(const std::string& text)> trace; // trace text, whole lines
    std::function<void(const std::string& line)> error; // one message, without its newline
};

class ScriptRun {
public:
    // `opts.script` names the script in messages. The platform's backends:
    // the offscreen view screenshots are drawn in, the picture codec and the
    // fonts; the run records the sound itself, into the trace.
    ScriptRun(const HostOptions& opts, eng::Backends platform, ScriptOutput out);
    ~ScriptRun();

    // Parses the script and starts the game; false when the script is refused
    // (status() says 2 and the message went out).
    bool begin(const std::string& text);
    // The same with the script read a line at a time as the run goes (from
    // standard input): `source` gives the next line, false at the end. A bad
    // line stops the run when it is reached.
    using LineSource = std::function<bool(std::string& line)>;
    bool beginLines(LineSource source);
    // Runs commands until at least `frames` frames have passed since the call
    // began (or the script ends); false once there is nothing left to run.
    // A step also ends early while the game waits for pictures still being
    // decoded (the browser's): waiting() says so, and the host steps again
    // once they may be in.
    bool step(long frames);
    bool waiting() const;
    // The end of the run: the monkey's report and the game's shutdown. The
    // exit status: 0, or 2 after a bad line.
    int finish();
    int status() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The command line's whole run: the script file (or standard input), the
// trace on standard output, messages on standard error.
int runScriptHost(const HostOptions& opts, eng::Backends platform);
