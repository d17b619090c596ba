/*
 * Checks which tiles and objects exist while the camera moves over a map: what comes into view
 * must be built, what leaves must go, and a far jump must not build what lies between. The tests
 * build maps from JSON made in code, move the view or a culling field, and compare the layer's
 * contents or what its listeners heard. The expected numbers rest on the fixture's 240 x 400
 * stage, 16-unit cells and a margin of one cell.
 */
#include "map_fixture.hpp"

#include <random>

namespace quorl {
namespace {

using namespace files;
using testing::ElementsAre;
using testing::IsEmpty;

using Culling = MapTest;

// Measures the tiles that the layer really holds, apart from the range it reports. Without tiles
// the result stays inverted, from farCell down to -farCell.
CellRange drawnCells(const TileLayer& layer) {
    CellRange range{farCell, -farCell, farCell, -farCell};
    for (const auto& [cell, tile] : layer.tiles)
        range = {std::min(range.l, cell.x), std::max(range.r, cell.x), std::min(range.t, cell.y),
                 std::max(range.b, cell.y)};
    return range;
}

TEST_F(Culling, DrawsTheStripThatEntersAndErasesTheOneThatLeaves) {
    const auto built = build(filledMap(100, 2));
    const TileLayer& layer = built->tileLayer("Ground");
    // A pixel on a cell border counts to the lower cell, so the view from 0 to 240 spans cells 0
    // to 15, and the margin makes that -1 to 16. The range may pass the map's edge, where there
    // are no tiles.
    EXPECT_EQ(layer.drawnRange(), (CellRange{-1, 16, -1, 26}));
    EXPECT_EQ(drawnCells(layer), (CellRange{1, 16, 1, 2}));
    const TileRef kept = layer.tile(10, 1);

    // The view now spans 40 to 280. 40 / 16 rounds up to 3 and 280 / 16 to 18, which the margin
    // widens to 2 and 19.
    built->positionCamera(120 + 40, 200);
    EXPECT_EQ(layer.drawnRange(), (CellRange{2, 19, -1, 26}));
    EXPECT_EQ(drawnCells(layer), (CellRange{3, 19, 1, 2}));
    // A tile inside both ranges must stay the same object, not be rebuilt.
    EXPECT_EQ(layer.tile(10, 1), kept);
    EXPECT_EQ(layer.numChildren(), layer.tiles.size());
    EXPECT_TRUE(layer.isTileWithinCullingRange(19, 26));
    EXPECT_FALSE(layer.isTileWithinCullingRange(1, 1));
}

TEST_F(Culling, AJumpOntoALayersFirstTilesDrawsThem) {
    std::vector<int> cells(100);
    // Index 49 is column 50. The jump below puts the view at 752 to 992 and the range at 46 to 63,
    // so 50 is the first filled column in it.
    std::fill(cells.begin() + 49, cells.end(), 1);
    const auto built = build(map(100, 1, {tileLayer("Ground", cells)}));
    built->positionCamera(47 * 16 + 120, 200);
    EXPECT_EQ(drawnCells(built->tileLayer("Ground")), (CellRange{50, 63, 1, 1}));
}

TEST_F(Culling, AfterAnyMovesAndJumpsTheScreenIsDrawnAndNothingIsLeftBehind) {
    constexpr int width = 90, height = 70;
    const auto isFilled = [](int x, int y) { return x >= 30 && x <= 70 && y >= 20 && y <= 60 && (x + y) % 7 != 0; };
    std::vector<int> cells;
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x)
            cells.push_back(isFilled(x, y));
    const auto data = load(map(width, height,
                               {tileLayer("plain", cells), tileLayer("slow", cells, properties({{"parallax", "0.7"}})),
                                tileLayer("wraps", cells, properties({{"edgeModeRight", "wrap"}}))}));

