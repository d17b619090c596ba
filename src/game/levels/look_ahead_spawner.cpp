#include "game/levels/level_1.hpp"

namespace game {
namespace {

/// In content widths ahead of the hero. Further on, the ground that travels with him would not carry an obstacle for
/// certain, and the pool's coins would be spent on places that he may never reach.
constexpr double farBound = 1.5;

constexpr Millis pickUpPause = 38s, checkPeriod = 100ms, pickUpCheckPeriod = 10ms;
constexpr int chestLooks = 6, coneLooks = 3;

} // namespace

void LookAheadSpawner::start() {
    globals.objectDelete = false;
    // In order of x, a pass finds its few places without looking at the thousands of others.
    const auto byX = [](const Place& a, const Place& b) { return a.position.x < b.position.x; };
    for (auto* places : {&data.obstaclePlaces, &data.coinPlaces, &data.specialPlaces})
        if (!std::is_sorted(places->begin(), places->end(), byX))
            std::stable_sort(places->begin(), places->end(), byX);
}

void LookAheadSpawner::resumeAfterSecondLife() {
    after(2000ms, [this] { globals.objectDelete = false; });
}

std::span<Place> LookAheadSpawner::ahead(std::vector<Place>& places) const {
    const auto firstBeyond = [&](double lead) {
        return std::partition_point(places.begin(), places.end(),
                                    [x = player().x + lead](const Place& place) { return place.position.x <= x; });
    };
    return {firstBeyond(globals.distanceObjCreateCheck), firstBeyond(farBound * W)};
}

void LookAheadSpawner::fillPlaces() {
    fillObstaclePlaces(ahead(data.obstaclePlaces));
    for (Place& place : ahead(data.coinPlaces))
        level.coins.fill(place);
    // A place that comes within reach during the pause is given up, as a coin's is when the pool is empty: taken
    // when the pause ends, it might lie in view already, and its pick-up would appear out of nothing.
    for (Place& place : ahead(data.specialPlaces)) {
        const bool isSpecial = place.kind == Place::Kind::helmet || place.kind == Place::Kind::gun;
        if (isSpecial && std::exchange(place.empty, false) && specialAllowed)
            placePickUp(place);
    }
}

void LookAheadSpawner::placeChests(const Place& place) {
    stackChests(place.position.x, sceneVars.normalheightallowed ? random(place.maxheight) : 1);
}

void LookAheadSpawner::stackChests(double x, int chests) {
    for (int height = 1; height <= chests; ++height)
        spawn(kinds::smallObstacles, "obstacles2", chestLooks, Obstacle::Shape::chest, {x, stackY(height)});
    if (chests > 1)
        spawn(kinds::smallObstacles, "obstacles1", coneLooks, Obstacle::Shape::cone, {x, stackY(chests + 1)});
}

void LookAheadSpawner::placeBigObstacle(const Place& place) {
    spawn(kinds::bigObstacles, "obstacles1", Obstacle::bigFrames, Obstacle::Shape::big, {place.position.x, stackY(1)});
}

void LookAheadSpawner::spawn(const SpriteKind& kind, std::string_view sequence, int frames, Obstacle::Shape shape,
                             Point place) {
    Obstacle& obstacle = *data.layer("GameObjects").add<Obstacle>(kind, sequence, random(frames), shape);
    obstacle.placeAt(place, obstacleMargin);

    // Early in a second life its first check will remove it, and it may stand within view: it must not flash up.
    obstacle.isVisible = !globals.objectDelete;
    obstacle.check = every(checkPeriod, [this, &obstacle] {
        obstacle.isVisible = true;
        deleteObjOutOfScreen(obstacle, obstacle);
    });
}

void LookAheadSpawner::placePickUp(const Place& place) {
    specialAllowed = false;
    after(pickUpPause, [this] { specialAllowed = true; });
    PickUp& pickUp = *PickUp::make(data.layer("Collectables"), random(2) == 1 ? "helmet" : "gun");
    pickUp.placeAt(place.position);
    pickUp.pickUpCheck = every(pickUpCheckPeriod, [this, &pickUp] { checkspecialcollision(pickUp); });
    pickUp.check = every(checkPeriod, [this, &pickUp] { deleteObjOutOfScreen(pickUp, pickUp); });
}

void LookAheadSpawner::checkspecialcollision(PickUp& pickUp) const {
    if (!globals.playerRunning || !level.hero->isNear(pickUp) || !level.hero->touches(pickUp.sprite))
        return;
    pickUp.pickUpCheck.cancel();
    pickUp.sprite->play("collect");
    if (pickUp.name == "helmet")
        level.powerUps.starthelmetrun();
    else
        level.powerUps.startRAMBOrun();
}

void LookAheadSpawner::deleteObjOutOfScreen(DisplayObject& object, const Placeable& placement) const {
    if (globals.objectDelete || placement.isPassed(object))
        object.removeSelf();
}

} // namespace game
