// The game's speed on the real level at 480 x 800, drawn in software, as ratios within one run:
//   Frame/game   at most 1.1 times Frame/bare
//   Step/start   at most 1/30 of Frame/bare
//   Step/far     at most 1.2 times Step/start
//   Build/level  at most 10 times Frame/bare
// Each figure is the least of several games; game_per_bare and far_per_start
// are the first and third ratios taken within one game, which a change of pace cannot tilt.
// Build/level also counts what the process holds, at most 128 MB, and what 100 retries add to it, at most 1 MB.

#include "plan.hpp"

#include "game/levels/level_rules.hpp"
#include "player/runner.hpp"

#include <benchmark/benchmark.h>

#include <fstream>

namespace bench {
namespace {

using game::Count;

constexpr Count startMetres = 100, midMetres = 2000, farMetres = 4000;
constexpr Count farLeeway = 400; ///< For the steps measured there, and a power-up before them.
constexpr int measuredSteps = 600, measuredFrames = 240, retries = 100;

/// A good player's taps on the real track, each with the step of the run in which it arrives. One seed and one input
/// always give the same game, so these taps take another game just as far, without looking.
struct Journey {
    struct Tap {
        int step;
        stage::Point position;
    };
    std::vector<Tap> taps;
    int steps = 0;

    /// Played once, for every benchmark: the player who looks where to jump takes many times as long as the game.
    static const Journey& toFar() {
        static const Journey journey = record(farMetres + farLeeway);
        return journey;
    }

    static Journey record(Count metres) {
        Journey journey;
        player::Player player;
        player.startRun();
        const stage::Bounds screen = player.app.stage.screenBounds();
        const auto watcher = player.app.stage.root().add<stage::Rect>(screen.size());
        watcher->moveTo({(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2});
        watcher->isVisible = false;
        watcher->isHitTestable = true;
        watcher->onTouch = [&](const stage::TouchEvent& event) {
            if (event.phase == stage::TouchPhase::began)
                journey.taps.push_back({journey.steps, event.position});
            return false;
        };
        player::Runner runner(player);
        for (; player.state.distanceval < metres && player.globals.playerRunning; ++journey.steps)
            runner.step();
        return journey;
    }
};

/// The real game at the phone's size, played by the journey's taps.
class Replay {
public:
    explicit Replay(const Journey& journey = Journey::toFar()) : journey(journey) { player.startRun(); }

    void step() {
        if (next < journey.taps.size() && journey.taps[next].step == steps)
            player.host.tap(journey.taps[next++].position);
        player.host.step();
        ++steps;
    }

    /// False if he has crashed on the way, which only a game that differs from the recorded one does.
    bool runTo(Count metres) {
        return runWhile([&] { return player.state.distanceval < metres; });
    }

    /// Then on, until he runs at the normal pace without a power-up, in which obstacles fly.
    bool runPlainlyFrom(Count metres) {
        const game::Globals& globals = player.globals;
        return runTo(metres) &&
               runWhile([&] { return globals.invulnerablity || globals.playerSpeed != game::normalPace.playerSpeed; });
    }

    void draw() {
        player.host.drawGame();
        SDL_RenderFlush(&player.host.sdlRenderer());
    }

    player::Player player;

private:
    bool runWhile(const std::function<bool()>& condition) {
        while (condition() && player.globals.playerRunning && steps < journey.steps)
            step();
        return player.globals.playerRunning && !condition();
    }

