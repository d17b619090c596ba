#pragma once

#include "stage/display_object.hpp"

#include <span>

namespace stage {

/// A filled and outlined figure. The stroke is centred on the outline and does not count towards the bounds.
class Shape : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    Color fillColor;
    Color strokeColor;
    double strokeWidth = 0;

protected:
    Quad plain(Color color, double opacity) const;
    void stroke(Painter& painter, const Transform& ownToScreen, double opacity, Point from, Point to) const;
};

class Rect : public Shape {
public:
    Rect(Stage& stage, Size size) : Shape(stage), size(size) {}

    Size size;
    std::optional<Color> gradientTo; ///< The colour at the bottom edge; `fillColor` is then the one at the top.

    Bounds localBounds() const override { return Bounds::centredOn({}, size); }
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;
};

class Circle : public Shape {
public:
    Circle(Stage& stage, double radius) : Shape(stage), radius(radius) {}

    double radius;

    Bounds localBounds() const override { return Bounds::centredOn({}, {2 * radius, 2 * radius}); }
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;
};

/// A stroke through points in its own coordinates, whose origin lies at its x and y. It has no fill.
class Line : public Shape {
public:
    Line(Stage& stage, Point from, Point to) : Shape(stage), path{from, to} { strokeWidth = 1; }

    void append(Point point) { path.push_back(point); }
    std::span<const Point> points() const { return path; }

    Bounds localBounds() const override;
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;

protected:
    bool usesAnchor() const override { return false; }

private:
    std::vector<Point> path;
};

} // namespace stage
