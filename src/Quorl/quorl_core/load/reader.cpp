/*
 * Loads a map file into a MapData, throwing at the first value that breaks a rule. readMap sets up
 * a memory budget, gets the parsed tree and hands it to readFields, which fills the map from the
 * outside in: sizes, tilesets, then layers with their cells or objects. Each reader sees one
 * object through Fields, and the `within` calls around them add to an error where it arose. One
 * Allowance passes through all layers, so the limits hold for the map as a whole. The map's size
 * has to be read before its layers, which are checked against it.
 */
#include "Quorl/quorl_core/load/reader.hpp"

#include "Quorl/quorl_core/load/cells.hpp"
#include "Quorl/quorl_core/load/data.hpp"
#include "Quorl/quorl_core/load/fields.hpp"
#include "Quorl/quorl_core/misc/functions.hpp"
#include "Quorl/quorl_core/misc/value.hpp"
#include "stage/limits.hpp"

#include <fmt/core.h>

namespace quorl {
namespace {

using Json = nlohmann::json;

constexpr int maxMapSide = 1 << 20;
// Also keeps tile counts within an int: an image of this side cut into tiles of one pixel has 2^15
// columns and 2^15 rows, so 2^30 tiles.
constexpr int maxImageSide = 1 << 15;
/// Of all tile layers together. Compressed, that many fit into a file of little more than 100 kB.
constexpr std::int64_t maxCells = 1 << 25;
/// What a cell takes once its map has loaded, and as much again while its layer is decoded.
constexpr std::uintmax_t bytesPerCell = sizeof(std::uint32_t);
// All 32 bits may be used, since the flip flags share the value with the tile's ID. It exceeds an
// int, hence the wider type.
constexpr std::int64_t maxCellValue = 0xFFFF'FFFF;
constexpr int maxTileIndex = 1 << 30;

// Reads a required length of at least 1. Later code divides by these values and steps through rows
// by them, so zero must not get past here. Each `max` in use fits an int, so the cast loses
// nothing.
int side(const Fields& fields, std::string_view key, int max) {
    return static_cast<int>(fields.whole(key, 1, max));
}

std::optional<stage::Color> readBackground(const Fields& map) {
    if (!map.find("backgroundcolor"))
        return std::nullopt;
    const std::string text(map.text("backgroundcolor"));
    // A colour that is not opaque has two digits of alpha in front, which are passed over.
    const bool wellFormed = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
    // The text after "#" is read as one hexadecimal number, so the channels can be taken out by
    // shifting.
    const auto number = wellFormed ? toNumber("0x" + text.substr(1)) : std::nullopt;
    if (!number)
        throw Error(R"("backgroundcolor" must be "#" and six hexadecimal digits)");
    const auto channel = [rgb = static_cast<std::uint32_t>(*number)](int shift) {
        return static_cast<int>(rgb >> shift & 0xFF);
    };
    // "#ff8000" gives 255, 128 and 0. In "#80ff8000" the leading 80 lies above bit 23, where no
    // shift reaches it.
    return stage::Color::bytes(channel(16), channel(8), channel(0));
}

std::vector<stage::Point> readPoints(const Fields& object, std::string_view key) {
    auto points = object.each(key, "point", [](const Fields& point) {
        return stage::Point{point.number("x"), point.number("y")};
    });
    // A single point makes no line, and ObjectEntry promises at least two to whoever builds from
    // it.
    if (points.size() < 2)
        throw Error(fmt::format("\"{}\" must have at least two points", key));
    return points;
}

// Reads one object and settles its kind by which field is present. Only `x` and `y` are required;
// the size and rotation fall back to 0.
ObjectEntry readObject(const Fields& fields) {
    ObjectEntry object{.name = std::string(fields.text("name", "")),
                       .type = std::string(fields.text("type", "")),
                       .x = fields.number("x"),
                       .y = fields.number("y"),
                       .width = fields.number("width", 0),
                       .height = fields.number("height", 0),
                       .rotation = fields.number("rotation", 0),
                       .properties = fields.properties()};
    if (object.width < 0 || object.height < 0)
        throw Error(R"("width" and "height" must not be negative)");
    // The order decides when an object has several of these fields: an ellipse wins over a
    // polygon, then a polyline, then a tile. With none of them it stays a rectangle, the default
    // of ObjectEntry.
    if (fields.flag("ellipse", false)) {
        object.objType = ObjType::ellipse;
    } else if (fields.find("polygon")) {
        object.objType = ObjType::polygon;
        object.points = readPoints(fields, "polygon");
    } else if (fields.find("polyline")) {
        object.objType = ObjType::polyline;
        object.points = readPoints(fields, "polyline");
    } else if (fields.find("gid")) {
        object.objType = ObjType::image;
        object.gid = static_cast<std::uint32_t>(fields.whole("gid", 1, maxCellValue));
    }
    return object;
}

/// What an object of the map's data takes: its entry, in a list that doubles as it grows, and what its texts, points
/// and properties hold.
std::uintmax_t bytesOf(const ObjectEntry& object) {
    std::uintmax_t bytes = 2 * sizeof(ObjectEntry) + object.name.size() + object.type.size() +
                           2 * sizeof(stage::Point) * object.points.size();
    for (const RawProperty& property : object.properties)
        bytes += 2 * sizeof(RawProperty) + property.key.size() + property.text.size();
    return bytes;
}

ObjectLayerEntry readObjectLayer(const Fields& fields, stage::MemoryBudget& memory) {
    const Json::array_t& objects = fields.list("objects");
    // A null entry is looked for first, so that the error can say which object is missing, counted
    // from 1, before any object is read.
    const auto gap = std::find_if(objects.begin(), objects.end(), [](const Json& entry) { return entry.is_null(); });
    if (gap != objects.end())
        throw Error(fmt::format("Object data missing at index {}", gap - objects.begin() + 1));
    return {fields.each("objects", "object", [&](const Fields& object) {
        ObjectEntry entry = readObject(object);
        // Each object is charged as soon as it is read, so a list that is too long stops at the
        // first object that no longer fits. The charge is not given back, because the entry stays
        // in the map.
        if (!memory.take(bytesOf(entry)))
            throw std::bad_alloc();
        return entry;
    })};
}

std::vector<std::uint32_t> readPlainCells(const Json::array_t& values, std::size_t count) {
    // The length is compared before the cells are allocated, and it must match exactly, because
    // cells are later found by their position alone.
    if (values.size() != count)
        throw Error(fmt::format("the cell data has {} values instead of {}", values.size(), count));
    std::vector<std::uint32_t> cells(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = wholeNumber(values[i], 0, maxCellValue);
        if (!value)
            throw Error(fmt::format("cell {} must be a whole number from 0 to {}", i + 1, maxCellValue));
        cells[i] = static_cast<std::uint32_t>(*value);
    }
    return cells;
}

// Finds the smallest rectangle that holds every filled cell, in columns and rows counted from 1. A
// layer without filled cells keeps its initial bounds, in which left lies beyond right.
void findBounds(TileLayerEntry& layer, int width, int height) {
    const auto isFilled = [](std::uint32_t value) { return value != 0; };
    auto row = layer.data.begin();
    for (int y = 1; y <= height; ++y, row += width) {
        const auto first = std::find_if(row, row + width, isFilled);
        // An empty row must not touch the bounds. Past this point the search from the right is
        // certain to find a cell as well.
        if (first == row + width)
            continue;
        const auto last = std::find_if(std::reverse_iterator(row + width), std::reverse_iterator(row), isFilled);
        layer.leftTile = std::min(layer.leftTile, static_cast<int>(first - row) + 1);
        // The base of a reverse iterator points one past its element, which already is the column
        // counted from 1. In the row 0 0 7 3 0, `first` is at offset 2 and gives column 3, and the
        // base of `last` is at offset 4 and gives column 4.
        layer.rightTile = std::max(layer.rightTile, static_cast<int>(last.base() - row));
        layer.topTile = std::min(layer.topTile, y);
        // Rows are visited from the top, so the latest filled one is the lowest and needs no
        // comparison.
        layer.bottomTile = y;
    }
}

/// What the load takes: the cells of the tile layers together, and the memory that it builds in.
struct Allowance {
    // Falls with each tile layer and is never refilled.
    std::int64_t cellsLeft;
    stage::MemoryBudget& memory;
};

TileLayerEntry readTileLayer(const Fields& fields, const MapData& map, Allowance& allowance) {
    if (side(fields, "width", maxMapSide) != map.width || side(fields, "height", maxMapSide) != map.height)
        throw Error("its size must be the map's");
    // A file's few bytes can claim many cells, so they are counted before they are made.
    const std::int64_t count = std::int64_t{map.width} * map.height;
    // The product is taken in 64 bits because two sides of 2^20 give 2^40 cells, far more than an
    // int holds.
    if ((allowance.cellsLeft -= count) < 0)
        throw Error(fmt::format("the map's tile layers have more than {} cells", maxCells));
    const std::uintmax_t cellBytes = static_cast<std::uintmax_t>(count) * bytesPerCell;
    // Takes room for the finished cells and for the same amount again while decoding. A layer of
    // 1000 by 1000 cells takes 8,000,000 bytes here and keeps 4,000,000 after the decoding.
    if (!allowance.memory.take(2 * cellBytes))
        throw Error(fmt::format("there is not enough memory left to load its {} cells", count));

    TileLayerEntry layer;
    layer.data = fields.text("encoding", "") == "base64"
                     ? decodeCells(fields.text("data"), fields.text("compression", ""), count)
                     : readPlainCells(fields.list("data"), count);
    // Only the working half is returned; the cells themselves stay charged, so the next layer sees
    // what is really left.
    allowance.memory.giveBack(cellBytes);
    findBounds(layer, map.width, map.height);
    return layer;
}

ImageLayerEntry readImageLayer(const Fields& fields) {
    return {std::string(fields.text("image")), fields.number("x", 0), fields.number("y", 0)};
}

LayerEntry readLayer(const Fields& fields, const MapData& map, Allowance& allowance) {
    // The name is read ahead of the rest because errors in the other fields quote it.
    LayerEntry layer{.name = std::string(fields.text("name", ""))};
    within([&] { return '"' + layer.name + '"'; },
           [&] {
               layer.visible = fields.flag("visible", true);
               layer.properties = fields.properties();
               const std::string_view type = fields.text("type");
               if (type == "tilelayer")
                   layer.content = readTileLayer(fields, map, allowance);
               else if (type == "objectgroup")
                   layer.content = readObjectLayer(fields, allowance.memory);
               else if (type == "imagelayer")
                   layer.content = readImageLayer(fields);
               else
                   throw Error(fmt::format("unknown layer type \"{}\"", type));
           });
    return layer;
}

// Collects properties by tile index, counted from 0, from two places: the `tileproperties` table
// and a `tiles` list. Where both give properties for a tile, those of the list replace the others.
std::map<int, RawProperties> readTileProperties(const Fields& tileset) {
    std::map<int, RawProperties> byIndex;
    // An empty table of a script arrives as an empty list, so that form counts as no properties
    // rather than as an error.
    if (const Json* table = tileset.find("tileproperties"); table && *table != Json::array()) {
        if (!table->is_object())
            throw Error("\"tileproperties\" must be an object");
        for (const auto& entry : table->items())
            within(inNamed("tile", entry.key()), [&] {
                // The keys are text, so "7" becomes 7. A key that is no number becomes -1, which
                // lies below the range and is refused like any other bad index.
                const auto index = wholeNumber(toNumber(entry.key()).value_or(-1), 0, maxTileIndex);
                if (!index)
                    throw Error("a tile's index is expected");
                byIndex[static_cast<int>(*index)] = readProperties(entry.value());
            });
    }
    // In older exports `tiles` is an object, which holds no properties.
    if (const Json* tiles = tileset.find("tiles"); tiles && !tiles->is_object()) {
        const auto readTile = [](const Fields& tile) {
            return std::pair(static_cast<int>(tile.whole("id", 0, maxTileIndex)), tile.properties());
        };
        // An entry without properties is skipped, so it does not wipe out what the table gave for
        // the same tile.
        for (auto& [index, properties] : tileset.each("tiles", "tile entry", readTile))
            if (!properties.empty())
                byIndex[index] = std::move(properties);
    }
    return byIndex;
}

TilesetEntry readTileset(const Fields& fields) {
    return {.image = std::string(fields.text("image")),
            .imagewidth = side(fields, "imagewidth", maxImageSide),
            .imageheight = side(fields, "imageheight", maxImageSide),
            .tilewidth = side(fields, "tilewidth", maxImageSide),
            .tileheight = side(fields, "tileheight", maxImageSide),
            .margin = static_cast<int>(fields.whole("margin", 0, maxImageSide, 0)),
            .spacing = static_cast<int>(fields.whole("spacing", 0, maxImageSide, 0)),
            .tileproperties = readTileProperties(fields)};
}

void readFields(const Fields& fields, MapData& map, stage::MemoryBudget& memory) {
    map.width = side(fields, "width", maxMapSide);
    map.height = side(fields, "height", maxMapSide);
    map.tilewidth = side(fields, "tilewidth", maxImageSide);
    map.tileheight = side(fields, "tileheight", maxImageSide);
    map.orientation = fields.text("orientation", "");
    map.backgroundcolor = readBackground(fields);
    map.properties = fields.properties();
    // A map may leave out its tilesets, but not its layers.
    if (fields.find("tilesets"))
        map.tilesets = fields.each("tilesets", "tileset", readTileset);
    // Created once, outside the layer loop, so that many layers of modest size count against the
    // same limits as one large layer.
    Allowance allowance{maxCells, memory};
    map.layers = fields.each("layers", "layer", [&](const Fields& layer) { return readLayer(layer, map, allowance); });
}

} // namespace

// Runs the whole load within one memory budget and returns the map only once it is complete.
std::shared_ptr<MapData> readMap(const std::string& path, const std::filesystem::path& baseFolder,
                                 const std::function<std::uintmax_t()>& memoryLeft) {
    return withinMemory(path, [&] {
        stage::MemoryBudget memory(memoryLeft());
        auto map = std::make_shared<MapData>();
        {
            // The parsed tree lives only in this block. It is released once the map holds its own
            // copies, before the rest of the load goes on.
            const data::File file = data::get(path, baseFolder, memory);
            map->path = path;
            map->dirTree = getDirTree(path);
            within(inMap(path), [&] { readFields(Fields(file.tree), *map, memory); });
        }
        // Worked out last, from the fields filled above.
        map->stats = getMapStats(*map);
        return map;
    });
}

} // namespace quorl
