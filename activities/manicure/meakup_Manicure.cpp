#include "activities/manicure/meakup_Manicure.h"

#include "activities/kit/Progress.h"
#include "activities/kit/Unlocks.h"
#include "bridge/VideoBridge.h"
#include "frame/Actions.h"

#include <cstdio>
#include <string>

using eng::Vec2;
using namespace act;
using progress::kDealtWith;
using progress::kFresh;
using namespace manicure;

int makeup_color = 0;
int makeup_pattern = 0;
int makeup_decoration = 0;
int makeup_clipart = 0;

namespace {

// A nail that has just shone up sparkles; they are looked at top finger first.
constexpr int kSparkleOrder[meakup_Manicure::kNailCount] = {0, 2, 1, 3};

// Badges sit on the odd items, three on the first page and two on the
// second; each pops with the item at this place of its page.
constexpr int kBadgePlaceOfPage[2][3] = {{1, 3, 5}, {2, 4, 0}};

struct CategoryInfo {
    int* unlock;
    NumberedAssets thumbs;   // the panel's item pictures, by item number
    NumberedAssets overlays; // the same items on the nails
    int firstBadge;          // into `badges`
    int pageSteps[2];        // setAction_objectsComesIN of page 1 and page 2
    int openSteps[2];        // the steps an icon touch runs, in order
};

// Indexed by category number - 1, as the layout's places are: colour,
// pattern, decoration, clip-art.
constexpr CategoryInfo kCategories[meakup_Manicure::kCategoryCount] = {
    {&makeup_color,
     {"nail_colour_thumb_%d.png", 1, 10},
     {"nail_colour_%d.png", 1, 10},
     5,
     {meakup_Manicure::kColourPage1, meakup_Manicure::kColourPage2},
     {meakup_Manicure::kColourPage1, meakup_Manicure::kShowNextButton}},
    {&makeup_pattern,
     {"pattern_thumb_%d.png", 1, 10},
     {"pattern_%d.png", 1, 10},
     10,
     {meakup_Manicure::kPatternPage1, meakup_Manicure::kPatternPage2},
     {meakup_Manicure::kPatternPage1, meakup_Manicure::kShowNextButton}},
    {&makeup_decoration,
     {"nail_decoration_thumb_%d.png", 1, 10},
     {"nail_%d.png", 1, 10},
     15,
     {meakup_Manicure::kDecorationPage1, meakup_Manicure::kDecorationPage2},
     {meakup_Manicure::kDecorationPage1, meakup_Manicure::kShowNextButton}},
    {&makeup_clipart,
     {"clipart_thumb_%d.png", 1, 10},
     {"nail_clipart_%d.png", 1, 10},
     0,
     {meakup_Manicure::kClipartPage1, meakup_Manicure::kClipartPage2},
     {meakup_Manicure::kShowNextButton, meakup_Manicure::kClipartPage1}},
};

// The icons as they are made, each waiting off screen at its own height.
struct IconStart {
    int category;
    const char* file;
    DesignPoint pos;
};
constexpr IconStart kIconStarts[meakup_Manicure::kCategoryCount] = {
    {meakup_Manicure::Clipart, "clipart_icon.png", {1200, 499}},
    {meakup_Manicure::Colour, "nail_color_icon.png", {1200, 378}},
    {meakup_Manicure::Decoration, "nail_decoration_icon.png", {1200, 273}},
    {meakup_Manicure::Pattern, "pattern_icon.png", {1200, 133}},
};
// Icons answer touches in this order.
constexpr int kIconTestOrder[meakup_Manicure::kCategoryCount] = {
    meakup_Manicure::Clipart,
    meakup_Manicure::Colour,
    meakup_Manicure::Pattern,
    meakup_Manicure::Decoration,
};
// When filing ends the icons pop up one after the other, top to bottom.
constexpr float kIconPopDelay[meakup_Manicure::kCategoryCount] = {2.7f, 2.8f, 2.9f, 3.0f};

const CategoryInfo& info(int category) { return kCategories[category - 1]; }

// One of each per nail.
constexpr NumberedAssets kLongNailPictures{"hand_big_nail_%d.png", 1, 4};
constexpr NumberedAssets kNailMeshPictures{"nail_mesh_%d.png", 1, 4};
static_assert(kLongNailPictures.last == meakup_Manicure::kNailCount &&
              kNailMeshPictures.last == kLongNailPictures.last);

// The pop of a freshly placed item: later places come in a little later and slower.
eng::FiniteTimeAction* popIn(int place)
{
    const float grow = 0.4f + 0.1f * place;
    return seq({wait(0.05f * place), eng::ScaleTo::create(grow, 1.1f), wait(0.3f), eng::ScaleTo::create(grow, 1.0f)});
}

} // namespace

