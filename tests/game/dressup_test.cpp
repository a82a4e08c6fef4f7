// The dress-up wardrobe played through the script host: opening categories,
// paging, dressing the kitten, the video badges and their unlocks, the panel
// lock and the quick double tap.
#include "tests/support/Journeys.h"
#include "tests/support/Playthrough.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptText.h"

#include "activities/dressup/layout.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Pt = DesignPoint;
using dressup::kIconAt;
using dressup::kPlacePoints;

// Where the wardrobe puts its page buttons, and what lies outside it.
const Pt kNext = dressup::kNextIn, kPrev = dressup::kPrevIn;
const Pt kLevelButton = dressup::kLevelButtonAt, kPopupYes = shell::popup::kYesAt;
const Pt kChooserNext = shell::level::kNextAt, kChooserDressup = shell::level::kDressupAt;

const char* const kCategoryNames[5] = {"dress", "hat", "goggles", "bow", "shoes"};
const char* const kThumbPrefix[5] = {"dress_up_view_dress_tumb_", "dress_up_view_hat_thumb_",
                                     "dress_up_view_goggles_thumb_", "dress_up_view_tail_bow_thumb_",
                                     "dress_up_view_shoes_thumb_"};
const char* const kWornPrefix[5] = {"dress_up_view_dress_", "dress_up_view_hat_", "dress_up_view_goggles_",
                                    "dress_up_view_tail_bow_", "dress_up_view_shoes_"};

const char* kVideo = "bridge Show_Video";
const char* kSparkles = "particles Background_Manucure.plist 489 337";
const char* kIconSound = "play sfx_hall_flower_1.mp3";
const char* kPageSound = "play ovenopen.mp3";
const char* kClothSound = "play SFX_cloth.mp3";

// Every icon has popped in by then (the last starts at 2.05 s).
const double kIconsReady = 2.5;
// An icon tap slides its first page in 1.1 s later, for 1.1 s.
const double kPageIn = 2.3;

std::string thumbFile(int c, int i) { return kThumbPrefix[c] + std::to_string(i) + ".png"; }
std::string wornFile(int c, int i) { return kWornPrefix[c] + std::to_string(i) + ".png"; }

// The item picture the kitten wears in category c ("" when none is found).
std::string worn(const Dump& d, int c)
{
    std::string prefix = kWornPrefix[c];
    for (const DumpNode& n : d.nodes) {
        if (n.tex.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = n.tex.substr(prefix.size());
        if (!rest.empty() && std::isdigit((unsigned char)rest[0]) &&
            rest.find_first_not_of("0123456789") == rest.find(".png"))
            return n.tex;
    }
    return "";
}

const DumpNode* thumb(const Dump& d, int c, int i) { return d.findTex(thumbFile(c, i)); }

// Badge j (1..5) of category c; badges are made category by category.
const DumpNode* badge(const Dump& d, int c, int j)
{
    auto all = d.allTex("video_btn.png");
    size_t k = size_t(c * 5 + j - 1);
    return k < all.size() ? all[k] : nullptr;
}

bool at(const DumpNode* n, Pt p) { return n && std::abs(n->x - p.x) < 0.01 && std::abs(n->y - p.y) < 0.01; }
bool atLeftEdge(const DumpNode* n, Pt p) { return at(n, {-p.x, p.y}); }

// Page `page` of category c is in the panel: its five items stand on the
// places, the other page's items wait at the left edge, badges sit on items
// 1, 3, 5, 7 and 9, and the page button leading away is in.
void expectPage(const Dump& d, int c, int page)
{
    SCOPED_TRACE(std::string(kCategoryNames[c]) + " page " + std::to_string(page));
    for (int k = 1; k <= 5; ++k) {
        int shown = (page - 1) * 5 + k, hidden = (2 - page) * 5 + k;
        EXPECT_TRUE(at(thumb(d, c, shown), kPlacePoints[k - 1])) << "item " << shown;
        EXPECT_TRUE(atLeftEdge(thumb(d, c, hidden), kPlacePoints[k - 1])) << "item " << hidden;
        if (shown % 2 == 1) {
            EXPECT_TRUE(at(badge(d, c, (shown + 1) / 2), kPlacePoints[k - 1])) << "badge on " << shown;
        }
    }
    const DumpNode* next = d.findTex("dress_up_view_panel_next_button.png");
    const DumpNode* prev = d.findTex("dress_up_view_panel_privious_button.png");
    EXPECT_TRUE(at(page == 1 ? next : prev, page == 1 ? kNext : kPrev));
    EXPECT_TRUE(at(page == 1 ? prev : next, page == 1 ? Pt{-kPrev.x, kPrev.y} : Pt{-kNext.x, kNext.y}));
}

void expectBadgesVisible(const Dump& d, int c, bool visible)
{
    for (int j = 1; j <= 5; ++j) {
        const DumpNode* b = badge(d, c, j);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->vis, visible) << kCategoryNames[c] << " badge " << j;
    }
}

