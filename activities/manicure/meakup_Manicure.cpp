#include "activities/manicure/meakup_Manicure.h"

#include "bridge/VideoBridge.h"
#include "engine/action/Action.h"
#include "engine/audio/Audio.h"

#include <cstdio>
#include <string>

using eng::Vec2;

int makeup_color = 0;
int makeup_pattern = 0;
int makeup_decoration = 0;
int makeup_clipart = 0;

// --- layout -------------------------------------------------------------------

namespace {

constexpr int kPlaces = 5;           // items per panel page

// Tips of the overgrown nails, and the filed nails under them. The meshes are
// listed in their own order: mesh 2 lies under tip 3 and mesh 3 under tip 2.
constexpr DesignPoint kLongNails[meakup_Manicure::kNailCount] = {{536, 339}, {486, 259}, {396, 188}, {291, 162}};
constexpr DesignPoint kMeshes[meakup_Manicure::kNailCount] = {{529, 352}, {374, 211}, {466, 282}, {280, 178}};
constexpr DesignPoint kSparkles[meakup_Manicure::kNailCount] = {{528, 351}, {373, 213}, {463, 281}, {279, 178}};
// A nail that has just shone up sparkles; they are looked at top finger first.
constexpr int kSparkleOrder[meakup_Manicure::kNailCount] = {0, 2, 1, 3};

constexpr DesignPoint kCutterRest = {694, 234};
constexpr DesignPoint kCutterAway = {1200, 234};
constexpr DesignPoint kFileArrival = {712, 212};
constexpr DesignPoint kFileAway = {1200, 212};
// The tools' working areas, from the tool's centre, in scene units.
constexpr DesignPoint kCutterProbeOffset = {-60, 25};
constexpr DesignPoint kFileProbeOffset = {-90, 40};

constexpr DesignPoint kPanelIn = {888, 384};
constexpr DesignPoint kNextShown = {884, 67};
constexpr DesignPoint kNextAway = {1200, 67};
constexpr DesignPoint kPrevShown = {883, 562};
constexpr DesignPoint kPrevAway = {1200, 562};
constexpr DesignPoint kParking = {1200, 479};       // items and badges not on the page

// Badges sit on the odd items: 1, 3, 5 on page 1, 7, 9 on page 2.
constexpr DesignPoint kBadgePlaces[meakup_Manicure::kBadgesPerCategory] = {
    {886, 497}, {882, 322}, {885, 138}, {887, 415}, {883, 227},
};
constexpr int kBadgePlaceOfPage[2][3] = {{1, 3, 5}, {2, 4, 0}};   // the place k each badge pops with

struct CategoryInfo {
    int* unlock;
    const char* thumbPattern;
    const char* overlayPattern;
    DesignPoint overlayPos;
    DesignPoint iconPos;                  // on the panel
    DesignPoint places[2][kPlaces];       // page 1, page 2
    int firstBadge;                 // into `badges`
    int pageSteps[2];               // setAction_objectsComesIN of page 1 and page 2
    int openSteps[2];               // the steps an icon touch runs, in order
};

// Indexed by category number - 1: colour, pattern, decoration, clip-art.
constexpr CategoryInfo kCategories[meakup_Manicure::kCategoryCount] = {
    // assets: 1..10
    {&makeup_color, "nail_colour_thumb_%d.png", "nail_colour_%d.png", {404, 264}, {973, 499},
     {{{885, 498}, {884, 408}, {884, 316}, {887, 225}, {887, 132}},
      {{885, 498}, {884, 408}, {884, 316}, {887, 225}, {887, 132}}},
     5, {5, 6}, {5, 3}},
    // assets: 1..10
    {&makeup_pattern, "pattern_thumb_%d.png", "pattern_%d.png", {404, 264}, {970, 378},
     {{{884, 490}, {881, 409}, {882, 323}, {883, 234}, {883, 144}},
      {{884, 490}, {881, 409}, {882, 323}, {883, 234}, {883, 144}}},
     10, {7, 8}, {7, 3}},
    // assets: 1..10
    {&makeup_decoration, "nail_decoration_thumb_%d.png", "nail_%d.png", {239, 478}, {959, 273},
     {{{878, 503}, {887, 402}, {879, 328}, {883, 229}, {889, 130}},
      {{878, 503}, {879, 411}, {887, 320}, {883, 229}, {889, 130}}},
     15, {10, 11}, {10, 3}},
    // assets: 1..10
    {&makeup_clipart, "clipart_thumb_%d.png", "nail_clipart_%d.png", {404, 264}, {969, 133},
     {{{886, 497}, {885, 415}, {882, 322}, {883, 227}, {885, 138}},
      {{886, 499}, {887, 415}, {888, 320}, {883, 227}, {885, 138}}},
     0, {1, 2}, {3, 1}},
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
    meakup_Manicure::Clipart, meakup_Manicure::Colour, meakup_Manicure::Pattern, meakup_Manicure::Decoration,
};
// When filing ends the icons pop up one after the other, top to bottom.
constexpr float kIconPopDelay[meakup_Manicure::kCategoryCount] = {2.7f, 2.8f, 2.9f, 3.0f};

const CategoryInfo& info(int category) { return kCategories[category - 1]; }

std::string numbered(const char* pattern, int n)
{
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

eng::FiniteTimeAction* easedMoveTo(float seconds, const Vec2& to) {
    return eng::EaseBackInOut::create(eng::MoveTo::create(seconds, to));
}

// The pop of a freshly placed item: later places come in a little later and slower.
eng::FiniteTimeAction* popIn(int place)
{
    const float grow = 0.4f + 0.1f * place;
    return eng::Sequence::create({
        eng::DelayTime::create(0.05f * place),
        eng::ScaleTo::create(grow, 1.1f),
        eng::DelayTime::create(0.3f),
        eng::ScaleTo::create(grow, 1.0f),
    });
}

}  // namespace

// --- creation -----------------------------------------------------------------

bool meakup_Manicure::init()
{
    if (!initFrame("meakup_Manicure", "manicure_view_bg.png")) return false;

    hand = addSprite("manicure_view_nail_hand.png", Vec2(240, 476));
    for (int n = 0; n < kNailCount; ++n)
        // assets: 1..4
        longNails[n] = addSprite(numbered("hand_big_nail_%d.png", n + 1), vec(kLongNails[n]));
    for (int n = 0; n < kNailCount; ++n) {
        // assets: 1..4
        nailMeshes[n] = addSprite(numbered("nail_mesh_%d.png", n + 1), vec(kMeshes[n]));
        nailMeshes[n]->setOpacity(0);
    }

    cutter = addSprite("nail_cutter_1.png", vec(kCutterAway));
    cutterSlide = cutter->runAction(easedMoveTo(1.2f, scaled(vec(kCutterRest))));
    cutterProbe = addSprite("nail_mesh_1.png", vec(kCutterAway));
    cutterProbe->setOpacity(0);
    fileTool = addSprite("nail_mesh_tool.png", vec(kFileAway));
    fileProbe = addSprite("nail_mesh_1.png", vec(kCutterAway));
    fileProbe->setOpacity(0);

    panel = addSprite("panel.png", Vec2(1200, 384));
    panelNextButton = addSprite("panel_next_button.png", vec(kNextAway));
    panelPrevButton = addSprite("panel_privious_button.png", vec(kPrevAway));
    for (const IconStart& icon : kIconStarts) {
        icons[icon.category - 1] = addSprite(icon.file, vec(icon.pos));
        icons[icon.category - 1]->setScale(0);
    }
    for (int i = 1; i <= kItemCount; ++i) {
        for (int c = Colour; c <= Clipart; ++c) {
            eng::Sprite* thumb = addSprite(numbered(info(c).thumbPattern, i), Vec2(1200, 234));
            thumb->setScale(0);
            thumbnails[c - 1][i - 1] = thumb;
        }
    }
    for (eng::Sprite*& badge : badges) {
        badge = addSprite("video_btn.png", Vec2(1200, 234));
        badge->setScale(0.6f);
    }
    // Stacked colour, pattern, decoration, clip-art, so one of each can be worn.
    for (int c = Colour; c <= Clipart; ++c) {
        overlays[c - 1] = addSprite(numbered(info(c).overlayPattern, 1), vec(info(c).overlayPos));
        overlays[c - 1]->setVisible(false);
    }
    addHud(Vec2(53, 530), Vec2(53, 417), 1);

    schedule("genric_var_Action", [this](float dt) { genric_var_Action(dt); }, 0.1f);
    registerTouch(true);
    return true;
}

// --- numbered steps -------------------------------------------------------------

void meakup_Manicure::setAction_nailObj(int kind)
{
    if (kind != 1) return;
    for (int c = Colour; c <= Clipart; ++c) icons[c - 1]->setPosition(scaled(vec(info(c).iconPos)));
}

void meakup_Manicure::Add_show() { VideoBridge::Show_Video(); }

void meakup_Manicure::genric_var_Action(float dt)
{
    (void)dt;
    for (int c = Colour; c <= Clipart; ++c) {
        if (*info(c).unlock != 2) continue;
        for (int j = 0; j < kBadgesPerCategory; ++j) badges[info(c).firstBadge + j]->setVisible(false);
    }
}

void meakup_Manicure::setAction_objectsComesIN(int step)
{
    switch (step) {
    case 1: showPage(Clipart, 1); break;
    case 2: showPage(Clipart, 2); break;
    case 3: panelNextButton->setPosition(scaled(vec(kNextShown))); break;
    case 4: panelPrevButton->setPosition(scaled(vec(kPrevShown))); break;
    case 5: showPage(Colour, 1); break;
    case 6: showPage(Colour, 2); break;
    case 7: showPage(Pattern, 1); break;
    case 8: showPage(Pattern, 2); break;
    case 9: clearPanel(); break;
    case 10: showPage(Decoration, 1); break;
    case 11: showPage(Decoration, 2); break;
    default: break;
    }
}

void meakup_Manicure::setAction_setTexture(int category)
{
    if (category < Colour || category > Clipart) return;
    eng::Sprite* overlay = overlays[category - 1];
    overlay->setVisible(true);
    overlay->setTexture(numbered(info(category).overlayPattern, selectedItem));
}

void meakup_Manicure::setAction_Particles(int kind)
{
    if (kind == 1) finishParticles = addParticles("Background_Manucure.plist", Vec2(473, 393), 5);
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
    const Vec2 parking = scaled(vec(kParking));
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

    const CategoryInfo& c = info(category);
    for (int k = 1; k <= kPlaces; ++k) {
        eng::Sprite* thumb = thumbnails[category - 1][(page - 1) * kPlaces + k - 1];
        thumb->setPosition(scaled(vec(c.places[page - 1][k - 1])));
        thumb->runAction(popIn(k));
    }
    const int firstBadge = page == 1 ? 1 : 4;
    const int badgesOnPage = page == 1 ? 3 : 2;
    for (int b = 0; b < badgesOnPage; ++b) {
        const int j = firstBadge + b;   // the category's badge number, 1-5
        eng::Sprite* badge = badges[c.firstBadge + j - 1];
        badge->setPosition(scaled(vec(kBadgePlaces[j - 1])));
        badge->runAction(popIn(kBadgePlaceOfPage[page - 1][b]));
    }
}

void meakup_Manicure::touchPanel()
{
    for (int category : kIconTestOrder) {
        if (category == openCategory() || !hit(icons[category - 1])) continue;
        playSound("button.mp3");
        panelNextButton->setPosition(scaled(vec(kNextAway)));
        panelPrevButton->setPosition(scaled(vec(kPrevAway)));
        const int first = info(category).openSteps[0];
        const int second = info(category).openSteps[1];
        icons[category - 1]->runAction(eng::Sequence::create({
            eng::ScaleTo::create(0.3f, 0.9f),
            eng::DelayTime::create(0.2f),
            eng::ScaleTo::create(0.3f, 1.0f),
            eng::CallFunc::create([this] { setAction_objectsComesIN(9); }),
            eng::CallFunc::create([this, first] { setAction_objectsComesIN(first); }),
            eng::CallFunc::create([this, second] { setAction_objectsComesIN(second); }),
        }));
        setOpenCategory(category);
    }

    for (int category = Colour; category <= Clipart; ++category) {
        for (int i = 1; i <= kItemCount; ++i) {
            eng::Sprite* thumb = thumbnails[category - 1][i - 1];
            if (!hit(thumb)) continue;
            int& unlock = *info(category).unlock;
            if (i % 2 == 1 && unlock == 0) {
                // The unlock does not wait for the video; this touch only unlocks.
                Add_show();
                unlock = 2;
                return;
            }
            playSound("sound 8.mp3");
            playSound("selected.mp3");
            selectedItem = i;
            // The overlay takes `selectedItem` when the bounce ends, not the
            // number touched now: a quicker second touch wins for both.
            thumb->runAction(eng::Sequence::create({
                eng::ScaleTo::create(0.2f, 0.9f),
                eng::ScaleTo::create(0.2f, 1.1f),
                eng::ScaleTo::create(0.2f, 1.0f),
                eng::CallFunc::create([this, category] { setAction_setTexture(category); }),
                eng::CallFunc::create([this] { setAction_Particles(1); }),
                eng::CallFunc::create([this] { setRandom_Sound(); }),
            }));
        }
    }

    if (hit(panelNextButton)) {
        playSound("sound 12.mp3");
        if (const int c = openCategory()) {
            const int step = info(c).pageSteps[1];
            panelNextButton->runAction(eng::Sequence::create({
                eng::CallFunc::create([this] { setAction_objectsComesIN(9); }),
                eng::DelayTime::create(0.2f),
                eng::CallFunc::create([this, step] { setAction_objectsComesIN(step); }),
                eng::CallFunc::create([this] { setAction_objectsComesIN(4); }),
            }));
        }
        panelNextButton->setPosition(scaled(vec(kNextAway)));
    }
    if (hit(panelPrevButton)) {
        playSound("sound 12.mp3");
        if (const int c = openCategory()) {
            const int step = info(c).pageSteps[0];
            panelPrevButton->runAction(eng::Sequence::create({
                eng::CallFunc::create([this] { setAction_objectsComesIN(9); }),
                eng::DelayTime::create(0.2f),
                eng::CallFunc::create([this, step] { setAction_objectsComesIN(step); }),
                eng::CallFunc::create([this] { setAction_objectsComesIN(3); }),
            }));
        }
        panelPrevButton->setPosition(scaled(vec(kPrevAway)));
    }
}

// --- touches --------------------------------------------------------------------

bool meakup_Manicure::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    if (cutterStage == 0 && hit(cutter)) {
        stopSlide(cutter, cutterSlide);
        playSound("pick_up_tool.mp3");
        // Snips on and on; a release leaves it snipping, each pick adds one more.
        cutter->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::DelayTime::create(0.5f),
            // assets: 1,2
            eng::Animate::create("nail_cutter_%d.png", 1, 2, 0.3f),
        })));
        cutterStage = 1;
    }
    if (fileStage == 0 && hit(fileTool)) {
        stopSlide(fileTool, fileSlide);
        playSound("scrubcream_pick.mp3");
        loopSoundId = loopSound("towel_use.mp3");
        eng::Audio::get()->pauseEffect(loopSoundId);
        fileStage = 1;
    }
    touchPanel();
    return true;
}

