#pragma once

#include "Quorl/quorl_core/misc/value.hpp"

#include <functional>

namespace stage {
class DisplayObject;
}

namespace quorl {

/// Gives a map object that has just been made its look.
using Style = std::function<void(stage::DisplayObject&)>;

/// From a prefix word to the function that converts the text behind it.
using PrefixMethods = std::map<std::string, std::function<Value(std::string_view)>, std::less<>>;

/// The value of any setting.
using Preference = std::variant<Value, Style, std::shared_ptr<Table>, std::shared_ptr<PrefixMethods>>;

/// No fill, and a wide, half-transparent white stroke.
void styleAsOutline(stage::DisplayObject& object);
inline void keepStyle(stage::DisplayObject&) {}

/// The engine's preferences. A map keeps to those that held when it was built.
struct Settings {
    /// Refuses a key that is no setting, and a value of another kind than the setting's.
    void set(std::string_view key, Preference value, const std::function<void(const std::string&)>& warn);
    std::optional<Preference> get(std::string_view key) const;

    /// A rectangle in the map's background colour, behind the layers.
    bool displayBackgroundRectangle = false;

    bool dotImpliesTable = true;
    /// A blank follows the key marks "!dot!" and "!noDot!".
    bool spaceAfterEscapedPrefix = false;
    std::shared_ptr<Table> mathVariables = std::make_shared<Table>();
    std::shared_ptr<PrefixMethods> escapedPrefixMethods = std::make_shared<PrefixMethods>();

    bool autoGenerateObjectPhysicsShapes = true;
    /// The radius of an ellipse's body: the "min", "max" or "average" of its half width and half height.
    std::string ellipseRadiusMode = "min";
    /// Whether objects other than tile objects can be seen.
    bool virtualObjectsVisible = true;
    bool objectsDefaultToData = false;
    Style stylePointBasedObject = styleAsOutline;
    Style styleEllipseObject = styleAsOutline;
    Style styleImageObject = keepStyle;
    Style styleRectObject = styleAsOutline;

    bool enableCamera = true;
    double cameraOffsetX = 0;
    double cameraOffsetY = 0;
    double defaultCameraTrackingLevel = 1;
    bool scaleCameraBoundsToScreen = true;
    bool enableCameraRounding = false;

    bool enableTileCulling = true;
    bool enableObjectCulling = true;
    /// In cells, on each side.
    double cullingMargin = 1;
    bool enableRotatedMapCulling = false;
    bool enableMultipleCullingFields = true;

    // Accepted and stored; nothing acts on them.
    bool detectMapPath = true;
    bool objTypeRectPointSquare = true;
    bool redrawOnTileExistent = false;
    Style styleObject = keepStyle;
};

} // namespace quorl
