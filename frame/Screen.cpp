#include "frame/Screen.h"

#include "bridge/AdBridge.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/stage/Stage.h"
#include "frame/Actions.h"
#include "frame/ToolLayout.h"

int open_check = 0;

namespace {
Screen::PopupFactory g_exitPopupFactory = nullptr;

// The ten cheer sounds, in the order the random draw picks them.
constexpr const char* kCheerSounds[10] = {
    "Choose_common_02.mp3", "Choose_common_04.mp3",
    "Choose_common_05.mp3", "Choose_common_08.mp3",
    "Choose_common_10.mp3", "wolf_drop.mp3",
    "wolf_happy_1.mp3",     "wolf_win_1.mp3",
    "wolf_win_2.mp3",       "wow.mp3",
};

// The breathing of water drops, dealt out A, B, C, D, A along the drops and
// again from the sixth.
struct DropPulse {
    float up, upTime, hold, down, downTime;
};
constexpr DropPulse kDropPulses[] = {
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},  // A
    {0.9f, 0.4f, 0.25f, 0.8f, 0.5f}, // B
    {0.85f, 0.7f, 0.5f, 0.9f, 0.5f}, // C
    {0.7f, 0.5f, 0.3f, 0.85f, 0.5f}, // D
    {0.7f, 0.5f, 0.3f, 0.9f, 0.5f},  // A
};
constexpr int kDropPulseCount = int(sizeof kDropPulses / sizeof kDropPulses[0]);
} // namespace

void Screen::setExitPopupFactory(PopupFactory factory) { g_exitPopupFactory = factory; }

bool Screen::initFrame(const char* screenClass, const char* backgroundFile, FrameOptions opts)
{
    if (!eng::Layer::init()) return false;
    setScreenClass(screenClass);
    if (opts.hideBox) AdBridge::Hide_BoxAD();
    if (opts.backKey) setKeyboardEnabled(true);
    readWindowSize();
    if (backgroundFile && *backgroundFile) background = addSprite(backgroundFile, eng::Vec2(512, 384), 0);
    return true;
}

void Screen::readWindowSize()
{
    eng::Size win = eng::Stage::getInstance()->getWinSize();
    W = win.width;
    H = win.height;
    scaleX = W * 0.0009765625f;
    scaleY = H / 768.0f;
}

void Screen::addHud(const eng::Vec2& levelPos, const eng::Vec2& sharePos, int z)
{
    levelButton = addSprite("level_button.png", levelPos, z);
    shareButton = addSprite("share_button.png", sharePos, z);
}

void Screen::registerTouch(bool swallow)
{
    eng::TouchListener* l = eng::TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
    l->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
    l->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    l->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    eng::Stage::getInstance()->getEventDispatcher().addListenerWithSceneGraphPriority(l, this);
}

eng::Sprite* Screen::addSprite(const std::string& file, const eng::Vec2& designPos, int z, eng::Node* parent)
{
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(scaled(designPos));
    s->setScale(scaleX, scaleY);
    (parent ? parent : this)->addChild(s, z);
    return s;
}

eng::ParticleSystem* Screen::addParticles(const std::string& file, const eng::Vec2& designPos, int z, eng::Node* parent)
{
    eng::ParticleSystem* p = eng::ParticleSystem::create(file);
    p->setPosition(scaled(designPos));
    (parent ? parent : this)->addChild(p, z);
    return p;
}

eng::Sprite* Screen::addProbe(const eng::Vec2& designPos)
{
    eng::Sprite* probe = addSprite("bubble.png", designPos, 2);
    probe->setOpacity(0);
    probe->setScale(0.5f);
    return probe;
}

void Screen::addWaterDrops(eng::Sprite** drops, int count, const DesignPoint& start)
{
    for (int i = 0; i < count; ++i) {
        drops[i] = addSprite("waterDrop.png", vec(start));
        drops[i]->setFlippedY(true);
        drops[i]->setScale(0.8f);
        drops[i]->setOpacity(0);
    }
}

