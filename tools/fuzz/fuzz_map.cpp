// Loads, builds and scrolls whatever libFuzzer offers as a map file. The only failure allowed is a `quorl::Error`,
// and a build that fails must leave nothing behind.

#include "Quorl/Quorl.hpp"
#include "stage/stage.hpp"
#include "support/fake_device.hpp"

#include <cstdlib>

namespace {

/// Flipped by the bits of the input's length, so that the input itself stays a plain map file.
constexpr std::pair<const char*, bool> switches[] = {
    {"enableObjectCulling", true},      {"enableTileCulling", true},           {"enableMultipleCullingFields", true},
    {"enableRotatedMapCulling", false}, {"displayBackgroundRectangle", false}, {"enableCameraRounding", false},
};

void scroll(stage::Stage& stage, quorl::Map& map) {
    constexpr stage::Point views[] = {{130, 200}, {170, 240}, {900, -300}, {-1e7, 1e7}, {100, 190}};
    constexpr int stepsPerView = 3;
    for (const stage::Point view : views) {
        map.positionCamera(view.x, view.y);
        for (int step = 0; step < stepsPerView; ++step) {
            stage.step();
            map.updateView();
        }
        stage.draw();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::string file = text.starts_with('{') ? "map.json" : "map.lua";
    support::FakeDevice fake;
    fake.graphics.sizes["tiles.png"] = {64, 32};
    fake.device.info.assets = fake.folder.path;
    fake.folder.write(file, text);

    stage::Stage stage(fake.device, {240, 400});
    quorl::Quorl engine(stage);
    for (std::size_t bit = 0; bit < std::size(switches); ++bit)
        engine.setPreference(switches[bit].first, switches[bit].second != (size >> bit & 1));

    stage::Handle<quorl::Map> map;
    try {
        map = engine.buildMap(file);
        scroll(stage, *map);
    } catch (const quorl::Error&) {
        // Refusing a file is a proper answer.
    }
    if (map)
        map->destroy();
    if (stage.objectCount() != 0 || stage.physics.bodyCount() != 0 || stage.errors.count() != 0)
        std::abort();
    return 0;
}
