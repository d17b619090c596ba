#pragma once

#include "Quorl/Quorl.hpp"
#include "helpers.hpp"
#include "map_files.hpp"
#include "stage/stage.hpp"
#include "support/fake_device.hpp"

namespace quorl {

/// An engine on a stage of 240 x 400 units, which is 15 x 25 cells. A new map's view point is at (120, 200).
struct MapTest : testing::Test {
    MapTest() { fake.graphics.sizes = {{"tiles.png", {64, 32}}, {"sky.png", {320, 240}}}; }

    std::shared_ptr<MapData> load(const files::Json& file) {
        fake.folder.write("maps/a.json", file.dump());
        return engine.loadMap("maps/a.json", fake.folder.path);
    }

    stage::Handle<Map> build(const files::Json& file) { return engine.buildMap(load(file)); }

    /// The message of a build that fails, which must leave nothing behind.
    std::string buildError(const files::Json& file) {
        std::string message = errorOf([&] { build(file); });
        EXPECT_EQ(stage.objectCount(), 0) << message;
        EXPECT_EQ(stage.physics.bodyCount(), 0) << message;
        return message;
    }

    void run(Map& map, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            stage.step();
            map.updateView();
        }
    }

    support::FakeDevice fake;
    stage::Stage stage{fake.device, {240, 400}};
    Quorl engine{stage};
};

/// The `changes` that give the tiles of a map's tileset custom properties, by their index from 0.
inline files::Json tileProperties(const std::map<std::string, std::map<std::string, std::string>>& byIndex) {
    return {{"tilesets", files::Json::array({files::tileset({{"tileproperties", byIndex}})})}};
}

/// A map of one layer "Ground" whose cells all hold tile 1.
inline files::Json filledMap(int width, int height, const files::Json& layerChanges = {}) {
    const std::vector<int> cells(static_cast<std::size_t>(width) * height, 1);
    return files::map(width, height, {files::tileLayer("Ground", cells, layerChanges)});
}

} // namespace quorl
