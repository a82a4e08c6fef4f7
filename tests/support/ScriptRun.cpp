/*
 * Runs the game as a child process on a script and parses its printed trace into lines and scene
 * dumps. The script goes in through a temporary file, standard output comes back through a pipe,
 * and standard error through a second temporary file. The output is parsed only after the child
 * has ended; the lookups on Dump and ScriptResult then search the result in printed order. The
 * pointers they return point into the dump's nodes, so the result must outlive them.
 */
#include "tests/support/ScriptRun.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

std::string gameBinary() { return MP_BIN; }
std::string generatedAssetsDir() { return MP_GENERATED_ASSETS; }

const DumpNode* Dump::findTex(const std::string& texture) const
{
    for (const auto& n : nodes)
        if (n.tex == texture) return &n;
    return nullptr;
}

std::vector<const DumpNode*> Dump::allTex(const std::string& texture) const
{
    std::vector<const DumpNode*> out;
    for (const auto& n : nodes)
        if (n.tex == texture) out.push_back(&n);
    return out;
}

const DumpNode* Dump::findKind(const std::string& kind) const
{
    for (const auto& n : nodes)
        if (n.kind == kind) return &n;
    return nullptr;
}

size_t Dump::countKind(const std::string& kind) const
{
    size_t c = 0;
    for (const auto& n : nodes)
        if (n.kind == kind) ++c;
    return c;
}

bool ScriptResult::has(const std::string& text) const { return indexOf(text) >= 0; }

size_t ScriptResult::count(const std::string& text) const
{
    size_t c = 0;
    for (const auto& l : lines)
        if (l.text.find(text) != std::string::npos) ++c;
    return c;
}

std::vector<TraceLine> ScriptResult::grep(const std::string& text) const
{
    std::vector<TraceLine> found;
    for (const auto& l : lines)
        if (l.text.find(text) != std::string::npos) found.push_back(l);
    return found;
}

double ScriptResult::timeOf(const std::string& text) const
{
    int i = indexOf(text);
    return i < 0 ? -1.0 : lines[i].time;
}

int ScriptResult::indexOf(const std::string& text, int from) const
{
    for (size_t i = from < 0 ? 0 : (size_t)from; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return (int)i;
    return -1;
}

const Dump& ScriptResult::lastDump() const
{
    // Static, so the returned reference stays valid when there is no dump to refer to.
    static const Dump empty;
    return dumps.empty() ? empty : dumps.back();
}

namespace {

// "pos=(1.5,2)" -> 1.5, 2
bool readPair(const std::string& field, const char* key, float& a, float& b)
{
    // The key must open the field and be followed by "=(", so "pos" does not match a longer name
    // that merely contains it.
    std::string k = std::string(key) + "=(";
    if (field.compare(0, k.size(), k) != 0) return false;
    return std::sscanf(field.c_str() + k.size(), "%f,%f", &a, &b) == 2;
}

// Splits one indented dump line at whitespace: the first word is the kind, and the rest are
// key=value fields in any order. The first word without "=" becomes the screen class; unknown keys
// are passed over, and absent ones keep DumpNode's defaults.
DumpNode parseNode(const std::string& line)
{
    DumpNode n;
    n.line = line;
    size_t indent = line.find_first_not_of(' ');
    // Two spaces make a level: four leading spaces give depth 2.
    n.depth = (int)(indent / 2);
    std::istringstream in(line.substr(indent));
    std::string field;
    in >> n.kind;
    while (in >> field) {
        if (field.compare(0, 4, "tex=") == 0) n.tex = field.substr(4);
        else if (readPair(field, "pos", n.x, n.y)) { // NOLINT(bugprone-branch-clone): readPair did the work
        } else if (readPair(field, "scale", n.sx, n.sy)) {
        } else if (field.compare(0, 4, "rot=") == 0) n.rot = std::strtof(field.c_str() + 4, nullptr);
        else if (field.compare(0, 3, "op=") == 0) n.op = std::atoi(field.c_str() + 3);
        else if (field.compare(0, 4, "vis=") == 0) n.vis = field[4] == '1';
        else if (field.compare(0, 2, "z=") == 0) n.z = std::atoi(field.c_str() + 2);
        else if (field.find('=') == std::string::npos && n.screenClass.empty()) n.screenClass = field;
    }
    return n;
}

// Reads until end of file or an error. On a pipe the end comes only once every copy of the write
// end is closed.
std::string readAll(int fd)
{
    std::string s;
    std::array<char, 65536> buf{};
    ssize_t n;
    while ((n = read(fd, buf.data(), buf.size())) > 0) s.append(buf.data(), (size_t)n);
    return s;
}

} // namespace

ScriptResult runScript(const std::string& script, const std::vector<std::string>& extraArgs)
{
    return runScriptWith(gameBinary(), script, extraArgs);
}

ScriptResult runScriptWith(const std::string& binary, const std::string& script,
                           const std::vector<std::string>& extraArgs)
{
    ScriptResult r;
    char path[] = "/tmp/mellowpaw-script-XXXXXX";
    // mkostemp puts the real name into path. Close-on-exec keeps the descriptor out of games
    // started by other threads at the same moment.
    int fd = mkostemp(path, O_CLOEXEC);
    if (fd < 0) return r;
    // A short write counts as a failure too, so the game is never run on half a script; status
    // stays -1.
    if (write(fd, script.data(), script.size()) != (ssize_t)script.size()) {
        close(fd);
        unlink(path);
        return r;
    }
    close(fd);
    char errPath[] = "/tmp/mellowpaw-err-XXXXXX";
    int errFd = mkostemp(errPath, O_CLOEXEC);

    // Everything the child needs is made before fork: tests run scripts from
    // several threads at once, and a child of a threaded process may only
    // call async-signal-safe functions until it execs.
    std::vector<std::string> args = {binary, "--script", path};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of args, which must not change or grow from here until
    // the exec.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // The flag is set as the pipe is made: a game forked by another thread would otherwise keep
    // the write end open, and readAll would wait for that game as well.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1); // dup2 clears close-on-exec on the copies
        if (errFd >= 0) dup2(errFd, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent; the caller sees status 127.
        _exit(127);
    }
    // The parent's own write end must go first, or readAll would never see the end of the output.
    close(pipeFds[1]);
    // Drained before waitpid, since a child that fills the pipe blocks until someone reads.
    // Standard error goes to a file, so it cannot block the child while this loop runs.
    r.out = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports 128 plus its number, as shells do: signal 11 gives 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (errFd >= 0) {
        // The child wrote through a copy of this descriptor, which shares its file offset, so the
        // offset now stands after the last byte written.
        lseek(errFd, 0, SEEK_SET);
        r.err = readAll(errFd);
        close(errFd);
        unlink(errPath);
    }
    unlink(path);

    std::istringstream in(r.out);
    std::string line;
    // The dump that indented lines belong to; null outside one. Any unindented line closes it, and
    // indented lines are then kept only in r.out.
    Dump* dump = nullptr;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == ' ') {
            if (dump) dump->nodes.push_back(parseNode(line));
            continue;
        }
        TraceLine t;
        char* end = nullptr;
        t.time = std::strtod(line.c_str(), &end);
        // "1.5 sound 3 play" gives time 1.5 and text "sound 3 play". A line without a leading
        // number and a space is kept whole.
        t.text = (end && *end == ' ') ? std::string(end + 1) : line;
        if (t.text == "dump") {
            r.dumps.push_back(Dump());
            r.dumps.back().time = t.time;
            dump = &r.dumps.back();
        } else {
            dump = nullptr;
        }
        r.lines.push_back(t);
    }
    return r;
}
