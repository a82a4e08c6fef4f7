/*
 * Turns script text into commands, one line at a time. parseLine cuts off the comment, splits the
 * rest into words, looks the first one up in kForms, counts and converts the numbers, then has
 * check test their ranges. parse runs it over a whole text and stops at the first bad line, while
 * the host calls it directly for lines that arrive during a run. Failures come back as strings in
 * the result, an empty one meaning success. No state is kept between lines, so rules about order,
 * such as start coming first, are left to the host.
 */
#include "host/script/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace script {

namespace {

struct CommandForm {
    const char* name;
    Op op;
    int minNum; // numeric arguments required
    int maxNum; // numeric arguments allowed
    bool text;  // one text argument first
};

// The counts leave out the text word. A command missing from this table is refused as unknown,
// even if Op and check handle it.
const CommandForm kForms[] = {
    {"start", Op::Start, 0, 0, true},
    {"wait", Op::Wait, 1, 1, false},
    {"tap", Op::Tap, 2, 2, false},
    {"down", Op::Down, 2, 3, false},
    {"move", Op::Move, 2, 3, false},
    {"up", Op::Up, 2, 3, false},
    {"drag", Op::Drag, 5, 6, false},
    {"back", Op::Back, 0, 0, false},
    {"random", Op::Random, 1, 1, false},
    {"background", Op::Background, 0, 0, false},
    {"foreground", Op::Foreground, 0, 0, false},
    {"dump", Op::Dump, 0, 0, false},
    {"monkey", Op::Monkey, 2, 2, false},
    {"screenshot", Op::Screenshot, 0, 0, true},
};

// Limits that keep a script from asking for absurd work.
constexpr double kMaxSeconds = 24 * 3600;
constexpr double kMaxCoord = 1e6;
constexpr double kMaxMoves = 1e6;

// The whole word must be a number. Without the test for empty, strtod would stop at once on the
// terminator and "" would pass as 0.
bool toNumber(const std::string& s, double& out)
{
    if (s.empty()) return false;
    // strtod leaves errno alone on success, so an old ERANGE would otherwise be taken for this
    // word's.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // A number too small to hold (1e-400, -1e-320) is still a number, near
    // enough to zero; only one too large to hold is refused.
    const bool fits = errno == 0 || (errno == ERANGE && std::fabs(out) <= 1.0);
    // The end test refuses "12px"; isfinite refuses "inf" and "nan", which strtod reads without
    // setting errno.
    return fits && end && *end == '\0' && std::isfinite(out);
}

bool isWholeNonNegative(double v) { return v >= 0 && std::floor(v) == v; }

// Reads the required numbers without looking at the size of num, so it may run only after
// parseLine has checked the count. Only optional arguments are tested for presence.
std::string check(const Command& c)
{
    auto secs = [](double s) { return s >= 0 && s <= kMaxSeconds; };
    auto coord = [](double v) { return std::fabs(v) <= kMaxCoord; };
    switch (c.op) {
    case Op::Wait:
        return secs(c.num[0]) ? "" : "wait needs seconds from 0 to 86400";
    case Op::Tap:
    case Op::Down:
    case Op::Move:
    case Op::Up:
        if (!coord(c.num[0]) || !coord(c.num[1])) return "coordinates out of range";
        if (c.num.size() > 2 && (!isWholeNonNegative(c.num[2]) || c.num[2] > 1000))
            return "finger ID must be a whole number from 0 to 1000";
        return "";
    case Op::Drag:
        for (int i = 0; i < 4; ++i)
            if (!coord(c.num[i])) return "coordinates out of range";
        if (!secs(c.num[4])) return "drag needs seconds from 0 to 86400";
        if (c.num.size() > 5 && (!isWholeNonNegative(c.num[5]) || c.num[5] < 1 || c.num[5] > kMaxMoves))
            return "the number of moves must be a whole number from 1 to 1000000";
        return "";
    case Op::Random:
        // The limit is the largest uint32_t, the type the host casts this number to.
        return isWholeNonNegative(c.num[0]) && c.num[0] <= 4294967295.0
                   ? ""
                   : "random needs a whole number from 0 to 4294967295";
    case Op::Monkey:
        if (!secs(c.num[0])) return "monkey needs seconds from 0 to 86400";
        return isWholeNonNegative(c.num[1]) && c.num[1] <= 4294967295.0 ? "" : "monkey needs a whole-number seed";
    default:
        return "";
    }
}

} // namespace

