#pragma once

#include "game/levels/spawner.hpp"

namespace game {

/// Fills the places that lie just ahead of the hero. Each obstacle and pick-up is made for its place, watches itself,
/// and goes when it has been passed.
class LookAheadSpawner : public Spawner {
public:
    using Spawner::Spawner;

    void start() override;
    void clearTrack() override { globals.objectDelete = true; }
    void resumeAfterSecondLife() override;

    /// What a place for chests is given: so many stacked on the ground, with a cone on two or more.
    void stackChests(double x, int chests);

private:
    bool isNeeded() const override { return globals.gameRunning && globals.playerRunning; }
    void fillPlaces() override;
    void placeChests(const Place& place) override;
    void placeBigObstacle(const Place& place) override;

    std::span<Place> ahead(std::vector<Place>& places) const;
    void spawn(const SpriteKind& kind, std::string_view sequence, int frames, Obstacle::Shape shape, Point place);
    void placePickUp(const Place& place);
    void checkspecialcollision(PickUp& pickUp) const;
    void deleteObjOutOfScreen(DisplayObject& object, const Placeable& placement) const;

    bool specialAllowed = true;
};

} // namespace game
