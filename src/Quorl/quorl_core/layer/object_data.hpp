#pragma once

#include "Quorl/quorl_core/layer/map_object.hpp"
#include "Quorl/quorl_core/load/tilesets.hpp"

namespace quorl {

struct MapContext;

/// All that it takes to build one object of a map file, as often as culling asks for it.
struct ObjectData {
    /// What is set on the object once it is made.
    struct Transfer : CustomFields {
        stage::Point position;
        double xScale = 1;
        double yScale = 1;
        double rotation = 0;
        bool isVisible = true;
    };

    /// `layer` is the property record of the object's layer.
    ObjectData(const ObjectEntry& entry, int objectIndex, const PropertyRecord& layer, const MapContext& map);

    bool physicsExistent() const { return !physicsParameters.empty(); }
    /// Data objects and rotated ones are built at once, and stay.
    bool canBeCulled() const { return !isDataObject && entry.rotation == 0; }
    /// In layer pixels.
    stage::Bounds bounds() const;

    /// Its kind, name, type and points.
    const ObjectEntry& entry;
    /// The position in the layer's list, from 1.
    int objectIndex;
    Transfer transfer;
    stage::Size size;
    /// Of an ellipse's circle, which is scaled down along the shorter axis.
    double radius = 0;
    TileData tileData;
    bool isDataObject = false;
    /// For each element of its body.
    std::vector<Table> physicsParameters;
    /// Null while it is not built.
    ObjectRef constructedObject;
};

/// Makes the object with its look, its body and its properties, in no group yet.
ObjectRef makeObject(stage::Stage& stage, const ObjectData& data, const MapContext& map);

} // namespace quorl
