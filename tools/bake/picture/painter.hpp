#pragma once

#include "bake/asset.hpp"
#include "bake/picture/arguments.hpp"

namespace bake {

/// Runs a source in the picture language (see art/README.md) and gives its pictures and sheets.
std::vector<Asset> bakePictures(const std::filesystem::path& source, const std::filesystem::path& artFolder);

/// Runs statements of the picture language that another kind of source holds, and gives what they draw.
Canvas paint(const std::vector<Statement>& statements, const Variables& variables,
             const std::filesystem::path& artFolder);

} // namespace bake
