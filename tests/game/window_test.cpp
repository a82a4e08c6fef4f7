// The window host without a screen, and the frame statistics both hosts
// print: with no display the game says how to get one and stops; with a
// video driver the user chose it runs, and never draws faster than 60
// frames a second; --stats reports each screen on standard error only.

// gcc 12 raises a false "may be used uninitialized" inside std::regex's own
// compiler; the test build treats warnings as errors, so this file is spared it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): not every C library declares it

namespace {

struct WindowRun {
    int status = -1;    // exit status, 128 + signal when killed
    std::string err;    // standard error
    double seconds = 0; // from start to the end of the run
};

// Runs the window host with the environment changed as given ("NAME=" to
// remove NAME), lets it run up to `runFor` seconds, then asks it to close
// as a window manager would (SIGTERM, which SDL turns into a quit).
WindowRun runWindow(const std::vector<std::string>& envChanges, const std::vector<std::string>& args, double runFor)
{
    WindowRun r;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool changed = false;
        for (const std::string& c : envChanges)
            changed = changed || kv.compare(0, c.find('=') + 1, c, 0, c.find('=') + 1) == 0;
        if (!changed) env.push_back(kv);
    }
    for (const std::string& c : envChanges)
        if (c.back() != '=') env.push_back(c);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvs = {gameBinary()};
    argvs.insert(argvs.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvs) argv.push_back(a.data());
    argv.push_back(nullptr);
    char errPath[] = "/tmp/mellowpaw-window-err-XXXXXX";
    const int errFd = mkostemp(errPath, O_CLOEXEC);
    if (errFd < 0) return r;
    const int nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errFd, 2);
        if (nullFd >= 0) dup2(nullFd, 1);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    int status = 0;
    bool done = false;
    while (!done && elapsed() < runFor) {
        done = waitpid(pid, &status, WNOHANG) == pid;
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!done) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 500 && !done; ++i) { // ten seconds to close, then it is stuck
            done = waitpid(pid, &status, WNOHANG) == pid;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!done) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    r.seconds = elapsed();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    lseek(errFd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(errFd, buf, sizeof buf)) > 0) r.err.append(buf, (size_t)n);
    close(errFd);
    if (nullFd >= 0) close(nullFd);
    unlink(errPath);
    return r;
}

// Frames drawn per screen, from the --stats lines.
long framesDrawn(const std::string& err)
{
    long total = 0;
    const std::regex line(R"(stats \S+: \d+ frames, (\d+) drawn,)");
    for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it)
        total += std::stol((*it)[1]);
    return total;
}

const std::vector<std::string> kNoDisplay = {
    "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"};

} // namespace

TEST(Window, WithoutADisplayItSaysHowToGetOneAndStops)
{
    const WindowRun r = runWindow(kNoDisplay, {}, 20);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
}

TEST(Window, ADriverTheUserChoseRunsAndDrawsAtMostSixtyFramesASecond)
{
    // SDL's dummy driver: a window nobody sees, as the user asked, and no
    // GPU, so the software renderer draws it.
    std::vector<std::string> env = kNoDisplay;
    env.push_back("SDL_VIDEODRIVER=dummy");
    const WindowRun r = runWindow(env, {"--stats"}, 4);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("drawing the window with the software renderer"), std::string::npos) << r.err;
    const long frames = framesDrawn(r.err);
    EXPECT_GT(frames, 0) << r.err;
    // A window presents what it drew, and says at what rate it drew.
    const std::regex windowLine(
        R"(stats \S+: \d+ frames, \d+ drawn, \d+ skipped, \d+\.\d fps; update p50 [0-9.]+ ms, )"
        R"(p99 [0-9.]+ ms; draw p50 [0-9.]+ ms, p99 [0-9.]+ ms; present p50 [0-9.]+ ms, p99 [0-9.]+ ms\n)");
    EXPECT_TRUE(std::regex_search(r.err, windowLine)) << r.err;
    // Nothing waits for a display here: unpaced, it draws a thousand a second.
    EXPECT_LE(frames, (long)(60 * r.seconds) + 10) << "in " << r.seconds << " s";
}

TEST(Window, RendererMustBeOneItKnows)
{
    ScriptResult r = runScript("wait 0.1\n", {"--renderer", "vulkan"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--renderer needs auto, soft or sdl"), std::string::npos) << r.err;
}

TEST(Stats, EachScreenOnStandardErrorOnlyWithItsFramesDrawn)
{
    // 60 frames of the spa, every second one drawn, then 60 with the exit
    // popup over it and a screenshot on top.
    const std::string shot = "/tmp/mellowpaw-stats-" + std::to_string(getpid()) + ".png";
    ScriptResult r =
        runScript("start Spa_View\nwait 1\nback\nwait 1\nscreenshot " + shot + "\n", {"--stats", "--draw-every", "2"});
    std::remove(shot.c_str());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("stats"), std::string::npos) << "never in the trace";
    const std::string number = R"(\d+\.\d{3})";
    // Headless there is no screen to present to.
    const std::regex spa("stats Spa_View: 60 frames, 30 drawn, 30 skipped, \\d+\\.\\d fps; update p50 " + number +
                         " ms, p99 " + number + " ms; draw p50 " + number + " ms, p99 " + number + " ms; present -\n");
    const std::regex popup("stats Exit_PopUp_Ad_View: 60 frames, 31 drawn, 29 skipped, \\d+\\.\\d fps; update p50 " +
                           number + " ms, p99 " + number + " ms; draw p50 " + number + " ms, p99 " + number +
                           " ms; present -\n");
    EXPECT_TRUE(std::regex_search(r.err, spa)) << r.err;
    EXPECT_TRUE(std::regex_search(r.err, popup)) << r.err;
    // Without --stats, nothing.
    ScriptResult quiet = runScript("start Spa_View\nwait 0.5\n");
    EXPECT_EQ(quiet.err.find("stats"), std::string::npos) << quiet.err;
}

TEST(CommandLine, EachMistakeIsSaidInOneLine)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const char* range = "--window needs WIDTHxHEIGHT from 320x240 to 7680x4320, for example 1280x720";
    const Case cases[] = {
        {{"--window", "10x10"}, range},
        {{"--window", "100x80"}, range},
        {{"--window", "16000x12000"}, range},
        {{"--size", "800x600"}, "--size is for --script; the window takes --window WxH"},
        {{"--script", "-", "--window", "800x600"}, "--window is for the window; with --script use --size WxH"},
        {{"--fullscreen", "--script", "-"}, "--fullscreen is for the window; with --script use --size WxH"},
    };
    for (const Case& c : cases) {
        const WindowRun r = runWindow(kNoDisplay, c.args, 20);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.err, std::string("mellowpaw: ") + c.says + "\n") << c.args[0] << " " << c.args[1];
    }
}

TEST(Window, ADisplayThatIsSetButDoesNotAnswerIsNamed)
{
    // A display number no server here listens on.
    const WindowRun r =
        runWindow({"DISPLAY=:5917", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"}, {}, 20);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("no display answers at DISPLAY=:5917"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("are not set"), std::string::npos) << r.err;
}
