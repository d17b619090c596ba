#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// What follows when the hero touches an obstacle: the tumble, the blast if it explodes, and the game over.
class Crash : public LevelPiece {
public:
    using LevelPiece::LevelPiece;

    void watchHero();

protected:
    /// For every phase of every contact of the hero with an obstacle.
    virtual void onPlayerCollision(Obstacle& obstacle, CollisionEvent::Phase phase);

    /// Knocks the obstacle over or blows it up.
    virtual void strike(Obstacle& obstacle);

    /// The sound of the blast, and the obstacle's look afterwards.
    virtual void dressBlast(Obstacle& obstacle);

    /// For every contact of the blast with a body, but for the hero's and the ground's.
    virtual void onBombCollision(DisplayObject& other);

private:
    void startPlayerCollision(const Handle<Obstacle>& obstacle);
    void blast(Obstacle& obstacle);
    void tumble(std::string_view sequence);
    void gameOver() const;
};

} // namespace game
