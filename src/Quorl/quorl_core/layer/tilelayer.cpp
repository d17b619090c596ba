/*
 * Shows the cells of a tile layer as tiles on the display and takes them away again. Ranges of
 * cells pass through `_edit`, which hands them on one at a time to `drawCell`, `eraseCell` or the
 * lock methods. `tiles` records what is drawn and `locks` what is pinned, and each drawn tile
 * keeps the sources that asked for it. `drawCell` and `eraseCell` also keep the context's tile
 * count and animation manager up to date and notify the listeners.
 */
#include "Quorl/quorl_core/layer/tilelayer.hpp"

#include "Quorl/quorl_core/layer/make_tile.hpp"
#include "Quorl/quorl_core/misc/error.hpp"

#include <fmt/core.h>

namespace quorl {
namespace {

// Throws `std::bad_variant_access` if the entry describes another kind of layer.
const TileLayerEntry& contentOf(const LayerEntry& entry) {
    return std::get<TileLayerEntry>(entry.content);
}

EdgeMode edgeMode(const Table& fields, std::string_view key) {
    if (fields[key].isNothing())
        return EdgeMode::stop;
    // The result is cast straight to `EdgeMode`, so the words must stay in the order of its
    // enumerators.
    return static_cast<EdgeMode>(choiceField(key, fields[key], {"stop", "wrap", "clamp"}));
}

/// The column or row of the map that shows at `position`, on an axis of `size` cells.
std::optional<int> foldIntoMap(int position, int size, EdgeMode before, EdgeMode after) {
    if (position >= 1 && position <= size)
        return position;
    switch (position < 1 ? before : after) {
    // C++ gives a negative remainder for a negative position, hence the added `size`. On an axis
    // of 10 cells, position 0 yields -1, then 9, and so column 10; position 13 yields column 3.
    case EdgeMode::wrap: return ((position - 1) % size + size) % size + 1;
    case EdgeMode::clamp: return std::clamp(position, 1, size);
    default: return std::nullopt;
    }
}

} // namespace

// `cells` refers to the entry's own data instead of copying it, so the entry must outlive the
// layer.
TileLayer::TileLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry, int layerIndex)
    : Layer(stage, std::move(shared), type, entry), edgeModeLeft(edgeMode(fields, "edgeModeLeft")),
      edgeModeRight(edgeMode(fields, "edgeModeRight")), edgeModeTop(edgeMode(fields, "edgeModeTop")),
      edgeModeBottom(edgeMode(fields, "edgeModeBottom")), _leftmostTile(contentOf(entry).leftTile - 1),
      _rightmostTile(contentOf(entry).rightTile + 1), _highestTile(contentOf(entry).topTile - 1),
      _lowestTile(contentOf(entry).bottomTile + 1), cells(contentOf(entry).data), layerIndex(layerIndex) {}

TileRef TileLayer::tile(int column, int row) const {
    const auto found = tiles.find({column, row});
    return found == tiles.end() ? nullptr : found->second;
}

TileRef TileLayer::tileByPixels(double pixelX, double pixelY) const {
    const Cell cell = pixelsToTiles(pixelX, pixelY);
    return tile(cell.x, cell.y);
}

std::vector<TileRef> TileLayer::tilesInRange(int column, int row, int w, int h) const {
    std::vector<TileRef> found;
    // Without this, a width of 0 at column 4 would give the ends 4 and 3, which is a valid range
    // since ends may come in either order.
    if (w == 0 || h == 0)
        return found;
    forEachIn(tiles, CellRange::between(column, column + w - 1, row, row + h - 1),
              [&](Cell, const TileRef& drawn) { found.push_back(drawn); });
    // Negated keys reverse the order along an axis with a negative size: columns 3, 4, 5 become
    // -3, -4, -5 and so come out as 5, 4, 3.
    const auto order = [=](const TileRef& t) {
        return Cell{w < 0 ? -t->tileX : t->tileX, h < 0 ? -t->tileY : t->tileY};
    };
    std::sort(found.begin(), found.end(), [&](const TileRef& a, const TileRef& b) { return order(a) < order(b); });
    return found;
}

