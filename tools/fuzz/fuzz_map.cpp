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

/// A second field, where the map allows one, trails the camera, so that tiles and objects are held by two.
std::unique_ptr<quorl::CullingField> trailingField(const quorl::Quorl& engine, quorl::Map& map) {
    const auto multiple = engine.getPreference("enableMultipleCullingFields");
    if (!map.screenCullingField() || !std::get<quorl::Value>(*multiple).isTruthy())
        return nullptr;
    auto field = map.newCullingField(stage::Size{100, 150}, {50, 60});
    field->initialize();
    return field;
}

void scroll(stage::Stage& stage, quorl::Map& map, quorl::CullingField* trailing) {
    constexpr stage::Point views[] = {{130, 200}, {170, 240}, {900, -300}, {-1e7, 1e7}, {100, 190}};
    constexpr int stepsPerView = 3;
    for (const stage::Point view : views) {
        map.positionCamera(view.x, view.y);
        for (int step = 0; step < stepsPerView; ++step) {
            stage.step();
            map.updateView();
        }
        if (trailing) {
            trailing->x = view.x - 40;
            trailing->y = view.y + 30;
            trailing->updateLayers();
        }
        stage.draw();
    }
}

/// A focus that runs to the right, followed at a quarter of the way on each update.
void follow(stage::Stage& stage, quorl::Map& map) {
    constexpr int steps = 8;
    constexpr double stride = 37;
    const auto focus = stage.root().add<stage::Rect>(stage::Size{});
    const quorl::Finally removal([&] { focus->removeSelf(); });
    map.setCameraFocus(focus, true);
    map.setTrackingLevel(0.25);
    for (int step = 0; step < steps; ++step) {
        focus->x += stride;
        stage.step();
        map.updateView();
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
    std::unique_ptr<quorl::CullingField> trailing;
    try {
        map = engine.buildMap(file);
        trailing = trailingField(engine, *map);
        scroll(stage, *map, trailing.get());
        follow(stage, *map);
    } catch (const quorl::Error&) {
        // Refusing a file is a proper answer.
    }
    if (map)
        map->destroy();
    // A field that outlives its map changes nothing.
    if (trailing)
        trailing->updateLayers();
    if (stage.objectCount() != 0 || stage.physics.bodyCount() != 0 || stage.errors.count() != 0)
        std::abort();
    return 0;
}
