// The script format of the headless host: one command a line, '#' starts a
// comment, coordinates in design units. Parsing never throws and never
// trusts its input: every error names its line.
#pragma once

#include <string>
#include <vector>

namespace script {

enum class Op {
    Start,
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Back,
    Random,
    Background,
    Foreground,
    Dump,
    Monkey,
    Screenshot
};

struct Command {
    Op op = Op::Wait;
    int line = 0;            // 1-based line in the script
    std::vector<double> num; // numeric arguments
    std::string text;        // class name or file name
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error; // "" when the script is good
    int errorLine = 0;
};

// Commands that advance time or send input; the ones before the first of
// them are read before start-up runs.
bool advancesOrSendsInput(Op op);

ParseResult parse(const std::string& text);

// One line of a script (numbered from 1): a command, nothing (blank or a
// comment), or an error; what a script read line by line is parsed with.
struct LineResult {
    bool hasCommand = false;
    Command command;
    std::string error; // "" when the line is good
};
LineResult parseLine(const std::string& raw, int lineNo);

// A word from a script as an error message shows it: in quotes, control
// bytes, quotes and backslashes written as \xNN, cut after `most` bytes, so
// no script can write to the terminal through an error.
std::string quoted(const std::string& word, size_t most = 40);

} // namespace script
