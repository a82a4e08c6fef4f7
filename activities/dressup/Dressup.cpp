// The dress-up wardrobe: layout, panel pages, unlocks and dressing.
#include "activities/dressup/Dressup.h"

#include "activities/dressup/layout.h"
#include "activities/kit/Unlocks.h"
#include "bridge/VideoBridge.h"
#include "engine/scene/ParticleSystem.h"
#include "frame/Actions.h"

#include <cstdio>
#include <string>
#include <vector>

int genric_dress = 0;
int genric_hat = 0;
int genric_goggles = 0;
int genric_bow = 0;
int genric_shooes = 0;

using namespace act;
using namespace dressup;

namespace {

// One row per category, in category order (dress .. shoes); the places are
// the layout's, in the same order.
struct Category {
    const char* icon;
    float popDelay;            // the icon pops in after this long
    NumberedAssets thumbs;     // the panel's item pictures, by item number
    NumberedAssets worn;       // the same items on the kitten
    const char* wornFirst;     // what the kitten wears on arrival
    int firstPage, secondPage; // panel page steps
    float secondPageDelay;     // wait before page 2 slides in after "next"
    int* unlock;
};

// One category a row, as the wardrobe's icons stand.
// clang-format off
constexpr Category kCategoryTable[kCategories] = {
    {"dress_up_view_dress_icon.png", 1.3f,
     {"dress_up_view_dress_tumb_%d.png", 1, 10}, {"dress_up_view_dress_%d.png", 1, 10},
     "dress_up_view_dress_1.png", Dressup::kDressPage1, Dressup::kDressPage2, 0.2f, &genric_dress},
    {"dress_up_view_hat_icon.png", 1.6f,
     {"dress_up_view_hat_thumb_%d.png", 1, 10}, {"dress_up_view_hat_%d.png", 1, 10},
     "dress_up_view_hat_1.png", Dressup::kHatPage1, Dressup::kHatPage2, 0, &genric_hat},
    {"dress_up_view_goggles_icon.png", 1.9f,
     {"dress_up_view_goggles_thumb_%d.png", 1, 10}, {"dress_up_view_goggles_%d.png", 1, 10},
     "dress_up_view_goggles_1.png", Dressup::kGogglesPage1, Dressup::kGogglesPage2, 0, &genric_goggles},
    {"dress_up_view_bow_icon.png", 2.02f,
     {"dress_up_view_tail_bow_thumb_%d.png", 1, 10}, {"dress_up_view_tail_bow_%d.png", 1, 10},
     "dress_up_view_tail_bow_1.png", Dressup::kBowPage1, Dressup::kBowPage2, 0, &genric_bow},
    {"dress_up_view_shoos_icon.png", 2.05f,
     {"dress_up_view_shoes_thumb_%d.png", 1, 10}, {"dress_up_view_shoes_%d.png", 1, 10},
     "dress_up_view_shoes_1.png", Dressup::kShoesPage1, Dressup::kShoesPage2, 0, &genric_shooes},
};
// clang-format on

// The worn items go on in this order, so the dress covers the shoes' tops,
// the hat and goggles sit over the dress and the bow over everything.
constexpr int kWornOrder[kCategories] = {5, 1, 2, 3, 4};

constexpr float kSlideTime = 1.1f;       // panel and page slides
constexpr float kButtonSlideTime = 0.9f; // page buttons
constexpr float kLockTime = 1.0f;

eng::Vec2 leftEdge(DesignPoint p) { return eng::Vec2(-p.x, p.y); }

// The place of item i, and the badge it carries if it is odd; counted from 1,
// as the item pictures are.
int placeOf(int item) { return (item - 1) % Dressup::kPlaces + 1; }
int badgeOf(int item) { return item % 2 == 1 ? (item + 1) / 2 : 0; }

} // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

