/*
 * Turns bounds, or those of a stage, into a rectangle whose size and centre are worked out once,
 * at construction.
 */
#pragma once

#include "stage/stage.hpp"

namespace quorl {

/// The visible screen, in content coordinates.
struct Screen {
    explicit Screen(const stage::Stage& stage) : Screen(stage.screenBounds()) {}
    explicit Screen(const stage::Bounds& bounds)
        : left(bounds.left), top(bounds.top), right(bounds.right), bottom(bounds.bottom) {}

    // These four stand first because members are initialised in declaration order and the ones
    // below read them.
    double left, top, right, bottom;
    double width = right - left;
    double height = bottom - top;
    double centerX = (left + right) / 2;
    double centerY = (top + bottom) / 2;
};

} // namespace quorl
