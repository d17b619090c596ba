/*
 * Each obstacle's `allowed` state drives the cycle: placing takes an entry that `lastFree` offers,
 * and the outside check hands back only entries that are marked as placed and have been passed.
 * When a pool runs out, that obstacle is simply left out.
 */
#include "game/levels/older/fixed_pool_spawner.hpp"

#include "game/levels/level_1.hpp"

namespace game {

void FixedPoolSpawner::fillPlaces() {
    fillObstaclePlaces(data.obstaclePlaces);
    for (Place& place : data.coinPlaces)
        level.coins.fill(place);
}

bool FixedPoolSpawner::placeFrom(const std::vector<Handle<Obstacle>>& pool, Point place) {
    Obstacle* obstacle = lastFree(pool);
    if (obstacle)
        obstacle->placeAt(place, smallMargin);
    return obstacle != nullptr;
}

// A count of 3 gives two chests, the second 34 units above the first, and a cone on top. The spot
// rises only after a successful placement, so an exhausted chest pool leaves no gap under the
// cone.
void FixedPoolSpawner::placeChests(const Place& place) {
    constexpr double chestHeight = 34;
    const int count = random(place.maxheight);
    Point spot{place.position.x, stackY(1)};
    for (int chest = 1; chest < count; ++chest)
        if (placeFrom(data.obst_s_chests, spot))
            spot.y -= chestHeight;
    const bool isLoneChest = count == 1 && random(2) == 1;
    placeFrom(isLoneChest ? data.obst_s_chests : data.obst_s_cones, spot);
}

void FixedPoolSpawner::placeBigObstacle(const Place& place) {
    placeFrom(data.obst_b, {place.position.x, stackY(1)});
}

void FixedPoolSpawner::checkOutsidePos() {
    for (const auto* pool : data.obstaclePools())
        for (const auto& obstacle : *pool)
            if (obstacle->allowed == PoolState::placed && obstacle->isPassed(*obstacle))
                recycle(*obstacle);
    Spawner::checkOutsidePos();
}

void FixedPoolSpawner::recycle(Obstacle& obstacle) {
    obstacle.park();
    if (obstacle.canExplode)
        obstacle.setFrame(Obstacle::explodingFrame);
}

} // namespace game
