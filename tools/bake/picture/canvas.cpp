/*
 * Keeps a picture that grows as points are set. `used` is the box reported to callers, and `held`
 * is the box that `store` has pixels for; a pixel's place in the store is its point minus the
 * corner of `held`. Writers make room through include() before they touch the store.
 */
#include "bake/picture/canvas.hpp"

#include "bake/limits.hpp"

#include <algorithm>
#include <stdexcept>

namespace bake {

Box Box::united(Box other) const {
    // An empty box adds nothing, or the default one at 0, 0 would stretch a drawing to the origin.
    if (isEmpty() || other.isEmpty())
        return isEmpty() ? other : *this;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

void Canvas::include(Box box) {
    constexpr int spare = 16;
    if (box.isEmpty())
        return;
    const Box wanted = used.united(box);
    for (const int at : {wanted.x, wanted.y, wanted.right(), wanted.bottom()})
        limits::checked(at, "a point at");
    if (wanted.width > limits::largestSide || wanted.height > limits::largestSide)
        throw std::runtime_error("the drawing is too large");
    if (!held.contains({wanted.x, wanted.y}) || !held.contains({wanted.right() - 1, wanted.bottom() - 1})) {
        // The spare margin avoids a new copy for every neighbouring point: a first point at 5, 5
        // gets room from -11, -11, 33 on a side. The pixels are copied while `held` still
        // describes the old store.
        const Box room = wanted.grown(spare);
        Image larger({room.width, room.height});
        used.forEach([&](Point p) { larger.at(p.x - room.x, p.y - room.y) = at(p); });
        store = std::move(larger);
        held = room;
    }
    used = wanted;
}

void Canvas::set(Point p, Colour colour) {
    if (!used.contains(p))
        include({p.x, p.y, 1, 1});
    // Transparent pixels are stored as one value, so that comparing colours never sees a hidden
    // difference.
    store.at(p.x - held.x, p.y - held.y) = colour.a == 0 ? Colour{} : colour;
}

void Canvas::draw(const Canvas& other, Point offset) {
    const Box source = other.box();
    include({source.x + offset.x, source.y + offset.y, source.width, source.height});
    source.forEach([&](Point p) {
        const Point target{p.x + offset.x, p.y + offset.y};
        if (other.covers(p))
            set(target, other.at(p).over(at(target)));
    });
}

bool Canvas::borders(Point p, bool withCorners) const {
    bool touches = false;
    Box{-1, -1, 3, 3}.forEach([&](Point step) {
        if (withCorners || step.x == 0 || step.y == 0)
            touches = touches || covers({p.x + step.x, p.y + step.y});
    });
    return touches && !covers(p);
}

Canvas Canvas::movedBy(Point offset) const {
    for (const std::int64_t at : {used.x, used.right()})
        limits::checked(at + offset.x, "a point at");
    for (const std::int64_t at : {used.y, used.bottom()})
        limits::checked(at + offset.y, "a point at");
    Canvas moved = *this;
    // Moving both boxes alike keeps each pixel's place in the store.
    for (Box* box : {&moved.used, &moved.held}) {
        box->x += offset.x;
        box->y += offset.y;
    }
    return moved;
}

} // namespace bake