bool isDressupDump(const Dump& d)
{
    for (const DumpNode& n : d.nodes)
        if (n.screenClass == "Dressup") return true;
    return false;
}

} // namespace

// The playthrough file, which the browser tests play too, is the journey built
// from the layout, line for line.
TEST(Dressup, ThePlaythroughFileIsTheJourney)
{
    const std::string file = loadPlaythrough("dressup");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file, playthroughScript(dressupJourney::whole()));
}

TEST(Dressup, TourOpensEveryCategoryPagesThroughAndDressesTheKitten)
{
    ScriptResult r = runScript(dressupJourney::tour("dump\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 16u);

    const Dump& first = r.dumps[0];
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(worn(first, c), wornFile(c, 1)) << "the kitten arrives in item 1";
        for (int i = 1; i <= 10; ++i)
            EXPECT_TRUE(atLeftEdge(thumb(first, c, i), kPlacePoints[(i - 1) % 5])) << "no category is open yet";
    }
    for (int c = 0; c < 5; ++c) {
        expectPage(r.dumps[1 + 3 * c], c, 1);
        expectPage(r.dumps[2 + 3 * c], c, 2);
        expectPage(r.dumps[3 + 3 * c], c, 1);
        EXPECT_EQ(worn(r.dumps[3 + 3 * c], c), wornFile(c, 8));
    }
    const Dump& last = r.lastDump();
    for (int c = 0; c < 5; ++c) EXPECT_EQ(worn(last, c), wornFile(c, 8)) << kCategoryNames[c];
    EXPECT_EQ(r.count(kIconSound), 5u);
    EXPECT_EQ(r.count(kPageSound), 10u);
    EXPECT_EQ(r.count(kClothSound), 5u);
    EXPECT_EQ(r.count(kSparkles), 5u);
    EXPECT_FALSE(r.has(kVideo));
    EXPECT_FALSE(r.has("missing dress_up")) << "every wardrobe picture is generated";
}

TEST(Dressup, PagesWaitBeforeSlidingInOnlyWhereTheyShould)
{
    // Going forward only the dresses wait 0.2 s for their second page; going
    // back every category waits 0.2 s for its first page.
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(kCategoryNames[c]);
        Play s("Dressup");
        s.wait(kIconsReady).tap(kIconAt[c]).wait(kPageIn).tap(kNext).wait(0.1).dump();
        s.wait(1.5).tap(kPrev).wait(0.1).dump();
        ScriptResult r = runScript(s.str());
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 2u);
        EXPECT_EQ(atLeftEdge(thumb(r.dumps[0], c, 6), kPlacePoints[0]), c == 0) << "next";
        EXPECT_TRUE(atLeftEdge(thumb(r.dumps[1], c, 1), kPlacePoints[0])) << "previous";
        EXPECT_TRUE(atLeftEdge(thumb(r.dumps[1], c, 6), kPlacePoints[0])) << "page 2 leaves at once";
    }
}

TEST(Dressup, ABadgedItemAsksForAVideoUnlocksItsCategoryAndDressesOnTheSecondTap)
{
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(kCategoryNames[c]);
        Play s("Dressup");
        s.wait(kIconsReady).tap(kIconAt[c]).wait(kPageIn).dump();
        s.tap(kPlacePoints[2]).wait(0.1).dump(); // item 3 carries badge 2
        s.wait(0.7).dump();
        s.tap(kPlacePoints[2]).wait(0.7).dump();
        ScriptResult r = runScript(s.str());
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 4u);

        expectBadgesVisible(r.dumps[0], c, true);
        EXPECT_EQ(r.count(kVideo), 1u);
        double videoAt = r.timeOf(kVideo);
        EXPECT_NEAR(videoAt, r.dumps[1].time - 0.1, 0.02);
        for (int k = 0; k < 5; ++k) expectBadgesVisible(r.dumps[1], k, k != c);
        EXPECT_EQ(worn(r.dumps[2], c), wornFile(c, 1)) << "the unlocking tap dresses nothing";
        EXPECT_EQ(r.count(kClothSound), 1u) << "only the second tap chose the item";
        EXPECT_GE(r.timeOf(kClothSound), r.dumps[2].time);
        EXPECT_EQ(worn(r.dumps[3], c), wornFile(c, 3));
    }
}

