#pragma once

#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/errors.hpp"
#include "stage/stage.hpp"

namespace quorl {

/// A picture of a map that could not be loaded, as `what` ("Tileset image") at `path` of the assets: "not found" where
/// nothing is there, and otherwise what is wrong with what stands there.
Error pictureError(const stage::Stage& stage, std::string_view what, const std::string& path,
                   const stage::AssetError& error);

} // namespace quorl
