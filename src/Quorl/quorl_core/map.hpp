#pragma once

#include "Quorl/quorl_core/layer/imagelayer.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/run/update.hpp"
#include "stage/shapes.hpp"

namespace quorl {

/// A built map: a group of layers at the screen's top-left corner. Layer 1 is the top one, the file's last.
/// Once it has been destroyed, or removed with its parent, updating it does nothing.
class Map : public stage::Group, public CustomFields {
public:
    Map(stage::Stage& stage, std::shared_ptr<MapContext> shared);

    /// Call it on every frame: it moves the camera, animates tiles, and draws what has come into view.
    void updateView() { update(false); }
    /// Tells the object listeners, then removes the map with all that is in it.
    bool destroy();

    /// Null when there is none. Of several layers with one name, the top one.
    Layer* findLayer(std::string_view layerName) const;
    // For layers that must be there: a missing one, or one of another kind, is an error that names it.
    Layer& layer(std::string_view layerName) const;
    Layer& layer(int number) const;
    TileLayer& tileLayer(std::string_view layerName) const;
    ObjectLayer& objectLayer(std::string_view layerName) const;

    // In the order of their numbers.
    std::span<const stage::Handle<Layer>> layers() const { return byNumber; }
    std::vector<stage::Handle<TileLayer>> tileLayers() const { return layersOf<TileLayer>(); }
    std::vector<stage::Handle<ObjectLayer>> objectLayers() const { return layersOf<ObjectLayer>(); }
    std::vector<stage::Handle<ImageLayer>> imageLayers() const { return layersOf<ImageLayer>(); }
    std::vector<int> _getTileLayers() const { return numbersOf(LayerType::tile); }
    std::vector<int> _getObjectLayers() const { return numbersOf(LayerType::object); }
    std::vector<int> _getImageLayers() const { return numbersOf(LayerType::image); }

    // Between cells, counted from 1, and their centres. The content forms leave the camera out of account.
    stage::Point tilesToPixels(double column, double row) const;
    stage::Point tilesToLocalPixels(double column, double row) const { return tilesToPixels(column, row); }
    stage::Point tilesToContentPixels(double column, double row) const;
    Cell pixelsToTiles(double pixelX, double pixelY) const;
    Cell localPixelsToTiles(double pixelX, double pixelY) const { return pixelsToTiles(pixelX, pixelY); }
    Cell contentPixelsToTiles(double contentX, double contentY) const;
    bool isTileWithinMap(int column, int row) const;

    // The camera. With "enableCamera" off, each of these is an error.
    /// Follows the object's x and y from now on, and lands on it at once unless `noSnap` is set.
    void setCameraFocus(const stage::Handle<stage::DisplayObject>& object, bool noSnap = false);
    /// None for a fixed view point.
    std::optional<stage::Handle<stage::DisplayObject>> getCameraFocus() { return camera().focus; }
    void enableFocusTracking(bool on) { camera().trackFocus = on; }
    /// Fixes the view point, rounded to whole units. The layers make their way there.
    void setViewpoint(double viewX, double viewY) { camera().setViewpoint(viewX, viewY); }
    stage::Point getViewpoint() { return camera().getViewpoint(); }
    /// Fixes the view point and lands on it at once.
    void positionCamera(double viewX, double viewY);
    void snapCamera();
    void setCameraBounds(const CameraBounds& bounds) { camera().setBounds(bounds); }
    /// The part of the remaining way that a layer covers in each update. The damping is its reciprocal.
    void setTrackingLevel(double level) { camera().setTrackingLevel(level); }
    double getTrackingLevel() { return camera().getTrackingLevel(); }
    void setDamping(double damping);
    double getDamping() { return 1 / getTrackingLevel(); }

    /// A further field, by default as large as the screen. It needs culling and "enableMultipleCullingFields".
    std::unique_ptr<CullingField> newCullingField(std::optional<stage::Size> size = {}, stage::Point centre = {});
    /// Null without culling.
    CullingField* screenCullingField() const { return runtime->screenCullingField.get(); }

    const MapStats& data;
    /// Made only with "displayBackgroundRectangle", for a map that has a background colour.
    stage::Handle<stage::Rect> background;

protected:
    void release() override;

private:
    friend class Core;

    void build();
    void addBackground();
    void addLayer(const LayerEntry& entry, int layerIndex);
    void update(bool snap);
    Camera& camera();
    Layer& layerOfType(std::string_view layerName, LayerType type) const;
    std::vector<int> numbersOf(LayerType type) const;

    template <class Kind>
    std::vector<stage::Handle<Kind>> layersOf() const {
        std::vector<stage::Handle<Kind>> found;
        for (const int number : numbersOf(Kind::type))
            found.emplace_back(static_cast<Kind&>(layer(number)));
        return found;
    }

    const std::shared_ptr<MapContext> context;
    std::vector<stage::Handle<Layer>> byNumber;
    std::optional<Runtime> runtime;
};

} // namespace quorl
