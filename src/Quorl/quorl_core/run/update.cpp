/*
 * Sets a built map running and steps it from then on. The constructor makes the camera and the
 * screen's culling field if the settings ask for them, then settles one step for each layer and
 * makes its first draw. `updateView` goes through the same steps. They hold pointers into the
 * screen field's map, so that field has to live as long as they do.
 */
#include "Quorl/quorl_core/run/update.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/screen.hpp"

namespace quorl {

Runtime::Runtime(const stage::Group& map, MapContext& context, std::span<const stage::Handle<Layer>> layers)
    : context(context), layers(layers) {
    const Settings& settings = context.settings;
    if (settings.enableCamera)
        camera.emplace(map, settings);
    if (settings.enableTileCulling || settings.enableObjectCulling) {
        const Screen screen(map.stage);
        screenCullingField = newCullingField({screen.width, screen.height});
        // The centre must be set before the loop below, which initializes the culled layers of
        // this field.
        screenCullingField->x = screen.centerX;
        screenCullingField->y = screen.centerY;
    }

    for (const auto& layer : layers) {
        // The step is pushed further down, so the first layer finds an empty list and gets number
        // 1.
        const int number = static_cast<int>(steps.size()) + 1;
        const bool isCulled = screenCullingField && screenCullingField->layer.contains(number);
        steps.push_back(
            {*layer, camera && Camera::track(*layer), isCulled ? &screenCullingField->layer.at(number) : nullptr});
        within(inNamed("layer", layer->_name), [&] { drawFirst(steps.back()); });
    }
}

void Runtime::updateView(bool snap) {
    if (camera)
        camera->processCameraViewpoint();
    context.animManager.update();
    for (const Step& step : steps) {
        // `isTracked` is true only where there is a camera, so it needs no second check. The move
        // comes before the culling, which then sees the layer at its new place.
        if (step.isTracked)
            camera->moveLayer(step.layer, snap ? 1 : camera->getTrackingLevel());
        if (step.culled)
            within(inNamed("layer", step.layer._name), [&] { step.culled->update(); });
    }
}

std::unique_ptr<CullingField> Runtime::newCullingField(stage::Size size) {
    return std::make_unique<CullingField>(layers, context.settings, ++fieldsMade, size);
}

void Runtime::drawFirst(const Step& step) const {
    const CellRange all = context.allCells();
    if (step.culled)
        step.culled->initialize();
    if (step.layer._layerType == LayerType::tile && !step.culled)
        static_cast<TileLayer&>(step.layer)._edit(all, Edit::draw);
    if (step.layer._layerType != LayerType::object)
        return;

    // A culled layer has had no object data so far: it gets its objects from the first update.
    auto& objects = static_cast<ObjectLayer&>(step.layer);
    // The data come first in all three cases: without a field the whole map is drawn, and with one
    // an unculled layer builds all its objects here.
    objects._buildAllObjectDatas();
    if (!screenCullingField)
        objects.draw(all.l, all.r, all.t, all.b);
    else if (!step.culled)
        objects._buildAllObjects();
}

} // namespace quorl
