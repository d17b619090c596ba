#pragma once

#include "bake/picture/arguments.hpp"

namespace bake {

/// Reads the arguments of the geometric shape of this name and draws it. Nothing if there is no such shape.
std::optional<Canvas> drawShape(std::string_view name, Arguments& arguments);

/// Fills a box from a drawing whose corners stay as they are, while its edges and its middle repeat.
Canvas nineSlice(const Canvas& drawing, Box box, int corner);

} // namespace bake