// Dump and screenshot fall under the default too, so the host refuses a start that follows one.
bool advancesOrSendsInput(Op op)
{
    switch (op) {
    case Op::Start:
    case Op::Random:
        return false;
    default:
        return true;
    }
}

std::string quoted(const std::string& word, size_t most)
{
    std::string q = "'";
    size_t i = 0;
    for (; i < word.size() && i < most; ++i) {
        // Unsigned, so bytes from 0x80 up are not negative where char is signed; they are copied
        // as they are.
        const unsigned char c = (unsigned char)word[i];
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '\'') {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            q += esc;
        } else {
            q += (char)c;
        }
    }
    q += "'";
    // The limit counts bytes of the word, not of the output: an escaped byte takes four
    // characters. A 50-byte word with the default limit shows 40 bytes, then "(50 bytes, cut
    // short)".
    if (i < word.size()) q += " (" + std::to_string(word.size()) + " bytes, cut short)";
    return q;
}

LineResult parseLine(const std::string& raw, int lineNo)
{
    LineResult r;
    // With no '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts there
    // too, so a file name cannot hold one.
    std::string line = raw.substr(0, raw.find('#'));
    // A byte-order mark some editors put before the first line.
    if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    std::istringstream words(line);
    std::vector<std::string> w;
    std::string word;
    while (words >> word) w.push_back(word);
    if (w.empty()) return r;

    const CommandForm* form = nullptr;
    for (const CommandForm& s : kForms)
        if (w[0] == s.name) form = &s;
    if (!form) {
        r.error = "unknown command " + quoted(w[0]);
        return r;
    }
    Command c;
    c.op = form->op;
    c.line = lineNo;
    size_t next = 1;
    if (form->text) {
        if (w.size() < 2) {
            r.error = std::string(form->name) + " needs " + (form->op == Op::Start ? "a screen class" : "a file name");
            return r;
        }
        c.text = w[1];
        next = 2;
    }
    // "drag 0 0 100 0 1" has six words and next is 1, so count is 5, within 5 to 6. For "start A
    // B" next is 2, and the extra word is refused as a number too many.
    int count = (int)(w.size() - next);
    if (count < form->minNum || count > form->maxNum) {
        r.error =
            std::string(form->name) + " takes " +
            (form->minNum == form->maxNum ? std::to_string(form->minNum)
                                          : std::to_string(form->minNum) + " to " + std::to_string(form->maxNum)) +
            " numbers, got " + std::to_string(count < 0 ? 0 : count);
        return r;
    }
    for (size_t i = next; i < w.size(); ++i) {
        double v = 0;
        if (!toNumber(w[i], v)) {
            r.error = quoted(w[i]) + " is not a number";
            return r;
        }
        c.num.push_back(v);
    }
    r.error = check(c);
    // The command is handed over only once it passes, so a result never has both a command and an
    // error.
    if (r.error.empty()) {
        r.command = std::move(c);
        r.hasCommand = true;
    }
    return r;
}

ParseResult parse(const std::string& text)
{
    ParseResult r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so errors give the line's real place in the
        // text.
        LineResult one = parseLine(raw, ++lineNo);
        if (!one.error.empty()) {
            r.error = std::move(one.error);
            r.errorLine = lineNo;
            return r;
        }
        if (one.hasCommand) r.commands.push_back(std::move(one.command));
    }
    return r;
}

} // namespace script
