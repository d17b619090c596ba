/*
 * Ties a Box2D body to a display object and keeps the two in step. `followObject` takes a pose set
 * by hand to the body, `moveObject` brings the simulated one back, and `agreedPose` records the
 * pose that both last settled on. Lengths are divided by the world's scale into metres, and shapes
 * and materials are checked before Box2D gets them. A `Body` works through its `State`; without
 * one, its calls here change nothing.
 */
#include "stage/physics_world.hpp"

#include <array>

namespace stage {
namespace {

// Box2D aborts on values that its floats cannot handle, and map files can ask for any.
constexpr double largestExtent = 1000;  // metres from a body's origin
constexpr double farthestPlace = 1e6;   // metres from the world's origin
constexpr double largestMaterial = 1e6; // density, friction, bounce, damping and gravity scale

// Indexed by the value of `BodyType` and searched the other way by `Body::type`, so the order has
// to match that enum.
constexpr std::array boxTypes{b2_staticBody, b2_kinematicBody, b2_dynamicBody};

b2BodyType toBox(BodyType type) {
    return boxTypes[static_cast<std::size_t>(type)];
}

b2Vec2 toBox(Point p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

b2Filter toBox(CollisionFilter filter) {
    b2Filter result;
    result.categoryBits = filter.categoryBits;
    result.maskBits = filter.maskBits;
    result.groupIndex = filter.groupIndex;
    return result;
}

// The test is negated so that NaN, which fails both comparisons, is refused too. It runs on the
// double, before the value narrows to a float.
float checked(const char* what, double value, double least, double most) {
    if (!(value >= least && value <= most))
        throw std::invalid_argument(std::string("a physics body's ") + what + " is out of range");
    return static_cast<float>(value);
}

b2Vec2 checkedPoint(Point p, double scale) {
    return {checked("shape", p.x / scale, -largestExtent, largestExtent),
            checked("shape", p.y / scale, -largestExtent, largestExtent)};
}

/// Whether three of the points make a triangle that is nowhere thinner than Box2D's tolerance.
bool enclosesArea(const std::vector<b2Vec2>& points) {
    for (const b2Vec2& a : points)
        for (const b2Vec2& b : points)
            for (const b2Vec2& c : points) {
                const float longest = std::max({b2Distance(a, b), b2Distance(b, c), b2Distance(c, a)});
                // The cross product is the longest side times the height over it, so the height
                // must exceed two slops: 0.01 m at Box2D's usual slop of 0.005. It is positive for
                // one winding only, but the loops try the corners in both. Repeated points give 0.
                if (b2Cross(b - a, c - a) > 2 * b2_linearSlop * longest)
                    return true;
            }
    return false;
}

b2PolygonShape polygonOf(const std::vector<Point>& shape, double scale) {
    std::vector<b2Vec2> points;
    points.reserve(shape.size());
    for (const Point point : shape)
        points.push_back(checkedPoint(point, scale));
    // The count is tested first, which spares a long list the cubic search. Fewer than three
    // points fail the search itself.
    if (points.size() > b2_maxPolygonVertices || !enclosesArea(points))
        throw std::invalid_argument("a physics body's shape needs 3 to 8 points that enclose an area");
    b2PolygonShape polygon;
    // Box2D takes the convex hull, so the points may come in any order, and a dent in the outline
    // is filled.
    polygon.Set(points.data(), static_cast<int>(points.size()));
    return polygon;
}

b2PolygonShape boxOf(const Bounds& bounds, double scale) {
    const b2Vec2 half = checkedPoint({bounds.width() / 2, bounds.height() / 2}, scale);
    const Point centre =
        bounds.isEmpty() ? Point{} : Point{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    b2PolygonShape polygon;
    // An object 60 units wide and 0 high still gets a half height of one slop, since a polygon
    // needs an area.
    polygon.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop), checkedPoint(centre, scale), 0);
    return polygon;
}

b2Body& createBody(b2World& world, BodyType type, Body::State* owner) {
    b2BodyDef definition;
    definition.type = toBox(type);
    // `State::of` turns this back into the owner, so a state must keep its address for as long as
    // its body lives.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
    return *world.CreateBody(&definition);
}

} // namespace

Body::State::State(Physics::World& world, DisplayObject& object, BodyType type)
    : world(world), object(object), box(createBody(world.box, type, this)), id(++world.bodiesMade) {
    followObject();
}

Body::State& Body::State::of(b2Body& body) {
    return *reinterpret_cast<State*>(body.GetUserData().pointer); // NOLINT(performance-no-int-to-ptr): Box2D's way
}

void Body::State::addElement(const BodyElement& element) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef fixture;
    fixture.shape = &polygon;
    if (!element.shape.empty()) {
        polygon = polygonOf(element.shape, world.scale);
    } else if (element.radius) {
        circle.m_radius = std::max(checked("radius", *element.radius / world.scale, 0, largestExtent), b2_linearSlop);
        fixture.shape = &circle;
    } else {
        polygon = boxOf(object.localBounds(), world.scale);
    }
    // A body without mass would not answer to forces.
    constexpr float leastDensity = 0.01f;
    fixture.density = std::max(checked("density", element.density, 0, largestMaterial), leastDensity);
    fixture.friction = checked("friction", element.friction, 0, largestMaterial);
    fixture.restitution = checked("bounce", element.bounce, 0, largestMaterial);
    fixture.isSensor = element.isSensor;
    fixture.filter = toBox(element.filter);
    // Box2D copies the shape, so the locals may go. The checks that throw have all run by now, so
    // a refused element adds no fixture.
    box.CreateFixture(&fixture);
}

