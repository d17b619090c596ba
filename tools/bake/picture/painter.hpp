#pragma once

#include "bake/asset.hpp"

namespace bake {

/// Runs a source in the picture language (see art/README.md) and gives its pictures and sheets.
std::vector<Asset> bakePictures(const std::filesystem::path& source, const std::filesystem::path& artFolder);

} // namespace bake
