#pragma once

#include "bake/image.hpp"

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace bake {

/// Compared by its pixels. A plain picture is a sheet of one frame.
struct Picture {
    Image image;
    Size frame;
};

/// Compared byte for byte.
struct Document {
    std::string bytes;
};

/// Only has to exist, since its bytes depend on the encoder's version.
struct Recording {
    std::string bytes;
};

/// One baked file.
struct Asset {
    std::filesystem::path path; ///< within the assets folder
    std::variant<Picture, Document, Recording> content;
};

void writeAsset(const Asset& asset, const std::filesystem::path& assetsFolder);

/// One line for each asset whose file is missing or differs from it.
std::vector<std::string> findOutdated(const std::vector<Asset>& assets, const std::filesystem::path& assetsFolder);

/// One line for each file that is none of the assets. JSON outside maps/ is written by hand, and is left alone.
std::vector<std::string> findStale(const std::vector<Asset>& assets, const std::filesystem::path& assetsFolder);

} // namespace bake