void Screen::startDropPulses(eng::Sprite* const* drops, const DesignPoint* places, int count)
{
    for (int i = 0; i < count; ++i) {
        const DropPulse& p = kDropPulses[i % kDropPulseCount];
        drops[i]->setPosition(place(places[i]));
        drops[i]->runAction(act::forever(act::pulse(p.up, p.upTime, p.hold, p.down, p.downTime)));
    }
}

eng::ParticleSystem* Screen::addFinalEffect(int z)
{
    eng::ParticleSystem* p = addParticles("Last.plist", eng::Vec2(523, 755), z);
    playSound("cheer_Jubilo_Tarragon.mp3");
    return p;
}

void Screen::addReward(int kind, const DesignPoint& sparklesAt, eng::ParticleSystem*& sparkles,
                       eng::ParticleSystem*& finalEffect)
{
    if (kind == kRewardSparkles) sparkles = addParticles("Background_Manucure.plist", vec(sparklesAt), 0);
    else if (kind == kRewardFinal) finalEffect = addFinalEffect(0);
    playSound("Change_Sound.mp3");
}

bool Screen::hit(const eng::Node* node) const { return node && node->getBoundingBox().containsPoint(touchPoint); }

void Screen::storeTouch(eng::Touch* touch)
{
    touchPoint = eng::Stage::getInstance()->convertToGL(touch->getLocationInView());
}

bool Screen::touchBegan(eng::Touch* touch, eng::Event*)
{
    storeTouch(touch);
    return true;
}

void Screen::touchMoved(eng::Touch* touch, eng::Event*) { storeTouch(touch); }
void Screen::touchEnded(eng::Touch* touch, eng::Event*) { storeTouch(touch); }

void Screen::hudTouchBegan()
{
    if (hit(levelButton)) {
        playSound("button.mp3");
        openExitPopup();
    }
    if (hit(shareButton)) {
        playSound("button.mp3");
        AdBridge::Show_MoreGames();
    }
}

void Screen::openExitPopup()
{
    if (open_check != 0 || !g_exitPopupFactory) return;
    if (eng::Layer* popup = g_exitPopupFactory()) addChild(popup, 100);
}

void Screen::onKeyReleased(int, eng::Event*) { openExitPopup(); }

void Screen::setRandom_Sound()
{
    uint32_t r = eng::random32() % 10;
    playSound(kCheerSounds[r]);
}

int Screen::playSound(const char* file) { return eng::Audio::get()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }
int Screen::loopSound(const char* file)
{
    int id = eng::Audio::get()->playEffect(file, true, 1.0f, 0.0f, 1.0f);
    loopIds_.push_back(id);
    return id;
}

void Screen::pickTool(const char* pickSound, const char* loopFile)
{
    playSound(pickSound);
    startToolLoop(loopFile);
}

void Screen::startToolLoop(const char* loopFile)
{
    loopSoundId = loopSound(loopFile);
    eng::Audio::get()->pauseEffect(loopSoundId);
}

void Screen::toolWorks() { eng::Audio::get()->resumeEffect(loopSoundId); }

eng::Action* Screen::letGoTool(eng::Node* tool, eng::FiniteTimeAction* slideHome)
{
    eng::Audio::get()->pauseEffect(loopSoundId);
    return tool->runAction(slideHome);
}

void Screen::finishTool() { eng::Audio::get()->stopEffect(loopSoundId); }

void Screen::stopSlide(eng::Node* tool, eng::RefPtr<eng::Action>& slide)
{
    if (slide) tool->stopAction(slide.get());
    slide = nullptr;
}

void Screen::handTool(eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayOut, const DesignPoint& handAt)
{
    onTray->setVisible(false);
    onTray->setPosition(place(trayOut));
    inHand->setPosition(place(handAt));
    inHand->setVisible(true);
}

