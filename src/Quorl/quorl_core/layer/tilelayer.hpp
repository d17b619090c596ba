#pragma once

#include "Quorl/quorl_core/layer/layer.hpp"
#include "Quorl/quorl_core/layer/listeners.hpp"
#include "Quorl/quorl_core/layer/tile.hpp"
#include "Quorl/quorl_core/misc/cell_map.hpp"

namespace quorl {

/// What lies beyond an edge of the map: nothing, the map once more, or its edge cells over and over.
enum class EdgeMode { stop, wrap, clamp };

enum class Edit { draw, erase, lockDrawn, lockErased, unlock };
enum class Lock { draw, erase, unlock };

struct TileEvent {
    Tile& tile;
    DrawEvent name;
};

/// Shows cells as tiles, which are made when drawn and removed when erased. They lie behind its other children.
/// Cells count from 1, and the two ends of a range may come in either order.
class TileLayer : public Layer {
public:
    static constexpr LayerType type = LayerType::tile;
    using Listener = std::function<void(const TileEvent&)>;

    TileLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry, int layerIndex);

    /// Null where none is drawn.
    TileRef tile(int column, int row) const;
    TileRef tileByPixels(double pixelX, double pixelY) const;

    // The tiles that are drawn now, column by column. A negative size counts backwards.
    std::vector<TileRef> tilesInRange(int column, int row, int w, int h) const;
    std::vector<TileRef> tilesInRect(int column, int row, int rx, int ry) const;
    std::vector<TileRef> tilesInBlock(int x1, int y1, int x2, int y2) const;

    void draw(int x1, int x2, int y1, int y2) { _edit(CellRange::between(x1, x2, y1, y2), Edit::draw); }
    void erase(int x1, int x2, int y1, int y2) { _edit(CellRange::between(x1, x2, y1, y2), Edit::erase); }
    void _edit(const CellRange& range, Edit mode, Source source = {});

    /// A locked cell stays drawn, or erased, whatever is asked of it. Mind the order, which is not that of `draw`.
    void lock(int x1, int y1, int x2, int y2, Lock mode);
    void lockTileDrawn(int column, int row);
    void lockTileErased(int column, int row);
    void unlockTile(int column, int row) { locks.erase({column, row}); }

    /// `tileName` is the value of a tile's "!tileID!" property.
    ListenerId addTileListener(const Value& tileName, DrawEvent event, Listener listener);
    /// Here a number is a global tile ID. Without `listener`, all listeners of that tile and event go.
    void removeTileListener(const Value& tileNameOrGID, DrawEvent event, std::optional<ListenerId> listener = {});

    stage::Point tilesToPixels(double column, double row) const;
    Cell pixelsToTiles(double pixelX, double pixelY) const;
    bool isTileWithinCullingRange(int column, int row) const { return drawnRange().contains({column, row}); }

    /// No tile can lie outside this range: the layer's content, open on each side that wraps or clamps.
    CellRange contentRange() const;

    CellMap<TileRef> tiles;
    EdgeMode edgeModeLeft, edgeModeRight, edgeModeTop, edgeModeBottom;
    /// The bounds of the content, widened by one cell.
    const int _leftmostTile, _rightmostTile, _highestTile, _lowestTile;

protected:
    void release() override;

private:
    void drawCell(Cell cell, Source source);
    void eraseCell(Cell cell, Source source);
    bool isLocked(Cell cell, Lock mode) const;
    std::optional<std::size_t> elementOf(Cell cell) const;
    int gidOf(const Value& tileName) const;

    const std::vector<std::uint32_t>& cells;
    const int layerIndex;
    CellMap<Lock> locks;
    Listeners<int, TileEvent> listeners;
};

} // namespace quorl
