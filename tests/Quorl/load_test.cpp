/*
 * Checks the step from a map file to MapData, without an engine or a stage. The fixture writes
 * each text into a temporary folder and reads it back with readMap, so paths, file sizes and
 * messages are real. The tests cover the cell encodings, the values worked out while loading, the
 * script export with its limits, and the message for each kind of bad file.
 */
#include "Quorl/quorl_core/load/data.hpp"
#include "Quorl/quorl_core/load/reader.hpp"

#include "helpers.hpp"
#include "map_files.hpp"
#include "stage/limits.hpp"
#include "stage/resources.hpp"
#include "support/fake_device.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorl {
namespace {

using namespace files;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// The cells 1 and 0x80000100.
const std::string twoCells = "AQAAAAABAIA=";
const std::string twoCellsDeflated = "eJxjZAACRoYGAACTAIM=";
const std::string oneCellDeflated = "eJxjYGBgAAAABAAB";
const std::string thousandCellsDeflated = "eJztwTEBAAAAwqD1T20MH6AAAACAtwEPoAAB";

// A null compression takes the field out of the layer, because the changes are merged as a patch.
// An empty string stays in as a field.
Json base64Layer(const std::string& data, const Json& compression = {}) {
    return tileLayer("Ground", data, {{"encoding", "base64"}, {"compression", compression}});
}

// Makes the comparison independent of the order of the properties. Of two equal keys the later one
// counts.
std::map<std::string, std::string> texts(const RawProperties& properties) {
    std::map<std::string, std::string> byKey;
    for (const auto& [key, text] : properties)
        byKey[key] = text;
    return byKey;
}

// Each test gets a fixture of its own, and with it a fresh folder.
struct Loading : testing::Test {
    std::shared_ptr<MapData> load(const Json& file) const { return loadText("maps/a.json", file.dump()); }

    std::shared_ptr<MapData> loadText(const std::string& path, std::string_view text) const {
        folder.write(path, text);
        return readMap(path, folder.path);
    }

    // The index counts from 0 in file order. Throws if there is no such layer or if it is not a
    // tile layer. The reference points into `data`, which must outlive it.
    static const TileLayerEntry& tiles(const MapData& data, int index) {
        return std::get<TileLayerEntry>(data.layers.at(index).content);
    }

    support::TempFolder folder;
};

TEST_F(Loading, EveryEncodingGivesTheSameCells) {
    // The third layer breaks the base64 text with blanks and line ends and has an empty
    // compression, which must read as none. The second cell does not fit a signed 32-bit number.
    const auto data = load(map(2, 1,
                               {tileLayer("Ground", {1, 0x80000100}), base64Layer(twoCells),
                                base64Layer("\n " + twoCells.substr(0, 5) + "\r\n" + twoCells.substr(5), ""),
                                base64Layer(twoCellsDeflated, "zlib")}));
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_EQ(tiles(*data, layer).data, (std::vector<std::uint32_t>{1, 0x80000100})) << layer;
}

TEST_F(Loading, FindsTheStatsAndTheBoundsOfEachLayer) {
    std::vector<int> cells(8 * 6);
    // Made before any cell is set, since the JSON copies the vector.
    const Json empty = tileLayer("empty", cells);
    // An index is (row - 1) * 8 + column - 1, so these are column 7 in row 2 and column 3 in row
    // 5. The bounds join them to columns 3 to 7 and rows 2 to 5.
    cells[1 * 8 + 6] = cells[4 * 8 + 2] = 1;
    const auto data = load(map(8, 6, {tileLayer("two", cells), empty}, {{"tileheight", 10}}));

    const auto bounds = [&](int index) {
        const TileLayerEntry& layer = tiles(*data, index);
        return std::array{layer.leftTile, layer.rightTile, layer.topTile, layer.bottomTile};
    };
    EXPECT_EQ(bounds(0), (std::array{3, 7, 2, 5}));
    // A layer without tiles has inverted bounds, with the left beyond the right.
    EXPECT_EQ(bounds(1), (std::array{farCell, -farCell, farCell, -farCell}));
    EXPECT_EQ(data->dirTree, DirTree{"maps"});
    // 8 x 16 = 128 and 6 x 10 = 60 pixels.
    EXPECT_EQ(std::tuple(data->stats.width, data->stats.height, data->stats.numTiledLayers, data->stats.tilesetCount),
              std::tuple(128, 60, 2, 1));
}

TEST_F(Loading, TypedPropertiesAreReadLikeTexts) {
    // Properties come here as a list of records with typed values. They must end up as the texts
    // that the plain form would hold, with 0.1 not written out to more digits.
    const Json records = Json::parse(R"([{"name": "empty", "type": "bool", "value": true},
        {"name": "height", "type": "int", "value": 3}, {"name": "ratio", "type": "float", "value": 0.1}])");
    const Json tile{{"id", 5}, {"properties", records}};
    const auto data = load(map(1, 1, {}, {{"properties", records}, {"tilesets", {tileset({{"tiles", {tile}}})}}}));

