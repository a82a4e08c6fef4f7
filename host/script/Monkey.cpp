#include "host/script/Monkey.h"

#include "app/GameApp.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

#include <cstdio>
#include <vector>

namespace {

size_t countNodes(eng::Node* n)
{
    size_t c = 1;
    for (eng::Node* k : n->getChildren()) c += countNodes(k);
    return c;
}

void visibleSprites(eng::Node* n, std::vector<eng::Node*>& out)
{
    if (!n->isVisible()) return;
    if (dynamic_cast<eng::Sprite*>(n) && n->getOpacity() > 0) out.push_back(n);
    for (eng::Node* k : n->getChildren()) visibleSprites(k, out);
}

eng::Scene* scene()
{
    eng::Scene* s = eng::Stage::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) s = t->getInScene();
    return s;
}

} // namespace

uint32_t Monkey::next()
{
    // splitmix64: small, fast and the same everywhere.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return (uint32_t)((z ^ (z >> 31)) >> 32);
}

void Monkey::run(uint32_t seed, long frames, const std::function<void()>& frame, const std::function<bool()>& ended)
{
    used_ = true;
    state_ = seed * 0x2545F4914F6CDD1Dull + 1;
    eng::EventDispatcher& in = eng::Stage::getInstance()->getEventDispatcher();
    long left = frames;

    auto step = [&](long n) {
        for (long i = 0; i < n && left > 0 && !ended(); ++i, --left) {
            frame();
            if (eng::Scene* s = scene()) {
                size_t c = countNodes(s);
                if (c > maxNodes) maxNodes = c;
            }
        }
    };
    auto point = [&]() -> eng::Vec2 {
        if (next() % 2 == 0) {
            std::vector<eng::Node*> sprites;
            if (eng::Scene* s = scene()) visibleSprites(s, sprites);
            if (!sprites.empty()) {
                eng::Node* n = sprites[next() % sprites.size()];
                eng::Size cs = n->getContentSize();
                return n->convertToWorldSpace(eng::Vec2(cs.width / 2, cs.height / 2));
            }
        }
        return eng::Vec2(unit() * 1024.0f, unit() * 768.0f);
    };

    while (left > 0 && !ended()) {
        uint32_t roll = next() % 100;
        if (roll < 35) {
            eng::Vec2 p = point();
            in.touchBegan(0, p);
            step(1 + next() % 3);
            in.touchEnded(0, p);
            ++taps;
            step(1 + next() % 20);
        } else if (roll < 70) {
            eng::Vec2 a = point(), b = point();
            long moves = 5 + next() % 60;
            in.touchBegan(0, a);
            for (long m = 1; m <= moves && left > 0 && !ended(); ++m) {
                in.touchMoved(0, a + (b - a) * ((float)m / moves));
                step(1);
            }
            in.touchEnded(0, b);
            ++drags;
            step(1 + next() % 10);
        } else if (roll < 82) {
            int fingers = 2 + next() % 4;   // two to five
            std::vector<eng::Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                at.push_back(point());
                in.touchBegan(f + 1, at.back());
            }
            long moves = 1 + next() % 20;
            for (long m = 0; m < moves && left > 0 && !ended(); ++m) {
                for (int f = 0; f < fingers; ++f) {
                    at[f] = at[f] + eng::Vec2(unit() * 40 - 20, unit() * 40 - 20);
                    in.touchMoved(f + 1, at[f]);
                }
                step(1);
            }
            for (int f = 0; f < fingers; ++f) in.touchEnded(f + 1, at[f]);
            ++multiTouches;
            step(1 + next() % 10);
        } else if (roll < 88) {
            // The title screen's back key ends the game, and with it the run.
            eng::Scene* s = scene();
            if (s && s->screenName() == "MainScreen") continue;
            in.keyReleased(4);
            ++backs;
            step(1 + next() % 30);
        } else if (roll < 90) {
            in.cancelAllTouches();
            installedGameApp()->applicationDidEnterBackground();
            step(1 + next() % 30);
            installedGameApp()->applicationWillEnterForeground();
            ++backgrounds;
            step(1);
        } else {
            step(10 + next() % 90);   // a child watching what happens
        }
    }
    // Every finger lifted, so the script goes on from a calm screen.
    in.cancelAllTouches();
}

void Monkey::report() const
{
    if (!used_) return;
    std::fprintf(stderr, "monkey: %ld taps, %ld drags, %ld multi-finger touches, %ld back keys, %ld background pairs; "
                         "largest scene %zu nodes\n",
                 taps, drags, multiTouches, backs, backgrounds, maxNodes);
}
