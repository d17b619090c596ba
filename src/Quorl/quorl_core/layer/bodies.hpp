#pragma once

#include "Quorl/quorl_core/misc/properties.hpp"
#include "stage/display_object.hpp"

namespace quorl {

/// Whether a tile or object gets a body: its own "physics:enabled" decides, or else its layer's.
bool hasBody(const PropertyRecord& own, const PropertyRecord& layer);

/// The parameters of each element of its body: its own, and its layer's where it has none.
std::vector<Table> bodyParameters(const PropertyRecord& own, const PropertyRecord& layer);

/// Gives the object a dynamic body, and starts the physics if nobody ever has.
void addBody(stage::DisplayObject& object, const std::vector<Table>& parameters);

} // namespace quorl