TEST(Dressup, EvenItemsAreFreeInALockedCategory)
{
    Play s("Dressup");
    s.wait(kIconsReady);
    for (int c = 0; c < 5; ++c) {
        s.tap(kIconAt[c]).wait(kPageIn).tap(kPlacePoints[1]).wait(0.7).dump(); // item 2
        s.tap(kNext).wait(1.6).tap(kPlacePoints[4]).wait(0.7).dump();          // item 10
        s.tap(kPrev).wait(1.2);
    }
    ScriptResult r = runScript(s.str());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 10u);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(worn(r.dumps[2 * c], c), wornFile(c, 2));
        EXPECT_EQ(worn(r.dumps[2 * c + 1], c), wornFile(c, 10));
    }
    EXPECT_FALSE(r.has(kVideo));
    for (int c = 0; c < 5; ++c) expectBadgesVisible(r.lastDump(), c, true);
}

TEST(Dressup, AnUnlockOutlivesTheVisitAndStaysInItsCategory)
{
    const int hat = 1, dress = 0;
    Play s("Dressup");
    s.wait(kIconsReady).tap(kIconAt[hat]).wait(kPageIn).tap(kPlacePoints[0]).wait(0.2); // unlock hats
    s.tap(kLevelButton).wait(0.3).tap(kPopupYes).wait(0.5);
    s.tap(kChooserNext).wait(1.7).tap(kChooserDressup).wait(0.55);
    for (int i = 0; i < 14; ++i) s.wait(1.0 / 60).dump(); // frame by frame through the arrival
    s.wait(kIconsReady).tap(kIconAt[hat]).wait(kPageIn).tap(kPlacePoints[4]).wait(0.7).dump(); // item 5
    s.tap(kIconAt[dress]).wait(kPageIn).tap(kPlacePoints[4]).wait(0.7).dump();                 // item 5
    ScriptResult r = runScript(s.str());
    ASSERT_EQ(r.status, 0) << r.err;

    ASSERT_EQ(r.count("screen Dressup"), 2u) << "the dress-up picture on the chooser's page 2 starts it";
    double arrived = -1;
    for (const TraceLine& l : r.lines)
        if (l.text == "screen Dressup") arrived = l.time;
    int early = 0, late = 0;
    for (const Dump& d : r.dumps) {
        if (!isDressupDump(d) || d.time > arrived + 0.5) continue;
        double age = d.time - arrived;
        if (age < 0.099) {
            ++early;
            expectBadgesVisible(d, hat, true);
        } else if (age > 0.1 + 1.0 / 60) {
            ++late;
            expectBadgesVisible(d, hat, false);
        }
        for (int c = 0; c < 5; ++c)
            if (c != hat) expectBadgesVisible(d, c, true);
    }
    EXPECT_GT(early, 0);
    EXPECT_GT(late, 0);

    EXPECT_EQ(r.count(kVideo), 2u) << "one for the hats, one for the still locked dresses";
    const Dump& hatDone = r.dumps[r.dumps.size() - 2];
    EXPECT_EQ(worn(hatDone, hat), wornFile(hat, 5)) << "a badged hat dresses at once";
    EXPECT_EQ(worn(r.lastDump(), dress), wornFile(dress, 1)) << "the dress tap only unlocked";
}

TEST(Dressup, IconsWaitForTheirPopInAndForTheLock)
{
    Play s("Dressup");
    s.wait(1.0).tap(kIconAt[0]); // t 1.0: the dress icon is still at scale 0
    s.wait(1.6).tap(kIconAt[1]); // t 2.6: hat opens
    s.wait(0.4).tap(kIconAt[2]); // 0.4 s later: ignored
    s.wait(0.3).tap(kNext);      // 0.7 s later: ignored
    s.wait(0.4).tap(kIconAt[2]); // 1.1 s after the hat: goggles open
    s.wait(0.5).tap(kNext);      // 0.5 s later: ignored
    s.wait(0.6).tap(kNext);      // 1.1 s after the goggles: page 2
    s.wait(0.5).tap(kIconAt[3]); // 0.5 s after the page tap: ignored
    s.wait(0.6).tap(kIconAt[3]); // 1.1 s after it: the bow opens
    s.wait(1.2).tap(kIconAt[3]); // the open category's icon does nothing
    s.wait(1.2).dump();
    ScriptResult r = runScript(s.str());
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<TraceLine> icon = r.grep(kIconSound), page = r.grep(kPageSound);
    ASSERT_EQ(icon.size(), 3u);
    ASSERT_EQ(page.size(), 1u);
    // Each tap takes a frame; the accepted ones land at these times.
    double hat = icon[0].time, goggles = icon[1].time, bow = icon[2].time;
    EXPECT_NEAR(hat, 2.6, 0.05);
    EXPECT_NEAR(goggles - hat, 1.1 + 2.0 / 60, 0.03);
    EXPECT_NEAR(page[0].time - goggles, 1.1 + 2.0 / 60, 0.03);
    EXPECT_NEAR(bow - page[0].time, 1.1 + 2.0 / 60, 0.03);
    // From the goggles' page 2 the bow opens on its page 1, next button in.
    expectPage(r.lastDump(), 3, 1);
}