std::vector<TileRef> TileLayer::tilesInRect(int column, int row, int rx, int ry) const {
    return tilesInRange(column - rx, row - ry, 2 * rx, 2 * ry);
}

std::vector<TileRef> TileLayer::tilesInBlock(int x1, int y1, int x2, int y2) const {
    return tilesInRange(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// Erasing visits drawn tiles only and removes them from `tiles` during the walk, which `forEachIn`
// has to allow. The other modes visit each cell of the range, since a cell without a tile can be
// drawn or locked too. `source` matters only for drawing and erasing.
void TileLayer::_edit(const CellRange& range, Edit mode, Source source) {
    // After a long jump of the camera, a range to erase is vast and nearly empty.
    if (mode == Edit::erase)
        return forEachIn(tiles, range, [&](Cell cell, const TileRef&) { eraseCell(cell, source); });
    for (int column = range.l; column <= range.r; ++column)
        for (int row = range.t; row <= range.b; ++row)
            switch (mode) {
            case Edit::lockDrawn: lockTileDrawn(column, row); break;
            case Edit::lockErased: lockTileErased(column, row); break;
            case Edit::unlock: unlockTile(column, row); break;
            default: drawCell({column, row}, source);
            }
}

void TileLayer::lock(int x1, int y1, int x2, int y2, Lock mode) {
    const Edit edit = mode == Lock::draw ? Edit::lockDrawn : mode == Lock::erase ? Edit::lockErased : Edit::unlock;
    _edit(CellRange::between(x1, x2, y1, y2), edit);
}

// The lock is replaced first, because `drawCell` turns down a cell that is still locked as erased.
void TileLayer::lockTileDrawn(int column, int row) {
    locks[{column, row}] = Lock::draw;
    drawCell({column, row}, {});
}

// Here too the lock comes first: `eraseCell` would leave a cell alone that is still locked as
// drawn.
void TileLayer::lockTileErased(int column, int row) {
    locks[{column, row}] = Lock::erase;
    eraseCell({column, row}, {});
}

ListenerId TileLayer::addTileListener(const Value& tileName, DrawEvent event, Listener listener) {
    return listeners.add(gidOf(tileName), event, std::move(listener));
}

// A value that yields a number is used as the global ID without a lookup. Anything else goes
// through `gidOf`, which throws for an unknown name.
void TileLayer::removeTileListener(const Value& tileNameOrGID, DrawEvent event, std::optional<ListenerId> listener) {
    const std::optional<double> gid = tileNameOrGID.number();
    listeners.remove(gid ? static_cast<int>(*gid) : gidOf(tileNameOrGID), event, listener);
}

stage::Point TileLayer::tilesToPixels(double column, double row) const {
    return context->tilesToPixels(column, row);
}

Cell TileLayer::pixelsToTiles(double pixelX, double pixelY) const {
    return context->pixelsToTiles(pixelX, pixelY);
}

CellRange TileLayer::contentRange() const {
    const CellRange content{_leftmostTile, _rightmostTile, _highestTile, _lowestTile};
    // An empty layer stays empty even if its edges wrap or clamp; opened up, its range would look
    // endless.
    if (content.empty())
        return content;
    const auto bound = [](EdgeMode mode, int edge, int beyond) { return mode == EdgeMode::stop ? edge : beyond; };
    return {bound(edgeModeLeft, content.l, -farCell), bound(edgeModeRight, content.r, farCell),
            bound(edgeModeTop, content.t, -farCell), bound(edgeModeBottom, content.b, farCell)};
}

// `tiles` is emptied before the first display object goes, so a lookup made meanwhile finds
// nothing. Locks and remaining drawers cannot hold a tile back here.
void TileLayer::release() {
    Layer::release();
    // The game may have moved a tile into another group.
    for (const auto& entry : std::exchange(tiles, {}))
        entry.second->display.removeSelf();
    listeners.clear();
}

void TileLayer::drawCell(Cell cell, Source source) {
    const std::optional<std::size_t> element = elementOf(cell);
    // `element` has to be tested first, as it is empty beyond an edge that stops and the next test
    // reads through it.
    if (!element || cells[*element] == 0 || isLocked(cell, Lock::erase) || isRemoved())
        return;
    // Drawing a cell again only adds the source to its tile; no second tile is made and no
    // listener hears of it.
    if (const auto drawn = tiles.find(cell); drawn != tiles.end())
        return drawn->second->_drawers.add(source);

    // A value other than 0 can still refer to gid 0 once it is taken apart, and such a cell counts
    // as empty.
    const TileReference reference(cells[*element]);
    if (reference.gid == 0)
        return;
    if (!context->tilesets.has(reference.gid))
        throw Error(
            fmt::format("Invalid GID at position [{},{}] (index #{}) - expected [0 <= GID <= {}] but got {} instead.",
                        cell.x, cell.y, *element + 1, context->data->highestGID, reference.gid));

    // The tile is made before any state changes, so an error here, which is given the cell's
    // position, leaves the layer and the count as they were.
    const TileRef made = within([&] { return fmt::format("tile at [{},{}]", cell.x, cell.y); },
                                [&] { return makeTile(stage, *context, record, cell, reference); });
    made->layerIndex = layerIndex;
    made->_drawers.add(source);
    tiles.emplace(cell, made);
    ++context->drawnTiles;
    insertAtBack(made->display);
    if (AnimatedTile* animated = made->asAnimated())
        context->animManager.animatedTileCreated(*animated);
    // Listeners come last, when the tile is already in `tiles` and on display, so they can look it
    // up or erase it. `made` keeps it alive even then.
    listeners.notify(made->gid, {*made, DrawEvent::drawn});
}

void TileLayer::eraseCell(Cell cell, Source source) {
    const TileRef going = tile(cell.x, cell.y);
    // The lock is tested before `release`, so an erase that a lock refuses does not cost the tile
    // one of its drawers.
    if (!going || isLocked(cell, Lock::draw) || !going->_drawers.release(source))
        return;
    if (AnimatedTile* animated = going->asAnimated())
        context->animManager.animatedTileRemoved(*animated);
    // Runs when the method is left, even by an exception from a listener. Until then, listeners
    // find the tile in `tiles`, and `going` keeps it in memory after its entry is gone.
    const Finally removal([&] {
        going->display.removeSelf();
        // `erase` returns 0 if a listener has emptied `tiles` in the meantime, so nothing is then
        // subtracted.
        context->drawnTiles -= static_cast<std::int64_t>(tiles.erase(cell));
    });
    listeners.notify(going->gid, {*going, DrawEvent::erased});
}

bool TileLayer::isLocked(Cell cell, Lock mode) const {
    const auto found = locks.find(cell);
    return found != locks.end() && found->second == mode;
}

std::optional<std::size_t> TileLayer::elementOf(Cell cell) const {
    const MapStats& stats = context->data->stats;
    const auto column = foldIntoMap(cell.x, stats.mapWidth, edgeModeLeft, edgeModeRight);
    const auto row = foldIntoMap(cell.y, stats.mapHeight, edgeModeTop, edgeModeBottom);
    if (!column || !row)
        return std::nullopt;
    // Cells are stored row by row from 0. On a map 10 columns wide, column 3 of row 2 is element 1
    // * 10 + 2 = 12.
    return static_cast<std::size_t>(*row - 1) * stats.mapWidth + (*column - 1);
}

int TileLayer::gidOf(const Value& tileName) const {
    const std::optional<double> gid = context->tilesets.tileIDTable.get(tileName).number();
    if (!gid)
        throw Error("No tile with ID '" + tileName.toString() + "' found.");
    return static_cast<int>(*gid);
}

} // namespace quorl
