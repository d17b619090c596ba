#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// The hero in each frame: his run, his three jumps, and everything that travels with him.
class Hero : public LevelPiece {
public:
    using LevelPiece::LevelPiece;

    /// The state in which each life begins.
    void standOnGround();
    void listenForTaps();
    void gameLoop();

    /// A jump changes its outfit at once; on the ground the new one waits for the next take-off.
    void wear(const Look& look);

    // The two tests for picking a thing up: the cheap one first.
    bool isNear(const DisplayObject& thing) const { return player().x >= thing.x - 96 && player().x < thing.x + 16; }
    bool touches(const Handle<DisplayObject>& thing) const;

protected:
    virtual void onTap();
    virtual void stopAfterCrash();
    virtual void fall(double deltaTime);

    /// The pull of a second or third jump gives way to a gentler one.
    virtual void easeGravity() { globals.gravitystrength = rules.gravity.afterwards; }
    virtual void pickThingsUp();

private:
    bool playListener(const TouchEvent& event);
    void jumpAgain();
    void jumpPlayer();
    void land();
    void leadLandingRect(double oldY);
    void carryGun() const;
    void carryCompanions() const;
    void playAt(Sprite& effect, double dx, double dy) const;

    const Look* oldSequence = &plainLook; ///< The outfit that he takes off and lands in.
    bool crashStopDone = false, spawnerStarted = false, wasFalling = false;
};

} // namespace game
