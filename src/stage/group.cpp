/*
 * Keeps a group's children in one array, bottom to top, with `spare` empty handles before them.
 * `adopt` and `detach` do the moving between groups, and both must leave each child's `place`
 * equal to its index, because `detach` finds the child by it. Painting and bounds walk the
 * children in order, combining their transforms with the group's.
 */
#include "stage/group.hpp"

#include "stage/painter.hpp"

namespace stage {
namespace {

/// Spare places may grow to twice the children, and a little more, before the unused ones are given back.
constexpr std::size_t roomAtFront = 16;

} // namespace

void Group::insert(DisplayObject& child) {
    adopt(child, true);
}

void Group::insertAtBack(DisplayObject& child) {
    adopt(child, false);
}

void Group::adopt(DisplayObject& child, bool onTop) {
    if (child.isRemoved())
        return;
    // A removed group takes no children, so the newcomer is removed as well rather than left
    // without a display.
    if (isRemoved())
        return child.removeSelf();
    for (const Group* ancestor = this; ancestor; ancestor = ancestor->parent())
        if (ancestor == &child)
            throw std::logic_error("a group cannot be put inside itself");

    // Taken before `detach`, which drops the old owner's handle and still reads `child`
    // afterwards. `detach` leaves `owner` as it was, so it is set anew below.
    Handle<DisplayObject> handle(child);
    if (child.owner)
        child.owner->detach(child);
    child.owner = this;
    if (onTop) {
        child.place = members.size();
        return members.push_back(std::move(handle));
    }
    if (spare == 0) {
        // Growing by the current size keeps repeated additions at the back cheap: 4 children get 5
        // spare places, the newcomer takes place 4, and the next four need no shifting.
        spare = members.size() + 1;
        members.insert(members.begin(), spare, {});
        number(spare, members.size());
    }
    child.place = --spare;
    members[spare] = std::move(handle);
}

void Group::detach(DisplayObject& child) {
    const auto place = members.begin() + static_cast<std::ptrdiff_t>(child.place);
    // Compares the children below with those from this one up. With `spare` 2 and children at 2 to
    // 6, taking place 3 moves just the child at 2 up, and `spare` becomes 3.
    if (child.place - spare < members.size() - child.place) {
        std::move_backward(members.begin() + static_cast<std::ptrdiff_t>(spare), place, std::next(place));
        members[spare] = {};
        number(++spare, child.place + 1);
    } else {
        std::move(std::next(place), members.end(), place);
        members.pop_back();
        number(child.place, members.size());
    }
    if (spare > 2 * numChildren() + roomAtFront) {
        // Leaves as many spare places as children: with 3 children, 23 spare places shrink to 3.
        const std::size_t unused = spare - numChildren();
        members.erase(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(unused));
        spare -= unused;
        number(spare, members.size());
    }
}

void Group::number(std::size_t first, std::size_t last) {
    for (std::size_t place = first; place < last; ++place)
        members[place]->place = place;
}

void Group::swapChildren(std::size_t first, std::size_t second) {
    std::swap(members.at(spare + first), members.at(spare + second));
    // The handles have changed places by now, so swapping the stored numbers makes them match
    // again.
    std::swap(members[spare + first]->place, members[spare + second]->place);
}

void Group::removeChildren() {
    while (numChildren() > 0)
        members.back()->removeSelf();
}

void Group::release() {
    // Marks the group removed first, so anything inserted while the children go is turned away by
    // `adopt`.
    DisplayObject::release();
    removeChildren();
    members.clear();
    members.shrink_to_fit();
    spare = 0;
}

Bounds Group::localBounds() const {
    Bounds bounds;
    for (const auto& child : children())
        if (child->isVisible)
            bounds.include(child->transform().apply(child->localBounds()));
    return bounds;
}

void Group::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    const Transform ownToScreen = toScreen * transform();
    for (const auto& child : children())
        if (child->isVisible && child->alpha > 0)
            child->paint(painter, ownToScreen, opacity * std::min(child->alpha, 1.0));
}

void Container::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    const Bounds outer = painter.clip();
    // Intersecting with the outer clip keeps nested containers inside their parents. The outer
    // clip is put back afterwards for the siblings painted next.
    painter.setClip(outer.intersection((toScreen * transform()).apply(localBounds())));
    Group::paint(painter, toScreen, opacity);
    painter.setClip(outer);
}

} // namespace stage
