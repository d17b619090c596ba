#include "stage/group.hpp"

#include "stage/painter.hpp"

namespace stage {
namespace {

/// Gaps and spare places may grow to twice the children, and a little more, before they are closed.
constexpr std::size_t roomForGaps = 16;

bool isGap(const Handle<DisplayObject>& member) {
    return member == Handle<DisplayObject>();
}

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
    if (isRemoved())
        return child.removeSelf();
    for (const Group* ancestor = this; ancestor; ancestor = ancestor->parent())
        if (ancestor == &child)
            throw std::logic_error("a group cannot be put inside itself");

    Handle<DisplayObject> handle(child);
    if (child.owner)
        child.owner->detach(child);
    child.owner = this;
    if (onTop) {
        child.place = members.size();
        return members.push_back(std::move(handle));
    }
    if (spare == 0) {
        closeGaps();
        spare = members.size() + 1;
        members.insert(members.begin(), spare, {});
        for (std::size_t place = spare; place < members.size(); ++place)
            members[place]->place = place;
    }
    child.place = --spare;
    members[spare] = std::move(handle);
}

void Group::detach(DisplayObject& child) {
    members[child.place] = {};
    ++gaps;
    // Taking the top or the bottom child leaves no gap.
    for (; gaps > 0 && isGap(members.back()); --gaps)
        members.pop_back();
    for (; gaps > 0 && isGap(members[spare]); --gaps)
        ++spare;
    if (spare + gaps > 2 * numChildren() + roomForGaps)
        closeGaps();
}

void Group::closeGaps() const {
    const std::size_t front = std::min(spare, numChildren());
    std::size_t next = front;
    for (std::size_t place = spare; place < members.size(); ++place)
        if (!isGap(members[place])) {
            if (place != next)
                members[next] = std::move(members[place]);
            members[next]->place = next;
            ++next;
        }
    members.resize(next);
    spare = front;
    gaps = 0;
}

void Group::swapChildren(std::size_t first, std::size_t second) {
    if (gaps > 0)
        closeGaps();
    std::swap(members.at(spare + first), members.at(spare + second));
    std::swap(members[spare + first]->place, members[spare + second]->place);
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
    gaps = 0;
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
