#include "host/script/Monkey.h"

#include "host/FrameStats.h"

#include "app/GameApp.h"
#include "engine/action/Action.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

size_t countNodes(eng::Node* n)
{
    size_t c = 1;
    for (eng::Node* k : n->getChildren()) c += countNodes(k);
    return c;
}

// Centres of the visible sprites that lie on the screen: a finger cannot
// reach one parked off screen.
void spriteCentres(eng::Node* n, std::vector<eng::Vec2>& out)
{
    if (!n->isVisible()) return;
    if (dynamic_cast<eng::Sprite*>(n) && n->getOpacity() > 0) {
        eng::Size cs = n->getContentSize();
        eng::Vec2 c = n->convertToWorldSpace(eng::Vec2(cs.width / 2, cs.height / 2));
        if (c.x >= 0 && c.x <= 1024 && c.y >= 0 && c.y <= 768) out.push_back(c);
    }
    for (eng::Node* k : n->getChildren()) spriteCentres(k, out);
}

eng::Scene* scene()
{
    eng::Scene* s = eng::Stage::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) s = t->getInScene();
    return s;
}

// splitmix64: small, fast and the same everywhere.
uint32_t splitmix(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return (uint32_t)((z ^ (z >> 31)) >> 32);
}

// More than any one frame or touch of the game draws.
constexpr size_t kQueuedAhead = 8;

} // namespace

uint32_t Monkey::next() { return splitmix(state_); }

// The game draws fresh random values unless some are queued; keeping a few
// seeded values queued makes its cheers and pipe sets follow the seed.
void Monkey::feedGameRandom()
{
    while (eng::randomQueued() < kQueuedAhead) {
        eng::randomPush(splitmix(gameState_));
        ++fed_;
    }
}

Monkey::ScreenStats& Monkey::statsFor(const std::string& name)
{
    for (ScreenStats& k : screens)
        if (k.name == name) return k;
    screens.push_back(ScreenStats());
    screens.back().name = name;
    return screens.back();
}

void Monkey::observe()
{
    eng::Scene* s = scene();
    if (!s) return;
    eng::Stage* stage = eng::Stage::getInstance();
    const size_t nodes = countNodes(s);
    const size_t actions = stage->getActionManager().size();
    const size_t scheduled = stage->getScheduler().size();
    if (nodes > maxNodes) maxNodes = nodes;

    // Exit popups lie over their activity, and dismissed ones stay there:
    // they are counted apart from the screen beneath.
    size_t popupNodes = 0;
    long popups = 0;
    for (eng::Node* layer : s->getChildren())
        for (eng::Node* k : layer->getChildren())
            if (k->getScreenClass() == "Exit_PopUp_Ad_View") {
                popupNodes += countNodes(k);
                ++popups;
            }
    // A frame counts to the screen on show: the popup while it is open, the
    // activity beneath otherwise.
    const bool popupOpen = FrameStats::openPopup() != nullptr;
    auto note = [&](ScreenStats& st, size_t n, bool shown) {
        st.frames += shown;
        st.nodes = std::max(st.nodes, n);
        st.actions = std::max(st.actions, actions);
        st.scheduled = std::max(st.scheduled, scheduled);
        st.popups = std::max(st.popups, popups);
    };
    note(statsFor(s->screenName()), nodes - popupNodes, !popupOpen);
    if (popups > 0) note(statsFor("Exit_PopUp_Ad_View"), popupNodes, popupOpen);
    const std::string shown = popupOpen ? "Exit_PopUp_Ad_View" : s->screenName();
    if (shown != shown_) {
        shown_ = shown;
        visitFrames_ = 0;
        ++statsFor(shown).visits;
    }
    ScreenStats& on = statsFor(shown);
    on.longest = std::max(on.longest, ++visitFrames_);
}

