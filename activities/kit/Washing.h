// The washing tools of the spa, the bath and the hand washing, as parts a
// screen composes: the shower and the towel, and the foam bubbles and water
// drops they work on (their progress marks: activities/kit/Progress.h).
#pragma once

#include "activities/kit/HeldTool.h"
#include "activities/kit/Progress.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "frame/DesignPoint.h"

class Screen;

// The shower: its picture on the tray, the shower in the hand, its invisible
// working area and its spray. The screen makes the four and keeps them here.
class Shower {
public:
    Shower(Screen& screen, HeldTool& held) : screen_(screen), held_(held) {}

    eng::Sprite* onTray = nullptr;
    eng::Sprite* inHand = nullptr;
    eng::Sprite* probe = nullptr; // invisible: the shower's working area
    eng::ParticleSystem* spray = nullptr;

    // Picked up from the tray: the picture on the tray gives way to the shower
    // in the hand, at `handAt`. The spray shows a moment later, beside it.
    void take(const DesignPoint& trayOut, const DesignPoint& handAt);
    // The held shower follows the finger with its working area and its spray,
    // and sounds.
    void move();
    // Washes the fresh bubbles under the working area: each shrinks away and
    // the drops it leaves show. A swollen bubble slips away from the water
    // until it has shrunk back. Returns how many were washed.
    int wash(eng::Sprite* const* bubbles, int count, eng::Sprite* const* drops, int dropCount) const;
    // The spray put away; a shower let go before its spray showed must not
    // bring the spray up afterwards.
    void parkSpray(const DesignPoint& at);
    // Back home, the shower in the hand gives way to its picture on the tray
    // at `trayAt`; the one in the hand waits unseen at `awayAt`.
    void putBack(const DesignPoint& trayAt, const DesignPoint& awayAt);

private:
    Screen& screen_;
    HeldTool& held_;
};

// The towel: its picture on the tray, the towel in the hand and its invisible
// working area.
class Towel {
public:
    Towel(Screen& screen, HeldTool& held) : screen_(screen), held_(held) {}

    eng::Sprite* onTray = nullptr;
    eng::Sprite* inHand = nullptr;
    eng::Sprite* probe = nullptr; // invisible: the towel's working area

    // Picked up from the tray, as the shower is.
    void take(const DesignPoint& trayOut, const DesignPoint& handAt);
    // The held towel follows the finger with its working area.
    void move();
    // Dries the drops under the working area that are turned by `wetTurn`:
    // each is turned to `driedTurn` and shrinks away. Every drop under the
    // towel keeps its loop sounding. Returns how many were dried.
    int dry(eng::Sprite* const* drops, int count, float wetTurn, float driedTurn);
    void putBack(const DesignPoint& trayAt, const DesignPoint& awayAt);

private:
    Screen& screen_;
    HeldTool& held_;
};

namespace washing {

// Water drops on a face or on hands: unseen until the shower wets them.
void addWaterDrops(Screen& screen, eng::Sprite** drops, int count, const DesignPoint& start);
// Puts each drop at its place and lets it breathe, in four rhythms dealt out
// along the drops.
void startDropPulses(const Screen& screen, eng::Sprite* const* drops, const DesignPoint* places, int count);
// The soap thickens every bubble; true when one of them was full already.
bool foamBubbles(eng::Sprite* const* bubbles, int count);

} // namespace washing
