/*
 * Turns a path into map data and map data into a displayed map, running the plugins' callbacks
 * after each of the two. Registration appends to the callback lists, so plugins act in the order
 * in which they were registered. A build reads the tilesets, publishes the map's sizes as math
 * variables, builds the map, calls `finish` and then the plugins. A failure on the way takes the
 * map off the display again.
 */
#include "Quorl/quorl_core/core.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/load/reader.hpp"
#include "stage/stage.hpp"

namespace quorl {

Core::Core(stage::Stage& stage, Settings& settings)
    : properties(settings, [&stage](const std::string& line) { stage.print(line); }), stage(stage), settings(settings) {
}

void Core::registerPlugin(const std::shared_ptr<Plugin>& plugin) {
    plugins.push_back(plugin);
    // The plugin's callbacks are read only after this call, so `initialize` may still fill them
    // in.
    if (plugin->initialize)
        plugin->initialize(*this);
    const auto enlist = [&](const auto& callback, auto& list, std::optional<int>& index) {
        if (!callback)
            return;
        list.push_back({callback, plugin});
        index = static_cast<int>(list.size());
    };
    enlist(plugin->onLoadMap, pluginCallbacks.onLoadMap, plugin->_quorl_onLoadMapIndex);
    enlist(plugin->onBuildMap, pluginCallbacks.onBuildMap, plugin->_quorl_onBuildMapIndex);
    // A later plugin replaces the method of an earlier one under the same word.
    for (const auto& [word, method] : plugin->escapedPrefixMethods)
        properties.escapedPrefixMethods->insert_or_assign(word, method);
}

std::shared_ptr<MapData> Core::loadMap(const std::string& path, const std::filesystem::path& baseFolder) const {
    auto data = readMap(path, baseFolder.empty() ? stage.device.info.assets : baseFolder, stage.device.info.memoryLeft);
    // The list is copied because a callback that registers another plugin would grow it during the
    // loop.
    for (const auto& entry : std::vector(pluginCallbacks.onLoadMap))
        entry.callback(*data, data->stats);
    return data;
}

stage::Handle<Map> Core::buildMap(const std::shared_ptr<MapData>& data, const std::function<void(Map&)>& finish) {
    if (!data)
        throw Error("No map data passed to `quorl.buildMap()`");
    // A map that fails is taken away, and its memory let go, before a failed allocation is worded as an error, which
    // takes memory of its own.
    return withinMemory(data->path, [&] {
        stage::Handle<Map> map;
        try {
            within(inMap(data->path), [&] {
                Tilesets tilesets = tilesets::get(stage, *data, properties);
                setMapVariables(data->stats);
                map = stage.root().add<Map>(
                    std::make_shared<MapContext>(stage, settings, properties, data, std::move(tilesets)));
                map->build();
            });
            if (finish)
                finish(*map);
            for (const auto& entry : std::vector(pluginCallbacks.onBuildMap))
                entry.callback(*map);
        } catch (...) {
            // The handle is still empty when the failure came before the map was added, for
            // example from the tilesets.
            if (map)
                map->removeSelf();
            throw;
        }
        return map;
    });
}

void Core::setMapVariables(const MapStats& stats) {
    const std::pair<const char*, Value> variables[] = {
        {"mapWidth", stats.mapWidth},         {"mapHeight", stats.mapHeight},
        {"pixelWidth", stats.width},          {"pixelHeight", stats.height},
        {"tileWidth", stats.tileWidth},       {"tileHeight", stats.tileHeight},
        {"rawTileWidth", stats.rawTileWidth}, {"rawTileHeight", stats.rawTileHeight},
        {"scaledTileWidth", stats.tileWidth}, {"scaledTileHeight", stats.tileHeight},
    };
    // The settings are shared by all maps, so these variables hold the sizes of the map built
    // last.
    for (const auto& [name, value] : variables)
        settings.mathVariables->set(name, value);
}

} // namespace quorl