// --- creation -----------------------------------------------------------------

bool meakup_Manicure::init()
{
    if (!initFrame("meakup_Manicure", "manicure_view_bg.png")) return false;

    hand = addSprite("manicure_view_nail_hand.png", vec(kNailHandAt));
    for (int n = 0; n < kNailCount; ++n) longNails[n] = addSprite(kLongNailPictures.name(n + 1), vec(kLongNails[n]));
    for (int n = 0; n < kNailCount; ++n) {
        nailMeshes[n] = addSprite(kNailMeshPictures.name(n + 1), vec(kMeshes[n]));
        nailMeshes[n]->setOpacity(0);
    }

    cutter = addSprite("nail_cutter_1.png", vec(kCutterAway));
    cutterSlide = cutter->runAction(easedMoveTo(1.2f, place(kCutterRest)));
    cutterProbe = addSprite("nail_mesh_1.png", vec(kCutterAway));
    cutterProbe->setOpacity(0);
    fileTool = addSprite("nail_mesh_tool.png", vec(kFileAway));
    fileProbe = addSprite("nail_mesh_1.png", vec(kCutterAway));
    fileProbe->setOpacity(0);

    panel = addSprite("panel.png", vec(kPanelStart));
    panelNextButton = addSprite("panel_next_button.png", vec(kNextAway));
    panelPrevButton = addSprite("panel_privious_button.png", vec(kPrevAway));
    for (const IconStart& icon : kIconStarts) {
        icons[icon.category - 1] = addSprite(icon.file, vec(icon.pos));
        icons[icon.category - 1]->setScale(0);
    }
    for (int i = 1; i <= kItemCount; ++i) {
        for (int c = Colour; c <= Clipart; ++c) {
            eng::Sprite* thumb = addSprite(info(c).thumbs.name(i), vec(kItemStart));
            thumb->setScale(0);
            thumbnails[c - 1][i - 1] = thumb;
        }
    }
    for (eng::Sprite*& badge : badges) {
        badge = addSprite("video_btn.png", vec(kItemStart));
        badge->setScale(0.6f);
    }
    // Stacked colour, pattern, decoration, clip-art, so one of each can be worn.
    for (int c = Colour; c <= Clipart; ++c) {
        overlays[c - 1] = addSprite(info(c).overlays.name(1), vec(kOverlayAt[c - 1]));
        overlays[c - 1]->setVisible(false);
    }
    addHud(vec(kNailArtLevelAt), vec(kNailArtShareAt), 1);

    schedule(
        "genric_var_Action", [this](float dt) { genric_var_Action(dt); }, 0.1f);
    registerTouch(true);
    return true;
}

// --- call-backs -----------------------------------------------------------------

void meakup_Manicure::setAction_nailObj(int kind)
{
    if (kind != kPlaceIcons) return;
    for (int c = Colour; c <= Clipart; ++c) icons[c - 1]->setPosition(place(kIconAt[c - 1]));
}

void meakup_Manicure::Add_show() { VideoBridge::Show_Video(); }

