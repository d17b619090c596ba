/*
 * Writes small map texts into a scratch folder and checks what comes of them at two stages.
 * readLayout gives the cells, the tile picture and the faults with their lines, while bakeMap
 * gives the finished JSON and the path of its tile picture. The scenes and patterns are drawn with
 * the project's own art folder, so the letters R, J and K must stay known there.
 */
#include "bake/map/export.hpp"
#include "bake/map/layout.hpp"
#include "support/fake_device.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bake::map {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Maps : public testing::Test {
protected:
    /// A map of six cells in a row. The text starts at line 2.
    const fs::path& mapOf(const std::string& text) {
        // At 32 pixels a cell, 192 by 32 makes the six cells. A new call replaces the text of the
        // one before, so use the returned path before calling again.
        scratch.write("a.map", "map maps/a.json 192 32\n" + text);
        return source;
    }

    const fs::path art = TOBREL_SOURCE_DIR "/art";
    const support::TempFolder scratch;
    // Must stay declared below scratch, because members are initialised in the order of their
    // declaration.
    const fs::path source = scratch.path / "a.map";
};

TEST_F(Maps, ScenesShareTheirTilesAndRepeatAroundTheLeftEdge) {
    // The dot at 63 is the last pixel of the second cell, so that cell is the first one mirrored
    // and needs no tile of its own. The third cell is empty and becomes 0. Starting at -32 puts
    // the scene "other" left of the map, so the map opens with "dots".
    const Layout layout = readLayout(mapOf(R"(scene dots 96
  line 0 0 R
  line 63 0 R
scene other 32
  line 0 0 J
tiles Ground from -32
  other dots
)"),
                                     art);
    EXPECT_THAT(layout.layers.at(0).cells, ElementsAre(1, 1 | Tileset::mirrored, 0, 2, 1, 2));

    const Image sheet = layout.tileset.picture().image;
    // Two tiles of 32 with a border of one pixel on both sides: 2 * 34 by 34.
    EXPECT_EQ(sheet.size, (Size{68, 34}));
    EXPECT_NE(sheet.at(1, 1), Colour{});
    EXPECT_EQ(sheet.at(0, 0), sheet.at(1, 1)) << "the border repeats the edge";
    EXPECT_EQ(sheet.at(2, 1), Colour{});
}

TEST_F(Maps, TheFileAnimatesWhatMovesAndCentresItsPlacesInOrder) {
    const auto assets = bakeMap(mapOf(R"(scene blink 64 frames 3 600
  line 0 0 R
  line 32+$frame 0 J
tiles Ground
  blink
objects Places objects:isVisible=false
pattern coin
  object Places penny worth=2
pattern pair 80
  coin 50 20  10 24
track
  pair pair
)"),
                                art);
    const Json json = Json::parse(std::get<Document>(assets.at(0).content).bytes);
    // The map names its picture relative to its own folder, maps, while assets have paths from the
    // root.
    EXPECT_EQ(assets.at(1).path, fs::path("maps") / json["tilesets"][0]["image"].get<std::string>());
    // Only the second cell of the scene depends on $frame, so one tile carries the animation. Its
    // count and time come from "frames 3 600", packed as JSON inside a string.
    EXPECT_EQ(json["tilesets"][0]["tileproperties"], Json::parse(R"({"1": {"anim:enabled": "true",
                                    "anim:options": "!json!{\"count\":3,\"start\":2,\"time\":600}"}})"));

    const Json& places = json["layers"][1];
    EXPECT_EQ(places["properties"]["objects:isVisible"], "false");
    std::vector<int> centres;
    for (const Json& place : places["objects"]) {
        // The file stores left edges, so half the width is added to get back the centre that the
        // pattern gave.
        centres.push_back(place["x"].get<int>() + place["width"].get<int>() / 2);
        EXPECT_EQ(place["properties"]["worth"], "2");
    }
    // The pattern lists 50 before 10, yet the places come out sorted. The second pair starts 80
    // further on, which gives 90 and 130.
    EXPECT_THAT(centres, ElementsAre(10, 50, 90, 130));
}

TEST_F(Maps, AFaultNamesItsLine) {
    // 2048 patterns of 1048576 add up to 2^31, one more than a 32-bit int holds, so the length has
    // to be refused before the sum gets there.
    std::string longTrack = "pattern a 1048576\ntrack\n ";
    for (int count = 0; count < 2048; ++count)
        longTrack += " a";
    // In the last case the place at 1048576 is still accepted in pattern b, and the one further
    // step in c is refused.
    const std::pair<std::string, const char*> cases[]{
        {"scene a 40\n", ":2: 40 is not a multiple of 32"},
        {"scene a 32\n  put 0 0 ghost\n", ":3: unknown grid or part 'ghost'"},
        {"tiles Ground\n  ghost\n", ":3: unknown scene 'ghost'"},
        {"tiles Ground\n", ":2: expected the names of scenes"},
        {"objects Places hidden\n", ":2: expected key=value"},
        {"pattern a\n  object Nowhere penny\n", ":3: unknown object layer 'Nowhere'"},
        {"pattern a 100\ntrack\n  a\n  a\n", ":5: the track is longer than the map"},
        {longTrack, ":4: the track is longer than the map"},
        {"scene a 9600\n", ":2: 9600 is larger than a picture can be"},
        {"scene a 32 frames 17 100\n", ":2: a scene has at most 16 frames"},
        {"objects Places\npattern a\n  object Places p\npattern b\n  a 1048576 0\npattern c\n  b 1 0\n",
         ":8: a place at 1048577 is past"},
    };
    for (const auto& fault : cases)
        EXPECT_THAT([&] { readLayout(mapOf(fault.first), art); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(fault.second)));
}

TEST_F(Maps, AMapTooLargeForTheGameIsRefused) {
    const auto fault = [&](const std::string& text) {
        scratch.write("a.map", text);
        return [&] { readLayout(source, art); };
    };
    EXPECT_THAT(fault("map maps/a.json 1024 9600\n"),
                ThrowsMessage<std::runtime_error>(HasSubstr("a.map:1: 9600 is larger than a picture can be")));

    std::string layers = "map maps/a.json 1048576 8192\nscene a 32\n";
    for (const char* name : {"A", "B", "C", "D", "E"})
        layers += fmt::format("tiles {}\n  a\n", name);
    EXPECT_THAT(fault(layers),
                ThrowsMessage<std::runtime_error>(HasSubstr("a.map:11: the map's tile layers would hold")));

    // Every cell of every frame differs, which makes 4096 tiles of each scene.
    std::string tiles = "map maps/a.json 1024 8192\n";
    for (const int seed : {1, 2, 3, 4})
        tiles += fmt::format(
            "scene s{} 32 frames 16 100\n  grid dot\n    K\n  scatter 0 0 32 8192 4000 $frame*10+{} dot\n", seed, seed);
    EXPECT_THAT(fault(tiles),
                ThrowsMessage<std::runtime_error>(HasSubstr("a.map:14: the map has more tiles than fit")));
}

} // namespace
} // namespace bake::map
