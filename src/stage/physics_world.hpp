#pragma once

#include "stage/physics.hpp"

#include <box2d/box2d.h>

// The Box2D side of `Physics` and `Body`. Nothing else includes this.
namespace stage {

struct Physics::World : b2ContactListener {
    struct Contact {
        CollisionEvent::Phase phase;
        Handle<DisplayObject> first, second;
        std::uint64_t firstBody, secondBody;
    };

    World() { box.SetContactListener(this); }
    void BeginContact(b2Contact* contact) override { record(CollisionEvent::Phase::began, *contact); }
    void EndContact(b2Contact* contact) override { record(CollisionEvent::Phase::ended, *contact); }
    void record(CollisionEvent::Phase phase, b2Contact& contact);

    b2Vec2 toMetres(Point p) const { return {static_cast<float>(p.x / scale), static_cast<float>(p.y / scale)}; }
    Point toUnits(b2Vec2 v) const { return {v.x * scale, v.y * scale}; }

    b2World box{{0, 9.8f}};
    double scale = 30;
    std::uint64_t bodiesMade = 0;
    std::vector<Contact> contacts;
};

struct Body::State {
    State(Physics::World& world, DisplayObject& object, BodyType type);
    ~State() { world.box.DestroyBody(&box); }

    static State& of(b2Body& body);
    void addElement(const BodyElement& element);

    /// Takes the body to where the game has put the object.
    void followObject();

    /// Takes the object to where the simulation has put the body.
    void moveObject();

    Physics::World& world;
    DisplayObject& object;
    b2Body& box;
    const std::uint64_t id;

private:
    struct Pose {
        double x, y, rotation;
        bool operator==(const Pose&) const = default;
    };
    Pose objectPose() const { return {object.x, object.y, object.rotation}; }
    void wakeNeighbours();

    std::optional<Pose> agreedPose;
};

} // namespace stage