void meakup_Manicure::genric_var_Action(float dt)
{
    (void)dt;
    for (int c = Colour; c <= Clipart; ++c) {
        if (*info(c).unlock != unlocks::kUnlocked) continue;
        for (int j = 0; j < kBadgesPerCategory; ++j) badges[info(c).firstBadge + j]->setVisible(false);
    }
}

void meakup_Manicure::setAction_objectsComesIN(int step)
{
    // One step a line, as the table of steps they are.
    // clang-format off
    switch (step) {
    case kClipartPage1: showPage(Clipart, 1); break;
    case kClipartPage2: showPage(Clipart, 2); break;
    case kShowNextButton: panelNextButton->setPosition(place(kNextShown)); break;
    case kShowPrevButton: panelPrevButton->setPosition(place(kPrevShown)); break;
    case kColourPage1: showPage(Colour, 1); break;
    case kColourPage2: showPage(Colour, 2); break;
    case kPatternPage1: showPage(Pattern, 1); break;
    case kPatternPage2: showPage(Pattern, 2); break;
    case kClearPanel: clearPanel(); break;
    case kDecorationPage1: showPage(Decoration, 1); break;
    case kDecorationPage2: showPage(Decoration, 2); break;
    default: break;
    }
    // clang-format on
}

void meakup_Manicure::setAction_setTexture(int category)
{
    if (category < Colour || category > Clipart) return;
    eng::Sprite* overlay = overlays[category - 1];
    overlay->setVisible(true);
    overlay->setTexture(info(category).overlays.name(selectedItem));
}

void meakup_Manicure::setAction_Particles(int kind)
{
    if (kind == kFinishBurst) finishParticles = addParticles("Background_Manucure.plist", vec(kFinishBurstAt), 5);
    playSound("Change_Sound.mp3");
}

// --- the panel ------------------------------------------------------------------

int meakup_Manicure::openCategory() const
{
    if (colourOpen == 1) return Colour;
    if (patternOpen == 1) return Pattern;
    if (decorationOpen == 1) return Decoration;
    if (clipartOpen == 1) return Clipart;
    return 0;
}

void meakup_Manicure::setOpenCategory(int category)
{
    colourOpen = category == Colour;
    patternOpen = category == Pattern;
    decorationOpen = category == Decoration;
    clipartOpen = category == Clipart;
}

void meakup_Manicure::clearPanel()
{
    // Only moved away: their scales and running pops are left as they are.
    const Vec2 parking = place(kParking);
    for (auto& row : thumbnails)
        for (eng::Sprite* thumb : row) thumb->setPosition(parking);
    for (eng::Sprite* badge : badges) badge->setPosition(parking);
}

void meakup_Manicure::showPage(int category, int page)
{
    for (auto& row : thumbnails) {
        for (eng::Sprite* thumb : row) {
            thumb->stopAllActions();
            thumb->setScale(0);
        }
    }
    for (eng::Sprite* badge : badges) {
        badge->stopAllActions();
        badge->setScale(0);
    }

    // Pages, places and badges count from 1 here, as the items' pictures do.
    const CategoryInfo& c = info(category);
    for (int k = 1; k <= kPlaces; ++k) {
        eng::Sprite* thumb = thumbnails[category - 1][(page - 1) * kPlaces + k - 1];
        thumb->setPosition(place(kItemPlaces[category - 1][page - 1][k - 1]));
        thumb->runAction(popIn(k));
    }
    const int firstBadge = page == 1 ? 1 : 4;
    const int badgesOnPage = page == 1 ? 3 : 2;
    for (int b = 0; b < badgesOnPage; ++b) {
        const int j = firstBadge + b; // the category's badge number
        eng::Sprite* badge = badges[c.firstBadge + j - 1];
        badge->setPosition(place(kBadgePlaces[j - 1]));
        badge->runAction(popIn(kBadgePlaceOfPage[page - 1][b]));
    }
}

