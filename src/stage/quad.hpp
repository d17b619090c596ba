#pragma once

#include "stage/geometry.hpp"

#include <array>

namespace stage {

enum class BlendMode { normal, add, multiply };
enum class Filter { nearest, linear };

/// A decoded picture. The host derives its own kind.
struct Texture {
    virtual ~Texture() = default;
    int width = 0, height = 0; ///< In the file's pixels.
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// One thing to draw, in screen pixels. A frame is a list of these, bottom to top.
struct Quad {
    /// Where the source's top-left, top-right, bottom-right and bottom-left corners go. Two may coincide.
    std::array<Point, 4> corners;
    bool isUpright = false;           ///< Its edges lie on whole pixels along the screen's axes; it may be mirrored.
    const Texture* texture = nullptr; ///< None for a plain fill.
    PixelRect source;
    Color top, bottom; ///< Tint or fill, not premultiplied. They differ only in a gradient, which has no texture.
    BlendMode blendMode = BlendMode::normal;
    Filter filter = Filter::nearest;
    PixelRect clip;
};

} // namespace stage
