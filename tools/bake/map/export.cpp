/*
 * Writes a laid-out map as the editor's JSON, together with the picture of its tiles. The layout
 * is read first, with all its tiles cut; the layers are then described in order, tile layers as
 * compressed cell data and object layers as lists. Object ids run on through all the layers, so
 * the layers must be described before the next free id is written. The picture's size goes into
 * the JSON before the picture is moved into the result.
 */
#include "bake/map/export.hpp"

#include "bake/map/layout.hpp"

#include <nlohmann/json.hpp>
#include <zlib.h>

namespace bake::map {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::json;
using Bytes = std::vector<Bytef>;

// Cells are written lowest byte first whatever the machine's own order: 0x80000001 becomes 01 00
// 00 80.
Bytes deflated(const std::vector<std::uint32_t>& cells) {
    Bytes plain;
    for (const std::uint32_t cell : cells)
        for (const int shift : {0, 8, 16, 24})
            plain.push_back(static_cast<Bytef>(cell >> shift));
    // `size` goes in as the room available, enough for the worst case, and comes back as the
    // length used, to which the buffer is then cut.
    uLongf size = compressBound(plain.size());
    Bytes packed(size);
    if (compress2(packed.data(), &size, plain.data(), plain.size(), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot compress a layer");
    packed.resize(size);
    return packed;
}

// Three bytes make four digits. A last group of `count` bytes gives `count + 1` digits and is
// filled up with '=': the single byte 0x4D gives 19 and 16, so "TQ==".
std::string base64(const Bytes& bytes) {
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < count; ++i)
            group |= bytes[at + i] << (16 - 8 * i);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? digits[group >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

/// A small square, since the editor shows it well and the engine builds it around its centre.
Json describe(const Object& object, int id) {
    constexpr int side = 8;
    // An object at x = 100 is written as a square from 96 to 104.
    Json json{{"id", id},      {"name", object.name}, {"x", object.at.x - side / 2}, {"y", object.at.y - side / 2},
              {"width", side}, {"height", side}};
    if (!object.properties.empty())
        json["properties"] = object.properties;
    return json;
}

// `nextId` is a reference shared by all layers, which keeps object ids unique across the map.
Json describe(const Layer& layer, Size size, int& nextId) {
    Json json{{"name", layer.name}, {"visible", true}, {"opacity", 1}, {"x", 0}, {"y", 0}};
    json["properties"] = layer.properties;
    // A layer without cells is written as an object group, even if it has no objects either.
    if (layer.cells.empty()) {
        json.update({{"type", "objectgroup"}, {"objects", Json::array()}});
        for (const Object& object : layer.objects)
            json["objects"].push_back(describe(object, nextId++));
    } else {
        json.update({{"type", "tilelayer"}, {"width", size.width}, {"height", size.height}});
        json.update({{"encoding", "base64"}, {"compression", "zlib"}, {"data", base64(deflated(layer.cells))}});
    }
    return json;
}

Json describe(const Tileset& tileset, const fs::path& image, Size imageSize) {
    // Starts as an object so that a map without animations gets `{}` and not null.
    Json properties = Json::object();
    for (const auto& [first, count, millis] : tileset.animations()) {
        const Json options{{"start", first}, {"count", count}, {"time", millis}};
        // Cells count tiles from 1, but the property keys count from 0: an animation whose first
        // cell is 5 goes under "4", while its "start" stays 5. The options are JSON packed into a
        // string.
        properties[std::to_string(first - 1)] = {{"anim:enabled", "true"}, {"anim:options", "!json!" + options.dump()}};
    }
    // The margin is the border around the outer tiles. Between two tiles lie the borders of both,
    // hence twice that as spacing.
    return {{"firstgid", 1},
            {"name", image.stem().string()},
            {"image", image.filename().string()},
            {"imagewidth", imageSize.width},
            {"imageheight", imageSize.height},
            {"tilewidth", Tileset::tileSide},
            {"tileheight", Tileset::tileSide},
            {"margin", Tileset::border},
            {"spacing", 2 * Tileset::border},
            {"tileproperties", properties}};
}

} // namespace

std::vector<Asset> bakeMap(const fs::path& source, const fs::path& artFolder) {
    const Layout layout = readLayout(source, artFolder);
    const fs::path image = fs::path(layout.file).replace_extension(".png");
    Picture tiles = layout.tileset.picture();

    int nextId = 1;
    Json layers = Json::array();
    for (const Layer& layer : layout.layers)
        layers.push_back(describe(layer, layout.size, nextId));
    const Json json{{"version", 1},
                    {"orientation", "orthogonal"},
                    {"renderorder", "right-down"},
                    {"width", layout.size.width},
                    {"height", layout.size.height},
                    {"tilewidth", Tileset::tileSide},
                    {"tileheight", Tileset::tileSide},
                    {"nextobjectid", nextId},
                    {"layers", layers},
                    {"tilesets", Json::array({describe(layout.tileset, image, tiles.image.size)})}};
    // `tiles` is moved out here, after the JSON above has taken its size.
    return {{layout.file, Document{json.dump() + '\n'}}, {image, std::move(tiles)}};
}

} // namespace bake::map
