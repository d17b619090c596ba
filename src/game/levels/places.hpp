#pragma once

#include "game/shorthands.hpp"

namespace game {

/// A spot that the map marks for an obstacle, a coin or a pick-up.
struct Place {
    enum class Kind { chestpos, bigobj, penny, helmet, gun };

    Kind kind;
    Point position;
    bool empty;    ///< It has not been used yet.
    int maxheight; ///< The tallest stack of chests that may stand there.
};

/// The places among a map layer's children, in their order, which are taken out of it: hidden, thousands of them would
/// still be walked over in every frame that is drawn. Anything else in the layer is passed over, and stays.
std::vector<Place> readPlaces(Group& layer);

} // namespace game
