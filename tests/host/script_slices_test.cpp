// The browser page plays a script a slice of frames per animation frame; the
// command line plays it through at once. Both must write the same trace, byte
// for byte, wherever the slices happen to end: inside a wait, between the
// moves of a drag, on a tap, a dump or a monkey run.
#include "host/script/ScriptHost.h"

#include "engine/render/soft/SoftRenderer.h"
#include "tests/support/Backends.h"
#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// A whole run in a child process of its own (the game keeps process-wide
// state, such as the missing names it has reported once), stepped `slice`
// frames at a time; its trace, then "\nstatus N" and its messages.
std::string runInSlices(const std::string& script, long slice)
{
    int fd[2];
    if (pipe(fd) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        auto put = [fd](const std::string& t) {
            for (size_t at = 0; at < t.size();) {
                ssize_t n = write(fd[1], t.data() + at, t.size() - at);
                if (n <= 0) _exit(3);
                at += (size_t)n;
            }
        };
        HostOptions opts;
        opts.script = "slices.txt";
        ScriptOutput out;
        out.trace = put;
        out.error = [&put](const std::string& line) { put("error " + line + "\n"); };
        int status = 0;
        {
            ScriptRun run(opts, offscreenBackends(), out);
            if (run.begin(script)) {
                while (run.step(slice)) {}
            }
            status = run.finish();
        }
        put("status " + std::to_string(status) + "\n");
        close(fd[1]);
        _exit(0);
    }
    close(fd[1]);
    std::string text;
    char buf[65536];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, (size_t)n);
    close(fd[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) text += "child failed\n";
    return text;
}

} // namespace

TEST(ScriptSlices, EverySliceGivesTheTraceOfTheWholeRun)
{
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"the shell from the loading card: waits, taps, a back key",
         "wait 9\ntap 513 74\nwait 2.5\ntap 522 125\nwait 2.5\nback\nwait 1\n"},
        {"a drag whose moves fall between slices, two fingers, a dump",
         "random 3\nstart pipeFixing\nwait 0.5\ndrag 100 200 577 384 0.5 7\ndown 300 300 1\nmove 310 300 1\n"
         "down 500 500 2\nup 310 300 1\nup 500 500 2\nwait 0.3\ndump\n"},
        {"background and foreground, a monkey", "start Spa_View\nwait 1\nbackground\nwait 0.5\nforeground\n"
                                                "monkey 3 7\nwait 0.2\n"},
        {"a screenshot that cannot be written stops the run where it is",
         "start LevelScreen\nwait 1.5\ntap 583 449\nwait 0.2\nscreenshot /nonexistent/folder/shot.png\nwait 5\n"},
    };
    for (const Case& c : cases) {
        const std::string whole = runInSlices(c.script, 1L << 40);
        // The command line's own run of the same script agrees too.
        const ScriptResult cli = runScript(c.script);
        EXPECT_EQ(whole.substr(0, cli.out.size()), cli.out) << c.what;
        for (long slice : {1L, 2L, 7L, 60L})
            EXPECT_EQ(runInSlices(c.script, slice), whole) << c.what << ", slices of " << slice;
    }
}
