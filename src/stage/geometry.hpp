/*
 * Supplies the plane geometry and colour values that the display tree is placed and painted with.
 * Bounds are gathered with `include` and carried between coordinate systems by a `Transform`, and
 * transforms are chained with `*` from the outermost parent inwards. The y axis points down, so
 * `top` is the smaller value.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace stage {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

/// An upright rectangle by its edges. The default one is empty, and grows around what it is made to include.
struct Bounds {
    static constexpr double infinite = std::numeric_limits<double>::infinity();
    // Crossed infinities make the default neutral: the first `include` replaces all four edges,
    // and including it elsewhere changes nothing.
    double left = infinite, top = infinite, right = -infinite, bottom = -infinite;

    static constexpr Bounds centredOn(Point centre, Size size) {
        return {centre.x - size.width / 2, centre.y - size.height / 2, centre.x + size.width / 2,
                centre.y + size.height / 2};
    }

    // A rectangle of zero width is not empty, so a single point counts as bounds.
    bool isEmpty() const { return left > right || top > bottom; }
    double width() const { return isEmpty() ? 0 : right - left; }
    double height() const { return isEmpty() ? 0 : bottom - top; }
    Size size() const { return {width(), height()}; }
    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }

    void include(Point p) { include(Bounds{p.x, p.y, p.x, p.y}); }
    void include(const Bounds& other) {
        *this = {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                 std::max(bottom, other.bottom)};
    }
    Bounds intersection(const Bounds& other) const {
        // Rectangles that lie apart give crossed edges: 0 to 10 with 20 to 30 yields left 20 and
        // right 10, which `isEmpty` reports. Those that merely touch give a zero width instead.
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    bool operator==(const Bounds&) const = default;
};

constexpr double radiansPerDegree = std::numbers::pi / 180;

/// An affine map from one object's coordinates into another's.
struct Transform {
    double xx = 1, xy = 0, yx = 0, yy = 1;
    Point origin;

    Point apply(Point p) const { return {xx * p.x + xy * p.y + origin.x, yx * p.x + yy * p.y + origin.y}; }
    Bounds apply(const Bounds& b) const {
        Bounds result;
        // Empty bounds stay empty here, since multiplying their infinite edges by 0 would give
        // values that are not numbers. All four corners are needed because a turn changes which
        // one is outermost: a quarter turn takes 0 to 4 by 0 to 2 into -2 to 0 by 0 to 4.
        if (!b.isEmpty())
            for (Point corner : {Point{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}})
                result.include(apply(corner));
        return result;
    }

    /// The point that `apply` maps onto `p`; not a number where a scale is 0.
    Point applyInverse(Point p) const {
        // Undoes the shift first, then the 2 by 2 part. With scales 2 and 4 and origin (10, 0),
        // the point (14, 8) gives a determinant of 8 and comes back as (2, 2).
        const double determinant = xx * yy - xy * yx;
        const double dx = p.x - origin.x, dy = p.y - origin.y;
        return {(yy * dx - xy * dy) / determinant, (xx * dy - yx * dx) / determinant};
    }

    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const {
        return {xx * inner.xx + xy * inner.yx, xx * inner.xy + xy * inner.yy, yx * inner.xx + yy * inner.yx,
                yx * inner.xy + yy * inner.yy, apply(inner.origin)};
    }

    // The test is exact. Negative scales pass, but a rotation of 360 degrees may not, as its
    // computed sine can differ slightly from 0.
    bool isUpright() const { return xy == 0 && yx == 0; }
};

/// Red, green, blue and opacity, each from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color bytes(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
    Color faded(double alpha) const { return {r, g, b, static_cast<float>(a * alpha)}; }
    bool operator==(const Color&) const = default;
};

} // namespace stage
