#pragma once

#include "game/levels/spawner.hpp"

namespace game {

/// Moves entries of the builder's fixed pools to the map's places, and back once they have been passed. It makes
/// nothing and does not look where the hero is, so its first pass uses up every place.
class FixedPoolSpawner : public Spawner {
public:
    using Spawner::Spawner;

    /// Back into its pool, whole again if it has exploded.
    static void recycle(Obstacle& obstacle);

protected:
    bool isNeeded() const override { return globals.gameRunning; }
    void fillPlaces() override;
    void checkOutsidePos() override;
    void placeChests(const Place& place) override;
    void placeBigObstacle(const Place& place) override;

    /// False when the pool has no free entry.
    static bool placeFrom(const std::vector<Handle<Obstacle>>& pool, Point place);
};

} // namespace game
