#pragma once

#include "Quorl/quorl_core/layer/layer.hpp"
#include "stage/image.hpp"

namespace quorl {

/// Shows one picture at its own size. Culling and animation pass it by.
class ImageLayer : public Layer {
public:
    static constexpr LayerType type = LayerType::image;

    ImageLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry);

    stage::Handle<stage::Image> image;
};

} // namespace quorl
