/*
 * Builds a layer that holds a single picture, which it finds through the map's directory tree and
 * loads during construction.
 */
#include "Quorl/quorl_core/layer/imagelayer.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/load/pictures.hpp"
#include "Quorl/quorl_core/misc/functions.hpp"

namespace quorl {

ImageLayer::ImageLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry)
    : Layer(stage, std::move(shared), type, entry) {
    const auto& picture = std::get<ImageLayerEntry>(entry.content);
    const std::string path = getImagePath(context->data->dirTree, picture.image);
    try {
        image = add<stage::Image>(path);
    } catch (const stage::AssetError& error) {
        throw pictureError(stage, "Layer image", path, error);
    }
    // The entry gives the top-left corner and the image is placed by its centre: a 100 by 60
    // picture at (10, 20) goes to (60, 50).
    image->moveTo({picture.x + image->width() / 2, picture.y + image->height() / 2});
}

} // namespace quorl
