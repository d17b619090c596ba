/*
 * Sets up what the kinds of layer share. The custom properties go into `props` and `fields`, the
 * fields are applied to the group, and the camera settings are then read from them. Both offset
 * functions throw on a layer that has no offset yet, even when both new values are given.
 */
#include "Quorl/quorl_core/layer/layer.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/error.hpp"

namespace quorl {
namespace {

/// Marks the keys that are meant for each tile or object of a layer.
std::string_view kindWord(LayerType type) {
    return type == LayerType::tile ? "tiles" : type == LayerType::object ? "objects" : "image";
}

} // namespace

Layer::Layer(stage::Stage& stage, std::shared_ptr<MapContext> shared, LayerType type, const LayerEntry& entry)
    : Group(stage), _layerType(type), context(std::move(shared)),
      record(context->properties.getProperties(entry.properties, kindWord(type))) {
    context->properties.addProperties(record, &PropertyRecord::props, props);
    context->properties.addProperties(record, &PropertyRecord::layer, fields);
    applyFields(*this, fields);

    // Only an explicit false switches tracking off; an absent field leaves it on.
    cameraTrackingEnabled = fields["cameraTrackingEnabled"] != Value(false);
    // The fallback for both axes: with `parallax` 0.5 and `xParallax` 2, x gets 2 and y gets 0.5.
    const double parallax = numberOr(fields, "parallax", 1);
    xParallax = numberOr(fields, "xParallax", parallax);
    yParallax = numberOr(fields, "yParallax", parallax);
    // Comes after applyFields, so the entry's flag has the last word.
    isVisible = entry.visible;
}

void Layer::setCameraOffset(std::optional<double> offsetX, std::optional<double> offsetY) {
    const stage::Point current = getCameraOffset();
    cameraOffset = {offsetX.value_or(current.x), offsetY.value_or(current.y)};
}

stage::Point Layer::getCameraOffset() const {
    if (!cameraOffset)
        throw Error("The camera does not move layer \"" + _name + "\".");
    return *cameraOffset;
}

} // namespace quorl
