/*
 * Pins down on which step timers fire, where 100 ms is 6 steps. Each test starts timers on the
 * fixture's stage, moves it on by whole steps, and compares what the callbacks noted in local
 * variables. Some callbacks start, cancel or remove things while the stage is still serving them.
 */
#include "stage/shapes.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Timing = StageTest;
using testing::ElementsAre;
using testing::ElementsAreArray;

TEST_F(Timing, TimersFireOnTheFirstStepAtOrAfterTheirTimeAndNeverDrift) {
    struct Case {
        const char* what;
        Millis delay;
        int count;
        bool chained;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a chain of 100 ms", 100ms, 10, true, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60}},
        {"a repeat of 100 ms", 100ms, 10, false, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60}},
        {"a repeat of 25 ms", 25ms, 4, false, {2, 3, 5, 6}},
        {"a chain of 25 ms", 25ms, 3, true, {2, 4, 6}},
        {"at once", 0ms, 1, false, {1}},
        {"without end", 250ms, forever, false, {15, 30, 45, 60}},
    };
    for (const Case& timer : cases) {
        std::vector<int> fired;
        const Ticks start = stage.now();
        std::function<void()> note = [&] {
            fired.push_back(static_cast<int>((stage.now() - start).count()));
            // The later links of a chain are held by no ScopedTimer, so the chain has to end by
            // itself within the 60 steps.
            if (timer.chained && static_cast<int>(fired.size()) < timer.count)
                stage.timers.start(timer.delay, note);
        };
        // Declared last, so it stops an endless repeat before `note` and `fired`, which the
        // callback refers to, are destroyed.
        const ScopedTimer first = stage.timers.start(timer.delay, note, timer.chained ? 1 : timer.count);
        steps(60);
        EXPECT_THAT(fired, ElementsAreArray(timer.expected)) << timer.what;
    }
}

// Were a new timer of 0 ms served in the same step, a callback that restarts itself would never
// let that step end.
TEST_F(Timing, ATimerStartedWhileTimersAreServedWaitsForTheNextStep) {
    std::vector<std::string> fired;
    stage.timers.start(0ms, [&] {
        fired.push_back("first");
        stage.timers.start(0ms, [&] { fired.push_back("started by first"); });
    });
    stage.timers.start(0ms, [&] { fired.push_back("second"); });
    stage.step();
    EXPECT_THAT(fired, ElementsAre("first", "second"));
    stage.step();
    EXPECT_THAT(fired, ElementsAre("first", "second", "started by first"));
    EXPECT_EQ(stage.timers.size(), 0);
}

TEST_F(Timing, WhatATouchStartsCountsFromItsOwnStep) {
    int firedAt = 0;
    const auto button = stage.root().add<Rect>(Size{400, 800});
    button->onTouch = [&](const TouchEvent&) {
        stage.timers.start(100ms, [&] { firedAt = static_cast<int>(stage.now().count()); });
        return true;
    };
    steps(3);
    stage.touches.queue(TouchPhase::began, {10, 10});
    steps(10);
    // The touch is served in step 4 and 100 ms are 6 steps more. Counting from the step before
    // would give 9.
    EXPECT_EQ(firedAt, 4 + 6);
}

TEST_F(Timing, AnythingMayBeCancelledOrRemovedFromInsideAnyCallbackItselfIncluded) {
    std::vector<std::string> fired;
    const auto ball = stage.root().add<Rect>(Size{4, 4});
    // Declared ahead of the callbacks, which capture them by reference and use the handles
    // assigned later.
    Timer repeating, victim;
    std::optional<ScopedTimer> scoped;
    int repeats = 0;
    repeating = stage.timers.start(
        50ms,
        [&] {
            fired.push_back("repeating");
            if (++repeats == 2)
                repeating.cancel();
        },
        forever);
    stage.timers.start(50ms, [&] {
        fired.push_back("canceller");
        victim.cancel();
        ball->removeSelf();
        scoped.reset();
    });
    victim = stage.timers.start(50ms, [&] { fired.push_back("victim"); });
    scoped = stage.timers.start(50ms, [&] {
        fired.push_back("scoped");
        ball->translate(1, 1);
    });
    stage.transitions.to(ball, {.x = 100, .time = 100ms, .onComplete = [&] { fired.push_back("transition"); }});
    steps(30);
    // On step 3 all four timers are due, but the canceller runs before the victim and the scoped
    // one. On step 6 the repeating one cancels itself, and the transition would have completed had
    // its ball not been removed.
    EXPECT_THAT(fired, ElementsAre("repeating", "canceller", "repeating"));
    EXPECT_EQ(stage.timers.size(), 0);
    EXPECT_EQ(stage.transitions.size(), 0);
}

} // namespace
} // namespace stage
