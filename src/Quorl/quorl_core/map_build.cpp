/*
 * Turns loaded map data into a placed group of layers. The constructor only binds the shared
 * context; build() then sets position and custom fields and adds the active layers through
 * addLayer(). The runtime comes last, because it is handed the finished layer list.
 */
#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/map.hpp"
#include "Quorl/quorl_core/misc/screen.hpp"

namespace quorl {
namespace {

bool isActive(const LayerEntry& layer) {
    // Compares the raw text, before any conversion, so "True" leaves the layer active.
    const auto marksInactive = [](const RawProperty& raw) { return raw.key == "!inactive!" && raw.text == "true"; };
    return std::none_of(layer.properties.begin(), layer.properties.end(), marksInactive);
}

} // namespace

// `data` is declared before `context` and so is bound through `shared` before the move empties it.
Map::Map(stage::Stage& stage, std::shared_ptr<MapContext> shared)
    : Group(stage), data(shared->data->stats), context(std::move(shared)) {}

void Map::build() {
    MapData& file = *context->data;
    if (file.backgroundcolor && context->settings.displayBackgroundRectangle)
        addBackground();
    const Screen screen(stage);
    setAnchor(0, 0);
    moveTo({screen.left, screen.top});

    const PropertyRecord record = context->properties.getProperties(file.properties);
    context->properties.addProperties(record, &PropertyRecord::object, fields);
    context->properties.addProperties(record, &PropertyRecord::props, props);
    applyFields(*this, fields);

    int layerIndex = 0;
    for (const LayerEntry& entry : file.layers) {
        // Counts inactive layers too. With the second of three inactive, the others get the
        // indices 1 and 3, but after the reversal below they are layers 2 and 1.
        ++layerIndex;
        if (isActive(entry))
            addLayer(entry, layerIndex);
    }
    std::reverse(byNumber.begin(), byNumber.end());
    // Counts the layers that were built, whereas `numTiledLayers` from getMapStats() counts those
    // in the file.
    file.stats.numLayers = static_cast<int>(byNumber.size());
    runtime.emplace(*this, *context, byNumber);
}

void Map::addBackground() {
    const Screen screen(stage);
    background = add<stage::Rect>(stage::Size{screen.width, screen.height});
    // The map's origin is the screen's corner, which on a letterboxed screen is not the content's.
    background->moveTo({screen.width / 2, screen.height / 2});
    background->fillColor = *context->data->backgroundcolor;
}

void Map::addLayer(const LayerEntry& entry, int layerIndex) {
    // An unnamed layer is called after the number of layers added before it, so the first one
    // built becomes "layer0".
    const std::string layerName = entry.name.empty() ? "layer" + std::to_string(byNumber.size()) : entry.name;
    byNumber.push_back(within(inNamed("layer", layerName), [&]() -> stage::Handle<Layer> {
        if (std::holds_alternative<TileLayerEntry>(entry.content))
            return add<TileLayer>(context, entry, layerIndex);
        if (std::holds_alternative<ObjectLayerEntry>(entry.content))
            return add<ObjectLayer>(context, entry);
        return add<ImageLayer>(context, entry);
    }));
    byNumber.back()->_name = layerName;
}

} // namespace quorl
