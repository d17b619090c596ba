#pragma once

#include "stage/quad.hpp"

#include <span>
#include <vector>

namespace stage {

/// Collects a frame's quads, and drops those that would change no pixel.
class Painter {
public:
    void begin(int pixelWidth, int pixelHeight);
    std::span<const Quad> quads() const { return list; }

    /// Fills `area` as `look` says. Upright edges snap to whole pixels, so that neighbours leave no seam.
    void addRect(const Transform& toScreen, const Bounds& area, Quad look);
    void addQuad(const Transform& toScreen, const std::array<Point, 4>& corners, Quad look);

    /// In screen pixels.
    const Bounds& clip() const { return clipBounds; }
    void setClip(const Bounds& bounds);

private:
    void add(Quad& quad);

    std::vector<Quad> list;
    Bounds clipBounds;
    PixelRect clipPixels;
};

} // namespace stage