void meakup_Manicure::touchPanel()
{
    for (int category : kIconTestOrder) {
        if (category == openCategory() || !hit(icons[category - 1])) continue;
        playSound("button.mp3");
        panelNextButton->setPosition(place(kNextAway));
        panelPrevButton->setPosition(place(kPrevAway));
        const int first = info(category).openSteps[0];
        const int second = info(category).openSteps[1];
        icons[category - 1]->runAction(seq({
            eng::ScaleTo::create(0.3f, 0.9f),
            wait(0.2f),
            eng::ScaleTo::create(0.3f, 1.0f),
            call([this] { setAction_objectsComesIN(kClearPanel); }),
            call([this, first] { setAction_objectsComesIN(first); }),
            call([this, second] { setAction_objectsComesIN(second); }),
        }));
        setOpenCategory(category);
    }

    for (int category = Colour; category <= Clipart; ++category) {
        for (int i = 1; i <= kItemCount; ++i) {
            eng::Sprite* thumb = thumbnails[category - 1][i - 1];
            if (!hit(thumb)) continue;
            if (unlocks::tapUnlocks(i, *info(category).unlock)) {
                // The unlock does not wait for the video; this touch only unlocks.
                Add_show();
                return;
            }
            playSound("sound 8.mp3");
            playSound("selected.mp3");
            selectedItem = i;
            // The overlay takes `selectedItem` when the bounce ends, not the
            // number touched now: a quicker second touch wins for both.
            thumb->runAction(seq({
                eng::ScaleTo::create(0.2f, 0.9f),
                eng::ScaleTo::create(0.2f, 1.1f),
                eng::ScaleTo::create(0.2f, 1.0f),
                call([this, category] { setAction_setTexture(category); }),
                call([this] { cheer(); }),
            }));
        }
    }

    if (hit(panelNextButton)) turnPage(panelNextButton, 2, kShowPrevButton, kNextAway);
    if (hit(panelPrevButton)) turnPage(panelPrevButton, 1, kShowNextButton, kPrevAway);
}

// A page button shows the open category's other page, brings the other
// button in and goes away itself.
void meakup_Manicure::turnPage(eng::Sprite* button, int page, int showOtherButton, const DesignPoint& away)
{
    playSound("sound 12.mp3");
    if (const int c = openCategory()) {
        const int step = info(c).pageSteps[page - 1];
        button->runAction(seq({
            call([this] { setAction_objectsComesIN(kClearPanel); }),
            wait(0.2f),
            call([this, step] { setAction_objectsComesIN(step); }),
            call([this, showOtherButton] { setAction_objectsComesIN(showOtherButton); }),
        }));
    }
    button->setPosition(place(away));
}

void meakup_Manicure::cheer()
{
    setAction_Particles(kFinishBurst);
    setRandom_Sound();
}

// --- touches --------------------------------------------------------------------

bool meakup_Manicure::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (cutterStage == kResting && hit(cutter)) {
        stopSlide(cutter, cutterSlide);
        playSound("pick_up_tool.mp3");
        // Snips on and on; a release leaves it snipping, each pick adds one more.
        cutter->runAction(forever(seq({
            wait(0.5f),
            eng::Animate::create("nail_cutter_%d.png", 1, 2, 0.3f),
        })));
        cutterStage = kHeld;
    }
    if (fileStage == kResting && hit(fileTool)) {
        stopSlide(fileTool, fileSlide);
        heldTool.pick("scrubcream_pick.mp3", "towel_use.mp3");
        fileStage = kHeld;
    }
    touchPanel();
    return true;
}

void meakup_Manicure::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (cutterStage == kHeld) {
        cutter->setPosition(touchPoint);
        cutterProbe->setPosition(touchPoint + vec(kCutterProbeOffset));
        cutUnder();
        if (cutCount == kNailCount) finishCutting();
    }
    if (fileStage == kHeld) {
        fileTool->setPosition(touchPoint);
        fileProbe->setPosition(touchPoint + vec(kFileProbeOffset));
        fileUnder();
    }
}

