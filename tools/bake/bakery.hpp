#pragma once

#include "bake/asset.hpp"

namespace bake {

/// Bakes the given sources, and every source in the given folders, in the order of their paths. Writes nothing.
std::vector<Asset> bakeSources(const std::vector<std::filesystem::path>& selection,
                               const std::filesystem::path& artFolder);

} // namespace bake