// A tap where a hidden page button waits (before any category is open) is
// counted as a page tap that nothing acts on; it must not leave paging dead
// once a category is open.
TEST(Dressup, PagingWorksAfterATapOnAHiddenPageButton)
{
    const Pt hiddenButtons[] = {{-kNext.x, kNext.y}, {-kPrev.x, kPrev.y}};
    for (const Pt& hidden : hiddenButtons) {
        SCOPED_TRACE(hidden.y);
        Play s("Dressup");
        s.wait(kIconsReady).tap(hidden).wait(1.1);
        s.tap(kIconAt[1]).wait(kPageIn);
        s.tap(kNext).wait(1.6).dump();
        s.tap(kPrev).wait(1.6).dump();
        s.tap(kNext).wait(1.6).dump();
        ScriptResult r = runScript(s.str());
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 3u);
        EXPECT_EQ(r.count(kPageSound), 4u); // the hidden button's tap sounds too
        expectPage(r.dumps[0], 1, 2);
        expectPage(r.dumps[1], 1, 1);
        expectPage(r.dumps[2], 1, 2);
    }
}

TEST(Dressup, ItemTapsIgnoreThePanelLockAndRepeatTheirEffect)
{
    // The hat icon locks the panel, but the dresses stay in it until the hats
    // slide in 1.1 s later: a dress can still be chosen, and choosing the same
    // one again plays its effect again.
    Play s("Dressup");
    s.wait(kIconsReady).tap(kIconAt[0]).wait(kPageIn);
    s.tap(kIconAt[1]).wait(0.2).tap(kPlacePoints[1]).wait(0.3).tap(kPlacePoints[1]).wait(1.8).dump();
    ScriptResult r = runScript(s.str());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.count(kIconSound), 2u);
    EXPECT_EQ(r.count(kClothSound), 2u);
    EXPECT_EQ(r.count(kSparkles), 2u);
    EXPECT_EQ(r.count("play Change_Sound.mp3"), 2u);
    EXPECT_EQ(worn(r.lastDump(), 0), wornFile(0, 2));
    expectPage(r.lastDump(), 1, 1);
}

TEST(Dressup, TwoQuickItemTapsBothWearTheLaterItem)
{
    Play s("Dressup");
    s.raw("random 3").raw("random 7"); // the two cheers
    s.wait(kIconsReady).tap(kIconAt[0]).wait(kPageIn);
    s.tap(kPlacePoints[1]).wait(0.3).tap(kPlacePoints[3]); // items 2 and 4
    s.wait(0.35).dump().wait(0.4).dump();
    ScriptResult r = runScript(s.str());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);

    double firstTap = r.timeOf(kClothSound);
    std::vector<TraceLine> sparkles = r.grep(kSparkles);
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_NEAR(sparkles[0].time - firstTap, 0.6, 0.02);
    ASSERT_LT(sparkles[0].time, r.dumps[0].time);
    ASSERT_GT(sparkles[1].time, r.dumps[0].time);
    EXPECT_EQ(worn(r.dumps[0], 0), wornFile(0, 4)) << "the first squash already reads the later item";
    EXPECT_EQ(worn(r.dumps[1], 0), wornFile(0, 4));
    EXPECT_EQ(r.count("play Change_Sound.mp3"), 2u);
    int cheer1 = r.indexOf("play Choose_common_08.mp3"), cheer2 = r.indexOf("play wolf_win_1.mp3");
    EXPECT_GE(cheer1, 0);
    EXPECT_GT(cheer2, cheer1);
}

TEST(Dressup, APageCutShortNeverDriftsOverTheNextOne)
{
    // Halfway through the first page's slide, the next button resets the
    // panel: the first page must stay at the left edge, not glide back on.
    Play s("Dressup");
    s.wait(kIconsReady).tap(kIconAt[1]).wait(1.6).tap(kNext).wait(2.0).dump();
    ScriptResult r = runScript(s.str());
    ASSERT_EQ(r.status, 0) << r.err;
    expectPage(r.lastDump(), 1, 2);
}
