#include "stage/group.hpp"

#include "stage/painter.hpp"

namespace stage {

void Group::insert(DisplayObject& child) {
    adopt(child, true);
}

void Group::insertAtBack(DisplayObject& child) {
    adopt(child, false);
}

void Group::adopt(DisplayObject& child, bool onTop) {
    if (child.isRemoved())
        return;
    if (isRemoved())
        return child.removeSelf();
    for (const Group* ancestor = this; ancestor; ancestor = ancestor->parent())
        if (ancestor == &child)
            throw std::logic_error("a group cannot be put inside itself");

    Handle<DisplayObject> handle(child);
    if (child.owner)
        child.owner->detach(child);
    child.owner = this;
    if (onTop)
        return members.push_back(std::move(handle));
    if (spare == 0) {
        spare = members.size() + 1;
        members.insert(members.begin(), spare, {});
    }
    members[--spare] = std::move(handle);
}

void Group::detach(DisplayObject& child) {
    // What the game moves about lies on top of what a map put there, so look from the top.
    const auto found = std::find_if(members.rbegin(), members.rend(), [&](auto& member) { return &*member == &child; });
    members.erase(std::next(found).base());
}

void Group::swapChildren(std::size_t first, std::size_t second) {
    std::swap(members.at(spare + first), members.at(spare + second));
}

void Group::removeChildren() {
    while (numChildren() > 0)
        members.back()->removeSelf();
}

void Group::release() {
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
    painter.setClip(outer.intersection((toScreen * transform()).apply(localBounds())));
    Group::paint(painter, toScreen, opacity);
    painter.setClip(outer);
}

} // namespace stage
