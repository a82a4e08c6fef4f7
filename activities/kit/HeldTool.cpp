/*
 * Keeps one sound loop in step with a dragged tool. The loop id stored at pick-up is the one that
 * later calls resume, pause or stop, so a pick or startLoop has to come first.
 */
#include "activities/kit/HeldTool.h"

#include "engine/audio/Audio.h"
#include "frame/Screen.h"

void HeldTool::pick(const char* pickSound, const char* loopFile)
{
    Screen::playSound(pickSound);
    startLoop(loopFile);
}

void HeldTool::startLoop(const char* loopFile)
{
    loopId_ = screen_.loopSound(loopFile);
    eng::Audio::get()->pauseEffect(loopId_);
}

void HeldTool::works() { eng::Audio::get()->resumeEffect(loopId_); }

eng::Action* HeldTool::letGo(eng::Node* tool, eng::FiniteTimeAction* slideHome)
{
    eng::Audio::get()->pauseEffect(loopId_);
    return tool->runAction(slideHome);
}

void HeldTool::finish() { eng::Audio::get()->stopEffect(loopId_); }

void HeldTool::finishInSilence()
{
    eng::Audio::get()->stopAllEffects();
    finish();
}

eng::Sprite* addToolProbe(Screen& screen, const DesignPoint& at)
{
    eng::Sprite* probe = screen.addSprite("bubble.png", Screen::vec(at), 2);
    // Unseen but not idle: the washing code tests this sprite's bounding box against bubbles and
    // drops.
    probe->setOpacity(0);
    probe->setScale(0.5f);
    return probe;
}
