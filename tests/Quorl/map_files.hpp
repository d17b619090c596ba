#pragma once

#include <nlohmann/json.hpp>

/// Small map files, written as the editor's JSON export.
namespace quorl::files {

using Json = nlohmann::json;

/// `base` with the fields of `changes` put in; a null takes a field out.
inline Json with(Json base, const Json& changes) {
    if (!changes.is_null())
        base.merge_patch(changes);
    return base;
}

/// Eight tiles of 16 x 16.
inline Json tileset(const Json& changes = {}) {
    return with(
        {{"image", "tiles.png"}, {"imagewidth", 64}, {"imageheight", 32}, {"tilewidth", 16}, {"tileheight", 16}},
        changes);
}

inline Json tileLayer(const std::string& name, const Json& data, const Json& changes = {}) {
    return with({{"type", "tilelayer"}, {"name", name}, {"data", data}}, changes);
}

inline Json objectLayer(const std::string& name, const std::vector<Json>& objects, const Json& changes = {}) {
    return with({{"type", "objectgroup"}, {"name", name}, {"objects", objects}}, changes);
}

/// A rectangle of 8 x 8 unless `changes` say otherwise.
inline Json object(const std::string& name, double x, double y, const Json& changes = {}) {
    return with({{"name", name}, {"x", x}, {"y", y}, {"width", 8}, {"height", 8}}, changes);
}

/// The `changes` that give something custom properties.
inline Json properties(const std::map<std::string, std::string>& texts, const Json& more = {}) {
    return with({{"properties", texts}}, more);
}

/// A map of 16 x 16 cells with one `tileset()`. Its tile layers get the map's size.
inline Json map(int width, int height, std::vector<Json> layers, const Json& changes = {}) {
    const Json size{{"width", width}, {"height", height}};
    for (Json& layer : layers)
        layer = with(size, layer);
    const Json rest{{"tilewidth", 16}, {"tileheight", 16}, {"layers", layers}, {"tilesets", Json::array({tileset()})}};
    return with(with(size, rest), changes);
}

} // namespace quorl::files
