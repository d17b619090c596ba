/*
 * Breaks figures down into four-cornered pieces for the painter. Each `paint` works in the
 * figure's own coordinates and passes `ownToScreen` along with every piece. Fills go in before
 * strokes, so that the outline lies on top, and `Rect` and `Line` share `stroke` for their
 * straight edges.
 */
#include "stage/shapes.hpp"

#include "stage/painter.hpp"

namespace stage {

Quad Shape::plain(Color color, double opacity) const {
    return {.top = color.faded(opacity), .bottom = color.faded(opacity), .blendMode = blendMode};
}

void Shape::stroke(Painter& painter, const Transform& ownToScreen, double opacity, Point from, Point to) const {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Two equal points have no direction, and the division below would be by zero.
    if (strokeWidth <= 0 || length == 0)
        return;
    // Half the stroke's width, at right angles to the line. From (0, 0) to (10, 0) with a width of
    // 4 this is (0, 2), and the strip reaches from y = -2 to y = 2.
    const double dx = (from.y - to.y) / length * strokeWidth / 2, dy = (to.x - from.x) / length * strokeWidth / 2;
    painter.addQuad(
        ownToScreen,
        {{{from.x - dx, from.y - dy}, {to.x - dx, to.y - dy}, {to.x + dx, to.y + dy}, {from.x + dx, from.y + dy}}},
        plain(strokeColor, opacity));
}

void Rect::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    const Transform ownToScreen = toScreen * transform();
    const Bounds area = localBounds();
    Quad fill = plain(fillColor, opacity);
    if (gradientTo)
        fill.bottom = gradientTo->faded(opacity);
    painter.addRect(ownToScreen, area, fill);

    // The upright sides give way to the level ones, so that a translucent stroke is even at the corners.
    const double half = strokeWidth / 2;
    // For a 20 x 10 rectangle with a stroke of 2, the level strips run from x = -11 to 11 and the
    // upright ones only from y = -4 to 4, where the level ones end.
    for (const double edge : {area.top, area.bottom})
        stroke(painter, ownToScreen, opacity, {area.left - half, edge}, {area.right + half, edge});
    for (const double edge : {area.left, area.right})
        stroke(painter, ownToScreen, opacity, {edge, area.top + half}, {edge, area.bottom - half});
}

void Circle::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    if (fillColor.a <= 0 && strokeWidth <= 0)
        return;
    constexpr int segments = 48;
    const Transform ownToScreen = toScreen * transform();
    const auto at = [](int segment, double distance) {
        const double angle = 2 * std::numbers::pi * segment / segments;
        return Point{distance * std::cos(angle), distance * std::sin(angle)};
    };
    // Each quad joins the centre to three points of the rim and so covers two segments: 24 quads,
    // of 15 degrees each. The number of segments must stay even for the last one to close the
    // circle.
    for (int i = 0; i < segments; i += 2)
        painter.addQuad(ownToScreen, {{{}, at(i, radius), at(i + 1, radius), at(i + 2, radius)}},
                        plain(fillColor, opacity));
    // A radius of 10 with a stroke of 4 gives a ring from 8 to 12. A stroke wider than the
    // diameter reaches the centre and stops there, as a negative radius would come out on the far
    // side.
    const double inner = std::max(0.0, radius - strokeWidth / 2), outer = radius + strokeWidth / 2;
    for (int i = 0; strokeWidth > 0 && i < segments; ++i)
        painter.addQuad(ownToScreen, {{at(i, inner), at(i, outer), at(i + 1, outer), at(i + 1, inner)}},
                        plain(strokeColor, opacity));
}

Bounds Line::localBounds() const {
    Bounds bounds;
    for (const Point point : path)
        bounds.include(point);
    return bounds;
}

void Line::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    const Transform ownToScreen = toScreen * transform();
    // Each stretch is a strip of its own with square ends, and nothing is added at the joints. A
    // repeated point draws nothing.
    for (std::size_t i = 1; i < path.size(); ++i)
        stroke(painter, ownToScreen, opacity, path[i - 1], path[i]);
}

} // namespace stage
