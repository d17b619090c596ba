#pragma once

#include "stage/geometry.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace stage {

enum class BodyType { staticBody, kinematic, dynamic };

struct CollisionFilter {
    std::uint16_t categoryBits = 1, maskBits = 0xffff;
    std::int16_t groupIndex = 0;
};

/// One piece of a body, in the object's own coordinates: a polygon (its convex hull, of 3 to 8 points), a circle
/// about the origin, or with neither the object's own rectangle.
struct BodyElement {
    std::vector<Point> shape;
    std::optional<double> radius;
    double density = 1, friction = 0.3, bounce = 0.2;
    bool isSensor = false;
    CollisionFilter filter;
};

/// A display object's physics body, which `Physics::addBody` gives it. Without one, every call does nothing.
/// Points are in the coordinates of the object's parent; forces and impulses are in SI units.
class Body {
public:
    Body();
    ~Body();

    explicit operator bool() const { return state != nullptr; }

    /// Delivers no contact.
    void remove();

    BodyType type() const;
    void setType(BodyType type);
    void setFixedRotation(bool isFixed);
    void setSleepingAllowed(bool isAllowed);
    void setBullet(bool isBullet);
    void setSensor(bool isSensor);
    void setFilter(CollisionFilter filter);
    void setGravityScale(double scale);
    void setLinearDamping(double damping);
    void setAngularDamping(double damping);

    /// In content units a second.
    Point linearVelocity() const;
    void setLinearVelocity(Point velocity);
    void applyForce(Point force, Point at);
    void applyLinearImpulse(Point impulse, Point at);

    struct State;

private:
    friend class Physics;
    std::unique_ptr<State> state;
};

} // namespace stage
