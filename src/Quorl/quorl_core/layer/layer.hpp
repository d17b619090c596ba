#pragma once

#include "Quorl/quorl_core/layer/custom_fields.hpp"
#include "Quorl/quorl_core/misc/properties.hpp"
#include "stage/group.hpp"

namespace quorl {

struct MapContext;

enum class LayerType { tile, object, image };

/// One layer of a map. It is an ordinary group too: what the game puts into it moves with the camera.
class Layer : public stage::Group, public CustomFields {
public:
    /// Added to the layer's position on every update; an absent value stays as it is.
    /// Only a layer that the camera moves has an offset.
    void setCameraOffset(std::optional<double> offsetX, std::optional<double> offsetY);
    stage::Point getCameraOffset() const;

    CellRange drawnRange() const { return {_drawnLeft, _drawnRight, _drawnTop, _drawnBottom}; }

    /// Removes the layer with everything in it.
    virtual void destroy() { removeSelf(); }

    const LayerType _layerType;
    std::string _name;
    /// Read once, when the map is built.
    bool cameraTrackingEnabled = true;
    double xParallax = 1;
    double yParallax = 1;
    /// The cells that the last culling update covered.
    int _drawnLeft = 0, _drawnRight = 0, _drawnTop = 0, _drawnBottom = 0;

protected:
    Layer(stage::Stage& stage, std::shared_ptr<MapContext> shared, LayerType type, const LayerEntry& entry);

    const std::shared_ptr<MapContext> context;
    const PropertyRecord record;

private:
    friend class Camera;
    friend class CulledLayer;

    std::optional<stage::Point> cameraOffset;
};

} // namespace quorl