void meakup_Manicure::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);

    if (cutterStage == 1) {
        cutter->setPosition(touchPoint);
        cutterProbe->setPosition(touchPoint + vec(kCutterProbeOffset));
        cutUnder();
        if (cutCount == kNailCount) finishCutting();
    }
    if (fileStage == 1) {
        fileTool->setPosition(touchPoint);
        fileProbe->setPosition(touchPoint + vec(kFileProbeOffset));
        fileUnder();
    }
}

void meakup_Manicure::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    const Vec2 rest = scaled(vec(kCutterRest));

    if (cutterStage == 1) {
        cutterStage = 0;
        cutterSlide = cutter->runAction(eng::MoveTo::create(0.9f, rest));
    }
    if (fileStage == 1) {
        fileStage = 0;
        eng::Audio::get()->pauseEffect(loopSoundId);
        // The file goes to the cutter's resting place, not to where it arrived.
        fileSlide = fileTool->runAction(eng::MoveTo::create(0.9f, rest));
    }
}

// --- cutting and filing ---------------------------------------------------------

void meakup_Manicure::cutUnder()
{
    const eng::Rect probe = cutterProbe->getBoundingBox();
    for (eng::Sprite* nail : longNails) {
        // Rotation 1 marks a cut tip, so each is cut once.
        if (nail->getRotation() != 0 || !nail->getBoundingBox().intersectsRect(probe)) continue;
        nail->setRotation(1);
        const Vec2 at = nail->getPosition();
        nail->runAction(eng::JumpTo::create(1.0f, Vec2(at.x, at.y - 500), 200, 1));
        playSound("rack.mp3");
        ++cutCount;
    }
}

