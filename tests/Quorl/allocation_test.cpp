/*
 * Checks how map loading, building and scrolling use memory. The first test counts allocations
 * while the camera moves. The others make memory run short, either by failing real allocations one
 * position later each round or by having the fake device report little memory left, and expect an
 * error that names the map, with no objects left on the stage where that is checked.
 */
#include "map_fixture.hpp"

#include "support/allocations.hpp"

namespace quorl {
namespace {

using namespace files;
using testing::AnyOf;

using Scrolling = MapTest;

TEST_F(Scrolling, AllocatesOnlyForTheTilesThatItMakes) {
    std::vector<int> cells(1000);
    // Tiles stand at the two ends only, so the long stretch between them gives scrolling nothing
    // to make.
    cells.front() = cells.back() = 1;
    const auto built = build(map(1000, 1, {tileLayer("Ground", cells), objectLayer("things", {object("", 0, 0)})}));
    const auto allocationsUpTo = [&](double goal) {
        const long before = support::allocations;
        while (built->getViewpoint().x < goal)
            built->positionCamera(built->getViewpoint().x + 4, 200);
        return support::allocations - before;
    };
    // The result is dropped: this first stretch takes up whatever the start of the scrolling
    // allocates.
    allocationsUpTo(400);
    EXPECT_EQ(allocationsUpTo(15'000), 0);
    // The tile at the far end comes up here, which shows that the counter does notice a tile being
    // made.
    EXPECT_GT(allocationsUpTo(16'000), 0);
}

using RunningOut = MapTest;

TEST_F(RunningOut, AnAllocationThatFailsAnywhereInALoadOrABuildIsAnErrorThatNamesTheMap) {
    std::vector<int> cells(40 * 3);
    cells[5] = cells[70] = 2;
    // Takes in tiles, object properties, a polygon and tile properties, so that failures strike in
    // the parsing of many kinds of data.
    const files::Json file =
        map(40, 3,
            {tileLayer("Ground", cells),
             objectLayer("things",
                         {object("a", 0, 0, properties({{"k", "v"}})),
                          object("b", 32, 16,
                                 {{"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 9}, {"y", 0}}, {{"x", 0}, {"y", 9}}}}})})},
            tileProperties({{"1", {{"isCollidable", "true"}}}}));
    fake.folder.write("maps/a.json", file.dump());
    const auto loadAndBuild = [&] { engine.buildMap("maps/a.json", fake.folder.path)->destroy(); };
    const long before = support::allocations;
    loadAndBuild();
    // The allocations of one undisturbed run set how many failure points the loop goes through.
    const long needed = support::allocations - before;
    int failures = 0;
    for (long failing = 0; failing < needed; ++failing) {
        // Round 0 fails the very next allocation, round 1 the one after it, and so on through the
        // whole run.
        support::failingFrom = support::allocations + 1 + failing;
        const std::string message = errorOf(loadAndBuild);
        // Lifted before the checks below, which may allocate themselves.
        support::failingFrom = std::numeric_limits<long>::max();
        failures += message != "(no error)";
        EXPECT_THAT(message, AnyOf("(no error)", "Map 'maps/a.json': there is not enough memory left to load it"))
            << failing;
        ASSERT_EQ(stage.objectCount(), 0) << failing;
    }
    // A round may pass without an error, so this makes sure that most of them really did fail.
    EXPECT_GT(failures, needed / 2);
    // After all the failures the same engine must still load and build the map.
    loadAndBuild();
}

/// The beginning of a PNG file whose header claims so many pixels.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    // The length is given because the text holds zero bytes: 8 of signature, 4 of chunk length and
    // 4 of chunk name make 16.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height})
        for (const int shift : {24, 16, 8, 0})
            header += static_cast<char>(side >> shift & 0xFF);
    return header + std::string(16, '\0');
}

TEST_F(RunningOut, AMapThatDoesNotFitInTheMemoryLeftIsRefusedNamingWhatDoesNot) {
    fake.device.info.assets = fake.folder.path;
    // Each picture is loaded once, and then kept.
    for (const char* picture : {"maps/big.png", "maps/wide.png"})
        fake.folder.write(picture, pngClaiming(4096, 4096));
    const Json smallest{{"x", 0}, {"y", 0}};
    // A few characters of data stand for a layer that claims 1000 x 1000 cells of 4 bytes, which
    // is where the 4000000 below comes from.
    const Json manyCells =
        tileLayer("Ground", "eJxjZAACRoYGAACTAIM=", {{"encoding", "base64"}, {"compression", "zlib"}});
    const Json bigImage{{"type", "imagelayer"}, {"name", "sky"}, {"image", "wide.png"}};
    struct Case {
        const char* what;
        Json file;
        bool isBuilt; ///< Refused as it is built rather than loaded.
        std::uintmax_t memory;
        std::string refusal;
        /// Where there is room for the map: nothing, where it is built.
        std::string withRoom;
    };
    // The limits are close to what is needed. The million cells would take 4,000,000 bytes, just
    // under the 4,194,304 allowed, and are refused all the same. For the pictures, 64 << 20 is
    // exactly four bytes for each of 4096 x 4096 pixels, and that is still too little.
    const Case cases[] = {
        // 28 kB of text, whose tree takes 20 times as much, in a field that nothing reads.
        {"the smallest objects", map(1, 1, {}, {{"unread", std::vector(2'000, smallest)}}), false, 256 << 10,
         "there is not enough memory left to load it"},
        {"cells that a few bytes claim", map(1000, 1000, {manyCells}), false, 4 << 20,
         "layer 1: \"Ground\": there is not enough memory left to load its 1000000 cells",
         // Counted before the layer is inflated.
         "layer 1: \"Ground\": the cell data has 8 bytes instead of 4000000"},
        {"objects that are loaded but cannot be built",
         map(1, 1, {objectLayer("things", std::vector(2'000, smallest))}), true, 1 << 20,
         "layer \"things\": there is not enough memory left to build its 2000 objects"},
        {"a tileset's picture", map(1, 1, {}, {{"tilesets", {tileset({{"image", "big.png"}})}}}), true, 64 << 20,
         "tileset 1: Tileset image (\"maps/big.png\") cannot be loaded: there is not enough memory left for its "
         "4096 x 4096 pixels"},
        {"an image layer's picture", map(1, 1, {bigImage}), true, 64 << 20,
         "layer \"sky\": Layer image (\"maps/wide.png\") cannot be loaded: there is not enough memory left for its "
         "4096 x 4096 pixels"},
    };
    const auto everything = fake.device.info.memoryLeft;
    for (const Case& entry : cases) {
        const auto little = [&] { return entry.memory; };
        // A case that is to fail in the build is loaded with full memory, and the limit is set
        // only afterwards; otherwise the load might refuse it first.
        fake.device.info.memoryLeft = entry.isBuilt ? everything : little;
        const auto data = entry.isBuilt ? load(entry.file) : nullptr;
        fake.device.info.memoryLeft = little;
        const std::string message = errorOf([&] { data ? engine.buildMap(data) : build(entry.file); });
        EXPECT_EQ(message, "Map 'maps/a.json': " + entry.refusal) << entry.what;
        EXPECT_EQ(stage.objectCount(), 0) << entry.what;
        // The same file is tried again with full memory, which shows that the shortage alone
        // caused the refusal.
        fake.device.info.memoryLeft = everything;
        EXPECT_EQ(errorOf([&] { build(entry.file)->destroy(); }),
                  entry.withRoom.empty() ? "(no error)" : "Map 'maps/a.json': " + entry.withRoom)
            << entry.what;
    }
}

TEST_F(RunningOut, TheCellsOfEachLayerAreCountedOnceTheirDecodingHasLetGoOfItsBytes) {
    // 300,000 cells of 4 bytes each, unpacked: 1.6 MB of text, then 2.4 MB while they are decoded, 1.2 MB after.
    constexpr int width = 600, height = 500;
    std::string zeros;
    // Four base64 characters carry three bytes, so 1,200,000 bytes take 400,000 groups.
    for (int group = 0; group < width * height * 4 / 3; ++group)
        zeros += "AAAA";
    const Json base64{{"encoding", "base64"}};
    const Json file =
        map(width, height, {tileLayer("first", zeros, base64), tileLayer("second", "AQAAAAABAIA=", base64)});
    // The second layer is counted, and found short, only where the first one took no more than its cells.
    fake.device.info.memoryLeft = [] { return std::uintmax_t{7'400'000}; };
    EXPECT_EQ(errorOf([&] { load(file); }),
              "Map 'maps/a.json': layer 2: \"second\": the cell data has 8 bytes instead of 1200000");
}

} // namespace
} // namespace quorl
