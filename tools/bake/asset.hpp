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

    int columns() const { return image.size.width / frame.width; }
    int frameCount() const { return columns() * (image.size.height / frame.height); }
    /// Frames count from 1, row by row.
    int leftOf(int number) const { return (number - 1) % columns() * frame.width; }
    int topOf(int number) const { return (number - 1) / columns() * frame.height; }
};

/// Compared byte for byte.
struct Document {
    std::string bytes;
};

/// Its bytes depend on the encoder's version, so it is compared by a stamp among them that stands for its source.
struct Recording {
    std::string bytes;
    std::string stamp;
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
