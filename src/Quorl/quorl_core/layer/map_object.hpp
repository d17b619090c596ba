#pragma once

#include "Quorl/quorl_core/layer/custom_fields.hpp"
#include "Quorl/quorl_core/layer/drawers.hpp"
#include "Quorl/quorl_core/load/map_data.hpp"

namespace quorl {

/// A built object of an object layer.
struct MapObject : CustomFields {
    /// The map object that a child of a layer is; null for one that the game put there.
    static MapObject* of(stage::DisplayObject& child) { return dynamic_cast<MapObject*>(&child); }

    int _drawCount() const { return _drawers.count(); }

    /// Null for a data object, which has its place and its shape in `fields`.
    stage::DisplayObject* display = nullptr;
    ObjType _objType = ObjType::rect;
    /// The editor's name and type. The display object's `name` is the custom property of that name.
    std::string _name;
    std::string _type;
    Drawers _drawers;
};

/// Keeps an object in memory, but not on the display.
using ObjectRef = std::shared_ptr<MapObject>;

} // namespace quorl
