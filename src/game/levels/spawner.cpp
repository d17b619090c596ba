/*
 * Runs two independent timer loops: one fills places and ends itself once isNeeded says no, the
 * other takes back passed objects while the hero runs.
 */
#include "game/levels/level_1.hpp"

namespace game {

void Spawner::lookforObjPos() {
    if (!isNeeded())
        return;
    fillPlaces();
    after(sceneVars.objectLookupPeriod, [this] { lookforObjPos(); });
}

void Spawner::fillObstaclePlaces(std::span<Place> places) {
    for (Place& place : places) {
        // A used chest place ends the whole pass: in the order big, used chests, big, the last is
        // not reached. A fresh place is marked used before anything is put there, so it is tried
        // once.
        if (place.kind == Place::Kind::chestpos) {
            if (!std::exchange(place.empty, false))
                return;
            placeChests(place);
        } else if (place.kind == Place::Kind::bigobj && std::exchange(place.empty, false)) {
            placeBigObstacle(place);
        }
    }
}

void Spawner::startRecycling() {
    every(rules.checktheoutsidepos, [this] {
        if (globals.playerRunning)
            checkOutsidePos();
    });
}

void Spawner::checkOutsidePos() {
    level.coins.recyclePassed();
}

void Spawner::setBackObstaclePos() {
    for (const auto* pool : data.obstaclePools())
        for (const auto& obstacle : *pool)
            obstacle->park();
    level.coins.parkAll();
}

} // namespace game
