// The pipe puzzle played through the script host: dragging pieces home to
// their places, misses, placed pieces, overlapping pieces and the random set.
#include "tests/support/Journeys.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/pipes/layout.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const char* kPlacementBurst = "particles Background_Manucure.plist 577 384";
const char* kFinishingBurst = "particles Last.plist 523 755";
const char* kPickSound = "play button1.mp3";

const pipes::Board& board(int set) { return pipes::kBoards[set - 1]; }

std::string pieceFile(int set, int i) { return board(set).pieces.name(i); }

using pipesJourney::openSet;

// The piece and the target of piece i: the piece is added first, and both
// show the same picture.
struct PieceNodes {
    const DumpNode* piece = nullptr;
    const DumpNode* target = nullptr;
};

PieceNodes nodesOf(const Dump& dump, int set, int i)
{
    auto all = dump.allTex(pieceFile(set, i));
    PieceNodes n;
    if (all.size() == 2) {
        n.piece = all[0];
        n.target = all[1];
    }
    return n;
}

void expectAt(const DumpNode* n, DesignPoint p, const std::string& what)
{
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->x, p.x, 0.011) << what;
    EXPECT_NEAR(n->y, p.y, 0.011) << what;
}

// ---------------------------------------------------------------------------
// Each set solved piece by piece
// ---------------------------------------------------------------------------

class PipeSetSolved : public ::testing::TestWithParam<int> {};

