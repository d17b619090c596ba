#pragma once

#include "game/common/sprite_kind.hpp"

// The things that are put on the track: obstacles, coins and pick-ups.
namespace game {

enum class PoolState { free, placed };

struct Placeable {
    PoolState allowed = PoolState::free;
    bool isActive = false;
    double moveBackPosX = 0;

    /// It counts as passed once it is `margin` beyond the screen's left edge.
    void markPlaced(double placeX, double margin) { *this = {PoolState::placed, true, placeX - margin}; }
    void markFree() { allowed = PoolState::free, isActive = false; }

    /// By its place on the screen alone, however it has been turned.
    bool isPassed(const DisplayObject& object) const { return object.x + object.localToContent().x < moveBackPosX; }
};

/// How far to the left of the screen a thing goes before it is removed or recycled.
constexpr double smallMargin = 128, obstacleMargin = 256;

namespace kinds {
extern const SpriteKind smallObstacles, pooledSmallObstacles, bigObstacles, pickUps;
}

class Obstacle : public Sprite, public Placeable {
public:
    enum class Shape { chest, cone, big };
    static constexpr int bigFrames = 4, explodingFrame = 4;
    static constexpr int hitFrameOffset = 10, burntFrame = 20; ///< The looks of one that explodes.

    /// Named "box", with a static body.
    Obstacle(stage::Stage& stage, const SpriteKind& kind, std::string_view sequence, int frame, Shape shape);

    /// From now on it falls and can be knocked about.
    void placeAt(Point place, double margin);

    /// Back to where it waits, out of the way.
    void park();

    const bool canExplode;
    const double startPosX;
    stage::ScopedTimer check;

protected:
    void release() override;
};

/// A helmet or a gun.
class PickUp : public Group, public Placeable {
public:
    using Group::Group;

    /// `kind` is "helmet" or "gun": its name and its sequence.
    static Handle<PickUp> make(Group& layer, const std::string& kind);
    void placeAt(Point place);

    Handle<Sprite> sprite;
    stage::ScopedTimer check, pickUpCheck;

protected:
    void release() override;
};

/// One entry of the coin pool.
struct Coin : Placeable {
    /// A free coin, parked in `layer`.
    explicit Coin(Group& layer);

    void placeAt(Point place);

    /// Gathers its parts, wherever they have flown, and frees it.
    void park();

    Handle<Group> coingroup;
    Handle<stage::Circle> coincollisionobj;
    Handle<Sprite> coin;
    Handle<Emitter> collectparticle;
    Handle<Sprite> collecteffect;
};

/// The free entry nearest the end of a pool, or none.
template <class T>
T* lastFree(const std::vector<Handle<T>>& pool) {
    for (auto entry = pool.rbegin(); entry != pool.rend(); ++entry)
        if ((*entry)->allowed == PoolState::free)
            return &**entry;
    return nullptr;
}

} // namespace game
