/*
 * Counts allocations while a busy stage runs, to prove that steps and frames which make nothing
 * new allocate nothing. Sprites, particles, physics, a timer, a listener, a transition and sound
 * all run together. Counters show that the main parts really worked during the measurement.
 */
#include "stage/emitter.hpp"
#include "stage/shapes.hpp"
#include "stage/sprite.hpp"
#include "stage_fixture.hpp"
#include "support/allocations.hpp"

namespace stage {
namespace {

using Speed = StageTest;

TEST_F(Speed, AStepAndAFrameInWhichNothingNewIsMadeAllocateNothing) {
    const auto world = stage.root().add<Group>();
    const auto window = world->add<Container>(Size{200, 300});
    window->moveTo({120, 200});
    for (int i = 0; i < 50; ++i)
        window->add<Rect>(Size{8, 8})->moveTo({i * 4.0 - 100, i * 6.0 - 150});
    const auto sprite = world->add<Sprite>(strip(4), makeSequences({{"run", frames("1-4"), 50ms, forever}}));
    // From here on this name hides the frames function, so the sequence has to be built before it.
    int frames = 0;
    sprite->onSprite = [&](const SpriteEvent&) { ++frames; };
    sprite->play();
    world->add<Emitter>("pixparticle.json")->start();

    const auto ball = world->add<Circle>(10);
    ball->moveTo({120, 100});
    const auto floor = world->add<Rect>(Size{240, 10});
    floor->moveTo({120, 390});
    stage.physics.start();
    stage.physics.addBody(*floor, BodyType::staticBody);
    stage.physics.addBody(*ball, BodyType::dynamic, {{.radius = 10, .bounce = 1}});
    int bounces = 0;
    ball->onCollision = [&](const CollisionEvent&) { ++bounces; };

    int ticks = 0;
    const ScopedTimer ticking = stage.timers.start(
        100ms, [&] { ++ticks; }, forever);
    const Subscription counting = stage.enterFrame.listen([&] { world->x = -world->x; });
    // Lasts far longer than the 720 steps, or 12 seconds, of the test, so it never ends while
    // allocations are counted.
    stage.transitions.to(window, {.rotation = 360, .time = 100s});
    stage.audio.play(stage.audio.load("sounds/tune.mp3"), {.loops = endless});

    const auto run = [&](int count) {
        const long before = support::allocations;
        for (int i = 0; i < count; ++i) {
            stage.step();
            stage.draw();
        }
        return support::allocations - before;
    };
    // A warm-up whose count is ignored, so that buffers can grow to their lasting size first.
    run(120);
    EXPECT_EQ(run(600), 0);
    EXPECT_GT(bounces, 4);
    EXPECT_GT(frames, 100);
    // 720 steps at 60 a second are 12 seconds, and so 120 ticks of 100ms.
    EXPECT_EQ(ticks, 120);

    stage.timers.start(0ms, [&] { window->add<Rect>(Size{8, 8}); });
    EXPECT_GT(run(1), 0) << "the count is no count";
}

} // namespace
} // namespace stage
