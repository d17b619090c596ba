// The map engine's speed, as ratios within one run:
//   LoadMap/engine    at most 1.5 times LoadMap/bare
//   UpdateView/large  at most 1.2 times UpdateView/small
//   JumpView/far      at most 2 times LoadMap/wide
//   TakeObjects/read  at most 1.2 times TakeObjects/unread

#include "plan.hpp"

#include "Quorl/Quorl.hpp"
#include "Quorl/quorl_core/external/base64.hpp"
#include "stage/stage.hpp"
#include "support/fake_device.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

namespace bench {
namespace {

using Json = nlohmann::json;

constexpr int levelColumns = 2000, rows = 20, cellSide = 16;
constexpr int tileLayers = 7, places = 3000;
constexpr std::size_t bytesPerCell = 4;

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto byteAt = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : 0; };
    std::string text;
    for (std::size_t bit = 0; bit < 8 * bytes.size(); bit += 6)
        text += alphabet[(byteAt(bit / 8) << 8 | byteAt(bit / 8 + 1)) >> (10 - bit % 8) & 63];
    return text;
}

/// Each layer fills a band of rows with a pattern that is the same at any width.
Json tileLayer(int columns, int number) {
    constexpr int bandRows = 6;
    std::vector<std::uint8_t> cells(bytesPerCell * columns * rows);
    for (int y = 2 * number; y < 2 * number + bandRows; ++y)
        for (int x = 0; x < columns; ++x)
            cells[bytesPerCell * (y * columns + x)] = static_cast<std::uint8_t>((x % 97 * (x % 13) + y) % 9);
    uLongf length = compressBound(cells.size());
    std::vector<std::uint8_t> packed(length);
    compress(packed.data(), &length, cells.data(), cells.size());
    packed.resize(length);
    return {{"type", "tilelayer"},  {"name", std::to_string(number)}, {"width", columns},        {"height", rows},
            {"encoding", "base64"}, {"compression", "zlib"},          {"data", toBase64(packed)}};
}

/// Hidden markers, spread evenly, like those that the run level's spawner reads.
Json placeLayer(int columns, int count) {
    const Json properties{{"name", "chestpos"}, {"empty", "true"}, {"maxheight", "3"}, {"isVisible", "false"}};
    Json objects = Json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", ""},
                           {"type", ""},
                           {"x", std::int64_t{i} * columns * cellSide / count},
                           {"y", i % rows * cellSide},
                           {"width", 8},
                           {"height", 8},
                           {"rotation", 0},
                           {"properties", properties}});
    return {{"type", "objectgroup"}, {"name", "places"}, {"objects", std::move(objects)}};
}

/// An engine, and a map file for it of eight layers.
struct Bench {
    Bench(int columns, int objects) {
        Json layers = Json::array({placeLayer(columns, objects)});
        for (int number = 0; number < tileLayers; ++number)
            layers.push_back(tileLayer(columns, number));
        const Json tileset{{"image", "tiles.png"},
                           {"imagewidth", 64},
                           {"imageheight", 32},
                           {"tilewidth", cellSide},
                           {"tileheight", cellSide}};
        const Json map{{"width", columns},       {"height", rows},   {"tilewidth", cellSide},
                       {"tileheight", cellSide}, {"layers", layers}, {"tilesets", Json::array({tileset})}};
        fake.graphics.sizes["tiles.png"] = {64, 32};
        fake.folder.write(file, map.dump());
    }

    std::shared_ptr<quorl::MapData> load() const { return engine.loadMap(file, fake.folder.path); }

    const std::string file = "map.json";
    support::FakeDevice fake;
    stage::Stage stage{fake.device, {240, 400}};
    quorl::Quorl engine{stage};
};

void loadBare(benchmark::State& state) {
    const Bench bench(levelColumns, places);
    for ([[maybe_unused]] const auto iteration : state) {
        const Json map = Json::parse(stage::readFile(bench.fake.folder.path / bench.file).value());
        for (const Json& layer : map["layers"]) {
            if (!layer.contains("data"))
                continue;
            const auto packed = quorl::decodeBase64(layer["data"].get_ref<const std::string&>());
            std::vector<std::uint8_t> cells(bytesPerCell * levelColumns * rows);
            uLongf length = cells.size();
            if (uncompress(cells.data(), &length, packed.data(), packed.size()) != Z_OK)
                state.SkipWithError("a layer does not inflate");
        }
    }
}

