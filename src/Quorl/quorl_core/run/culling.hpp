#pragma once

#include "Quorl/quorl_core/misc/editqueue.hpp"

namespace quorl {

class CullingField;

/// One layer as one culling field sees it.
class CulledLayer {
public:
    CulledLayer(const CullingField& field, Layer& layer);

    /// Draws the whole range. `now` stays at zero, so the first update covers it once more.
    void initialize();
    /// Draws the strips that have come into the range since the last update, and erases those that have left it.
    void update();
    /// The cells that the field covers at present, with the margin. Copies `now` into `prev`.
    CellRange updatePositions();

    CellRange prev, now;

private:
    void queueDraw(EditQueue& edits, CellRange strip, const CellRange& range) const;
    void queueStrips(const CellRange& range);

    const CullingField& field;
    const stage::Handle<Layer> layer;
    const MapContext& map;
    const stage::Size cellsPerPixel;
    const int margin;
    EditQueue queue;
};

/// A rectangle of the content area around which tiles and objects are kept drawn. They go when the last field that
/// holds them lets go. The map follows the screen with one; the owner of any other places it, calls `initialize` once,
/// and `updateLayers` whenever it should follow.
class CullingField {
public:
    /// Covers those of `layers` whose kind is culled. They are in the order of their numbers.
    CullingField(std::span<const stage::Handle<Layer>> layers, const Settings& settings, int hash, stage::Size size);
    CullingField(const CullingField&) = delete;
    CullingField& operator=(const CullingField&) = delete;

    void initialize();
    void updateLayers();
    /// Copies each layer's `now` into its `prev`, and draws nothing.
    void updateLayerPositions();

    /// Its centre.
    double x = 0, y = 0;
    double width, height;
    /// Unique among the fields of its map.
    const int hash;
    /// By layer number.
    std::map<int, CulledLayer> layer;
};

} // namespace quorl
