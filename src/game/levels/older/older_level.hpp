#pragma once

#include "game/levels/level_1.hpp"

// How both older levels differ from the live one. Each adds its own differences to these.
namespace game {

/// It looks after the sound bank itself, and leaves no room for a banner.
class OlderLevel : public Level {
public:
    using Level::Level;

    double bannerOffset() const override { return 0; }

protected:
    void prepare() override;
    void release() override;
};

/// He runs on for 800 ms after a crash, falls by frames rather than by time, and the first tap of a second life
/// restarts the run once more.
class OlderHero : public Hero {
public:
    using Hero::Hero;

protected:
    void onTap() override;
    void stopAfterCrash() override;
    void fall(double) override { Hero::fall(1); }

private:
    bool hasRestartedAgain = false;
};

/// It reports to the console, rams nothing, and frees what the blast has pushed four seconds later.
class OlderCrash : public Crash {
public:
    using Crash::Crash;

protected:
    void onPlayerCollision(Obstacle& obstacle, CollisionEvent::Phase phase) override;
    void strike(Obstacle& obstacle) override;
    void onBombCollision(DisplayObject& other) override;
};

} // namespace game
