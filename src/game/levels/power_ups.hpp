#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

struct PowerUpKind;

/// A helmet or gun run: fast and safe until the countdown over the hero's head runs out.
class PowerUps : LevelPiece {
public:
    using LevelPiece::LevelPiece;

    void starthelmetrun();
    void startRAMBOrun();

    /// Throws an obstacle and the rest of its stack up, so that the hero passes beneath.
    void ram(const Obstacle& obstacle) const;

private:
    void start(const PowerUpKind& kind);
    void countdown(const PowerUpKind& kind);
    void end(const PowerUpKind& kind);
    void restartHeightTimer() const { forbidTallStacksFor(8s); }
    void changeTune(const stage::Sound& from, const stage::Sound& to) const;

    void GunHitObjListener(const CollisionEvent& event);
    static void deleteShotObject(Obstacle& obstacle) { obstacle.removeSelf(); }
    void startHitEffectOnObject(const Obstacle& obstacle) const;

    int countdownValue = 0;
    stage::ScopedTimer helmtimer;
};

} // namespace game
