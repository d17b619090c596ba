#pragma once

#include "bake/asset.hpp"

#include <limits>

namespace bake {

struct ContactOptions {
    int zoom = 4;
    int firstFrame = 1;
    int lastFrame = std::numeric_limits<int>::max();
    Colour backdrop{160, 206, 196, 255};
};

/// The frames that are not empty, enlarged and numbered, for judging by eye.
Image contactSheet(const Picture& picture, const ContactOptions& options);

} // namespace bake
