/*
 * Moves the shower and towel with the finger and lets their probe sprites act on bubbles and
 * drops. Progress is kept in each sprite's rotation, scale and opacity, so a pass over the same
 * sprites can tell which are finished. A tool is taken, then moved before each wash or dry, since
 * those test the probe where the last move left it.
 */
#include "activities/kit/Washing.h"

#include "activities/kit/layout.h"
#include "frame/Actions.h"
#include "frame/Screen.h"

using progress::kDealtWith;
using progress::kFresh;

namespace {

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

// The tool on the tray gives way to the one in the hand.
void handTool(const Screen& screen, eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayOut,
              const DesignPoint& handAt)
{
    onTray->setVisible(false);
    onTray->setPosition(screen.place(trayOut));
    inHand->setPosition(screen.place(handAt));
    inHand->setVisible(true);
}

void backOnTray(const Screen& screen, eng::Sprite* onTray, eng::Sprite* inHand, const DesignPoint& trayAt,
                const DesignPoint& awayAt)
{
    inHand->setVisible(false);
    onTray->setPosition(screen.place(trayAt));
    inHand->setPosition(screen.place(awayAt));
    onTray->setVisible(true);
}

// Adds the offset as it stands, because `at` is already a scene position and does not go through
// Screen::place again.
eng::Vec2 offset(const eng::Vec2& at, const DesignPoint& by) { return eng::Vec2(at.x + by.x, at.y + by.y); }

} // namespace

// --- the shower ------------------------------------------------------------------

void Shower::take(const DesignPoint& trayOut, const DesignPoint& handAt)
{
    held_.pick("showerhead_pick.mp3", "shower.mp3");
    handTool(screen_, onTray, inHand, trayOut, handAt);
    // Reads the position handTool has just set, so the two calls cannot be swapped.
    spray->setPosition(offset(inHand->getPosition(), kit::kShowerSprayPickOffset));
    // The delayed show runs on the spray itself, which lets parkSpray() cancel it within the 0.3 s
    // wait.
    spray->runAction(act::seq({act::wait(0.3f), eng::Show::create()}));
}

void Shower::move()
{
    inHand->setPosition(screen_.touchPoint);
    const eng::Vec2 at = inHand->getPosition();
    probe->setPosition(offset(at, kit::kShowerProbeOffset));
    spray->setPosition(offset(at, kit::kShowerSprayOffset));
    held_.works();
}

int Shower::wash(eng::Sprite* const* bubbles, int count, eng::Sprite* const* drops, int dropCount) const
{
    const eng::Rect area = probe->getBoundingBox();
    int washed = 0;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* bubble = bubbles[i];
        if (!bubble->getBoundingBox().intersectsRect(area)) continue;
        if (bubble->getScale() > 1.0f || bubble->getRotation() != kFresh) continue;
        bubble->stopAllActions();
        // Marked at once, not when the shrinking ends: the next move may come within those 0.7 s
        // and would otherwise count the bubble again.
        bubble->setRotation(kDealtWith);
        bubble->runAction(eng::ScaleTo::create(0.7f, 0));
        // One washed bubble brings up the whole set of drops, not a share of it.
        for (int d = 0; d < dropCount; ++d) drops[d]->runAction(eng::FadeTo::create(0.7f, 255));
        ++washed;
    }
    return washed;
}

void Shower::parkSpray(const DesignPoint& at)
{
    spray->stopAllActions();
    spray->setVisible(false);
    spray->setPosition(screen_.place(at));
}

// Swaps the pictures only; the spray and the sound loop are left to parkSpray() and HeldTool.
void Shower::putBack(const DesignPoint& trayAt, const DesignPoint& awayAt)
{
    backOnTray(screen_, onTray, inHand, trayAt, awayAt);
}

// --- the towel -------------------------------------------------------------------

void Towel::take(const DesignPoint& trayOut, const DesignPoint& handAt)
{
    held_.pick("towel_pick.mp3", "towel_use.mp3");
    handTool(screen_, onTray, inHand, trayOut, handAt);
}

// Silent, unlike the shower's move: the loop stays paused until dry() finds a drop under the
// towel.
void Towel::move()
{
    inHand->setPosition(screen_.touchPoint);
    probe->setPosition(screen_.touchPoint);
}

int Towel::dry(eng::Sprite* const* drops, int count, float wetTurn, float driedTurn)
{
    const eng::Rect area = probe->getBoundingBox();
    int dried = 0;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* drop = drops[i];
        if (!drop->getBoundingBox().intersectsRect(area)) continue;
        held_.works();
        // The two turns must differ. With wetTurn 0 and driedTurn 1, a dried drop reads 1 on the
        // next pass and is skipped; with equal turns it would be counted again.
        if (drop->getScale() > 1.0f || drop->getRotation() != wetTurn) continue;
        // Ends the endless pulse from startDropPulses(), which would go on rescaling the drop
        // against the shrink.
        drop->stopAllActions();
        drop->setRotation(driedTurn);
        drop->runAction(eng::ScaleTo::create(0.7f, 0));
        ++dried;
    }
    return dried;
}

void Towel::putBack(const DesignPoint& trayAt, const DesignPoint& awayAt)
{
    backOnTray(screen_, onTray, inHand, trayAt, awayAt);
}

// --- the bubbles and the drops ------------------------------------------------------

namespace washing {

void addWaterDrops(Screen& screen, eng::Sprite** drops, int count, const DesignPoint& start)
{
    for (int i = 0; i < count; ++i) {
        drops[i] = screen.addSprite("waterDrop.png", Screen::vec(start));
        drops[i]->setFlippedY(true);
        drops[i]->setScale(0.8f);
        drops[i]->setOpacity(0);
    }
}

void startDropPulses(const Screen& screen, eng::Sprite* const* drops, const DesignPoint* places, int count)
{
    for (int i = 0; i < count; ++i) {
        // The table wraps after five: drops 4 and 5, counted from 0, both get A, and drop 7 gets
        // C.
        const DropPulse& p = kDropPulses[i % kDropPulseCount];
        drops[i]->setPosition(screen.place(places[i]));
        drops[i]->runAction(act::forever(act::pulse(p.up, p.upTime, p.hold, p.down, p.downTime)));
    }
}

bool foamBubbles(eng::Sprite* const* bubbles, int count)
{
    // The foam thickens by the integer part of 2.55 a move: 0, 2, ... 246, then full.
    bool full = false;
    for (int i = 0; i < count; ++i) {
        const int op = bubbles[i]->getOpacity();
        // From 0, 123 calls reach 246; the 124th sets 255 and returns true in that same call. The
        // loop carries on after a full bubble, so the others still thicken.
        if (op <= 244) {
            bubbles[i]->setOpacity((int)(op + 2.55f));
        } else {
            bubbles[i]->setOpacity(255);
            full = true;
        }
    }
    return full;
}

} // namespace washing
