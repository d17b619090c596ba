#pragma once

#include "Quorl/quorl_core/layer/layer.hpp"

namespace quorl {

/// New limits for the view point. An absent one stays as it is; an infinite one is no limit.
struct CameraBounds {
    std::optional<double> xMin, xMax, yMin, yMax;
};

/// Moves the layers of a map so that a view point comes to lie at the centre of the screen.
class Camera {
public:
    Camera(const stage::Group& map, const Settings& settings);

    /// Gives the layer a camera offset, unless it has opted out of tracking. True if the camera is to move it.
    static bool track(Layer& layer);

    void setViewpoint(double x, double y);
    stage::Point getViewpoint() const { return {xAxis.view, yAxis.view}; }
    void setBounds(const CameraBounds& bounds);
    void setTrackingLevel(double level);
    double getTrackingLevel() const { return trackingLevel; }

    /// Once per update, before the layers: takes the view point from the focus.
    void processCameraViewpoint();
    /// Moves a tracked layer by `level` of the way to its place.
    void moveLayer(Layer& layer, double level) const;

    /// None for a fixed view point.
    std::optional<stage::Handle<stage::DisplayObject>> focus;
    bool trackFocus = false;

private:
    struct Interval {
        double min = -stage::Bounds::infinite;
        double max = stage::Bounds::infinite;
    };

    /// The camera does the same along x and along y.
    struct Axis {
        void setBounds(std::optional<double> min, std::optional<double> max, double mapScale);
        void scaleBounds(double mapScale);
        void follow(std::optional<double> focusPosition, double mapScale);
        double approach(double position, double parallax, double level) const;

        const double center;
        const double masterOffset;
        const bool scaleBoundsToScreen;
        double view = center;
        /// The map's scale as last seen.
        double scale = 1;
        Interval bounds, scaledBounds;
    };

    const stage::Group& map;
    Axis xAxis, yAxis;
    double trackingLevel;
    const bool rounds;
};

} // namespace quorl
