/*
 * Keeps a Box2D world and the display objects in agreement. Each step takes the bodies to their
 * objects, advances the simulation, moves the objects of bodies that are not static, and then
 * delivers the contacts queued while the world was stepping. Contacts hold handles and body ids,
 * so that one whose object or body has changed since can be told apart and skipped.
 */
#include "stage/physics_world.hpp"

namespace stage {

Physics::Physics() : world(std::make_unique<World>()) {}
// Defined here because destroying the unique_ptr needs the complete World.
Physics::~Physics() = default;

void Physics::setScale(double unitsPerMetre) {
    world->scale = unitsPerMetre;
}

void Physics::setGravity(Point gravity) {
    world->box.SetGravity({static_cast<float>(gravity.x), static_cast<float>(gravity.y)});
}

std::size_t Physics::bodyCount() const {
    return world->box.GetBodyCount();
}

void Physics::addBody(DisplayObject& object, BodyType type, const std::vector<BodyElement>& elements) {
    if (object.isRemoved())
        return;
    // Built in full before it replaces the old body: if an element throws, this state's destructor
    // takes its box out of the world and the object keeps the body it had.
    auto state = std::make_unique<Body::State>(*world, object, type);
    for (const BodyElement& element : elements)
        state->addElement(element);
    object.body.state = std::move(state);
}

void Physics::World::record(CollisionEvent::Phase phase, b2Contact& contact) {
    // Outside a step a contact only ends because the game removed or changed a body, which is no collision.
    if (!box.IsLocked())
        return;
    const auto& first = Body::State::of(*contact.GetFixtureA()->GetBody());
    const auto& second = Body::State::of(*contact.GetFixtureB()->GetBody());
    // Pairs without a listener on either side are not queued.
    if (first.object.onCollision || second.object.onCollision)
        contacts.push_back({phase, first.object, second.object, first.id, second.id});
}

void Physics::step(Errors& errors) {
    if (!running)
        return;
    constexpr int velocityIterations = 8, positionIterations = 3;
    for (b2Body* body = world->box.GetBodyList(); body; body = body->GetNext())
        Body::State::of(*body).followObject();
    world->box.Step(static_cast<float>(secondsPerStep), velocityIterations, positionIterations);
    for (b2Body* body = world->box.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() != b2_staticBody)
            Body::State::of(*body).moveObject();

    const auto stillHas = [](const DisplayObject& object, std::uint64_t id) {
        return object.body.state && object.body.state->id == id;
    };
    // A body that a listener destroys here queues nothing, as the world is not locked, so the list
    // does not change under the loop.
    for (const World::Contact& contact : world->contacts) {
        const auto deliver = [&](DisplayObject& target, DisplayObject& other) {
            // Checked again for each of the two deliveries, because the first listener may remove
            // or replace either body.
            if (stillHas(*contact.first, contact.firstBody) && stillHas(*contact.second, contact.secondBody))
                errors.guard("collision listener", [&] { target.onCollision({contact.phase, target, other}); });
        };
        deliver(*contact.first, *contact.second);
        deliver(*contact.second, *contact.first);
    }
    world->contacts.clear();
}

} // namespace stage
