/*
 * Builds small maps with a "Ground" tile layer and drives it by direct draw and erase calls and by
 * moving the camera, checking which tiles exist, how they look and which listeners are told. Cells
 * count from one. draw and erase take both columns and then both rows, while lock and tilesInBlock
 * take one corner and then the other, so their arguments cannot be copied across unchanged.
 */
#include "map_fixture.hpp"

namespace quorl {
namespace {

using namespace files;
using testing::IsEmpty;

using TileLayers = MapTest;

std::vector<std::pair<int, int>> cellsOf(const std::vector<TileRef>& tiles) {
    std::vector<std::pair<int, int>> cells;
    cells.reserve(tiles.size());
    for (const TileRef& tile : tiles)
        cells.emplace_back(tile->tileX, tile->tileY);
    return cells;
}

// The top three bits of a gid are flags: the highest mirrors x, the next mirrors y, and the third
// leaves both scales alone. 0x80000000 carries a flag but tile number 0, so its cell stays empty.
TEST_F(TileLayers, TilesFillTheirCellsFlippedAndBehindTheGamesObjects) {
    const auto built =
        build(map(4, 1, {tileLayer("Ground", {0x80000001, 0x40000002, 0x20000003, 0x80000000})}, {{"tilewidth", 32}}));
    TileLayer& layer = built->tileLayer("Ground");
    const auto look = [&](int x) {
        const TileRef tile = layer.tile(x, 1);
        return std::tuple(tile->display.sheetFrame(), tile->display.xScale, tile->display.yScale);
    };
    EXPECT_EQ(look(1), std::tuple(1, -1, 1));
    EXPECT_EQ(look(2), std::tuple(2, 1, -1));
    EXPECT_EQ(look(3), std::tuple(3, 1, 1));
    EXPECT_FALSE(layer.tile(4, 1));
    EXPECT_EQ(layer.tileByPixels(64, 1)->display.contentBounds(), (stage::Bounds{32, 0, 64, 16}));

    const auto hero = layer.add<stage::Rect>(stage::Size{1, 1});
    // Redrawn tiles go in at the start of the child list, so the last one drawn, column 3, comes
    // first and the hero stays last, in front of them.
    layer.erase(3, 1, 1, 1);
    layer.draw(1, 3, 1, 1);
    EXPECT_EQ(layer.numChildren(), 4);
    EXPECT_EQ(&*layer.children().front(), &layer.tile(3, 1)->display);
    EXPECT_EQ(&*layer.children().back(), &*hero);
}

// The grid is 1 2 3 over 4 5 6. Wrapping takes column -4 to -4 + 3 + 3 = 2 and row 0 to row 2.
// Cell (0, 3) depends on two edges: it is empty while the bottom stops, and becomes column 3, row
// 2, gid 6, once the bottom clamps.
TEST_F(TileLayers, EdgesStopWrapOrClamp) {
    const auto built = build(map(3, 2, {tileLayer("Ground", {1, 2, 3, 4, 5, 6})}));
    TileLayer& layer = built->tileLayer("Ground");
    const auto gidAt = [&](int x, int y) {
        // Erasing first keeps a tile drawn under an earlier edge mode from answering for the
        // current one.
        layer.erase(x, x, y, y);
        layer.draw(x, x, y, y);
        return layer.tile(x, y) ? layer.tile(x, y)->gid : 0;
    };
    const auto around = [&] {
        return std::array{gidAt(0, 1), gidAt(-4, 1), gidAt(5, 1), gidAt(2, 0), gidAt(2, 3), gidAt(0, 3)};
    };
    EXPECT_EQ(around(), (std::array{0, 0, 0, 0, 0, 0}));
    layer.edgeModeLeft = layer.edgeModeTop = EdgeMode::wrap;
    EXPECT_EQ(around(), (std::array{3, 2, 0, 5, 0, 0}));
    layer.edgeModeRight = layer.edgeModeBottom = EdgeMode::clamp;
    EXPECT_EQ(around(), (std::array{3, 2, 3, 5, 5, 6}));
}

// The bad gid sits in column 40, outside the first view, so the build succeeds. Wrapping leads
// column 0 to 40, and the message pairs the requested cell with the index of the real one.
TEST_F(TileLayers, AnUnknownTileIsReportedWhenItIsDrawn) {
    std::vector<int> cells(40, 1);
    cells.back() = 9;
    const auto built = build(map(40, 1, {tileLayer("Ground", cells)}));
    TileLayer& layer = built->tileLayer("Ground");
    layer.edgeModeLeft = EdgeMode::wrap;
    EXPECT_EQ(errorOf([&] { layer.draw(0, 0, 1, 1); }),
              "Invalid GID at position [0,1] (index #40) - expected [0 <= GID <= 8] but got 9 instead.");
    EXPECT_THAT(errorOf([&] { built->positionCamera(640, 200); }),
                testing::StartsWith("Map 'maps/a.json': layer \"Ground\": Invalid GID at position [40,1]"));
}

TEST_F(TileLayers, LocksHoldAgainstDrawingErasingAndCulling) {
    const auto built = build(filledMap(100, 6));
    TileLayer& layer = built->tileLayer("Ground");
    layer.lock(2, 3, 3, 4, Lock::draw);
    layer.lockTileErased(5, 5);
    built->positionCamera(1000, 200);
    layer.erase(1, 10, 1, 6);
    EXPECT_EQ(cellsOf(layer.tilesInBlock(1, 1, 10, 6)),
              (std::vector<std::pair<int, int>>{{2, 3}, {2, 4}, {3, 3}, {3, 4}}));
    // Brings cell (5, 5) back into view, where its lock keeps the camera from drawing it.
    built->positionCamera(120, 200);
    EXPECT_FALSE(layer.tile(5, 5));

    // Unlocking draws and erases nothing by itself; it lets the next call take effect.
    layer.lock(1, 1, 10, 6, Lock::unlock);
    EXPECT_FALSE(layer.tile(5, 5));
    layer.draw(5, 5, 5, 5);
    layer.erase(2, 2, 3, 3);
    EXPECT_TRUE(layer.tile(5, 5));
    EXPECT_FALSE(layer.tile(2, 3));
}

TEST_F(TileLayers, RangesRunInTheDirectionOfTheirSize) {
    const auto built = build(filledMap(8, 8));
    const TileLayer& layer = built->tileLayer("Ground");
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(cellsOf(layer.tilesInRange(5, 1, -2, 1)), (Cells{{5, 1}, {4, 1}, {3, 1}, {2, 1}}));
    // Rows run from 3 up to 1, and column 9 adds nothing because the map is 8 wide.
    EXPECT_EQ(cellsOf(layer.tilesInBlock(8, 3, 9, 1)), (Cells{{8, 3}, {8, 2}, {8, 1}}));
    EXPECT_EQ(cellsOf(layer.tilesInRect(5, 5, 1, 1)), (Cells{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
    EXPECT_THAT(layer.tilesInBlock(5, 1, 4, 1), IsEmpty());
}

TEST_F(TileLayers, ListenersHearOfNamedTiles) {
    // The first tileset holds gids 1 to 8, so the second starts at 9 and its local tile 1 is gid
    // 10.
    const Json second = tileset({{"tileproperties", {{"1", {{"!tileID!", "coin"}}}}}});
    const auto built = build(map(2, 1, {tileLayer("Ground", {2, 10})}, {{"tilesets", {tileset(), second}}}));
    TileLayer& layer = built->tileLayer("Ground");
    std::string log;
    const auto logAs = [&](char mark) {
        // A '?' in the log would mean that the display had left the stage before its listener ran.
        return [&log, mark](const TileEvent& event) { log += event.tile.display.isRemoved() ? '?' : mark; };
    };
    const auto redraw = [&] {
        layer.erase(1, 2, 1, 1);
        layer.draw(1, 2, 1, 1);
        return std::exchange(log, "");
    };
    const ListenerId first = layer.addTileListener("coin", DrawEvent::drawn, logAs('a'));
    layer.addTileListener("coin", DrawEvent::drawn, logAs('b'));
    layer.addTileListener("coin", DrawEvent::erased, logAs('e'));
    // Nothing comes before the 'e': unlike an object listener, a drawn tile listener is not called
    // for a tile that exists when it is added.
    EXPECT_EQ(redraw(), "eab");
    layer.removeTileListener("coin", DrawEvent::drawn, first);
    EXPECT_EQ(redraw(), "eb");
    layer.removeTileListener(10, DrawEvent::erased);
    EXPECT_EQ(redraw(), "b");
    EXPECT_EQ(errorOf([&] { layer.addTileListener("gem", DrawEvent::drawn, {}); }), "No tile with ID 'gem' found.");
}

TEST_F(TileLayers, AListenerMayEraseTilesWhileTheCameraDrawsAndErasesThem) {
    const auto built = build(with(filledMap(100, 3), tileProperties({{"0", {{"!tileID!", "grass"}}}})));
    TileLayer& layer = built->tileLayer("Ground");
    int erased = 0;
    const auto eraseColumn = [&](const TileEvent& event) { layer.erase(event.tile.tileX, event.tile.tileX, 1, 3); };
    layer.addTileListener("grass", DrawEvent::drawn, eraseColumn);
    layer.addTileListener("grass", DrawEvent::erased, eraseColumn);
    layer.addTileListener("grass", DrawEvent::erased, [&](const TileEvent&) { ++erased; });
    built->positionCamera(1000, 200);
    EXPECT_EQ(layer.numChildren(), 0);
    // 34 columns of three tiles make 102. Each tile counts once, although the erase listener
    // erases its column again from inside the event.
    EXPECT_EQ(erased, (16 + 18) * 3);
}

// Layer keys prefixed with "tiles:" are defaults for its tiles: "kind" becomes ice on the second
// tile, which still takes alpha 0.5. The third tile's own "physics:enabled" switches its body off,
// leaving two. Tile keys count from zero, so "1" is gid 2.
TEST_F(TileLayers, ATilesOwnPropertiesGoOverItsLayers) {
    const Json layerProperties =
        properties({{"tiles:alpha", "0.5"}, {"tiles:kind", "rock"}, {"physics:enabled", "true"}});
    const auto built = build(map(3, 1, {tileLayer("Ground", {1, 2, 3}, layerProperties)},
                                 tileProperties({{"1", {{"kind", "ice"}, {"props:n", "1"}, {"bodyType", "static"}}},
                                                 {"2", {{"physics:enabled", "false"}, {"!isSprite!", "true"}}}})));
    TileLayer& layer = built->tileLayer("Ground");
    const TileRef plain = layer.tile(1, 1), ice = layer.tile(2, 1), sprite = layer.tile(3, 1);
    EXPECT_EQ(plain->fields["kind"], Value("rock"));
    EXPECT_EQ(plain->display.body.type(), stage::BodyType::dynamic);
    EXPECT_EQ(ice->fields["kind"], Value("ice"));
    EXPECT_EQ(ice->display.alpha, 0.5);
    EXPECT_EQ(ice->props, (Table{{"n", 1}}));
    EXPECT_EQ(ice->display.body.type(), stage::BodyType::staticBody);
    EXPECT_EQ(std::pair(sprite->asSprite()->frame(), sprite->asSprite()->numFrames()), std::pair(3, 8));
    EXPECT_EQ(stage.physics.bodyCount(), 2);

    // The first body starts the physics, but a later one does not undo a pause.
    EXPECT_TRUE(stage.physics.isRunning());
    stage.physics.pause();
    // This removes both bodies, so the next one is added to an empty world and must still leave
    // the pause alone.
    layer.erase(1, 2, 1, 1);
    layer.draw(1, 1, 1, 1);
    EXPECT_EQ(stage.physics.bodyCount(), 1);
    EXPECT_FALSE(stage.physics.isRunning());
}

} // namespace
} // namespace quorl
