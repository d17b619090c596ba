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

    /// Bottom to top. Valid until a child is added here, moved among the others or taken away (removed, or put in
    /// another group): each of these may move the children. Reading them moves nothing.
    std::span<const Handle<DisplayObject>> children() const { return std::span(members).subspan(spare); }
    std::size_t numChildren() const { return members.size() - spare; }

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
    /// Gives each child from `first` to `last` its place among the members.
    void number(std::size_t first, std::size_t last);

    // A child taken away leaves no gap: the children on its nearer side move up to its place, so that taking the top
    // or the bottom one moves no other. Each child knows its place.
    std::vector<Handle<DisplayObject>> members;
    std::size_t spare = 0; ///< Empty places at the front, so that a map can put its tiles at the back cheaply.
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