TEST_P(PipeSetSolved, EveryPieceDraggedHomeToTargetCompletesThePipe)
{
    const int set = GetParam();
    const pipes::Board& b = board(set);
    std::string script = openSet(set) + "dump\n" + pipesJourney::placeEveryPiece(set) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);

    // The board at the start: the set's shadow, pieces at home, targets hidden.
    const Dump& start = run.dumps[0];
    ASSERT_NE(start.findTex(b.shadowFile), nullptr);
    expectAt(start.findTex(b.shadowFile), b.shadowPos, "shadow");
    for (int i = 1; i <= b.pieces.last; ++i) {
        PieceNodes n = nodesOf(start, set, i);
        expectAt(n.piece, b.homes[i - 1], "piece " + std::to_string(i) + " at home");
        expectAt(n.target, b.targets[i - 1], "target " + std::to_string(i));
        ASSERT_NE(n.target, nullptr);
        EXPECT_EQ(n.target->op, 0);
        EXPECT_EQ(n.piece->rot, 0);
    }

    EXPECT_EQ(run.count(kPickSound), size_t(b.pieces.last));
    EXPECT_EQ(run.count(kPlacementBurst), size_t(b.pieces.last));
    EXPECT_EQ(run.count(kFinishingBurst), 1u);
    EXPECT_EQ(run.count("play cheer_Jubilo_Tarragon.mp3"), 1u);

    // The finishing burst comes with the last drop, half a second before the
    // last piece's own burst at the end of its hop.
    double finished = run.timeOf(kFinishingBurst);
    auto bursts = run.grep(kPlacementBurst);
    ASSERT_EQ(bursts.size(), size_t(b.pieces.last));
    EXPECT_LT(finished, bursts.back().time);
    EXPECT_NEAR(bursts.back().time - finished, 0.5, 0.05);
    if (b.pieces.last > 1) {
        EXPECT_GT(finished, bursts[b.pieces.last - 2].time);
    }
    int cheer = run.indexOf("play cheer_Jubilo_Tarragon.mp3");
    EXPECT_GE(cheer, run.indexOf(kFinishingBurst));

    const Dump& end = run.dumps[1];
    for (int i = 1; i <= b.pieces.last; ++i) {
        PieceNodes n = nodesOf(end, set, i);
        expectAt(n.piece, b.targets[i - 1], "piece " + std::to_string(i) + " in place");
        ASSERT_NE(n.piece, nullptr);
        EXPECT_EQ(n.piece->rot, 1);
        EXPECT_EQ(n.target->op, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSets, PipeSetSolved, ::testing::Values(1, 2, 3, 4, 5));

// A fast player who drops the last piece while the one before is still
// hopping: both hops land exactly on their places.
TEST(PipeFixing, LastPiecesDroppedQuicklyStillLandOnTheirPlaces)
{
    const int set = 2;
    const pipes::Board& b = board(set);
    std::string script = openSet(set);
    for (int i = 0; i < b.pieces.last; ++i) script += drag(b.homes[i], b.targets[i], 0.1);
    script += "wait 1\ndump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count(kFinishingBurst), 1u);
    for (int i = 1; i <= b.pieces.last; ++i)
        expectAt(nodesOf(run.lastDump(), set, i).piece, b.targets[i - 1], "piece " + std::to_string(i));
}

// ---------------------------------------------------------------------------
// Picking up and dropping
// ---------------------------------------------------------------------------

TEST(PipeFixing, MissedDropSlidesHomeAndThePieceCanBeCaughtWhileSliding)
{
    const int set = 1;
    const pipes::Board& b = board(set);
    const DesignPoint away{700, 600}; // far from piece 1's place
    const DesignPoint home = b.homes[0];
    // Where the slide has got to after 0.35 s of its 0.7 s (linear).
    const DesignPoint halfway{(away.x + home.x) / 2, (away.y + home.y) / 2};
    std::string script = openSet(set) + drag(home, away) + "wait 0.35\ndump\n" + at("down", halfway) + "dump\n" +
                         at("move", b.targets[0]) + at("up", b.targets[0]) + "wait 1\ndump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    // Sliding: between the drop point and home, its hint hidden again.
    PieceNodes sliding = nodesOf(run.dumps[0], set, 1);
    ASSERT_NE(sliding.piece, nullptr);
    EXPECT_NEAR(sliding.piece->x, halfway.x, 15);
    EXPECT_NEAR(sliding.piece->y, halfway.y, 15);
    EXPECT_EQ(sliding.piece->rot, 0);
    EXPECT_EQ(sliding.target->op, 0);

    // Caught on the way: the hint shows again.
    EXPECT_EQ(nodesOf(run.dumps[1], set, 1).target->op, 50);
    EXPECT_EQ(run.count(kPickSound), 2u);

    // And dropped on its place it goes in.
    PieceNodes placed = nodesOf(run.dumps[2], set, 1);
    expectAt(placed.piece, b.targets[0], "piece 1 placed");
    EXPECT_EQ(placed.piece->rot, 1);
    EXPECT_EQ(run.count(kPlacementBurst), 1u);
    EXPECT_EQ(run.count(kFinishingBurst), 0u);
}

TEST(PipeFixing, MissedDropEndsExactlyAtHome)
{
    const int set = 3;
    const pipes::Board& b = board(set);
    std::string script = openSet(set) + drag(b.homes[2], {300, 650}) + "wait 1\ndump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    PieceNodes n = nodesOf(run.lastDump(), set, 3);
    expectAt(n.piece, b.homes[2], "piece 3 back home");
    EXPECT_EQ(n.piece->rot, 0);
    EXPECT_EQ(n.target->op, 0);
    EXPECT_EQ(run.count(kPlacementBurst), 0u);
    EXPECT_EQ(run.count("Change_Sound.mp3"), 0u);
}

TEST(PipeFixing, PlacedPieceCannotBePickedUp)
{
    const int set = 1;
    const pipes::Board& b = board(set);
    std::string script = openSet(set) + drag(b.homes[0], b.targets[0]) + "wait 1\n" + at("down", b.targets[0]) +
                         "dump\n" + at("move", {700, 600}) + at("up", {700, 600}) + "wait 1\ndump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.count(kPickSound), 1u);                   // only the first pick-up
    EXPECT_EQ(nodesOf(run.dumps[0], set, 1).target->op, 0); // no hint
    expectAt(nodesOf(run.dumps[1], set, 1).piece, b.targets[0], "piece 1 stays in place");
    EXPECT_EQ(run.count(kPlacementBurst), 1u);
}

TEST(PipeFixing, TwoLoosePiecesUnderTheFingerBothHintAndTheHigherIsHeld)
{
    const int set = 1;
    const pipes::Board& b = board(set);
    const DesignPoint over = b.homes[1]; // piece 1 is dropped on piece 2
    const DesignPoint away{500, 620};    // far from both places
    std::string script = openSet(set) + drag(b.homes[0], over) + at("down", over) + "dump\n" + at("move", away) +
                         "dump\n" + at("up", away) + "dump\n";
    ScriptResult run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);

    // Both answer the touch: two hints, two sounds (plus the first pick-up).
    EXPECT_EQ(nodesOf(run.dumps[0], set, 1).target->op, 50);
    EXPECT_EQ(nodesOf(run.dumps[0], set, 2).target->op, 50);
    EXPECT_EQ(run.count(kPickSound), 3u);

    // Piece 2 follows the finger; piece 1 goes on sliding home.
    expectAt(nodesOf(run.dumps[1], set, 2).piece, away, "piece 2 held");
    const DumpNode* one = nodesOf(run.dumps[1], set, 1).piece;
    ASSERT_NE(one, nullptr);
    EXPECT_GT(one->x, over.x - 1);
    EXPECT_NE(one->y, away.y);

    // Dropping piece 2 clears only its own hint.
    EXPECT_EQ(nodesOf(run.dumps[2], set, 2).target->op, 0);
    EXPECT_EQ(nodesOf(run.dumps[2], set, 1).target->op, 50);
}