void Body::State::followObject() {
    if (agreedPose == objectPose())
        return;
    // Noted before the range test: a pose that is too far out counts as dealt with, and the body
    // stays where it was.
    agreedPose = objectPose();
    const Point origin = object.transform().origin;
    if (!(std::hypot(origin.x, origin.y) < farthestPlace * world.scale && std::abs(object.rotation) < farthestPlace))
        return;
    box.SetTransform(world.toMetres(origin), static_cast<float>(object.rotation * radiansPerDegree));
    box.SetAwake(true);
    wakeNeighbours();
}

// A body moved by hand wakes nothing, so wake what it touched and what it touches now.
void Body::State::wakeNeighbours() {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // These contacts date from before the move; the query below finds what lies at the new place.
    // It compares bounding boxes, so it may also wake a body that is merely close.
    for (b2ContactEdge* edge = box.GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    for (b2Fixture* fixture = box.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2AABB area;
        fixture->GetShape()->ComputeAABB(&area, box.GetTransform(), 0);
        world.box.QueryAABB(&waker, area);
    }
}

void Body::State::moveObject() {
    if (!box.IsFixedRotation())
        object.rotation = box.GetAngle() / radiansPerDegree;
    // Read after the rotation is set, so any shift that the turn gives the origin is made up for.
    // With the goal at (130, 50) and the origin at (100, 50), the object moves by (30, 0).
    const Point goal = world.toUnits(box.GetPosition()), origin = object.transform().origin;
    object.translate(goal.x - origin.x, goal.y - origin.y);
    // Without this, `followObject` would take the simulation's own movement for one by hand, and
    // set and wake the body again.
    agreedPose = objectPose();
}

Body::Body() = default;
Body::~Body() = default;

void Body::remove() {
    state.reset();
}

BodyType Body::type() const {
    if (!state)
        return BodyType::staticBody;
    return static_cast<BodyType>(std::find(boxTypes.begin(), boxTypes.end(), state->box.GetType()) - boxTypes.begin());
}

void Body::setType(BodyType type) {
    if (state)
        state->box.SetType(toBox(type));
}

void Body::setFixedRotation(bool isFixed) {
    if (state)
        state->box.SetFixedRotation(isFixed);
}

void Body::setSleepingAllowed(bool isAllowed) {
    if (state)
        state->box.SetSleepingAllowed(isAllowed);
}

void Body::setBullet(bool isBullet) {
    if (state)
        state->box.SetBullet(isBullet);
}

// Reaches only the fixtures that exist now; an element added later brings its own setting, and the
// same goes for `setFilter`.
void Body::setSensor(bool isSensor) {
    if (state)
        for (b2Fixture* fixture = state->box.GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->SetSensor(isSensor);
}

void Body::setFilter(CollisionFilter filter) {
    if (state)
        for (b2Fixture* fixture = state->box.GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->SetFilterData(toBox(filter));
}

// A negative scale is allowed and makes the body rise against gravity, whereas the dampings below
// start at 0.
void Body::setGravityScale(double scale) {
    if (state)
        state->box.SetGravityScale(checked("gravity scale", scale, -largestMaterial, largestMaterial));
}

void Body::setLinearDamping(double damping) {
    if (state)
        state->box.SetLinearDamping(checked("damping", damping, 0, largestMaterial));
}

void Body::setAngularDamping(double damping) {
    if (state)
        state->box.SetAngularDamping(checked("damping", damping, 0, largestMaterial));
}

Point Body::linearVelocity() const {
    return state ? state->world.toUnits(state->box.GetLinearVelocity()) : Point{};
}

void Body::setLinearVelocity(Point velocity) {
    if (state)
        state->box.SetLinearVelocity(state->world.toMetres(velocity));
}

void Body::applyForce(Point force, Point at) {
    if (!state)
        return;
    // The object may have been moved by hand since the last step. Against the old position, the
    // same point would give the force a different lever arm and so a different spin.
    state->followObject();
    state->box.ApplyForce(toBox(force), state->world.toMetres(at), true);
}

void Body::applyLinearImpulse(Point impulse, Point at) {
    if (!state)
        return;
    state->followObject();
    // Unlike a force, which acts over the next step, this changes the velocity at once: an impulse
    // of 6 through the centre of a mass of 2 adds 3 metres per second.
    state->box.ApplyLinearImpulse(toBox(impulse), state->world.toMetres(at), true);
}

} // namespace stage
