#pragma once

#include "Quorl/quorl_core/core.hpp"

namespace quorl {

/// The tile-map engine: it loads the editor's maps and shows them with a camera, culling and animated tiles.
///
///     engine.setPreference("enableObjectCulling", false);
///     const auto map = engine.buildMap("maps/level.json");
///     map->layer("Ground").insert(*hero);
///     map->setCameraFocus(hero);
///     map->updateView(); // on every frame
///
/// Every failure is an `Error`. The engine must last for as long as its maps are used.
class Quorl {
public:
    explicit Quorl(stage::Stage& stage);

    /// The keys are the members of `Settings`. Most of them act from the next `buildMap` on.
    void setPreference(std::string_view key, Preference value);
    /// Nothing for a key that is no setting.
    std::optional<Preference> getPreference(std::string_view key) const { return settings.get(key); }

    /// The variables of "!math!" properties.
    void setMathVariable(std::string name, Value value);
    void removeMathVariable(std::string name) { setMathVariable(std::move(name), {}); }

    void registerPlugin(const std::shared_ptr<Plugin>& plugin) { core.registerPlugin(plugin); }

    /// Reads the file anew. Without a base folder the path is relative to the assets.
    std::shared_ptr<MapData> loadMap(const std::string& path, const std::filesystem::path& baseFolder = {}) const {
        return core.loadMap(path, baseFolder);
    }

    /// Makes the map as the top child of the stage's root, with its first view drawn. When it fails, nothing is left
    /// on the display. To build one file many times, load it once and pass the data.
    stage::Handle<Map> buildMap(const std::shared_ptr<MapData>& data);
    stage::Handle<Map> buildMap(const std::string& path, const std::filesystem::path& baseFolder = {}) {
        return buildMap(loadMap(path, baseFolder));
    }

private:
    stage::Stage& stage;
    Settings settings;
    Core core;
};

} // namespace quorl
