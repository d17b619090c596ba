#pragma once

#include "Quorl/quorl_core/run/camera.hpp"
#include "Quorl/quorl_core/run/culling.hpp"

namespace quorl {

/// What turns a built map into a running one: its camera, its culling and the order of their steps.
class Runtime {
public:
    /// Makes the first draw of every layer. They are in the order of their numbers.
    Runtime(const stage::Group& map, MapContext& context, std::span<const stage::Handle<Layer>> layers);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The view point, the animations, then each layer from the top down: its camera step, then its culling step.
    /// With `snap`, the layers go the whole way at once.
    void updateView(bool snap);

    std::unique_ptr<CullingField> newCullingField(stage::Size size);

    // Absent when the settings ask for none.
    std::optional<Camera> camera;
    std::unique_ptr<CullingField> screenCullingField;

private:
    /// What an update does for one layer; settled once, so that no frame looks at the settings.
    struct Step {
        Layer& layer;
        bool isTracked;
        CulledLayer* culled;
    };

    void drawFirst(const Step& step) const;

    MapContext& context;
    std::span<const stage::Handle<Layer>> layers;
    std::vector<Step> steps;
    int fieldsMade = 0;
};

} // namespace quorl
