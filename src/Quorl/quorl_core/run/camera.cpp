/*
 * Works out, separately for x and y, where layers belong for a given view point. On an update
 * `processCameraViewpoint` has to come first: it takes the focus, or the fixed view point, through
 * the limits and rescales these if the map's scale has changed. `moveLayer` then shifts a layer
 * towards the place that its parallax and the view point call for. While `trackFocus` is false,
 * the view point stays as the constructor or `setViewpoint` left it.
 */
#include "Quorl/quorl_core/run/camera.hpp"

#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/functions.hpp"
#include "Quorl/quorl_core/misc/screen.hpp"

namespace quorl {
namespace {

/// Halves go up on both sides of zero, so that scrolling across the map's origin takes no odd step.
double nearestWhole(double value) {
    // The values -1.5, -0.5, 0.5 and 1.5 give -1, 0, 1 and 2. `std::round` would give -2, -1, 1
    // and 2, with a step of two at zero.
    return std::floor(value + 0.5);
}

} // namespace

Camera::Camera(const stage::Group& map, const Settings& settings)
    : map(map), xAxis{Screen(map.stage).centerX, settings.cameraOffsetX, settings.scaleCameraBoundsToScreen},
      yAxis{Screen(map.stage).centerY, settings.cameraOffsetY, settings.scaleCameraBoundsToScreen},
      trackingLevel(settings.defaultCameraTrackingLevel), rounds(settings.enableCameraRounding) {}

bool Camera::track(Layer& layer) {
    if (layer.cameraTrackingEnabled)
        layer.cameraOffset = stage::Point{};
    return layer.cameraTrackingEnabled;
}

void Camera::setViewpoint(double x, double y) {
    xAxis.view = nearestWhole(x);
    yAxis.view = nearestWhole(y);
    focus.reset();
}

void Camera::setBounds(const CameraBounds& bounds) {
    xAxis.setBounds(bounds.xMin, bounds.xMax, map.xScale);
    yAxis.setBounds(bounds.yMin, bounds.yMax, map.yScale);
}

void Camera::setTrackingLevel(double level) {
    // Written as a negation so that not-a-number is refused too.
    if (!(level > 0))
        throw Error("Invalid argument passed to `map.setTrackingLevel()`: expected t > 0 but got " +
                    Value(level).toString() + " instead");
    trackingLevel = level;
}

void Camera::processCameraViewpoint() {
    if (!trackFocus)
        return;
    xAxis.follow(focus ? std::optional((*focus)->x) : std::nullopt, map.xScale);
    yAxis.follow(focus ? std::optional((*focus)->y) : std::nullopt, map.yScale);
}

void Camera::moveLayer(Layer& layer, double level) const {
    const stage::Point offset = layer.getCameraOffset();
    const stage::Point place{xAxis.approach(layer.x, layer.xParallax, level) + offset.x,
                             yAxis.approach(layer.y, layer.yParallax, level) + offset.y};
    layer.moveTo(rounds ? stage::Point{nearestWhole(place.x), nearestWhole(place.y)} : place);
}

void Camera::Axis::setBounds(std::optional<double> min, std::optional<double> max, double mapScale) {
    // An absent limit is filled from the unscaled `bounds`, so that scaling is not applied twice.
    // Limits given the wrong way round are swapped.
    const double first = min.value_or(bounds.min);
    const double second = max.value_or(bounds.max);
    bounds = {std::min(first, second), std::max(first, second)};
    scaleBounds(mapScale);
}

void Camera::Axis::scaleBounds(double mapScale) {
    // One infinite limit is enough to leave both unscaled.
    scaledBounds = bounds;
    if (!scaleBoundsToScreen || !std::isfinite(bounds.min) || !std::isfinite(bounds.max))
        return;
    // With limits of 160 and 800, a scale of 2 gives 80 and 880: both move outwards by 80. A scale
    // of 0.25 gives 640 and 320, which have crossed and so meet at 480.
    scaledBounds.min = bounds.min / mapScale;
    scaledBounds.max = bounds.max - (scaledBounds.min - bounds.min);
    if (scaledBounds.max < scaledBounds.min)
        scaledBounds.min = scaledBounds.max = (scaledBounds.min + scaledBounds.max) / 2;
}

// The offset is added after the limits apply: a focus at 1000 with an upper limit of 800 and an
// offset of 50 gives a view of 850.
void Camera::Axis::follow(std::optional<double> focusPosition, double mapScale) {
    if (scale != mapScale)
        scaleBounds(scale = mapScale);
    // A fixed view point is its own focus, so an offset would push it on with every update.
    view = clamp(focusPosition.value_or(view), scaledBounds.min, scaledBounds.max) + (focusPosition ? masterOffset : 0);
}

double Camera::Axis::approach(double position, double parallax, double level) const {
    // With the centre at 160, a scale of 1, a view of 400 and a parallax of 0.5, the target is
    // -120. From 0, a level of 0.1 moves the layer to -12, and a level of 1 takes it all the way.
    const double target = (center / scale - view) * parallax;
    return position - (position - target) * level;
}

} // namespace quorl