void meakup_Manicure::finishCutting()
{
    cutterStage = 2;
    cutter->stopAllActions();
    cutter->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.2f),
        eng::MoveTo::create(0.9f, scaled(vec(kCutterRest))),
        eng::CallFunc::create([this] { setAction_Particles(1); }),
        eng::CallFunc::create([this] { setRandom_Sound(); }),
        eng::DelayTime::create(0.3f),
        easedMoveTo(0.9f, scaled(vec(kCutterAway))),
    }));
    fileSlide = fileTool->runAction(eng::Sequence::create({
        eng::DelayTime::create(3.0f),
        easedMoveTo(1.2f, scaled(vec(kFileArrival))),
    }));
}

void meakup_Manicure::fileUnder()
{
    const eng::Rect probe = fileProbe->getBoundingBox();
    bool covered[kNailCount] = {};
    for (int n = 0; n < kNailCount; ++n) covered[n] = nailMeshes[n]->getBoundingBox().intersectsRect(probe);
    for (int m = 0; m < kNailCount; ++m) {
        if (!covered[m]) continue;
        eng::Sprite* mesh = nailMeshes[m];
        eng::Audio::get()->resumeEffect(loopSoundId);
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
    fileStage = 2;
    eng::Audio::get()->stopEffect(loopSoundId);
    for (eng::Sprite* mesh : nailMeshes) mesh->setOpacity(255);
    fileTool->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.5f, scaled(vec(kFileArrival))),
        eng::DelayTime::create(0.2f),
        eng::CallFunc::create([this] { setAction_Particles(1); }),
        eng::CallFunc::create([this] { setRandom_Sound(); }),
        eng::DelayTime::create(0.5f),
        eng::MoveTo::create(0.5f, scaled(vec(kFileAway))),
    }));
    panel->runAction(eng::Sequence::create({
        eng::DelayTime::create(1.5f),
        eng::MoveTo::create(1.0f, scaled(vec(kPanelIn))),
        eng::CallFunc::create([this] { setAction_nailObj(1); }),
    }));
    for (int c = Colour; c <= Clipart; ++c) {
        icons[c - 1]->runAction(eng::Sequence::create({
            eng::DelayTime::create(kIconPopDelay[c - 1]),
            eng::ScaleTo::create(0.4f, 1.2f),
            eng::DelayTime::create(0.2f),
            eng::ScaleTo::create(0.4f, 1.0f),
        }));
    }
}
