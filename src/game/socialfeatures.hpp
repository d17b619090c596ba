#pragma once

#include "game/shorthands.hpp"

namespace game {

class App;

/// Offers the best distance to the device's share sheet, or says why it cannot.
void shareSocialInfo(App& app);

/// A hook for a picture of the game over. It is meant to do nothing: a share carries the game's banner.
inline void takeScreenshot(const Group&) {}

} // namespace game