// The width and height of a generated picture, read from its PNG header.
bool pictureSize(const std::string& file, int& w, int& h)
{
    std::FILE* f = std::fopen((generatedAssetsDir() + "/" + file).c_str(), "rb");
    if (!f) return false;
    unsigned char head[24] = {};
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got != sizeof head) return false;
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    w = be32(16);
    h = be32(20);
    return true;
}

TEST(PipeFixing, DropWhoseBoxOnlyTouchesItsPlaceIsAHit)
{
    // A held piece and its place show the same picture, so with the finger a
    // whole picture width (or height) away the two boxes share just an edge.
    const int set = 2;
    const int piece = 3;
    const pipes::Board& b = board(set);
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(pieceFile(set, piece), w, h));
    const DesignPoint t = b.targets[piece - 1];
    struct Case {
        DesignPoint drop;
        bool hit;
    };
    const Case cases[] = {
        {{t.x + w, t.y}, true},
        {{t.x - w, t.y - h}, true}, // corners touching
        {{t.x + w + 1, t.y}, false},
        {{t.x, t.y + h + 1}, false},
    };
    for (const Case& c : cases) {
        ScriptResult run = runScript(openSet(set) + drag(b.homes[piece - 1], c.drop) + "wait 1\ndump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        PieceNodes n = nodesOf(run.lastDump(), set, piece);
        expectAt(n.piece, c.hit ? t : b.homes[piece - 1], c.hit ? "jumped into place" : "back home");
        EXPECT_EQ(run.count(kPlacementBurst), c.hit ? 1u : 0u) << c.drop.x << " " << c.drop.y;
    }
}

