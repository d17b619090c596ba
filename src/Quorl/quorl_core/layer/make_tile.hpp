#pragma once

#include "Quorl/quorl_core/layer/map_context.hpp"

namespace quorl {

/// Makes the tile for a cell, with its body and its properties, in no group yet.
/// `layer` is the property record of the layer, and the tile's ID must be one of the map's.
TileRef makeTile(stage::Stage& stage, const MapContext& map, const PropertyRecord& layer, Cell cell,
                 TileReference reference);

} // namespace quorl
