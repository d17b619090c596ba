#pragma once

#include "stage/display_object.hpp"
#include "stage/signal.hpp"

namespace stage {

/// The physics world. A body lives in its object's parent's coordinates, so a camera that moves layers moves no body.
/// Moving an object by hand moves its body and wakes what it touches. Contacts reach `onCollision` after the world
/// has stepped, so listeners may change any body.
class Physics {
public:
    Physics();
    ~Physics();

    void start() { running = started = true; }
    void pause() { running = false; }

    /// Whether `start` has been called since the last `pause`.
    bool isRunning() const { return running; }
    bool hasEverRun() const { return started; }

    /// Content units to the metre, 30 at first. Set it before adding bodies.
    void setScale(double unitsPerMetre);

    /// In metres a second squared; (0, 9.8) at first.
    void setGravity(Point gravity);

    /// Replaces the object's body. Throws `std::invalid_argument` for an element that cannot be simulated.
    void addBody(DisplayObject& object, BodyType type = BodyType::dynamic,
                 const std::vector<BodyElement>& elements = {BodyElement{}});

    void step(Errors& errors);
    std::size_t bodyCount() const;

    struct World;

private:
    std::unique_ptr<World> world;
    bool running = false, started = false;
};

} // namespace stage
