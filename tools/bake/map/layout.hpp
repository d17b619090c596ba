#pragma once

#include "bake/map/tileset.hpp"

namespace bake::map {

using Properties = std::map<std::string, std::string>;

/// A named point of an object layer.
struct Object {
    std::string name;
    Point at;
    Properties properties;
};

/// A tile layer if it has cells, and an object layer otherwise.
struct Layer {
    std::string name;
    Properties properties;
    std::vector<std::uint32_t> cells; ///< row by row
    std::vector<Object> objects;      ///< in ascending x
};

/// A whole map, ready to be written.
struct Layout {
    std::filesystem::path file;
    Size size;                 ///< in cells
    std::vector<Layer> layers; ///< bottom first
    Tileset tileset;
};

/// Reads a map source (see art/README.md): paints and cuts its scenes, and lays out its layers and its track.
Layout readLayout(const std::filesystem::path& source, const std::filesystem::path& artFolder);

} // namespace bake::map