void Screen::takeShower(eng::Sprite* onTray, eng::Sprite* inHand, eng::ParticleSystem* spray,
                        const DesignPoint& trayOut, const DesignPoint& handAt)
{
    pickTool("showerhead_pick.mp3", "shower.mp3");
    handTool(onTray, inHand, trayOut, handAt);
    const eng::Vec2 at = inHand->getPosition();
    spray->setPosition(at.x + tools::kShowerSprayPickOffset.x, at.y + tools::kShowerSprayPickOffset.y);
    spray->runAction(act::seq({act::wait(0.3f), eng::Show::create()}));
}

void Screen::takeTowel(eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayOut, const DesignPoint& handAt)
{
    pickTool("towel_pick.mp3", "towel_use.mp3");
    handTool(onTray, inHand, trayOut, handAt);
}

void Screen::putBackOnTray(eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayAt,
                           const DesignPoint& awayAt)
{
    inHand->setVisible(false);
    onTray->setPosition(place(trayAt));
    inHand->setPosition(place(awayAt));
    onTray->setVisible(true);
}

void Screen::moveShower(eng::Sprite* inHand, eng::Sprite* probe, eng::ParticleSystem* spray)
{
    inHand->setPosition(touchPoint);
    const eng::Vec2 at = inHand->getPosition();
    probe->setPosition(at.x + tools::kShowerProbeOffset.x, at.y + tools::kShowerProbeOffset.y);
    spray->setPosition(at.x + tools::kShowerSprayOffset.x, at.y + tools::kShowerSprayOffset.y);
    toolWorks();
}

void Screen::parkSpray(eng::ParticleSystem* spray, const DesignPoint& at)
{
    spray->stopAllActions();
    spray->setVisible(false);
    spray->setPosition(place(at));
}

bool Screen::foamBubbles(eng::Sprite* const* bubbles, int count)
{
    // The foam thickens by the integer part of 2.55 a move: 0, 2, ... 246, then full.
    bool full = false;
    for (int i = 0; i < count; ++i) {
        const int op = bubbles[i]->getOpacity();
        if (op <= 244) {
            bubbles[i]->setOpacity((int)(op + 2.55f));
        } else {
            bubbles[i]->setOpacity(255);
            full = true;
        }
    }
    return full;
}

int Screen::washBubbles(const eng::Sprite* probe, eng::Sprite* const* bubbles, int count, eng::Sprite* const* drops,
                        int dropCount)
{
    const eng::Rect area = probe->getBoundingBox();
    int washed = 0;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* bubble = bubbles[i];
        if (!bubble->getBoundingBox().intersectsRect(area)) continue;
        if (bubble->getScale() > 1.0f || bubble->getRotation() != kFresh) continue;
        bubble->stopAllActions();
        bubble->setRotation(kDealtWith);
        bubble->runAction(eng::ScaleTo::create(0.7f, 0));
        for (int d = 0; d < dropCount; ++d) drops[d]->runAction(eng::FadeTo::create(0.7f, 255));
        ++washed;
    }
    return washed;
}

int Screen::dryDrops(const eng::Sprite* probe, eng::Sprite* const* drops, int count, float wetTurn, float driedTurn)
{
    const eng::Rect area = probe->getBoundingBox();
    int dried = 0;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* drop = drops[i];
        if (!drop->getBoundingBox().intersectsRect(area)) continue;
        toolWorks();
        if (drop->getScale() > 1.0f || drop->getRotation() != wetTurn) continue;
        drop->stopAllActions();
        drop->setRotation(driedTurn);
        drop->runAction(eng::ScaleTo::create(0.7f, 0));
        ++dried;
    }
    return dried;
}

void Screen::onExit()
{
    eng::Audio* audio = eng::Audio::get();
    for (int id : loopIds_)
        if (audio->isEffectSounding(id)) audio->stopEffect(id);
    loopIds_.clear();
    eng::Layer::onExit();
}
