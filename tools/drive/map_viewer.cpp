/*
 * Shows one map on a stage of its own, attached to the host, and updates the map's view on each
 * `enterFrame` of that stage. The `view` command moves the camera and captures `this`, so the
 * viewer must outlive the serving of commands.
 */
#include "drive/map_viewer.hpp"

#include "game/config.hpp"

namespace drive {

MapViewer::MapViewer(host::Host& host, Driver& driver, const std::string& file)
    : stage(host.device, game::config::contentSize(host.device.info.pixelWidth, host.device.info.pixelHeight)) {
    host.attach(stage);
    stage.background = {1, 1, 1};
    stage.defaultFilter = stage::Filter::nearest;
    map = engine.buildMap(file);
    map->enterFrame = stage.enterFrame.listen([this] { map->updateView(); });
    driver.commands["view"] = [this](Arguments& arguments, Json&) {
        const stage::Point view = arguments.point();
        try {
            map->positionCamera(view.x, view.y);
        } catch (const quorl::Error& error) {
            // Rethrown as the type that `Driver::answer` turns into a refusal.
            throw std::invalid_argument(error.what());
        }
    };
}

} // namespace drive