    const Journey& journey;
    std::size_t next = 0;
    int steps = 0;
};

bool reaches(benchmark::State& state, bool hasReached) {
    if (hasReached)
        return true;
    state.SkipWithError("the replayed run differs from the recorded one");
    return false;
}

/// The frames of one game at mid-run, and the same frames sent to the renderer as lists of quads made beforehand.
/// A busy machine changes its pace from one second to the next, so the two are drawn in turns, and only one is timed.
void frames(benchmark::State& state, bool timesGame) {
    Replay game, bare;
    if (!reaches(state, game.runTo(midMetres) && bare.runTo(midMetres)))
        return;
    std::vector<std::vector<stage::Quad>> lists(measuredFrames);
    for (auto& list : lists) {
        bare.step();
        const auto quads = bare.player.app.stage.draw();
        list.assign(quads.begin(), quads.end());
    }
    host::Headless& host = bare.player.host;
    const stage::Color background = bare.player.app.stage.background;
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> gameTime{}, bareTime{};
    std::size_t shown = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        const auto start = Clock::now();
        game.step();
        game.draw();
        const auto between = Clock::now();
        host.renderer.clear(background);
        host.renderer.draw(lists[shown++ % lists.size()]);
        SDL_RenderFlush(&host.sdlRenderer());
        const auto end = Clock::now();
        gameTime += between - start;
        bareTime += end - between;
        state.SetIterationTime(std::chrono::duration<double>(timesGame ? between - start : end - between).count());
    }
    state.counters["game_per_bare"] = gameTime / bareTime;
}

/// A step near the start and one far on, likewise taken in turns. Each begins at the normal pace.
void steps(benchmark::State& state, bool timesFar) {
    Replay start, far;
    if (!reaches(state, start.runPlainlyFrom(startMetres) && far.runPlainlyFrom(farMetres)))
        return;
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> startTime{}, farTime{};
    for ([[maybe_unused]] const auto iteration : state) {
        const auto begin = Clock::now();
        start.step();
        const auto between = Clock::now();
        far.step();
        const auto end = Clock::now();
        startTime += between - begin;
        farTime += end - between;
        state.SetIterationTime(std::chrono::duration<double>(timesFar ? end - between : between - begin).count());
    }
    state.counters["far_per_start"] = farTime / startTime;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(line.find_first_not_of(' ', 6)));
    return 0;
}

/// A retry, as the panel's button makes it: the level goes, and is built again on a fresh track.
void retry(player::Player& player) {
    player.app.changeScene(game::scene::level);
    player.waitUntil([&] { return player.scene() == game::scene::transit; });
    player.waitUntil([&] { return player.scene() == game::scene::level && player.globals.playerRunning; });
}

void buildLevel(benchmark::State& state) {
    player::Player player;
    player.startRun();
    retry(player);
    const long before = residentKilobytes();
    for ([[maybe_unused]] const auto iteration : state)
        retry(player);
    state.counters["resident_MB"] = residentKilobytes() / 1024.0;
    state.counters["growth_kB"] = static_cast<double>(residentKilobytes() - before);
}

/// A busy machine only ever adds to a time, so the least of several games is the steadiest figure, and the one to
/// compare.
void measureSeveral(benchmark::internal::Benchmark* benchmark, int count, int repetitions, benchmark::TimeUnit unit) {
    benchmark->Iterations(count)->Repetitions(repetitions)->ReportAggregatesOnly()->Unit(unit);
    benchmark->ComputeStatistics(
        "least", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
}

} // namespace

void registerGameBenchmarks(const Plan& plan) {
    using benchmark::RegisterBenchmark;
    const auto several = [&](benchmark::internal::Benchmark* benchmark, int count, int repetitions,
                             benchmark::TimeUnit unit) {
        measureSeveral(benchmark->UseManualTime(), plan.iterations(count), plan.repetitions(repetitions), unit);
    };
    several(RegisterBenchmark("Frame/game", frames, true), measuredFrames, 3, benchmark::kMillisecond);
    several(RegisterBenchmark("Frame/bare", frames, false), measuredFrames, 3, benchmark::kMillisecond);
    several(RegisterBenchmark("Step/start", steps, false), measuredSteps, 5, benchmark::kMicrosecond);
    several(RegisterBenchmark("Step/far", steps, true), measuredSteps, 5, benchmark::kMicrosecond);
    RegisterBenchmark("Build/level", buildLevel)->Iterations(plan.iterations(retries))->Unit(benchmark::kMillisecond);
}

} // namespace bench
