#pragma once

#include "Quorl/quorl_core/map.hpp"

#include <filesystem>

namespace quorl {

class Core;

/// Extends the engine. Every member is optional.
struct Plugin {
    /// Called once, at registration.
    std::function<void(Core&)> initialize;
    /// May change the data, but has to keep the sizes of its tile layers, and their bounds true.
    std::function<void(MapData&, MapStats&)> onLoadMap;
    std::function<void(Map&)> onBuildMap;
    /// A value "!word!text" is converted by the method under "word".
    PrefixMethods escapedPrefixMethods;

    /// The positions of the plugin's entries in the callback lists, from 1; set by the registration.
    std::optional<int> _quorl_onLoadMapIndex;
    std::optional<int> _quorl_onBuildMapIndex;
};

/// Loads and builds maps, and keeps the plugins.
class Core {
public:
    template <class Function>
    struct Callback {
        Function callback;
        std::shared_ptr<Plugin> plugin;
    };

    struct PluginCallbacks {
        std::vector<Callback<decltype(Plugin::onLoadMap)>> onLoadMap;
        std::vector<Callback<decltype(Plugin::onBuildMap)>> onBuildMap;
    };

    Core(stage::Stage& stage, Settings& settings);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void registerPlugin(const std::shared_ptr<Plugin>& plugin);
    std::shared_ptr<MapData> loadMap(const std::string& path, const std::filesystem::path& baseFolder = {}) const;
    /// `finish` runs as a part of the build, before the plugins see the map.
    stage::Handle<Map> buildMap(const std::shared_ptr<MapData>& data, const std::function<void(Map&)>& finish = {});

    std::vector<std::shared_ptr<Plugin>> plugins;
    PluginCallbacks pluginCallbacks;
    Properties properties;

private:
    void setMapVariables(const MapStats& stats);

    stage::Stage& stage;
    Settings& settings;
};

} // namespace quorl
