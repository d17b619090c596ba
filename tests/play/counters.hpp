#pragma once

#include "player/player.hpp"

#include <gtest/gtest.h>

namespace player {

/// The four counters at the top corners, and the penny and nugget icons of the scene's `gfx` beside them, stand wholly
/// below the house banner.
template <class Graphics>
void expectCountersBelowHouseBanner(const Player& player, const Graphics& gfx) {
    const double banner = player.the("harvelockbanner").contentBounds().bottom;
    for (const auto& icon : {gfx.guipenny, gfx.guinugget})
        EXPECT_GE(icon->contentBounds().top, banner);
    for (const char* counter : {"textgroup", "textgroup2", "textgroup3", "textgroup5"})
        EXPECT_GE(player.the(counter).contentBounds().top, banner) << counter;
}

} // namespace player
