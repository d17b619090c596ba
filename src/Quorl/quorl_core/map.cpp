/*
 * Finds layers by name or number, converts between pixels and cells, and steers the camera of a
 * built map. The lookups by kind build on the plain ones and throw errors that name the map, while
 * the grid conversions are handed to the shared context. Camera calls go through camera(), which
 * throws when the runtime holds none. Landing on a view point ends in update(true), the same path
 * that the per-frame call takes with false.
 */
#include "Quorl/quorl_core/map.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/screen.hpp"

#include <fmt/core.h>

namespace quorl {

bool Map::destroy() {
    // Holds a handle for the whole call, so that the map outlasts removeSelf() even if that drops
    // the last other one.
    const stage::Handle<Map> untilDone(*this);
    for (const auto& each : byNumber)
        each->destroy();
    removeSelf();
    return true;
}

Layer* Map::findLayer(std::string_view layerName) const {
    for (const auto& each : byNumber)
        if (each->_name == layerName)
            return &*each;
    return nullptr;
}

Layer& Map::layer(std::string_view layerName) const {
    Layer* found = findLayer(layerName);
    if (!found)
        throw Error(fmt::format("Map '{}' has no layer \"{}\"", context->data->path, layerName));
    return *found;
}

Layer& Map::layer(int number) const {
    // Numbers count from 1: with three layers, 1 to 3 pass, and 3 reads index 2.
    if (number < 1 || number > static_cast<int>(byNumber.size()))
        throw Error(fmt::format("Map '{}' has no layer {}", context->data->path, number));
    return *byNumber[number - 1];
}

TileLayer& Map::tileLayer(std::string_view layerName) const {
    // The cast relies on layerOfType() having thrown already for a layer of another kind.
    return static_cast<TileLayer&>(layerOfType(layerName, TileLayer::type));
}

ObjectLayer& Map::objectLayer(std::string_view layerName) const {
    return static_cast<ObjectLayer&>(layerOfType(layerName, ObjectLayer::type));
}

stage::Point Map::tilesToPixels(double column, double row) const {
    return context->tilesToPixels(column, row);
}

stage::Point Map::tilesToContentPixels(double column, double row) const {
    return localToContent(tilesToPixels(column, row));
}

Cell Map::pixelsToTiles(double pixelX, double pixelY) const {
    return context->pixelsToTiles(pixelX, pixelY);
}

Cell Map::contentPixelsToTiles(double contentX, double contentY) const {
    // pixelsToTiles() expects the map's own coordinates, so the conversion from content comes
    // first. tilesToContentPixels() takes the same two steps the other way round.
    const stage::Point local = contentToLocal({contentX, contentY});
    return pixelsToTiles(local.x, local.y);
}

bool Map::isTileWithinMap(int column, int row) const {
    return context->allCells().contains({column, row});
}

void Map::setCameraFocus(const stage::Handle<stage::DisplayObject>& object, bool noSnap) {
    if (!object)
        throw Error("Invalid focus object passed to `map.setCameraFocus()`");
    camera().focus = object;
    // Tracking may have been switched off by an earlier enableFocusTracking(false).
    enableFocusTracking(true);
    if (!noSnap)
        snapCamera();
}

void Map::positionCamera(double viewX, double viewY) {
    setViewpoint(viewX, viewY);
    snapCamera();
}

void Map::snapCamera() {
    // Called for its check alone: without a camera, this throws before anything is updated.
    camera();
    update(true);
}

void Map::setDamping(double damping) {
    // Zero has no reciprocal, so it is refused before the division. A damping of 4 becomes a
    // tracking level of 0.25.
    if (damping == 0)
        throw Error("Invalid argument passed to `map.setDamping()`: expected d > 0 but got 0 instead.");
    setTrackingLevel(1 / damping);
}

std::unique_ptr<CullingField> Map::newCullingField(std::optional<stage::Size> size, stage::Point centre) {
    if (!screenCullingField() || !context->settings.enableMultipleCullingFields)
        throw Error("The map was built without multiple culling fields.");
    const Screen screen(stage);
    auto field = runtime->newCullingField(size.value_or(stage::Size{screen.width, screen.height}));
    field->x = centre.x;
    field->y = centre.y;
    return field;
}

void Map::release() {
    Group::release();
    if (runtime && runtime->camera)
        runtime->camera->focus.reset();
}

void Map::update(bool snap) {
    if (isRemoved())
        return;
    // Keeps the map in being until the update is over, should a listener called from it destroy
    // the map.
    const stage::Handle<Map> untilDone(*this);
    // A cell that the camera reaches late can still be bad, and there may be more than one map.
    within(inMap(context->data->path), [&] { runtime->updateView(snap); });
}

Camera& Map::camera() {
    if (!runtime->camera)
        throw Error("The map was built without a camera.");
    return *runtime->camera;
}

Layer& Map::layerOfType(std::string_view layerName, LayerType type) const {
    Layer& found = layer(layerName);
    // A missing layer has already thrown in layer(), so only the wrong kind is left to report.
    if (found._layerType != type)
        throw Error(fmt::format("Map '{}': layer \"{}\" must be {} layer", context->data->path, layerName,
                                type == LayerType::tile ? "a tile" : "an object"));
    return found;
}

std::vector<int> Map::numbersOf(LayerType type) const {
    std::vector<int> numbers;
    // Collects numbers rather than indices, so that each can go straight back into layer(), as
    // layersOf() does. Tile, object, tile gives 1 and 3 for the tile type.
    for (int number = 1; number <= static_cast<int>(byNumber.size()); ++number)
        if (layer(number)._layerType == type)
            numbers.push_back(number);
    return numbers;
}

} // namespace quorl
