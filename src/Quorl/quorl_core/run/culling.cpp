#include "Quorl/quorl_core/run/culling.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/error.hpp"

namespace quorl {
namespace {

/// Tiny cells, or a layer scaled to nearly nothing, would otherwise fill the memory with tiles.
constexpr std::int64_t maxTilesInView = 1 << 17;

void markDrawn(Layer& layer, const CellRange& range) {
    layer._drawnLeft = range.l;
    layer._drawnRight = range.r;
    layer._drawnTop = range.t;
    layer._drawnBottom = range.b;
}

} // namespace

CulledLayer::CulledLayer(const CullingField& field, Layer& layer)
    : field(field), layer(layer),
      map(*layer.context), cellsPerPixel{1.0 / map.data->stats.tileWidth, 1.0 / map.data->stats.tileHeight},
      margin(cellAt(map.settings.cullingMargin)),
      queue(layer, map.settings.enableMultipleCullingFields ? Source(field.hash) : std::nullopt) {}

void CulledLayer::initialize() {
    const CellRange range = updatePositions();
    markDrawn(*layer, now);
    EditQueue first(*layer, field.hash);
    queueDraw(first, range, range);
    first.execute();
}

void CulledLayer::update() {
    const CellRange range = updatePositions();
    markDrawn(*layer, range);
    if (range == prev)
        return;
    queueStrips(range);
    queue.execute();
    now = range;
}

CellRange CulledLayer::updatePositions() {
    const auto area = stage::Bounds::centredOn({field.x, field.y}, {field.width, field.height});
    stage::Bounds local;
    local.include(layer->contentToLocal({area.left, area.top}));
    local.include(layer->contentToLocal({area.right, area.bottom}));
    if (map.settings.enableRotatedMapCulling) {
        local.include(layer->contentToLocal({area.right, area.top}));
        local.include(layer->contentToLocal({area.left, area.bottom}));
    }
    prev = now;
    // A scale of 0, as in a transition that grows the map from nothing, leaves no coordinates to go by.
    if (!std::isfinite(local.right - local.left) || !std::isfinite(local.bottom - local.top))
        return now;
    return {cellAt(local.left * cellsPerPixel.width) - margin, cellAt(local.right * cellsPerPixel.width) + margin,
            cellAt(local.top * cellsPerPixel.height) - margin, cellAt(local.bottom * cellsPerPixel.height) + margin};
}

void CulledLayer::queueDraw(EditQueue& edits, CellRange strip, const CellRange& range) const {
    // Tiles that a jump passes over need not be made. Objects are looked at, since one that begins there may reach into
    // the view; the layer builds only those that the erases of the same update leave.
    if (layer->_layerType == LayerType::tile) {
        strip = strip.intersection(range).intersection(static_cast<const TileLayer&>(*layer).contentRange());
        if (strip.area() > maxTilesInView || map.drawnTiles > maxTilesInView)
            throw Error("more than " + std::to_string(maxTilesInView) + " tiles are in view");
    }
    if (!strip.empty())
        edits.draw(strip);
}

// Every strip runs from the old edge to the new one, both included.
void CulledLayer::queueStrips(const CellRange& range) {
    const auto [l, r, t, b] = range;
    const auto [l0, r0, t0, b0] = prev;
    if (l < l0)
        queueDraw(queue, {l, l0, t, b}, range);
    if (r > r0)
        queueDraw(queue, {r0, r, t, b}, range);
    if (t < t0)
        queueDraw(queue, {l, r, t, t0}, range);
    if (b > b0)
        queueDraw(queue, {l, r, b0, b}, range);

    // Over the old rows and the new ones, which takes in the corners of a diagonal move.
    const int top = std::min(t, t0);
    const int bottom = std::max(b, b0);
    if (l > l0)
        queue.erase({l0, l, top, bottom}, Side::right);
    if (r < r0)
        queue.erase({r, r0, top, bottom}, Side::left);
    if (t > t0)
        queue.erase({l, r, t0, t}, Side::down);
    if (b < b0)
        queue.erase({l, r, b, b0}, Side::up);
}

CullingField::CullingField(std::span<const stage::Handle<Layer>> layers, const Settings& settings, int hash,
                           stage::Size size)
    : width(size.width), height(size.height), hash(hash) {
    int number = 0;
    for (const auto& candidate : layers) {
        ++number;
        if ((candidate->_layerType == LayerType::tile && settings.enableTileCulling) ||
            (candidate->_layerType == LayerType::object && settings.enableObjectCulling))
            layer.try_emplace(number, *this, *candidate);
    }
}

void CullingField::initialize() {
    for (auto& [number, culled] : layer)
        culled.initialize();
}

void CullingField::updateLayers() {
    for (auto& [number, culled] : layer)
        culled.update();
}

void CullingField::updateLayerPositions() {
    for (auto& [number, culled] : layer)
        culled.prev = culled.now;
}

} // namespace quorl