void Monkey::run(uint32_t seed, long frames, const std::function<void()>& frame, const std::function<bool()>& ended)
{
    used_ = true;
    state_ = seed * 0x2545F4914F6CDD1Dull + 1;
    gameState_ = ~state_;
    eng::EventDispatcher& in = eng::Stage::getInstance()->getEventDispatcher();
    long left = frames;

    // Values the script queued before the run still come first.
    std::vector<uint32_t> queued;
    while (eng::randomQueued() > 0) queued.push_back(eng::random32());
    for (uint32_t v : queued) eng::randomPush(v);
    fed_ = 0;
    feedGameRandom();

    auto step = [&](long n) {
        for (long i = 0; i < n && left > 0 && !ended(); ++i, --left) {
            frame();
            observe();
            feedGameRandom();
        }
    };
    // Each event may draw from the game's random source, as each frame may.
    auto down = [&](int id, eng::Vec2 p) {
        if (FrameStats::openPopup()) ++statsFor("Exit_PopUp_Ad_View").touches;
        else if (eng::Scene* s = scene()) ++statsFor(s->screenName()).touches;
        in.touchBegan(id, p);
        feedGameRandom();
    };
    auto move = [&](int id, eng::Vec2 p) {
        in.touchMoved(id, p);
        feedGameRandom();
    };
    auto up = [&](int id, eng::Vec2 p) {
        in.touchEnded(id, p);
        feedGameRandom();
    };
    auto point = [&]() -> eng::Vec2 {
        if (next() % 2 == 0) {
            std::vector<eng::Vec2> centres;
            if (eng::Scene* s = scene()) spriteCentres(s, centres);
            if (!centres.empty()) return centres[next() % centres.size()];
        }
        // One draw a statement: the order of a call's arguments is the
        // compiler's, and the browser's compiler takes them the other way
        // round. This is the order the desktop build has always drawn them in.
        const float y = unit() * 768.0f;
        const float x = unit() * 1024.0f;
        return eng::Vec2(x, y);
    };

    while (left > 0 && !ended()) {
        // A child who has opened the exit popup reads it for a moment and
        // answers it: NO two times in three (back to the game), else YES.
        // Mashing at random would keep the run in the popup for minutes,
        // since its backdrop takes every touch that misses the answers.
        if (eng::Node* popup = FrameStats::openPopup()) {
            step(18 + next() % 72); // a third of a second to a second and a half
            popup = FrameStats::openPopup();
            if (!popup || left <= 0 || ended()) continue;
            const char* answer = next() % 3 == 0 ? "Exit_PopUp_YES.png" : "Exit_PopUp_NO.png";
            eng::Vec2 at(-1, -1);
            for (eng::Node* k : popup->getChildren())
                if (k->isVisible() && k->dumpTexture() == answer) {
                    const eng::Size cs = k->getContentSize();
                    at = k->convertToWorldSpace(eng::Vec2(cs.width / 2, cs.height / 2));
                }
            if (at.x < 0) continue; // no such button: the popup answers another way
            down(0, at);
            step(1 + next() % 3);
            up(0, at);
            ++taps;
            step(1 + next() % 20);
            continue;
        }
        uint32_t roll = next() % 100;
        if (roll < 35) {
            eng::Vec2 p = point();
            down(0, p);
            step(1 + next() % 3);
            up(0, p);
            ++taps;
            step(1 + next() % 20);
        } else if (roll < 70) {
            eng::Vec2 a = point(), b = point();
            long moves = 5 + next() % 60;
            down(0, a);
            for (long m = 1; m <= moves && left > 0 && !ended(); ++m) {
                move(0, a + (b - a) * ((float)m / moves));
                step(1);
            }
            up(0, b);
            ++drags;
            step(1 + next() % 10);
        } else if (roll < 82) {
            int fingers = 2 + next() % 4; // two to five
            std::vector<eng::Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                at.push_back(point());
                down(f + 1, at.back());
            }
            long moves = 1 + next() % 20;
            for (long m = 0; m < moves && left > 0 && !ended(); ++m) {
                for (int f = 0; f < fingers; ++f) {
                    const float dy = unit() * 40 - 20; // y first, as above
                    const float dx = unit() * 40 - 20;
                    at[f] = at[f] + eng::Vec2(dx, dy);
                    move(f + 1, at[f]);
                }
                step(1);
            }
            for (int f = 0; f < fingers; ++f) up(f + 1, at[f]);
            ++multiTouches;
            step(1 + next() % 10);
        } else if (roll < 88) {
            // The title screen's back key ends the game, and with it the run.
            eng::Scene* s = scene();
            if (s && s->screenName() == "MainScreen") continue;
            in.keyReleased(4);
            feedGameRandom();
            ++backs;
            step(1 + next() % 30);
        } else if (roll < 90) {
            in.cancelAllTouches();
            installedGameApp()->applicationDidEnterBackground();
            feedGameRandom();
            step(1 + next() % 30);
            installedGameApp()->applicationWillEnterForeground();
            feedGameRandom();
            ++backgrounds;
            step(1);
        } else {
            step(10 + next() % 90); // a child watching what happens
        }
    }
    // Every finger lifted, so the script goes on from a calm screen.
    in.cancelAllTouches();

    // Take back what the run queued and the game did not draw, leaving the
    // script's own values that were never reached.
    size_t drawn = queued.size() + fed_ - eng::randomQueued();
    eng::randomClear();
    for (size_t k = drawn; k < queued.size(); ++k) eng::randomPush(queued[k]);
}

void Monkey::report() const
{
    if (!used_) return;
    std::fprintf(stderr,
                 "monkey: %ld taps, %ld drags, %ld multi-finger touches, %ld back keys, %ld background pairs; "
                 "largest scene %zu nodes\n",
                 taps, drags, multiTouches, backs, backgrounds, maxNodes);
    for (const ScreenStats& s : screens)
        std::fprintf(
            stderr,
            "monkey screen %s: %ld frames, at most %zu nodes, %zu actions, %zu scheduled; %ld touches, %ld popups; "
            "%ld visits, longest %.1f s\n",
            s.name.empty() ? "-" : s.name.c_str(), s.frames, s.nodes, s.actions, s.scheduled, s.touches, s.popups,
            s.visits, s.longest / 60.0);
}
