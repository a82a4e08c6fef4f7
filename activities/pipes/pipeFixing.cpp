#include "activities/pipes/pipeFixing.h"

#include "activities/pipes/layout.h"
#include "engine/base/Random.h"
#include "frame/Actions.h"

#include <cstdio>

namespace {

constexpr float kJumpTime = 0.5f;  // a hit piece hops into its place
constexpr float kJumpHeight = 100; // scene units, not scaled
constexpr float kSlideHomeTime = 0.7f;
constexpr int kHintOpacity = 50; // a held piece's place shows this faintly

const pipes::Board& boardOf(int pipeSet) { return pipes::kBoards[pipeSet - 1]; }

} // namespace

bool pipeFixing::init()
{
    if (!initFrame("pipeFixing", "pipe_fixing_view_bg.png")) return false;
    setRandom_pipes();
    addHud(vec(pipes::kLevelButtonAt), vec(pipes::kShareButtonAt), 0);
    registerTouch(true);
    return true;
}

void pipeFixing::setRandom_pipes()
{
    pipeSet = static_cast<int>(eng::random32() % pipes::kBoardCount) + 1;
    const pipes::Board& board = boardOf(pipeSet);
    pieceCount = board.pieces.last;

    shadow = addSprite(board.shadowFile, vec(board.shadowPos), 0);
    for (int i = 1; i <= pieceCount; ++i) {
        const std::string file = board.pieces.name(i);
        pieces[i - 1] = addSprite(file, vec(board.homes[i - 1]), 0);
        targets[i - 1] = addSprite(file, vec(board.targets[i - 1]), 0);
        targets[i - 1]->setOpacity(0);
    }
}

bool pipeFixing::touchBegan(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    hudTouchBegan();

    // Every loose piece under the finger answers; the last one found is held.
    if (dragging == kNotDragging) {
        for (int i = 1; i <= pieceCount; ++i) {
            if (hit(piece(i)) && isLoose(i)) {
                target(i)->setOpacity(kHintOpacity);
                playSound("button1.mp3");
                dragging = kDragging;
                dragIndex = i;
            }
        }
    }
    return true;
}

void pipeFixing::touchMoved(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    if (dragging == kDragging) piece(dragIndex)->setPosition(touchPoint);
}

void pipeFixing::touchEnded(eng::Touch* touch, eng::Event* event)
{
    (void)event;
    storeTouch(touch);
    if (dragging != kDragging) return;
    dragging = kNotDragging;
    dropPiece(dragIndex);
    completeIfWhole();
}

void pipeFixing::dropPiece(int k)
{
    eng::Sprite* p = piece(k);
    eng::Sprite* t = target(k);
    t->setOpacity(0);
    p->stopAllActions();

    // Any overlap of the two boxes is close enough for small fingers.
    if (p->getBoundingBox().intersectsRect(t->getBoundingBox())) {
        p->setRotation(pipes::kPlacedRotation);
        p->runAction(act::seq({
            eng::JumpTo::create(kJumpTime, t->getPosition(), kJumpHeight, 1),
            act::call([this] { setParticle(kPlacementBurst); }),
            act::call([this] { setRandom_Sound(); }),
        }));
    } else {
        p->runAction(act::moveTo(kSlideHomeTime, place(boardOf(pipeSet).homes[k - 1])));
    }
}

void pipeFixing::completeIfWhole()
{
    for (int i = 1; i <= pieceCount; ++i)
        if (!isPlaced(i)) return;

    // Snap the pipe together. A piece still hopping in is left to its jump,
    // which ends exactly on its place: moves add up, so setting it there now
    // would carry it past its place by the rest of the hop.
    for (int i = 1; i <= pieceCount; ++i)
        if (piece(i)->getNumberOfRunningActions() == 0) piece(i)->setPosition(target(i)->getPosition());

    piece(pieceCount)->runAction(act::call([this] { setParticle(kFinishingBurst); }));
}

void pipeFixing::setParticle(int kind) { addReward(kind, pipes::kPlacementBurstAt, placementBurst, finishingBurst); }
