/*
 * Checks what a build makes of loaded data: layers and their numbers, fields set from properties,
 * conversions between cells and pixels, backgrounds, image layers and tile IDs. Further tests make
 * builds fail at many places and destroy a map that its own listeners refer to; both must leave no
 * display objects behind. Loaded data can be built more than once, and the last test makes sure
 * that the maps do not share what they change.
 */
#include "map_fixture.hpp"

namespace quorl {
namespace {

using namespace files;
using stage::Point;
using testing::ElementsAre;
using testing::StartsWith;

using Maps = MapTest;

Json imageLayer(const std::string& image, const Json& changes = {}) {
    return with({{"type", "imagelayer"}, {"name", "sky"}, {"image", image}}, changes);
}

TEST_F(Maps, LayersAreNumberedFromTheTopAndNamed) {
    // The file lists the bottom layer first, so the hidden "ground" at its end becomes layer 1.
    // "off" is left out, because its flag reads "true"; "yes" does not count.
    const auto built =
        build(map(1, 1,
                  {tileLayer("ground", {1}), objectLayer("off", {}, properties({{"!inactive!", "true"}})),
                   objectLayer("", {}, properties({{"!inactive!", "yes"}})), imageLayer("sky.png"),
                   tileLayer("ground", {2}, {{"visible", false}})}));
    std::vector<std::string> names;
    for (const auto& layer : built->layers())
        names.push_back(layer->_name);
    EXPECT_THAT(names, ElementsAre("ground", "sky", "layer1", "ground"));
    EXPECT_EQ(&*built->children().back(), &built->layer(1));
    // Of two layers with the same name, the one with the lower number is found.
    EXPECT_EQ(&built->layer("ground"), &built->layer(1));
    EXPECT_FALSE(built->layer(1).isVisible);
    // A tile's layerIndex is the place in the file, 5, while the built map numbers the same layer
    // 1.
    EXPECT_EQ(built->tileLayers().at(0)->tile(1, 1)->layerIndex, 5);
    EXPECT_THAT(built->_getTileLayers(), ElementsAre(1, 4));
    EXPECT_EQ(std::pair(built->data.numLayers, built->data.numTiledLayers), std::pair(4, 5));

    EXPECT_EQ(errorOf([&] { built->layer("off"); }), "Map 'maps/a.json' has no layer \"off\"");
    EXPECT_EQ(errorOf([&] { built->objectLayer("sky"); }), "Map 'maps/a.json': layer \"sky\" must be an object layer");
}

TEST_F(Maps, PropertiesSetRealFieldsAndKeepTheRest) {
    // `parallax` sets both axes and `yParallax` then replaces one. A dot makes a nested table:
    // goal.x is 4 x 16 - 3 = 61. The prefix `layer:` aims at the layer, `props:` at its props
    // table.
    const auto built =
        build(map(4, 3,
                  {objectLayer("a", {}, properties({{"parallax", "0.5"}, {"yParallax", "2"}})),
                   objectLayer("b", {}, properties({{"layer:alpha", "0.25"}, {"props:n", "1"}}))},
                  properties({{"xScale", "2"}, {"goal.x", "!math!pixelWidth-mapHeight"}, {"props:p", "q"}})));
    EXPECT_EQ(built->xScale, 2);
    EXPECT_EQ(built->fields["goal"], Value(Table{{"x", 61}}));
    EXPECT_EQ(built->props, (Table{{"p", "q"}}));
    EXPECT_EQ(std::pair(built->layer("a").xParallax, built->layer("a").yParallax), std::pair(0.5, 2.0));
    EXPECT_EQ(built->layer("b").alpha, 0.25);
    EXPECT_EQ(built->layer("b").props, (Table{{"n", 1}}));
}

TEST_F(Maps, ConvertsBetweenCellsAndPixels) {
    const auto built = build(map(4, 3, {}));
    built->moveTo({100, 50});
    // A cell converts to its centre: (1 - 0.5) x 16 = 8 and (2 - 0.5) x 16 = 24. Content pixels
    // add the map's position.
    EXPECT_EQ(built->tilesToPixels(1, 2), (Point{8, 24}));
    EXPECT_EQ(built->tilesToContentPixels(1, 2), (Point{108, 74}));
    // Converting back rounds up, so 16.5 is in column 2 but 16 is still in row 1, and pixel 0
    // gives cell 0, outside the map.
    EXPECT_EQ(built->pixelsToTiles(16.5, 16), (Cell{2, 1}));
    EXPECT_EQ(built->contentPixelsToTiles(100, 51), (Cell{0, 1}));
    EXPECT_TRUE(built->isTileWithinMap(4, 3));
    EXPECT_FALSE(built->isTileWithinMap(0, 1) || built->isTileWithinMap(1, 4));
}

TEST_F(Maps, TheBackgroundFillsALetterboxedScreenWhenAskedFor) {
    const auto data = load(map(1, 1, {}, {{"backgroundcolor", "#ff0033"}}));
    EXPECT_FALSE(engine.buildMap(data)->background);

    stage::Stage square(fake.device, {240, 240});
    Quorl other(square);
    other.setPreference("displayBackgroundRectangle", true);
    const auto built = other.buildMap(data);
    // The view point (120, 200) goes to the middle of the screen, (120, 120), which moves the map
    // up by 80. The background must fill the screen all the same.
    EXPECT_EQ(built->position(), (Point{0, -80}));
    EXPECT_EQ(built->background->contentBounds(), square.screenBounds());
    EXPECT_EQ(built->background->fillColor, stage::Color::bytes(255, 0, 51));
}

TEST_F(Maps, AnImageLayerPutsItsPicturesCornerAtItsPlace) {
    const auto built =
        build(map(1, 1, {imageLayer("../images/sky.png", properties({{"image:alpha", "0"}}, {{"y", 16}}))}));
    const auto layer = built->imageLayers().at(0);
    // The position is the picture's centre: 320 / 2 = 160 and 240 / 2 + 16 = 136.
    EXPECT_EQ(layer->image->position(), (Point{160, 136}));
    // The property that sets the image's alpha to 0 must not hide the picture.
    EXPECT_EQ(layer->alpha * layer->image->alpha, 1);
}

TEST_F(Maps, TileIDsRunOnFromTilesetToTileset) {
    fake.graphics.sizes["spaced.png"] = {54, 18};
    fake.graphics.sizes["double.png"] = {40, 32};
    const Json spaced =
        tileset({{"image", "spaced.png"}, {"imagewidth", 54}, {"imageheight", 18}, {"margin", 1}, {"spacing", 2}});
    // Its second column fits only in part, and its file has twice the size that the map gives.
    const Json doubled = tileset({{"image", "double.png"}, {"imagewidth", 20}, {"imageheight", 16}, {"firstgid", 100}});
    const auto built =
        build(map(3, 1, {tileLayer("Ground", {6, 11, 13})}, {{"tilesets", {tileset(), spaced, doubled}}}));

    // The IDs are counted on, 8 + 3 + 2 = 13, with the partial column as a tile of its own. The
    // firstgid of 100 in the file is not used.
    EXPECT_EQ(built->data.mapData->highestGID, 13);
    const TileRef tile = built->tileLayer("Ground").tile(2, 1);
    // 11 is the third tile of the second tileset, since the first one ends at 8.
    EXPECT_EQ(std::tuple(tile->gid, tile->tileset, tile->tilesetGID), std::tuple(11, 2, 3));
    std::vector<stage::PixelRect> sources;
    for (const stage::Quad& quad : stage.draw())
        sources.push_back(quad.source);
    // The quads come out with cell 13 first and cell 6 last. Cell 11 starts at 1 + 2 x (16 + 2) =
    // 37, and cell 13 has its place and size doubled to suit the larger file.
    EXPECT_EQ(sources, (std::vector<stage::PixelRect>{{32, 0, 32, 32}, {37, 1, 16, 16}, {16, 16, 16, 16}}));
}

TEST_F(Maps, TilePropertiesSeeTheMathVariablesOfTheBuildBefore) {
    const auto data = load(map(1, 1, {tileLayer("Ground", {1})}, tileProperties({{"0", {{"v", "!math!tileWidth"}}}})));
    // The tile's properties are converted before this build sets tileWidth, so the name stays a
    // text. The second build finds the value that the first one left.
    EXPECT_EQ(engine.buildMap(data)->tileLayer("Ground").tile(1, 1)->fields["v"], Value("tileWidth"));
    EXPECT_EQ(engine.buildMap(data)->tileLayer("Ground").tile(1, 1)->fields["v"], Value(16));
}

TEST_F(Maps, AFailedBuildNamesThePlaceAndLeavesNothing) {
    // Adds a physics body to the failing maps, because buildError counts bodies as well as display
    // objects.
    const Json solid = objectLayer("solid", {object("", 0, 0)}, properties({{"physics:enabled", "true"}}));
    const Json endlessBodies =
        properties({{"edgeModeRight", "wrap"}, {"edgeModeBottom", "wrap"}, {"physics:enabled", "true"}});
    const auto withLayer = [&](const Json& layer) { return map(1, 1, {layer, solid}); };
    const auto withObject = [&](const Json& changes) {
        return withLayer(objectLayer("L", {object("", 0, 0, changes)}));
    };
    const auto withTileset = [](const Json& changes) { return map(1, 1, {}, {{"tilesets", {tileset(changes)}}}); };
    const auto withAnimation = [](const std::string& options) {
        return map(1, 1, {}, tileProperties({{"3", {{"anim:enabled", "true"}, {"anim:options", options}}}}));
    };
    // The tileset has 8 tiles, so tile 9 is the first that does not exist, and 8 frames from tile
    // 2 would end at 9. The paths climb out of the folder from maps/. At a scale of 1e-9 the view
    // is 1.5 x 10^10 columns wide. Cells of 1 unit are drawn column by column in 401 rows, so 81 x
    // 401 + 288 = 32769 is the first body too many.
    const std::pair<Json, std::string> cases[] = {
        {withTileset({{"image", "gone.png"}}), "tileset 1: Tileset image (\"maps/gone.png\") not found."},
        {withTileset({{"image", "x/../../../tiles.png"}}),
         "tileset 1: the image \"x/../../../tiles.png\" lies outside"},
        {withTileset({{"margin", 16}}), "tileset 1: its image has no room for a tile"},
        {withTileset({{"imagewidth", 32000}, {"imageheight", 32000}}), "tileset 1: the map's tilesets have more than"},
        {withAnimation("none"), "tileset 1: tile 3: an animated tile needs"},
        {withAnimation("!!!start: 1 count: 0"), "tileset 1: tile 3: its animation's frame count"},
        {withAnimation("!!!start: 2 count: 8"), "tileset 1: tile 3: its animation's frame count"},
        {withAnimation("!!!frames: {1 9}"), "tileset 1: tile 3: its animation's frame must"},
        {withAnimation("!!!frames: {1} time: 0"), "tileset 1: tile 3: its animation's time"},
        {withLayer(imageLayer("gone.png")), "layer \"sky\": Layer image (\"maps/gone.png\") not found."},
        {withLayer(imageLayer("./../../sky.png")), "layer \"sky\": the image \"./../../sky.png\" lies outside"},
        {withLayer(tileLayer("L", {9})), "layer \"L\": Invalid GID at position [1,1]"},
        {withLayer(tileLayer("L", {1}, properties({{"edgeModeTop", "warp"}}))), "layer \"L\": \"edgeModeTop\" must be"},
        {withLayer(tileLayer("L", {1}, properties({{"edgeModeRight", "wrap"}, {"xScale", "1e-9"}}))),
         "layer \"L\": more than 131072 tiles are in view"},
        {map(1, 1, {tileLayer("L", {1}, endlessBodies)}, {{"tilewidth", 1}, {"tileheight", 1}}),
         "layer \"L\": tile at [82,288]: there are more than 32768 physics bodies"},
        {withObject({{"gid", 9}}), "layer \"L\": object 1: no tileset has a tile 9"},
        {withObject(properties({{"alpha", "half"}})), "layer \"L\": object 1: \"alpha\" must be a number, not half"},
        {withObject(properties({{"v", "!math!a*1e9"}})), "layer \"L\": object 1: property \"v\": the expression makes"},
        {withObject(properties({{"physics:enabled", "true"}, {"physics:shape", "!!!0 0 1 1"}})),
         "layer \"L\": object 1: a physics body's shape"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_THAT(buildError(file), StartsWith("Map 'maps/a.json': " + message));
}

TEST_F(Maps, DestroyingTellsObjectListenersAndFreesEverything) {
    // The lambda ends the life of each local handle before the check below, so only a leftover
    // reference could keep the data alive.
    const std::weak_ptr<MapData> data = [&] {
        auto loaded = load(map(1, 1, {tileLayer("Ground", {1}), objectLayer("things", {object("a", 0, 0)})}));
        const auto built = engine.buildMap(loaded);
        int heard = 0;
        // Listeners and a focus that hold the map must not keep it alive.
        built->objectLayer("things").addObjectListener(ObjectKey::name, "a", DrawEvent::erased,
                                                       [&heard, built](const ObjectEvent&) { heard += bool(built); });
        built->setCameraFocus(built, true);

        EXPECT_TRUE(built->destroy());
        // The listener is told while its handle to the map is still valid.
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(stage.objectCount(), 0);
        EXPECT_TRUE(built->layer("Ground").isRemoved());
        // Calls on a destroyed map must do nothing, and draw must not bring tiles back.
        built->positionCamera(500, 500);
        built->tileLayer("Ground").draw(1, 1, 1, 1);
        EXPECT_TRUE(built->tileLayer("Ground").tiles.empty());
        return loaded;
    }();
    EXPECT_TRUE(data.expired());
}

TEST_F(Maps, MapsBuiltFromOneLoadShareNoState) {
    const auto data = load(map(1, 1, {objectLayer("places", {object("a", 0, 0, properties({{"empty", "true"}}))})}));
    engine.buildMap(data)->objectLayer("places").object("a")->fields.set("empty", false);
    EXPECT_EQ(engine.buildMap(data)->objectLayer("places").object("a")->fields["empty"], Value(true));
}

} // namespace
} // namespace quorl
