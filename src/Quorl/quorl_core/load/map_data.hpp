#pragma once

#include "Quorl/quorl_core/misc/cell.hpp"
#include "stage/geometry.hpp"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorl {

/// A custom property as the file gives it, before its text is converted.
struct RawProperty {
    std::string key;
    std::string text;
};
using RawProperties = std::vector<RawProperty>;

/// The folders of a path, outermost first.
using DirTree = std::vector<std::string>;

enum class ObjType { ellipse, polygon, polyline, image, rect };

struct ObjectEntry {
    ObjType objType = ObjType::rect;
    std::string name;
    std::string type;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
    /// Of a tile object, with its flip flags.
    std::uint32_t gid = 0;
    /// Of a polygon or polyline, relative to `x` and `y`: at least two.
    std::vector<stage::Point> points;
    RawProperties properties;
};

struct TileLayerEntry {
    /// One value for each cell of the map, row by row.
    std::vector<std::uint32_t> data;
    /// The bounds of the cells that are not empty. An empty layer keeps these values.
    int leftTile = farCell;
    int rightTile = -farCell;
    int topTile = farCell;
    int bottomTile = -farCell;
};

struct ObjectLayerEntry {
    std::vector<ObjectEntry> objects;
};

struct ImageLayerEntry {
    std::string image;
    double x = 0;
    double y = 0;
};

struct LayerEntry {
    std::string name;
    bool visible = true;
    RawProperties properties;
    std::variant<TileLayerEntry, ObjectLayerEntry, ImageLayerEntry> content;
};

struct TilesetEntry {
    std::string image;
    int imagewidth = 0;
    int imageheight = 0;
    int tilewidth = 0;
    int tileheight = 0;
    int margin = 0;
    int spacing = 0;
    /// By the tile's index in its tileset, from 0.
    std::map<int, RawProperties> tileproperties;
};

struct MapData;

struct MapStats {
    /// The layers of the file, inactive ones included.
    int numTiledLayers = 0;
    int tilesetCount = 0;
    std::string orientation;
    /// In cells.
    int mapWidth = 0;
    int mapHeight = 0;
    int rawTileWidth = 0;
    int rawTileHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    /// In pixels.
    double width = 0;
    double height = 0;
    const MapData* mapData = nullptr;
    /// The active layers; set by the build.
    int numLayers = 0;
};

/// A map file, checked and decoded. Any number of maps can be built from one; they share it and copy nothing.
struct MapData {
    std::string path;
    DirTree dirTree;
    int width = 0;
    int height = 0;
    int tilewidth = 0;
    int tileheight = 0;
    std::string orientation;
    std::optional<stage::Color> backgroundcolor;
    RawProperties properties;
    /// Bottom first.
    std::vector<LayerEntry> layers;
    std::vector<TilesetEntry> tilesets;
    MapStats stats;
    /// Set by the build.
    int highestGID = 0;
};

} // namespace quorl
