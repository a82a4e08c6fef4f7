// The pipe puzzle: one of the pipe sets is laid out as a shadow in the middle
// of the screen with its loose pieces around the edges; the player drags each
// piece onto its place in the shadow until the pipe is whole.
//
// A piece's rotation is its placed mark: none while loose, exactly
// pipes::kPlacedRotation once it sits in its place. Each piece has an invisible twin (its target) standing
// where the piece belongs; the target shows faintly while its piece is held.
#pragma once

#include "activities/pipes/layout.h"
#include "frame/Screen.h"

#include <array>

class pipeFixing : public Screen {
public:
    SCREEN_FACTORIES(pipeFixing)

    static constexpr int kMaxPieces = 6;

    bool init() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    // Picks the set (one random draw) and lays out its shadow, pieces and targets.
    void setRandom_pipes();
    // The burst of a placed piece, or of the finished pipe with its cheer.
    void setParticle(int kind);
    static constexpr int kPlacementBurst = kRewardSparkles;
    static constexpr int kFinishingBurst = kRewardFinal;

    int pipeSet = 0;    // counted from 1, fixed for the screen's life
    int pieceCount = 0; // pieces of the chosen set
    eng::Sprite* shadow = nullptr;
    std::array<eng::Sprite*, kMaxPieces> pieces{};  // piece i is pieces[i - 1]
    std::array<eng::Sprite*, kMaxPieces> targets{}; // same numbering as the pieces
    static constexpr int kNotDragging = 0, kDragging = 1;
    int dragging = kNotDragging;
    int dragIndex = 0;                             // number of the held piece, from 1
    eng::ParticleSystem* placementBurst = nullptr; // newest burst of each kind
    eng::ParticleSystem* finishingBurst = nullptr;

private:
    eng::Sprite* piece(int i) const { return pieces[i - 1]; }
    eng::Sprite* target(int i) const { return targets[i - 1]; }
    bool isLoose(int i) const { return piece(i)->getRotation() == 0; }
    bool isPlaced(int i) const { return piece(i)->getRotation() == pipes::kPlacedRotation; }
    void dropPiece(int k);
    void completeIfWhole();
};
