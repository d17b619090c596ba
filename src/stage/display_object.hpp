#pragma once

#include "stage/body.hpp"
#include "stage/callbacks.hpp"
#include "stage/handle.hpp"
#include "stage/quad.hpp"
#include "stage/time.hpp"

#include <string>

namespace stage {

class DisplayObject;
class Group;
class Painter;
class Stage;

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
    TouchPhase phase;
    int id;         ///< Tells fingers apart.
    Point position; ///< In content coordinates.
    DisplayObject& target;

    bool isRelease() const { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }
};

struct TapEvent {
    int numTaps;
};

struct CollisionEvent {
    enum class Phase { began, ended };
    Phase phase;
    DisplayObject& target;
    DisplayObject& other;
};

/// Anything in the display tree. `Group::add` makes one; its parent owns it, and everyone else holds a `Handle`.
///
/// An image's or shape's own coordinates have their origin at its centre. Its anchor is the point of its bounds that
/// lies at x and y in its parent, and about which it turns and scales.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(Stage& stage) : stage(stage) {}
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    bool isVisible = true;
    bool isHitTestable = false; ///< Takes touches even while unseen.
    double alpha = 1;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0; ///< Degrees, clockwise.
    double anchorX = 0.5, anchorY = 0.5;
    BlendMode blendMode = BlendMode::normal;
    std::string name;
    Body body;

    // These end when the object is removed. A touch or tap listener returns true to take the event.
    Listener<TouchEvent, bool> onTouch;
    Listener<TapEvent, bool> onTap;
    Listener<CollisionEvent> onCollision;
    Subscription enterFrame;

    Point position() const { return {x, y}; }
    void moveTo(Point place) { x = place.x, y = place.y; }
    void translate(double dx, double dy) { x += dx, y += dy; }
    void setAnchor(double across, double down) { anchorX = across, anchorY = down; }

    Group* parent() const { return owner; }
    void toFront();
    void toBack();

    /// Takes the object off the display for good, with its children, body and listeners.
    void removeSelf();
    bool isRemoved() const { return removed; }

    /// In its own coordinates, whether or not it is visible.
    virtual Bounds localBounds() const = 0;
    double width() const { return localBounds().width(); }
    double height() const { return localBounds().height(); }
    Bounds contentBounds() const;

    /// From its own coordinates into its parent's.
    Transform transform() const;
    Point localToContent(Point local = {}) const { return contentTransform().apply(local); }
    Point contentToLocal(Point content) const { return contentTransform().applyInverse(content); }

    virtual Group* asGroup() { return nullptr; }

    /// Adds the object's quads. `toScreen` maps its parent's coordinates; `opacity` includes its own alpha.
    virtual void paint(Painter& painter, const Transform& toScreen, double opacity) const = 0;

    /// One step of a sprite or emitter that `Stage::animate` was given. False ends the steps.
    virtual bool advance() { return false; }

    Stage& stage;

protected:
    virtual bool usesAnchor() const { return true; }

    /// Lets go of whatever the object holds or could call. The children of a group go through it too.
    virtual void release();

private:
    friend class Group;
    friend class Stage;
    Transform contentTransform() const;

    Group* owner = nullptr;
    std::size_t place = 0; ///< Among the owner's members.
    bool removed = false;
    bool isAnimating = false;
};

} // namespace stage
