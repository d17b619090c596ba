#pragma once

#include "bake/asset.hpp"

namespace bake::map {

/// Gives a map source's file, in the map editor's JSON format, and its tileset: a picture of the same name.
std::vector<Asset> bakeMap(const std::filesystem::path& source, const std::filesystem::path& artFolder);

} // namespace bake::map