void meakup_Manicure::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    const Vec2 rest = place(kCutterRest);

    // The cutter has no loop: it only slides home.
    if (cutterStage == kHeld) {
        cutterStage = kResting;
        cutterSlide = cutter->runAction(moveTo(0.9f, rest));
    }
    if (fileStage == kHeld) {
        fileStage = kResting;
        // The file goes to the cutter's resting place, not to where it arrived.
        fileSlide = heldTool.letGo(fileTool, moveTo(0.9f, rest));
    }
}

// --- cutting and filing ---------------------------------------------------------

void meakup_Manicure::cutUnder()
{
    const eng::Rect probe = cutterProbe->getBoundingBox();
    for (eng::Sprite* nail : longNails) {
        // Each tip is cut once.
        if (nail->getRotation() != kFresh || !nail->getBoundingBox().intersectsRect(probe)) continue;
        nail->setRotation(kDealtWith);
        const Vec2 at = nail->getPosition();
        nail->runAction(eng::JumpTo::create(1.0f, Vec2(at.x, at.y - 500), 200, 1));
        playSound("rack.mp3");
        ++cutCount;
    }
}

void meakup_Manicure::finishCutting()
{
    cutterStage = kFinished;
    cutter->stopAllActions();
    cutter->runAction(seq({
        wait(0.2f),
        moveTo(0.9f, place(kCutterRest)),
        call([this] { cheer(); }),
        wait(0.3f),
        easedMoveTo(0.9f, place(kCutterAway)),
    }));
    fileSlide = fileTool->runAction(seq({wait(3.0f), easedMoveTo(1.2f, place(kFileArrival))}));
}

void meakup_Manicure::fileUnder()
{
    const eng::Rect probe = fileProbe->getBoundingBox();
    bool covered[kNailCount] = {};
    for (int n = 0; n < kNailCount; ++n) covered[n] = nailMeshes[n]->getBoundingBox().intersectsRect(probe);
    for (int m = 0; m < kNailCount; ++m) {
        if (!covered[m]) continue;
        eng::Sprite* mesh = nailMeshes[m];
        heldTool.works();
        // Raised by the integer part of 2.55: 0, 2, ... 250, 252.
        if (mesh->getOpacity() < 252) mesh->setOpacity(int(mesh->getOpacity() + 2.55f));
        for (int n : kSparkleOrder) {
            // Only a nail under the file sparkles: one left at 250 while the
            // file rubs the others would sparkle again on every move, no end.
            if (!covered[n] || nailMeshes[n]->getOpacity() != 250) continue;
            addParticles("Nail_effect.plist", vec(kSparkles[n]), 5);
            playSound("SFX_cloth.mp3");
        }
    }
    for (eng::Sprite* mesh : nailMeshes)
        if (mesh->getOpacity() < 250) return;
    finishFiling();
}

void meakup_Manicure::finishFiling()
{
    fileStage = kFinished;
    heldTool.finish();
    for (eng::Sprite* mesh : nailMeshes) mesh->setOpacity(255);
    fileTool->runAction(seq({
        moveTo(0.5f, place(kFileArrival)),
        wait(0.2f),
        call([this] { cheer(); }),
        wait(0.5f),
        moveTo(0.5f, place(kFileAway)),
    }));
    panel->runAction(seq({
        wait(1.5f),
        moveTo(1.0f, place(kPanelIn)),
        call([this] { setAction_nailObj(kPlaceIcons); }),
    }));
    for (int c = Colour; c <= Clipart; ++c) {
        icons[c - 1]->runAction(seq({
            wait(kIconPopDelay[c - 1]),
            eng::ScaleTo::create(0.4f, 1.2f),
            wait(0.2f),
            eng::ScaleTo::create(0.4f, 1.0f),
        }));
    }
}
