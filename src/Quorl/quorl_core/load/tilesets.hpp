#pragma once

#include "Quorl/quorl_core/misc/properties.hpp"
#include "stage/sprite.hpp"

namespace quorl {

/// Where a global tile ID is found. Both numbers count from 1.
struct TileData {
    int tilesetIndex = 0;
    /// The tile's number within its tileset, which is also its frame.
    int gid = 0;
};

/// What the custom properties of one tile of a tileset say.
struct TileProperties {
    PropertyRecord record;
    /// Made from "anim:options"; null unless the tile is animated.
    stage::Sequences animation;
};

struct Tileset {
    stage::ImageSheet sheet;
    /// One sequence of all its tiles, for a sprite that can show any of them.
    stage::Sequences allTiles;
    /// By the tile's number.
    std::map<int, TileProperties> tileProperties;
};

/// What the layers of one map draw from. Global tile IDs run on from tileset to tileset, from 1.
struct Tilesets {
    bool has(int gid) const { return gid >= 1 && gid <= static_cast<int>(gidTable.size()); }
    TileData locate(int gid) const { return gidTable[gid - 1]; }
    const Tileset& setOf(TileData tile) const { return sets[tile.tilesetIndex - 1]; }

    std::vector<Tileset> sets;
    std::vector<TileData> gidTable;
    /// From the value of a tile's "!tileID!" to its global ID.
    Table tileIDTable;
};

namespace tilesets {

/// Cuts the map's tileset images into frames and converts the tiles' properties. Sets `highestGID` on the data.
Tilesets get(stage::Stage& stage, MapData& data, const Properties& properties);

} // namespace tilesets
} // namespace quorl