    for (const bool countsFields : {true, false}) {
        engine.setPreference("enableMultipleCullingFields", countsFields);
        const auto built = engine.buildMap(data);
        std::mt19937 random(1);
        const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
        for (int move = 0; move < 600; ++move) {
            const stage::Point view = built->getViewpoint();
            // One move in four is a jump; the others shift the view by at most 40 units, so that
            // the old and new ranges overlap.
            if (move % 4 == 0)
                built->positionCamera(between(-300, 3000), between(-300, 1500));
            else
                built->positionCamera(view.x + between(-40, 40), view.y + between(-40, 40));

            for (const auto& layer : built->tileLayers()) {
                // Staying 0.01 inside the screen's corners keeps a border from counting to the
                // neighbouring cell. Cells of the margin are not checked here.
                const Cell first = layer->pixelsToTiles(-layer->x + 0.01, -layer->y + 0.01);
                const Cell last = layer->pixelsToTiles(-layer->x + 239.99, -layer->y + 399.99);
                for (int x = first.x; x <= last.x; ++x)
                    for (int y = first.y; y <= last.y; ++y) {
                        // Past the right edge the layer repeats from column 1: x = 120 gives 119 %
                        // 90 + 1 = 30.
                        const int column = layer->_name == "wraps" && x > width ? (x - 1) % width + 1 : x;
                        ASSERT_EQ(layer->tile(x, y) != nullptr, isFilled(column, y))
                            << layer->_name << " at " << x << ',' << y << " after move " << move;
                    }
                for (const auto& [cell, tile] : layer->tiles)
                    ASSERT_TRUE(layer->drawnRange().contains(cell)) << layer->_name << " after move " << move;
            }
        }
    }
}

TEST_F(Culling, AFarJumpOverAnEndlessLayerMakesOnlyTheTilesInView) {
    const auto built = build(map(1, 1, {tileLayer("Ground", {1}, properties({{"edgeModeRight", "wrap"}}))},
                                 tileProperties({{"0", {{"!tileID!", "grass"}}}})));
    int made = 0;
    built->tileLayer("Ground").addTileListener("grass", DrawEvent::drawn, [&](const TileEvent&) { ++made; });
    // The view covers columns 62,499,993 to 62,500,008. The margin adds one on each side, which
    // makes 18 in the single row.
    built->positionCamera(1e9, 200);
    EXPECT_EQ(made, 18);
    built->positionCamera(1e300, -1e300);
    built->xScale = 0;
    built->updateView();
    built->xScale = 1;
    built->positionCamera(120, 200);
    EXPECT_EQ(drawnCells(built->tileLayer("Ground")), (CellRange{1, 15, 1, 1}));
}

TEST_F(Culling, ATileGoesWithTheLastFieldThatHoldsIt) {
    const auto built = build(filledMap(100, 1, properties({{"cameraTrackingEnabled", "false"}})));
    const TileLayer& layer = built->tileLayer("Ground");
    // Tile 3 spans 32 to 48 and tile 10 spans 144 to 160, so this 32-unit field shares the first
    // with the screen's field and does not reach the second.
    const auto field = built->newCullingField(stage::Size{32, 32}, {40, 8});
    field->initialize();
    field->updateLayers();
    EXPECT_EQ(layer.tile(3, 1)->_drawCount(), 2);

    built->screenCullingField()->x = 1000;
    built->updateView();
    EXPECT_EQ(layer.tile(3, 1)->_drawCount(), 1);
    EXPECT_FALSE(layer.tile(10, 1));
    field->x = 500;
    field->updateLayers();
    EXPECT_FALSE(layer.tile(3, 1));
}

TEST_F(Culling, ATurnedMapIsCoveredOnlyFromAllFourCorners) {
    const auto rangeWhenTurned = [&] {
        const auto built = build(filledMap(1, 1));
        built->rotation = 45;
        built->updateView();
        return built->layer("Ground").drawnRange();
    };
    // The screen's corners (0, 0) and (240, 400) turn into (0, 0) and (452.5, 113.1), which is
    // cells 0 to 29 and 0 to 8 before the margin. By default only these two count.
    EXPECT_EQ(rangeWhenTurned(), (CellRange{-1, 30, -1, 9}));
    engine.setPreference("enableRotatedMapCulling", true);
    engine.setPreference("cullingMargin", 0);
    // The other two corners turn into (169.7, -169.7) and (282.8, 282.8), which stretches the rows
    // to -10 and 18.
    EXPECT_EQ(rangeWhenTurned(), (CellRange{0, 29, -10, 18}));
}

TEST_F(Culling, AnObjectStaysUntilItIsWhollyOutOfView) {
    const auto built =
        build(map(200, 200,
                  {objectLayer("things", {object("first", 20, 20), object("long", 500, 20, {{"width", 600}}),
                                          object("low", 400, 1000), object("far", 2000, 1000)})}));
    const auto namesAt = [&](double x, double y) {
        built->positionCamera(x, y);
        std::vector<std::string> names;
        for (const ObjectRef& each : built->objectLayer("things").objects().list())
            names.push_back(each->_name);
        return names;
    };
    EXPECT_THAT(namesAt(120, 200), ElementsAre("first"));
    // The view spans 680 to 920, so both ends of the object, 500 and 1100, lie outside it.
    EXPECT_THAT(namesAt(800, 200), ElementsAre("long"));
    EXPECT_THAT(namesAt(1300, 200), IsEmpty());
    EXPECT_THAT(namesAt(1100, 200), ElementsAre("long"));
    EXPECT_THAT(namesAt(1100, 600), IsEmpty());
    EXPECT_THAT(namesAt(120, 200), ElementsAre("first"));
    EXPECT_THAT(namesAt(2000, 1000), ElementsAre("far"));
}

TEST_F(Culling, AFarJumpBuildsOnlyWhatReachesIntoTheNewView) {
    std::vector<Json> objects{object("long", 1000, 20, {{"width", 30'000}})};
    for (int column = 0; column < 2000; ++column)
        objects.push_back(object("small", column * 16.0 + 4, 20));
    const auto built = build(map(2000, 10, {objectLayer("things", objects)}));
    ObjectLayer& layer = built->objectLayer("things");
    std::map<std::string, int> heard;
    for (const char* name : {"long", "small"})
        for (const DrawEvent event : {DrawEvent::drawn, DrawEvent::erased})
            layer.addObjectListener(ObjectKey::name, name, event, [&](const ObjectEvent& each) {
                ++heard[each.object._name + (each.name == DrawEvent::drawn ? " drawn" : " erased")];
            });
    const auto builtNow = [&] { return layer.objects().list().size(); };
    const std::size_t atStart = builtNow();

    built->positionCamera(1900 * 16, 200);
    // The columns 1893 to 1909 are in view, and the long one begins before them and ends after them.
    EXPECT_EQ(builtNow(), 17 + 1);
    EXPECT_EQ(layer.numChildren(), 17 + 1);
    EXPECT_EQ(heard["long drawn"], 1);
    // The count includes atStart because adding a listener for drawn objects also reports those
    // already built.
    EXPECT_EQ(heard["small drawn"], atStart + 17);
    EXPECT_EQ(heard["small erased"], atStart);
}

TEST_F(Culling, WhatIsNotCulledIsBuiltWhole) {
    const auto data = load(map(100, 1,
                               {tileLayer("Ground", std::vector(100, 1)),
                                objectLayer("things", {object("far", 1500, 4), object("outside", 5000, 4)})}));
    struct Case {
        bool tileCulling, objectCulling;
        std::size_t tiles, objects;
    };
    // 16 tiles are columns 1 to 16, 100 the whole map. One object lies within the map's 1600
    // units, the other beyond. The camera preference must not change a count.
    for (const Case& each :
         {Case{true, true, 16, 0}, {true, false, 16, 2}, {false, true, 100, 0}, {false, false, 100, 1}})
        for (const bool camera : {true, false}) {
            engine.setPreference("enableCamera", camera);
            engine.setPreference("enableTileCulling", each.tileCulling);
            engine.setPreference("enableObjectCulling", each.objectCulling);
            const auto built = engine.buildMap(data);
            EXPECT_EQ(std::pair(built->layer("Ground").numChildren(), built->layer("things").numChildren()),
                      std::pair(each.tiles, each.objects));
        }
}

} // namespace
} // namespace quorl