bool Dressup::init()
{
    if (!initFrame("Dressup", "dress_up_view_bg.png")) return false;

    kittyShadow = addSprite("dress_up_view_kitty_shadow.png", vec(kShadowAt));
    kitty = addSprite("dress_up_view_kitty.png", vec(kKittyAt));
    panel = addSprite("dress_up_view_panel.png", vec(kPanelOut));
    for (int c = 0; c < kCategories; ++c) {
        categoryIcons[c] = addSprite(kCategoryTable[c].icon, vec(kIconAt[c]));
        categoryIcons[c]->setScale(0);
    }
    // Item by item, each category in turn; thumbnails keep their own size.
    for (int i = 1; i <= kItems; ++i) {
        for (int c = 0; c < kCategories; ++c) {
            eng::Sprite* t = addSprite(kCategoryTable[c].thumbs.name(i), vec(kThumbStart));
            t->setScale(1);
            thumbnails[c][i - 1] = t;
        }
    }
    for (int c : kWornOrder) {
        const Category& cat = kCategoryTable[c - 1];
        wornItems[c - 1] = addSprite(cat.wornFirst, vec(kWornAt[c - 1]));
    }
    panelPrevButton = addSprite("dress_up_view_panel_privious_button.png", vec(kPrevOut));
    panelNextButton = addSprite("dress_up_view_panel_next_button.png", vec(kNextOut));

    panel->runAction(easedMoveTo(kSlideTime, place(kPanelIn)));
    for (int c = 0; c < kCategories; ++c) {
        categoryIcons[c]->runAction(seq({
            wait(kCategoryTable[c].popDelay),
            eng::ScaleTo::create(0.5f, 1.1f * scaleX, 1.1f * scaleY),
            wait(0.3f),
            eng::ScaleTo::create(0.5f, scaleX, scaleY),
        }));
    }

    for (int c = 0; c < kCategories; ++c)
        for (int j = 0; j < kBadges; ++j) badges[c][j] = addSprite("video_btn.png", vec(kBadgeStart));
    addHud(vec(kLevelButtonAt), vec(kShareButtonAt), 0);

    setActionOn_dressComes(kResetPages);
    schedule(
        "genric_var_Action", [this](float dt) { genric_var_Action(dt); }, 0.1f);
    registerTouch(true);
    return true;
}

// ---------------------------------------------------------------------------
// Panel pages
// ---------------------------------------------------------------------------

void Dressup::slideTo(eng::Sprite* s, eng::RefPtr<eng::Action>& slide, int at)
{
    slide = s->runAction(easedMoveTo(kSlideTime, place(kPlacePoints[at - 1])));
}

void Dressup::setActionOn_dressComes(int n)
{
    if (n == kResetPages) {
        // A page that is still sliding in would keep adding its remaining
        // motion after the jump and land half over the next page: stop it.
        for (int c = 0; c < kCategories; ++c) {
            for (int i = 1; i <= kItems; ++i) {
                stopSlide(thumbnails[c][i - 1], thumbnailSlides[c][i - 1]);
                thumbnails[c][i - 1]->setPosition(scaled(leftEdge(kPlacePoints[placeOf(i) - 1])));
            }
            for (int j = 1; j <= kBadges; ++j) {
                stopSlide(badges[c][j - 1], badgeSlides[c][j - 1]);
                badges[c][j - 1]->setPosition(scaled(leftEdge(kPlacePoints[j - 1])));
            }
        }
        return;
    }
    for (int c = 0; c < kCategories; ++c) {
        const Category& cat = kCategoryTable[c];
        int page = n == cat.firstPage ? 1 : n == cat.secondPage ? 2 : 0;
        if (page == 0) continue;
        for (int at = 1; at <= kPlaces; ++at) {
            int item = (page - 1) * kPlaces + at;
            slideTo(thumbnails[c][item - 1], thumbnailSlides[c][item - 1], at);
            if (int j = badgeOf(item)) slideTo(badges[c][j - 1], badgeSlides[c][j - 1], at);
        }
        return;
    }
}

// ---------------------------------------------------------------------------
// Unlocks
// ---------------------------------------------------------------------------

void Dressup::genric_var_Action(float dt)
{
    (void)dt;
    for (int c = 0; c < kCategories; ++c) {
        if (*kCategoryTable[c].unlock != unlocks::kUnlocked) continue;
        for (int j = 0; j < kBadges; ++j) badges[c][j]->setVisible(false);
    }
}

void Dressup::Add_show() { VideoBridge::Show_Video(); }

// ---------------------------------------------------------------------------
// Touch
// ---------------------------------------------------------------------------

int& Dressup::openFlag(int c)
{
    switch (c) {
    case 1:
        return dressOpen;
    case 2:
        return hatOpen;
    case 3:
        return gogglesOpen;
    case 4:
        return bowOpen;
    default:
        return shoesOpen;
    }
}

