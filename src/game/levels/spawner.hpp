#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// Fills the places of the map in a chain of passes, and takes back what the hero has passed.
class Spawner : public LevelPiece {
public:
    using LevelPiece::LevelPiece;

    /// One pass. It arms the next, or ends the chain.
    void lookforObjPos();

    /// From now on, looks regularly for what has been passed.
    void startRecycling();

    /// Frees every entry of every pool.
    void setBackObstaclePos();

    /// Meant to do nothing: the physics engine finds the hero's collisions.
    void checkforobjcollision(const DisplayObject&) const {}

    // The moments of a visit at which a spawner may want to act.
    virtual void start() {}
    virtual void clearTrack() {}
    virtual void resumeAfterSecondLife() {}

protected:
    virtual bool isNeeded() const = 0;
    virtual void fillPlaces() = 0;
    virtual void checkOutsidePos();

    /// The obstacle step of a pass. A used place for chests ends it.
    void fillObstaclePlaces(std::span<Place> places);
    virtual void placeChests(const Place& place) = 0;
    virtual void placeBigObstacle(const Place& place) = 0;

    /// Where the obstacle at this height in a stack starts, counted from 1.
    double stackY(int height) const { return floor(globals.playerYStartVal - 18 * height); }
};

} // namespace game