TEST(PipeFixing, PipePictureOnTheThirdLevelPageStartsThePuzzle)
{
    // Two page turns (each slide locks the buttons for 1.5 s), then the
    // pipe picture: its squash takes 0.6 s before the puzzle replaces the page.
    ScriptResult run =
        runScript("start LevelScreen\nrandom 4\nwait 0.5\n" + tap(shell::level::kNextAt) + wait(2) +
                  tap(shell::level::kNextAt) + wait(2) + tap(shell::level::kPipesAt) + wait(1) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.count("screen pipeFixing"), 1u);
    const DumpNode* layer = run.lastDump().findKind("Layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->screenClass, "pipeFixing");
    EXPECT_NE(run.lastDump().findTex(board(5).shadowFile), nullptr);
}

TEST(PipeFixing, LevelAndShareButtonsAnswerOnThePuzzle)
{
    // A HUD button does not end the touch: a loose piece lying under it (one
    // just missed and sliding home) is picked up by the same tap.
    const DesignPoint level = pipes::kLevelButtonAt, share = pipes::kShareButtonAt;
    const DesignPoint home = board(1).homes[0];
    struct Case {
        DesignPoint tap;
        const char* expect;
        bool pieceUnder;
    };
    const Case cases[] = {
        {level, "screen Exit_PopUp_Ad_View", false},
        {share, "bridge Show_More_Games", false},
        {level, "screen Exit_PopUp_Ad_View", true},
        {share, "bridge Show_More_Games", true},
    };
    for (const Case& c : cases) {
        std::string script = openSet(1);
        if (c.pieceUnder) script += drag(home, c.tap) + "wait 0.1\n";
        ScriptResult run = runScript(script + at("tap", c.tap) + "wait 0.2\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.count(c.expect), 1u) << c.expect;
        EXPECT_EQ(run.count("play button.mp3"), 1u);
        EXPECT_EQ(run.count(kPickSound), c.pieceUnder ? 2u : 0u) << c.expect;
    }
}

// Random play with two fingers: whatever happens, once every finger is up
// and the pieces have settled, each piece is either loose at home or placed
// exactly on its target, and the pipe is finished only when all are placed.
TEST(PipeFixing, RandomTwoFingerPlayLeavesEveryPieceHomeOrPlaced)
{
    for (int set = 1; set <= pipes::kBoardCount; ++set) {
        const pipes::Board& b = board(set);
        std::mt19937 rng(1000 + set);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        auto near = [&](DesignPoint p, int spread) {
            return DesignPoint{p.x + pick(2 * spread + 1) - spread, p.y + pick(2 * spread + 1) - spread};
        };
        auto anywhere = [&]() {
            // Anywhere but the level button, whose popup would end the play.
            DesignPoint p{float(pick(1024)), float(130 + pick(638))};
            return p;
        };
        std::string script = openSet(set);
        bool down[2] = {false, false};
        for (int k = 0; k < 400; ++k) {
            int finger = pick(4) == 0 ? 1 : 0;
            int piece = pick(b.pieces.last);
            int roll = pick(10);
            DesignPoint p = roll < 4 ? near(b.homes[piece], 30) : roll < 8 ? near(b.targets[piece], 25) : anywhere();
            const char* verb = !down[finger] ? "down" : pick(3) == 0 ? "up" : "move";
            script += at(verb, p, finger);
            down[finger] = std::string(verb) != "up";
            if (pick(8) == 0) script += "wait 0.3\n";
        }
        for (int f = 0; f < 2; ++f)
            if (down[f]) script += "up 600 600 " + std::to_string(f) + "\n";
        script += "wait 2\ndump\n";
        ScriptResult run = runScript(script);
        ASSERT_EQ(run.status, 0) << run.err;

        int placed = 0;
        for (int i = 1; i <= b.pieces.last; ++i) {
            PieceNodes n = nodesOf(run.lastDump(), set, i);
            ASSERT_NE(n.piece, nullptr);
            const std::string what = "set " + std::to_string(set) + " piece " + std::to_string(i);
            if (n.piece->rot == 1) {
                ++placed;
                expectAt(n.piece, b.targets[i - 1], what + " placed");
            } else {
                EXPECT_EQ(n.piece->rot, 0) << what;
                expectAt(n.piece, b.homes[i - 1], what + " at home");
            }
            EXPECT_TRUE(n.target->op == 0 || n.target->op == 50) << what;
        }
        EXPECT_EQ(run.count(kPlacementBurst), size_t(placed)) << "set " << set;
        EXPECT_EQ(run.count(kFinishingBurst), placed == b.pieces.last ? 1u : 0u) << "set " << set;
    }
}

// ---------------------------------------------------------------------------
// The random set
// ---------------------------------------------------------------------------

TEST(PipeFixing, EverySetTurnsUpOverManyScreens)
{
    // The real random source: no queued values. 60 screens miss one of the
    // five sets with a chance of about 1 in 100000.
    const int runs = 60;
    std::vector<std::future<ScriptResult>> pending;
    for (int k = 0; k < runs; ++k)
        pending.push_back(
            std::async(std::launch::async, [] { return runScript("start pipeFixing\nwait 0.1\ndump\n"); }));
    std::set<int> seen;
    for (auto& f : pending) {
        ScriptResult run = f.get();
        ASSERT_EQ(run.status, 0) << run.err;
        int found = 0;
        for (int set = 1; set <= pipes::kBoardCount; ++set)
            if (run.lastDump().findTex(board(set).shadowFile)) {
                seen.insert(set);
                ++found;
            }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(seen.size(), size_t(pipes::kBoardCount));
}

} // namespace
