#pragma once

#include "bake/picture/arguments.hpp"

namespace bake {

/// Reads the arguments of the effect of this name and gives the changed drawing. Nothing if there is no such effect.
std::optional<Canvas> applyEffect(std::string_view name, const Canvas& drawing, Arguments& arguments);

/// The drawing's silhouette, filled with repeats of a tile.
Canvas patterned(const Canvas& drawing, const Canvas& tile);

} // namespace bake
