/*
 * Placement is found by chaining `transform` up through the owners, and stacking is left to the
 * owning group. Removal is final: `release` sets `removed`, and a group refuses an object so
 * marked.
 */
#include "stage/display_object.hpp"

#include "stage/group.hpp"

namespace stage {

void DisplayObject::toFront() {
    if (owner)
        owner->insert(*this);
}

void DisplayObject::toBack() {
    if (owner)
        owner->insertAtBack(*this);
}

void DisplayObject::removeSelf() {
    if (removed)
        return;
    // The owner's handle may be the last one, so this keeps the object alive through `detach` and
    // `release`.
    const Handle<DisplayObject> untilDone(*this);
    if (owner)
        owner->detach(*this);
    release();
}

void DisplayObject::release() {
    removed = true;
    owner = nullptr;
    body.remove();
    onTouch = nullptr;
    onTap = nullptr;
    onCollision = nullptr;
    enterFrame.cancel();
}

Transform DisplayObject::transform() const {
    Transform result{xScale, 0, 0, yScale, {x, y}};
    if (rotation != 0) {
        const double sine = std::sin(rotation * radiansPerDegree), cosine = std::cos(rotation * radiansPerDegree);
        result = {cosine * xScale, -sine * yScale, sine * xScale, cosine * yScale, {x, y}};
    }
    // Unscaled and unturned, with bounds from -10 to 10, `anchorX` 0 and x 100, the origin becomes
    // 110, so the left edge lies at 100.
    if (usesAnchor())
        if (const Bounds bounds = localBounds(); !bounds.isEmpty())
            result.origin = result.apply(
                Point{-(bounds.left + anchorX * bounds.width()), -(bounds.top + anchorY * bounds.height())});
    return result;
}

Transform DisplayObject::contentTransform() const {
    return owner ? owner->contentTransform() * transform() : transform();
}

Bounds DisplayObject::contentBounds() const {
    const Bounds local = localBounds();
    // Empty bounds become a point, so an object without size still reports where its origin lies.
    return contentTransform().apply(local.isEmpty() ? Bounds{0, 0, 0, 0} : local);
}

} // namespace stage
