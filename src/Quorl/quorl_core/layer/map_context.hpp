#pragma once

#include "Quorl/quorl_core/load/tilesets.hpp"
#include "Quorl/quorl_core/run/anim.hpp"
#include "stage/stage.hpp"

namespace quorl {

/// What one map shares with its layers. They own it together, so a layer that outlives its map stays harmless.
struct MapContext {
    MapContext(stage::Stage& stage, Settings settings, const Properties& properties, std::shared_ptr<MapData> data,
               Tilesets tilesets)
        : settings(std::move(settings)), properties(properties), data(std::move(data)), tilesets(std::move(tilesets)),
          animManager(stage), buildMemory(stage.device.info.memoryLeft()) {}

    /// The centre of a cell.
    stage::Point tilesToPixels(double x, double y) const {
        return {(x - 0.5) * data->stats.tileWidth, (y - 0.5) * data->stats.tileHeight};
    }

    Cell pixelsToTiles(double x, double y) const {
        return {cellAt(x / data->stats.tileWidth), cellAt(y / data->stats.tileHeight)};
    }

    CellRange allCells() const { return {1, data->stats.mapWidth, 1, data->stats.mapHeight}; }

    /// As they stood when the map was built.
    const Settings settings;
    const Properties& properties;
    const std::shared_ptr<MapData> data;
    const Tilesets tilesets;
    AnimManager animManager;
    /// In all tile layers together.
    std::int64_t drawnTiles = 0;
    /// What the build may take: the memory left as it began, which its layers count down as they are made.
    stage::MemoryBudget buildMemory;
};

} // namespace quorl
