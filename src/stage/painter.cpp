/*
 * Gathers a frame's quads in screen pixels, starting from an empty list and a clip that covers the
 * whole target. Both ways of adding transform the corners and end in one filter, which drops what
 * cannot show. A kept quad carries the clip in force when it was added, so a later change of clip
 * leaves it as it was.
 */
#include "stage/painter.hpp"

namespace stage {
namespace {

// The nudge makes two computations of one edge agree when it lies exactly between two pixels.
double snap(double pixel) {
    // With the nudge, 2.4999999 and 2.5 both give 3; without it the first would give 2.
    return std::floor(pixel + 0.5 + 1e-6);
}

// Far beyond any screen, yet safe to convert to whole pixels.
constexpr double farthestPixel = 1 << 24;

} // namespace

void Painter::begin(int pixelWidth, int pixelHeight) {
    list.clear();
    setClip({0, 0, 1.0 * pixelWidth, 1.0 * pixelHeight});
}

void Painter::setClip(const Bounds& bounds) {
    clipBounds = {snap(bounds.left), snap(bounds.top), snap(bounds.right), snap(bounds.bottom)};
    clipPixels = {};
    if (clipBounds.width() > 0 && clipBounds.height() > 0)
        clipPixels = {static_cast<int>(clipBounds.left), static_cast<int>(clipBounds.top),
                      static_cast<int>(clipBounds.width()), static_cast<int>(clipBounds.height())};
}

void Painter::addRect(const Transform& toScreen, const Bounds& area, Quad look) {
    if (!toScreen.isUpright())
        return addQuad(
            toScreen,
            {{{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom}, {area.left, area.bottom}}},
            look);

    const Point from = toScreen.apply(Point{area.left, area.top}), to = toScreen.apply(Point{area.right, area.bottom});
    const double left = snap(from.x), top = snap(from.y), right = snap(to.x), bottom = snap(to.y);
    look.corners = {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    look.isUpright = true;
    add(look);
}

void Painter::addQuad(const Transform& toScreen, const std::array<Point, 4>& corners, Quad look) {
    for (std::size_t i = 0; i < corners.size(); ++i)
        look.corners[i] = toScreen.apply(corners[i]);
    add(look);
}

void Painter::add(Quad& quad) {
    Bounds extent;
    for (const Point corner : quad.corners) {
        // Negated so that a NaN coordinate, for which the comparison is false, drops the quad too.
        if (!(std::abs(corner.x) < farthestPixel && std::abs(corner.y) < farthestPixel))
            return;
        extent.include(corner);
    }
    const Bounds seen = extent.intersection(clipBounds);
    // Merely touching the clip is not enough: a quad from 100 to 120 and a clip that ends at 100
    // share a width of 0. A quad that is clear at one end only is kept.
    if (seen.width() <= 0 || seen.height() <= 0 || (quad.top.a <= 0 && quad.bottom.a <= 0))
        return;
    quad.clip = clipPixels;
    list.push_back(quad);
}

} // namespace stage
