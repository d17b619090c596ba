#include "bake/map/export.hpp"
#include "bake/map/layout.hpp"
#include "support/fake_device.hpp"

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
        scratch.write("a.map", "map maps/a.json 192 32\n" + text);
        return source;
    }

    const fs::path art = TOBREL_SOURCE_DIR "/art";
    const support::TempFolder scratch;
    const fs::path source = scratch.path / "a.map";
};

TEST_F(Maps, ScenesShareTheirTilesAndRepeatAroundTheLeftEdge) {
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
    EXPECT_EQ(assets.at(1).path, fs::path("maps") / json["tilesets"][0]["image"].get<std::string>());
    EXPECT_EQ(json["tilesets"][0]["tileproperties"], Json::parse(R"({"1": {"anim:enabled": "true",
                                    "anim:options": "!json!{\"count\":3,\"start\":2,\"time\":600}"}})"));

    const Json& places = json["layers"][1];
    EXPECT_EQ(places["properties"]["objects:isVisible"], "false");
    std::vector<int> centres;
    for (const Json& place : places["objects"]) {
        centres.push_back(place["x"].get<int>() + place["width"].get<int>() / 2);
        EXPECT_EQ(place["properties"]["worth"], "2");
    }
    EXPECT_THAT(centres, ElementsAre(10, 50, 90, 130));
}

TEST_F(Maps, AFaultNamesItsLine) {
    const std::pair<const char*, const char*> cases[]{
        {"scene a 40\n", ":2: 40 is not a multiple of 32"},
        {"scene a 32\n  put 0 0 ghost\n", ":3: unknown grid or part 'ghost'"},
        {"tiles Ground\n  ghost\n", ":3: unknown scene 'ghost'"},
        {"tiles Ground\n", ":2: expected the names of scenes"},
        {"objects Places hidden\n", ":2: expected key=value"},
        {"pattern a\n  object Nowhere penny\n", ":3: unknown object layer 'Nowhere'"},
        {"pattern a 100\ntrack\n  a\n  a\n", ":5: the track is longer than the map"},
    };
    for (const auto& fault : cases)
        EXPECT_THAT([&] { readLayout(mapOf(fault.first), art); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(fault.second)));
}

} // namespace
} // namespace bake::map
