/*
 * Checks what happens when the game's own callbacks throw, or remove the very thing that is
 * calling them. Each case arranges one kind of caller, and the following step sets it off. An
 * ordinary exception is counted and goes to the unhandled listener, or to the console if there is
 * none, and the step carries on; an AssetError leaves the step.
 */
#include "stage/shapes.hpp"
#include "stage/sprite.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Callbacks = StageTest;
using testing::ElementsAre;

TEST_F(Callbacks, AnExceptionOutOfAnyCallbackBecomesTheUnhandledErrorAndTheGameGoesOn) {
    const auto fail = [] { throw std::runtime_error("boom"); };
    const auto box = [&] { return stage.root().add<Rect>(Size{40, 40}); };
    // A subscription ends with its object, so the listener has to be kept here beyond the end of
    // arrange.
    std::vector<Subscription> kept;
    struct Case {
        const char* caller;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"timer", [&] { stage.timers.start(0ms, fail); }},
        {"transition", [&] { stage.transitions.to(box(), {.x = 1, .time = 0ms, .onComplete = fail}); }},
        {"event listener", [&] { kept.push_back(stage.enterFrame.listen(fail)); }},
        {"touch listener",
         [&] {
             // The call throws before true is reached; the true only gives the lambda the result
             // that a touch listener must have.
             box()->onTouch = [&](const TouchEvent&) { return fail(), true; };
             stage.touches.queue(TouchPhase::began, {0, 0});
         }},
        {"touch listener",
         [&] {
             box()->onTap = [&](const TapEvent&) { return fail(), true; };
             // A tap needs both the beginning and the end of a touch. The box lies around the
             // origin, so both hit it.
             stage.touches.queue(TouchPhase::began, {0, 0});
             stage.touches.queue(TouchPhase::ended, {0, 0});
         }},
        {"sprite listener",
         [&] {
             const auto sprite = stage.root().add<Sprite>(strip(2), makeSequences({{"", {1, 2}}}));
             sprite->onSprite = [&](const SpriteEvent&) { fail(); };
             sprite->play();
         }},
        {"collision listener",
         [&] {
             stage.physics.start();
             // Both boxes lie at the origin and overlap, so they collide in the first step. Each
             // has a failing listener and more than one error may come, which is why only the last
             // one heard is looked at.
             for (const auto& body : {box(), box()}) {
                 stage.physics.addBody(*body);
                 body->onCollision = [&](const CollisionEvent&) { fail(); };
             }
         }},
    };
    std::vector<ErrorEvent> heard;
    const Subscription listening =
        stage.errors.unhandled.listen([&](const ErrorEvent& event) { heard.push_back(event); });
    for (const auto& [caller, arrange] : cases) {
        arrange();
        stage.step();
        // The failing caller has to be gone before the second step, or a frame listener would fail
        // again there and heard would not stay empty.
        kept.clear();
        stage.root().removeChildren();
        ASSERT_FALSE(heard.empty()) << caller;
        EXPECT_EQ(heard.back().errorMessage, "boom");
        EXPECT_EQ(heard.back().stackTrace, caller);
        heard.clear();

        bool goesOn = false;
        stage.timers.start(0ms, [&] { goesOn = true; });
        stage.step();
        EXPECT_TRUE(goesOn) << caller;
        EXPECT_TRUE(heard.empty()) << caller;
    }
    // While someone listens, nothing is printed as well.
    EXPECT_TRUE(fake.system.console.empty());
}

TEST_F(Callbacks, MayRemoveOrCancelWhatCalledThemAndAreCalledNoMore) {
    int calls = 0;
    // Declared outside the cases, so that a callback can reset the very subscription or timer that
    // is calling it.
    std::optional<Subscription> subscription;
    std::optional<ScopedTimer> timer;
    Handle<Group> layer;
    const auto box = [&] { return layer->add<Rect>(Size{40, 40}); };
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a timer",
         [&] {
             timer = stage.timers.start(
                 0ms, [&] { ++calls, timer.reset(); }, forever);
         }},
        {"a frame listener", [&] { subscription = stage.enterFrame.listen([&] { ++calls, subscription.reset(); }); }},
        {"a transition",
         [&] {
             const auto moved = box();
             // The handle is captured by value, because the local one is gone by the time the
             // transition completes.
             stage.transitions.to(moved, {.x = 1, .time = 0ms, .onComplete = [&, moved] {
                                              ++calls, moved->removeSelf(), stage.transitions.cancelAll();
                                          }});
         }},
        {"a touch listener",
         [&] {
             const auto touched = box();
             // The listener still uses its captured self after it has set onTouch to null, so the
             // caller must keep the function alive until it returns. The parent that it removes is
             // the layer, and the queued end of the touch must then find nobody.
             touched->onTouch = [&, &self = *touched](const TouchEvent&) {
                 return ++calls, self.onTouch = nullptr, self.parent()->removeSelf(), true;
             };
             stage.touches.queue(TouchPhase::began, {0, 0});
             stage.touches.queue(TouchPhase::ended, {0, 0});
         }},
        {"a collision listener",
         [&] {
             stage.physics.start();
             const auto first = box();
             stage.physics.addBody(*first);
             stage.physics.addBody(*box());
             // Only the first box listens. The two would go on overlapping in the later steps, so
             // a second call would show that the removed body still collides.
             first->onCollision = [&, &self = *first](const CollisionEvent&) { ++calls, self.removeSelf(); };
         }},
    };
    for (const auto& [what, arrange] : cases) {
        layer = stage.root().add<Group>();
        arrange();
        // Three steps, since a repeating timer or a frame listener that was not really cancelled
        // would be called again in the second.
        steps(3);
        EXPECT_EQ(calls, 1) << what;
        calls = 0;
        stage.root().removeChildren();
    }
    EXPECT_EQ(stage.errors.count(), 0);
}

TEST_F(Callbacks, WithoutAListenerOrFromTheListenerItselfAnErrorIsPrintedAndAFatalOneLeavesTheStep) {
    stage.timers.start(0ms, [] { throw std::runtime_error("first"); });
    stage.step();
    // This listener fails in its turn. Its own error is printed instead of being reported to it
    // again, which would never end.
    const Subscription listening = stage.errors.unhandled.listen(
        [](const ErrorEvent& event) { throw std::runtime_error("while reporting " + event.errorMessage); });
    stage.timers.start(0ms, [] { throw std::runtime_error("second"); });
    stage.step();
    EXPECT_THAT(fake.system.console, ElementsAre("Unhandled error in timer: first",
                                                 "Unhandled error in event listener: while reporting second"));
    // The first, the second, and the one thrown while reporting the second, which is the only
    // trace of the second on the console.
    EXPECT_EQ(stage.errors.count(), 3);

    stage.timers.start(0ms, [] { throw AssetError("maps/level.json", "broken"); });
    // The listener is still there, yet the exception comes out of the step to the caller.
    EXPECT_THROW(stage.step(), AssetError);
}

} // namespace
} // namespace stage