    const std::map<std::string, std::string> expected{{"empty", "true"}, {"height", "3"}, {"ratio", "0.1"}};
    EXPECT_EQ(texts(data->properties), expected);
    EXPECT_EQ(texts(data->tilesets.at(0).tileproperties.at(5)), expected);
}

TEST_F(Loading, ReadsTheScriptExport) {
    // An empty Lua table is neither a list nor a record, so {} must pass for `properties` as well
    // as for `objects`. 2147483904 is 0x80000100, and the blue of 51 / 255 is 0.2.
    const auto data = loadText("maps/a.lua", R"(return {
        width = 2, height = 1, tilewidth = 16, tileheight = 16, backgroundcolor = {255, 0, 51}, properties = {},
        tilesets = {{image = "tiles.png", imagewidth = 64, imageheight = 32, tilewidth = 16, tileheight = 16,
                     tiles = {{id = 2, properties = {["physics:enabled"] = true}}}}},
        layers = {
            {type = "tilelayer", name = "Ground", width = 2, height = 1, encoding = "lua", data = {1, 2147483904}},
            {type = "objectgroup", visible = false, objects = {{shape = "ellipse", x = 1, y = 2.5}}},
            {type = "objectgroup", objects = {}}}})");
    EXPECT_EQ(tiles(*data, 0).data, (std::vector<std::uint32_t>{1, 0x80000100}));
    EXPECT_EQ(std::get<ObjectLayerEntry>(data->layers.at(1).content).objects.at(0).objType, ObjType::ellipse);
    EXPECT_FALSE(data->layers.at(1).visible);
    EXPECT_EQ(texts(data->tilesets.at(0).tileproperties.at(2)).at("physics:enabled"), "true");
    EXPECT_FLOAT_EQ(data->backgroundcolor.value().b, 0.2);
}