bool Dressup::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (panelLock == 0) {
        for (int c = 1; c <= kCategories; ++c)
            if (openFlag(c) == 0 && hit(categoryIcons[c - 1])) openCategory(c);
        if (hit(panelNextButton)) nextPage();
        if (hit(panelPrevButton)) previousPage();
    }

    for (int c = 1; c <= kCategories; ++c) {
        for (int i = 1; i <= kItems; ++i) {
            if (!hit(thumbnails[c - 1][i - 1])) continue;
            if (unlocks::tapUnlocks(i, *kCategoryTable[c - 1].unlock)) {
                // The video is only asked for; the category opens at once,
                // whatever the Java side shows. This tap dresses nothing.
                Add_show();
                return true;
            }
            chooseItem(c, i);
        }
    }
    return true;
}

void Dressup::lockPanel()
{
    panelLock = 1;
    scheduleOnce(
        "genralVariable", [this](float dt) { genralVariable(dt); }, kLockTime);
}

void Dressup::genralVariable(float dt)
{
    (void)dt;
    panelLock = 0;
}

void Dressup::openCategory(int c)
{
    playSound("sfx_hall_flower_1.mp3");
    int first = kCategoryTable[c - 1].firstPage;
    categoryIcons[c - 1]->runAction(seq({
        eng::RotateTo::create(0.3f, 180),
        wait(0.3f),
        eng::RotateTo::create(0.5f, 0),
        call([this] { setActionOn_dressComes(kResetPages); }),
        call([this, first] { setActionOn_dressComes(first); }),
    }));
    panelNextButton->runAction(moveTo(kButtonSlideTime, place(kNextIn)));
    panelPrevButton->setPosition(place(kPrevOut));
    for (int k = 1; k <= kCategories; ++k) openFlag(k) = k == c ? 1 : 0;
    // Page taps counted while no category was open (the hidden buttons wait
    // just off the left edge) were never acted on; carried over, they would
    // keep the count above 1 and no page would ever turn.
    panelTaps = 0;
    lockPanel();
}

void Dressup::nextPage()
{
    playSound("ovenopen.mp3");
    ++panelTaps;
    lockPanel();
    for (int c = 1; c <= kCategories; ++c) {
        if (openFlag(c) != 1 || panelTaps != 1) continue;
        const Category& cat = kCategoryTable[c - 1];
        int second = cat.secondPage;
        std::vector<eng::FiniteTimeAction*> steps;
        steps.push_back(call([this] { setActionOn_dressComes(kResetPages); }));
        if (cat.secondPageDelay > 0) steps.push_back(wait(cat.secondPageDelay));
        steps.push_back(call([this, second] { setActionOn_dressComes(second); }));
        panelNextButton->runAction(eng::Sequence::create(steps));
        panelPrevButton->runAction(moveTo(kButtonSlideTime, place(kPrevIn)));
        panelNextButton->setPosition(place(kNextOut));
        panelTaps = 0;
    }
}

void Dressup::previousPage()
{
    playSound("ovenopen.mp3");
    lockPanel();
    ++panelTaps;
    for (int c = 1; c <= kCategories; ++c) {
        if (openFlag(c) != 1 || panelTaps != 1) continue;
        int first = kCategoryTable[c - 1].firstPage;
        panelPrevButton->runAction(seq({
            call([this] { setActionOn_dressComes(kResetPages); }),
            wait(0.2f),
            call([this, first] { setActionOn_dressComes(first); }),
        }));
        panelNextButton->runAction(moveTo(kButtonSlideTime, place(kNextIn)));
        panelPrevButton->setPosition(place(kPrevOut));
        panelTaps = 0;
    }
}

// ---------------------------------------------------------------------------
// Dressing
// ---------------------------------------------------------------------------

void Dressup::chooseItem(int c, int i)
{
    playSound("button.mp3");
    playSound("SFX_cloth.mp3");
    selectedItem = i;
    // The item is read when the squash ends, so of two quick taps the later
    // one is what the kitten wears.
    thumbnails[c - 1][i - 1]->runAction(squash({
        call([this, c] { setTexture(c); }),
        call([this] { setParticle(kSparkles); }),
        call([this] { setRandom_Sound(); }),
    }));
}

void Dressup::setTexture(int c)
{
    if (c < 1 || c > kCategories) return;
    wornItems[c - 1]->setTexture(kCategoryTable[c - 1].worn.name(selectedItem));
}

void Dressup::setParticle(int n)
{
    if (n == kSparkles) addParticles("Background_Manucure.plist", vec(kSparkleAt), 0);
    playSound("Change_Sound.mp3");
}
