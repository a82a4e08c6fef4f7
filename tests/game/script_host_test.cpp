// The script host's contract: the trace of a start-up, determinism, errors
// and screenshots.
#include "tests/support/ScriptRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
bool fileExists(const std::string& p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0;
}
} // namespace

TEST(ScriptHost, StartUpAloneGivesTheEightLinesInOrder)
{
    ScriptResult r = runScript("");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> want = {
        "music background5.mp3 loop", "volume music 0.2",     "volume effects 1.0",        "bridge Hide_Box",
        "screen Loading_Screen",      "scene Loading_Screen", "bridge Show_Cross_Full_AD", "bridge Show_Banner_Top"};
    ASSERT_EQ(r.lines.size(), want.size()) << r.out;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(r.lines[i].text, want[i]);
        EXPECT_EQ(r.lines[i].time, 0.0);
    }
    EXPECT_EQ(r.out.substr(0, 6), "0.000 ");
}

TEST(ScriptHost, SameScriptGivesTheSameTraceByteForByte)
{
    // Random cheer sounds, particles, a monkey: all of it must repeat exactly.
    const char* script = "wait 9\ntap 513 74\nwait 3\ntap 522 125\nwait 3\ntap 575 453\nwait 2\nmonkey 20 7\ndump\n";
    ScriptResult a = runScript(script);
    ScriptResult b = runScript(script);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_GT(a.lines.size(), 20u);
    EXPECT_EQ(a.out, b.out);
}

TEST(ScriptHost, BadScriptsStopWithTheirLineNumberAndStatusTwo)
{
    struct Case {
        const char* script;
        int line;
        const char* says;
    } cases[] = {
        {"wait 1\njump 3 4\n", 2, "unknown command"},
        {"# comment\n\nwait\n", 3, "wait takes 1"},
        {"tap 10 ten\n", 1, "not a number"},
        {"drag 1 2 3 4\n", 1, "drag takes"},
        {"start NoSuchScreen\n", 1, "unknown screen class"},
        {"start Exit_PopUp_Ad_View\n", 1, "only opens over an activity"},
        {"wait 1\nstart MainScreen\n", 2, "start must come before"},
        {"wait -2\n", 1, "wait needs seconds"},
        {"random -1\n", 1, "random needs"},
        {"screenshot\n", 1, "needs a file name"},
    };
    for (const Case& c : cases) {
        ScriptResult r = runScript(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        std::string where = ":" + std::to_string(c.line) + ":";
        EXPECT_NE(r.err.find(where), std::string::npos) << c.script << " -> " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << " -> " << r.err;
    }
}

TEST(ScriptHost, UnwritableScreenshotFailsAndLeavesNoFile)
{
    std::string path = "/nonexistent-dir/shot.png";
    ScriptResult r = runScript("wait 0.5\nscreenshot " + path + "\nwait 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":2:"), std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(path));
}

TEST(ScriptHost, ScreenshotIntoADeviceOrAPipeWritesIntoItAndLeavesItThere)
{
    // A screenshot is renamed into place so a failed write leaves no half
    // file; done to /dev/null or a pipe, that put a plain file where the
    // device was (for a root user, /dev/null itself).
    const std::string fifo = ::testing::TempDir() + "mellowpaw-shot-fifo-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opened without waiting for a writer, and drained until the game is done,
    // so that nothing blocks whatever the game does with the path.
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::string received;
    std::atomic<bool> gameDone{false};
    std::thread reader([&] {
        char buf[65536];
        for (;;) {
            const bool last = gameDone.load();
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) {
                received.append(buf, (size_t)n);
                continue;
            }
            if (last) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    ScriptResult r = runScript("start MainScreen\nwait 1\nscreenshot " + fifo + "\n");
    gameDone = true;
    reader.join();
    close(fd);
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced by a file";
    EXPECT_EQ(received.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "no PNG came through the pipe";
    EXPECT_FALSE(fileExists(fifo + ".part"));
    std::remove(fifo.c_str());
}

TEST(ScriptHost, ScreenshotIsTheCurrentFrameAsA1024By768Png)
{
    std::string path = "/tmp/mellowpaw-shot-" + std::to_string(getpid()) + ".png";
    ScriptResult r = runScript("start MainScreen\nwait 2\nscreenshot " + path + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(s->h, 768);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Not blank: many different colours across the picture.
    std::vector<uint32_t> seen;
    const uint32_t* px = static_cast<const uint32_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; y += 16)
        for (int x = 0; x < rgba->w; x += 16) {
            uint32_t c = px[y * (rgba->pitch / 4) + x];
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    EXPECT_GT(seen.size(), 50u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::remove(path.c_str());
}

TEST(ScriptHost, DrawingFramesChangesNothingInTheTrace)
{
    const char* script = "wait 9\ntap 513 74\nwait 2\ntap 522 125\nwait 2\nmonkey 5 3\n";
    ScriptResult plain = runScript(script);
    ScriptResult drawn = runScript(script, {"--draw-every", "7"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(plain.out, drawn.out);
}

TEST(ScriptHost, ScriptFromStandardInput)
{
    std::string path = "/tmp/mellowpaw-stdin-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream f(path);
        f << "start MainScreen\nwait 1\nback\nwait 1\n";
    }
    std::string cmd = gameBinary() + " --script - < " + path;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    std::remove(path.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("1.000 quit"), std::string::npos) << out;
}
