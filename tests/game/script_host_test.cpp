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
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// stat follows links and succeeds on folders, pipes and devices as well as plain files, so true
// means merely that something stands at the path. A path that cannot be looked up, such as one in
// a missing folder, gives false.
bool fileExists(const std::string& p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0;
}
} // namespace

TEST(ScriptHost, StartUpAloneGivesTheEightLinesInOrder)
{
    // With an empty script the game clock never advances, so the start-up lines must all carry
    // time 0.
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
    // The raw output is checked beside the parsed lines to pin the time format itself: three
    // decimals, then one space.
    EXPECT_EQ(r.out.substr(0, 6), "0.000 ");
}

TEST(ScriptHost, SameScriptGivesTheSameTraceByteForByte)
{
    // Random cheer sounds, particles, a monkey: all of it must repeat exactly.
    const char* script = "wait 9\ntap 513 74\nwait 3\ntap 522 125\nwait 3\ntap 575 453\nwait 2\nmonkey 20 7\ndump\n";
    ScriptResult a = runScript(script);
    ScriptResult b = runScript(script);
    ASSERT_EQ(a.status, 0) << a.err;
    // Guards the comparison below, since two nearly empty traces would match without proving
    // anything.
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
    // From here until join the thread owns received, and the test reads it only afterwards.
    // Nothing in between may return early, as an ASSERT would: destroying a thread that is still
    // joinable terminates the whole test program.
    std::thread reader([&] {
        char buf[65536];
        for (;;) {
            // The flag is read before the pipe, not after. Once it is seen true the game has
            // exited, so an empty read then proves the pipe is drained. Checked after the read,
            // bytes written between the two steps could be lost.
            const bool last = gameDone.load();
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) {
                received.append(buf, (size_t)n);
                continue;
            }
            if (last) break;
            // An empty read returns 0 while no writer has the pipe open and -1 while one has it
            // open without data. Neither means the end, so both just wait and try again.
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
    // The first eight bytes of any PNG are this fixed signature.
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
    // Converted to four bytes a pixel, so that the pixels can be read below as whole uint32_t
    // values whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Not blank: many different colours across the picture.
    std::vector<uint32_t> seen;
    const uint32_t* px = static_cast<const uint32_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; y += 16)
        for (int x = 0; x < rgba->w; x += 16) {
            // pitch is the length of a row in bytes, padding included, so dividing by 4 gives the
            // step between rows in pixels. Steps of 16 over 1024 by 768 look at 64 x 48 = 3072
            // pixels.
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
        // The inner scope closes the stream, which flushes the script to disk before the shell
        // opens it for the game.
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
    // pclose returns a wait status, not the exit code, hence WEXITSTATUS below.
    int status = pclose(p);
    std::remove(path.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The back after one second ends the game at 1.000; the wait that follows it must not move
    // that time.
    EXPECT_NE(out.find("1.000 quit"), std::string::npos) << out;
}

TEST(ScriptHost, AScriptThatCannotBeReadStopsWithStatusTwoAndSaysWhy)
{
    // A writable array, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/mellowpaw-folder-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {dir, "mellowpaw: script '" + dir + "' is a folder, not a file\n"},
        // Opens as a file, and every read of it fails (for root too).
        {"/proc/self/mem", "mellowpaw: cannot read script '/proc/self/mem': "},
        {dir + "/none.txt", "mellowpaw: cannot read script '" + dir + "/none.txt': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        ScriptResult r = runScript("", {"--script", c.path});
        EXPECT_EQ(r.status, 2) << c.path;
        // Compares only the start of the message. Entries that end in a newline pin the whole
        // first line, while the one for /proc/self/mem stops before the system's own wording of
        // the error.
        EXPECT_EQ(r.err.compare(0, c.says.size(), c.says), 0) << c.path << " -> " << r.err;
        EXPECT_EQ(r.out, "") << c.path << ": nothing played";
    }
    rmdir(dir.c_str());
}

namespace {

// The game reading its script from a pipe that stays open: it must play
// what it has been given, not wait for the end of the input.
struct PipedGame {
    pid_t pid = -1;
    // The test's ends of the two pipes: in is written to the game's standard input, out is read
    // from its standard output. They stay -1, like pid, when the pipes cannot be made.
    int in = -1, out = -1;
    std::string got;
    PipedGame()
    {
        std::string bin = gameBinary(), script = "--script", dash = "-";
        char* argv[] = {bin.data(), script.data(), dash.data(), nullptr};
        int toGame[2], fromGame[2];
        // O_CLOEXEC closes the original ends when the child runs the game; the copies dup2 makes
        // on 0 and 1 stay open. Otherwise the game would hold a write end of its own input and
        // never see it end.
        if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            execv(argv[0], argv);
            // Reached only if execv fails. _exit leaves without running the test program's exit
            // handlers or flushing its copied buffers a second time.
            _exit(127);
        }
        close(toGame[0]);
        // While the test kept this write end open, the reads in finish would never see the end of
        // the output.
        close(fromGame[1]);
        in = toGame[1];
        out = fromGame[0];
    }
    // A failed ASSERT here returns from send alone; the calling test goes on to its next line.
    void send(const std::string& text) { ASSERT_EQ(write(in, text.data(), text.size()), (ssize_t)text.size()); }
    // Reads the trace until it holds `text`, or the game stops, or a
    // generous while has passed (a liveness bound, not a speed goal).
    bool waitFor(const std::string& text)
    {
        // At most 1200 polls of 100 ms, so about two minutes of silence. The search covers
        // everything received so far, so text split over two reads is found, and text that came
        // earlier counts at once.
        for (int tries = 0; tries < 1200 && got.find(text) == std::string::npos; ++tries) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, (size_t)n);
        }
        return got.find(text) != std::string::npos;
    }
    // The order matters: closing the input lets the game see its end, draining the output keeps it
    // from blocking on a full pipe, and only then is it waited for. A death by signal gives 128
    // plus its number, so signal 11 returns 139. Call it once, as out is closed and not reset.
    int finish()
    {
        if (in >= 0) close(in);
        in = -1;
        char buf[4096];
        ssize_t n;
        while ((n = read(out, buf, sizeof buf)) > 0) got.append(buf, (size_t)n);
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

} // namespace

TEST(ScriptHost, StandardInputIsPlayedLineByLineAsItArrives)
{
    PipedGame game;
    ASSERT_GT(game.pid, 0);
    game.send("# a comment first\nstart MainScreen\nwait 0.5\ndump\n");
    EXPECT_TRUE(game.waitFor("0.500 dump")) << game.got;
    // The input is still open here, so the dump must have been played without waiting for its end.
    EXPECT_EQ(game.got.find("quit"), std::string::npos) << game.got;
    game.send("back\nwait 1\n");
    // Still 0.500: real time spent waiting for input does not move the game clock.
    EXPECT_TRUE(game.waitFor("0.500 quit")) << game.got;
    EXPECT_EQ(game.finish(), 0) << game.got;
}

TEST(ScriptHost, AWordItDoesNotKnowIsQuotedSafelyAndCutShort)
{
    struct Case {
        std::string line;
        std::string shown;
    };
    // Control bytes, the quote (0x27) and the backslash (0x5c) are expected as \x and two hex
    // digits, so a word cannot fake the end of its quotes or an escape. The string with a zero
    // byte needs its length, 6, or it would stop at "ab". The long word is 10 x 2^20 = 10485760
    // bytes, of which 40 are shown.
    const Case cases[] = {
        // A script that would set the terminal's title and clear its screen.
        {"\x1b]0;pwned\x07\x1b[2J\n", "unknown command '\\x1b]0;pwned\\x07\\x1b[2J'"},
        {std::string("ab\0cd\n", 6), "unknown command 'ab\\x00cd'"},
        {"it's\\x\n", "unknown command 'it\\x27s\\x5cx'"},
        {std::string(10u << 20, 'w') + "\n",
         "unknown command '" + std::string(40, 'w') + "' (10485760 bytes, cut short)"},
        {"tap 1 \x1b[2J\n", "'\\x1b[2J' is not a number"},
    };
    for (const Case& c : cases) {
        ScriptResult r = runScript(c.line);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 200u);
        // The cast matters where char is signed: a byte from 0x80 up would be negative and fail
        // the comparison.
        for (char ch : r.err) EXPECT_TRUE((unsigned char)ch >= 0x20 || ch == '\n') << (int)ch;
    }
}

TEST(ScriptHost, AByteOrderMarkAndNumbersTooSmallToHoldAreAccepted)
{
    struct Case {
        std::string script;
        int status;
    };
    // 1e-400 lies below the smallest double and -1e-320 in the range of reduced precision, while
    // 1e400 is beyond the largest, about 1.8e308. C number parsing may report a range error for
    // all three, so that error alone cannot decide whether to refuse.
    const Case cases[] = {
        {"\xEF\xBB\xBFwait 0.1\n", 0},
        {"tap 1e-400 -1e-320\n", 0},
        {"wait 1e-400\n", 0},
        {"tap 1e400 1\n", 2},                    // too large to hold is no number
        {"wait 0.1\n\xEF\xBB\xBFwait 0.1\n", 2}, // a mark belongs before the first line only
    };
    for (const Case& c : cases) {
        ScriptResult r = runScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.err;
    }
}
