#pragma once

#include "stage/display_object.hpp"

#include <span>

namespace stage {

/// Holds display objects, bottom to top. Its own coordinates are its children's; its bounds are those of the visible
/// ones.
class Group : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    /// Shifts the children together, so that the anchor point of their bounds lies at the group's x and y.
    bool anchorChildren = false;

    /// Makes a new top child. `T`'s constructor takes the stage before `args`.
    template <std::derived_from<DisplayObject> T, class... Args>
    Handle<T> add(Args&&... args) {
        const auto child = std::make_shared<T>(stage, std::forward<Args>(args)...);
        insert(*child);
        return *child;
    }

    /// Moves an object here from wherever it is, on top of the others. It keeps its x and y.
    void insert(DisplayObject& child);
    void insertAtBack(DisplayObject& child);
    void swapChildren(std::size_t first, std::size_t second);
    void removeChildren();

    /// Valid until a child is added, moved or removed.
    std::span<const Handle<DisplayObject>> children() const {
        if (gaps > 0)
            closeGaps();
        return std::span(members).subspan(spare);
    }
    std::size_t numChildren() const { return members.size() - spare - gaps; }

    Bounds localBounds() const override;
    Group* asGroup() override { return this; }
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;

    /// Whether the children can be seen and touched at this point of the group's coordinates.
    virtual bool showsChildrenAt(Point) const { return true; }

protected:
    bool usesAnchor() const override { return anchorChildren; }
    void release() override;

private:
    friend class DisplayObject;
    void adopt(DisplayObject& child, bool onTop);
    void detach(DisplayObject& child);
    /// Moves the children together, leaving at most as many empty places at the front as there are children.
    void closeGaps() const;

    // A removed child leaves a gap, closed when the children are next read, so that taking many of them one by one
    // costs no more than taking them all at once. Each child knows its place.
    mutable std::vector<Handle<DisplayObject>> members;
    mutable std::size_t spare = 0; ///< Empty places at the front, so that a map can put its tiles at the back cheaply.
    mutable std::size_t gaps = 0;  ///< Empty places among the children.
};

/// A group that shows only what lies within a rectangle about its origin. It clips upright, even when turned.
class Container : public Group {
public:
    Container(Stage& stage, Size size) : Group(stage), size(size) {}

    Bounds localBounds() const override { return Bounds::centredOn({}, size); }
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;
    bool showsChildrenAt(Point local) const override { return localBounds().contains(local); }

private:
    Size size;
};

} // namespace stage