void loadWithEngine(benchmark::State& state) {
    const Bench bench(levelColumns, places);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(bench.load());
}

/// What a retry of the run level costs: all places are built from data that is loaded already, and destroyed again.
void rebuild(benchmark::State& state) {
    constexpr int columns = 3900, objects = 4000;
    Bench bench(columns, objects);
    bench.engine.setPreference("enableObjectCulling", false);
    const auto data = bench.load();
    for ([[maybe_unused]] const auto iteration : state)
        bench.engine.buildMap(data)->destroy();
}

/// One frame of scrolling to and fro at running speed, over the same stretch of every map, which has a place in every
/// column. A longer stretch would measure the first jump of the camera.
void updateView(benchmark::State& state, int columns) {
    constexpr double speed = 4, reach = 900 * cellSide, middle = levelColumns * cellSide / 2.0;
    Bench bench(columns, columns);
    const auto map = bench.engine.buildMap(bench.load());
    const auto focus = bench.stage.root().add<stage::Rect>(stage::Size{});
    focus->moveTo({middle, 200});
    map->setCameraFocus(focus);
    double step = speed;
    for ([[maybe_unused]] const auto iteration : state) {
        if (std::abs((focus->x += step) - middle) >= reach)
            step = -step;
        map->updateView();
    }
}

/// Loading the large map of UpdateView, and with `jumps` then putting the camera at its far end at once, over every
/// place between.
void jumpView(benchmark::State& state, bool jumps) {
    constexpr int columns = 100 * levelColumns;
    Bench bench(columns, columns);
    for ([[maybe_unused]] const auto iteration : state) {
        const auto map = bench.engine.buildMap(bench.load());
        if (jumps)
            map->positionCamera(columns * cellSide - 120, 200);
        map->destroy();
    }
}

/// Taking the middle half of a layer's objects one by one, and with `reads` reading the layer's objects after each: a
/// read costs nothing of its own, however many were taken before it.
void takeObjects(benchmark::State& state, bool reads) {
    constexpr std::size_t objects = 8000, kept = objects / 4;
    support::FakeDevice fake;
    stage::Stage stage{fake.device, {240, 400}};
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        const auto layer = stage.root().add<stage::Group>();
        for (std::size_t i = 0; i < objects; ++i)
            layer->add<stage::Rect>(stage::Size{1, 1});
        const std::vector<stage::Handle<stage::DisplayObject>> taken(layer->children().begin() + kept,
                                                                     layer->children().end() - kept);
        state.ResumeTiming();
        for (const auto& object : taken) {
            object->removeSelf();
            if (reads)
                benchmark::DoNotOptimize(layer->children().front());
        }
        state.PauseTiming();
        layer->removeSelf();
        state.ResumeTiming();
    }
}

} // namespace

// Fixed counts, so that each map is made once: the large one takes seconds.
void registerMapBenchmarks(const Plan& plan) {
    constexpr int loads = 20, builds = 40, frames = 60'000, jumps = 3, takes = 40;
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("LoadMap/bare", loadBare)->Iterations(plan.iterations(loads))->Unit(benchmark::kMillisecond);
    RegisterBenchmark("LoadMap/engine", loadWithEngine)
        ->Iterations(plan.iterations(loads))
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("BuildMap/level", rebuild)->Iterations(plan.iterations(builds))->Unit(benchmark::kMillisecond);
    RegisterBenchmark("UpdateView/small", updateView, levelColumns)
        ->Iterations(plan.iterations(frames))
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("UpdateView/large", updateView, 100 * levelColumns)
        ->Iterations(plan.iterations(frames))
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("LoadMap/wide", jumpView, false)
        ->Iterations(plan.iterations(jumps))
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("JumpView/far", jumpView, true)
        ->Iterations(plan.iterations(jumps))
        ->Unit(benchmark::kMillisecond);
    for (const bool reads : {false, true})
        RegisterBenchmark(reads ? "TakeObjects/read" : "TakeObjects/unread", takeObjects, reads)
            ->Iterations(plan.iterations(takes))
            ->Unit(benchmark::kMillisecond);
}

} // namespace bench