TEST_F(Loading, AScriptIsOnlyData) {
    // Endless loops, growing strings and unbounded recursion must end as errors. The table doubled
    // 50 times takes little memory while its parts are shared, but would have 2^50 leaves when
    // written out. An empty second text checks only the start of the message.
    const std::pair<std::string, const char*> cases[] = {
        {"while true do end", "runs too long"},
        {"local s = 'x' while true do s = s .. s end", "memory"},
        {"local function f() return 1 + f() end return f()", ""},
        {"local t = {} t.t = t return t", "nest too deeply"},
        {"local t = {1} for i = 1, 50 do t = {t, t} end return {t = t}", "too large"},
        {"return " + repeated("{", 100'000), ""},
        {"os.exit(1)", "global 'os'"},
        {"return {a = ('x'):rep(9)}", "index a string"},
        {"return {f = function() end}", "not data"},
        {"return 5", "does not yield a map"},
        {"\x1bLua", "binary"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT(errorOf([&] { loadText("a.lua", entry.first); }),
                    AllOf(StartsWith("Failed to load the script data of map 'a.lua'"), HasSubstr(entry.second)));
}

TEST_F(Loading, SaysWhyAFileCannotBeRead) {
    EXPECT_EQ(errorOf([&] { loadText("map", "{}"); }), "Unsupported file extension [no extension].");
    // Extensions are matched with their case.
    EXPECT_EQ(errorOf([&] { loadText("a.JSON", "{}"); }), "Unsupported file extension .JSON.");
    EXPECT_EQ(errorOf([&] { readMap("b.json", folder.path); }), "No file found at path 'b.json'");
    // Both are sparse: they take no room, but would be read.
    folder.write("huge.json", "{}");
    // One byte more than the memory allows at loadPerByte for each byte of the file.
    std::filesystem::resize_file(folder.path / "huge.json", stage::usableMemory() / data::loadPerByte + 1);
    EXPECT_THAT(
        errorOf([&] { readMap("huge.json", folder.path); }),
        StartsWith(
            "The map file at path 'huge.json' is larger than any map that the memory of this process could load"));
    folder.write("sparse.json", "{}");
    // At 1 MiB this one is small enough to pass the size check, so the hole itself must be
    // noticed.
    std::filesystem::resize_file(folder.path / "sparse.json", 1 << 20);
    EXPECT_THAT(errorOf([&] { readMap("sparse.json", folder.path); }),
                StartsWith("The map file at path 'sparse.json' is sparse"));
    std::filesystem::create_directory(folder.path / "folder.json");
    EXPECT_EQ(errorOf([&] { readMap("folder.json", folder.path); }),
              "The map file at path 'folder.json' cannot be read: Is a directory");
    // Text that is cut off, valid JSON that is not an object, and nesting that is too deep give
    // the same message.
    for (const std::string& text : {std::string("{"), std::string("[]"), repeated("[", 500'000)})
        EXPECT_EQ(errorOf([&] { loadText("a.json", text); }), "Failed to parse JSON data of map 'a.json'");
}

TEST_F(Loading, ABadFileIsReportedWithTheMapAndThePlace) {
    const auto withLayer = [](const Json& layer) { return map(2, 1, {layer}); };
    const auto withObject = [&](const Json& changes) {
        // The faulty object stands second so that the message must name its position, counted from
        // 1.
        return withLayer(objectLayer("Ground", {object("fine", 0, 0), object("bad", 0, 0, changes)}));
    };
    const std::string ground = "layer 1: \"Ground\": ";
    // A null takes the field out of the file, which is how the "is missing" cases are made. Layers
    // made by withLayer have 2 cells, or 8 bytes. The map of a million by a million claims 10^12
    // cells with hardly any data, and must be refused for that number.
    const std::pair<Json, std::string> cases[] = {
        {map(1, 1, {}, {{"layers", nullptr}}), "\"layers\" is missing"},
        {map(0, 1, {}), "\"width\" must be a whole number from 1"},
        {map(1, 1, {}, {{"tilewidth", -16}}), "\"tilewidth\" must be"},
        {map(1, 1, {}, {{"height", 1e300}}), "\"height\" must be"},
        {map(1, 1, {}, {{"height", "1"}}), "\"height\" must be"},
        {map(1, 1, {}, {{"backgroundcolor", "#12345g"}}), "\"backgroundcolor\" must be"},
        {map(1, 1, {}, {{"properties", {{"a", {1}}}}}), "property \"a\" must be"},
        {map(1, 1, {}, {{"layers", {5}}}), "layer 1: an object is expected"},
        {map(1, 1, {}, {{"tilesets", {tileset({{"spacing", -16}})}}}), "tileset 1: \"spacing\" must be"},
        {map(1'000'000, 1'000'000, {base64Layer(twoCellsDeflated, "zlib")}), ground + "the map's tile layers have"},
        {withLayer({{"name", "Ground"}, {"type", "group"}}), ground + "unknown layer type"},
        {withLayer(tileLayer("Ground", {1}, {{"width", 1}})), ground + "its size must be the map's"},
        {withLayer(tileLayer("Ground", {1, 2, 3})), ground + "the cell data has 3 values instead of 2"},
        {withLayer(tileLayer("Ground", {1, -2})), ground + "cell 2 must be"},
        {withLayer(base64Layer("AQAAAAAB")), ground + "the cell data has 6 bytes instead of 8"},
        {withLayer(base64Layer(oneCellDeflated, "zlib")), ground + "the cell data has 4 bytes instead of 8"},
        {withLayer(base64Layer(thousandCellsDeflated, "zlib")), ground + "the cell data inflates beyond"},
        {withLayer(base64Layer(twoCells, "zlib")), ground + "the cell data is not a whole zlib stream"},
        {withLayer(base64Layer(twoCells, "gzip")), ground + "Gzip compression not currently supported."},
        {withLayer(base64Layer(twoCells, "zstd")), ground + "unknown compression \"zstd\""},
        {withLayer(objectLayer("Ground", {object("", 0, 0), nullptr})), ground + "Object data missing at index 2"},
        {withObject({{"x", nullptr}}), ground + "object 2: \"x\" is missing"},
        {withObject({{"width", -1}}), ground + "object 2: \"width\" and \"height\" must not be negative"},
        {withObject({{"polyline", {{{"x", 0}, {"y", 0}}}}}), ground + "object 2: \"polyline\" must have at least two"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT(errorOf([&] { load(entry.first); }), StartsWith("Map 'maps/a.json': " + entry.second));
}

TEST_F(Loading, AMapIsNotRefusedForTheSizeOfItsFile) {
    // Blanks after the JSON are legal, so the file is one byte past the asset limit and more, yet
    // still a proper map.
    const std::string padding(stage::largestAsset + 1, ' ');
    EXPECT_EQ(loadText("a.json", map(3, 1, {}).dump() + padding)->width, 3);
}

TEST_F(Loading, DeepNestingInAFieldThatIsNotReadDoesNoHarm) {
    const std::string deep = repeated("[", 300'000) + repeated("]", 300'000);
    // substr(1) drops the map's opening brace, so that its fields follow the extra one in the same
    // object.
    EXPECT_EQ(loadText("a.json", "{\"extra\":" + deep + "," + map(3, 1, {}).dump().substr(1))->width, 3);
}

} // namespace
} // namespace quorl
