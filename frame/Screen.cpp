/*
 * Sets up a screen's layer, turns design points into window positions and routes touches, the back
 * key and sounds. initFrame comes first, because the scale factors it reads are used by every
 * later placement. Touches arrive through the listener, are stored in touchPoint, and hit then
 * tests nodes against that point. The popup factory and open_check are shared by all screens,
 * while the list of loops belongs to one screen and is emptied when it leaves.
 */
#include "frame/Screen.h"

#include "bridge/AdBridge.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/stage/Stage.h"
#include "frame/PicturesAhead.h"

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

} // namespace

void Screen::setExitPopupFactory(PopupFactory factory) { g_exitPopupFactory = factory; }

bool Screen::initFrame(const char* screenClass, const char* backgroundFile, FrameOptions opts)
{
    if (!eng::Layer::init()) return false;
    setScreenClass(screenClass);
    if (opts.hideBox) AdBridge::Hide_BoxAD();
    if (opts.backKey) setKeyboardEnabled(true);
    // Must run before the background is added: addSprite multiplies by scaleX and scaleY, which
    // are still 1 until now.
    readWindowSize();
    if (backgroundFile && *backgroundFile) background = addSprite(backgroundFile, eng::Vec2(512, 384), 0);
    return true;
}

void Screen::readWindowSize()
{
    eng::Size win = eng::Stage::getInstance()->getWinSize();
    W = win.width;
    H = win.height;
    // The factor is exactly 1/1024. A 2048 x 1536 window gives 2 on both axes; other proportions
    // give two different factors and stretch sprites.
    scaleX = W * 0.0009765625f;
    scaleY = H / 768.0f;
}

void Screen::addHud(const eng::Vec2& levelPos, const eng::Vec2& sharePos, int z)
{
    levelButton = addSprite("level_button.png", levelPos, z);
    shareButton = addSprite("share_button.png", sharePos, z);
    // The level button (and the back key) open the exit popup: its pictures
    // are decoded before a child asks for it.
    decodeAheadFor("Exit_PopUp_Ad_View");
}

void Screen::registerTouch(bool swallow)
{
    eng::TouchListener* l = eng::TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
    l->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
    l->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    // A cancelled touch ends like a lifted finger, so a screen's touchEnded override also runs
    // when the system takes the touch away.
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

// A null node is a miss, so hudTouchBegan also works on a screen that never called addHud.
// touchPoint is in scene coordinates, so the node's parent should be neither moved nor scaled.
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
    // Tests the stored touchPoint, so an overriding touchBegan has to call storeTouch before this.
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
    // The flag is only read here; the popup itself raises it. While it is nonzero, a second tap or
    // back key adds no second popup.
    if (open_check != 0 || !g_exitPopupFactory) return;
    if (eng::Layer* popup = g_exitPopupFactory()) addChild(popup, 100);
}

void Screen::onKeyReleased(int, eng::Event*) { openExitPopup(); }

void Screen::setRandom_Sound()
{
    // The remainder is 0 to 9, one for each table entry: a draw of 27 gives 7, "wolf_win_1.mp3".
    // Resizing the table means changing the 10 here too.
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

void Screen::onExit()
{
    eng::Audio* audio = eng::Audio::get();
    // Ids stay listed after a tool has stopped its own loop, hence the check that each one still
    // sounds.
    for (int id : loopIds_)
        if (audio->isEffectSounding(id)) audio->stopEffect(id);
    loopIds_.clear();
    eng::Layer::onExit();
}
