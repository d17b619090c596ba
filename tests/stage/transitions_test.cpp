/*
 * Checks the values that transitions give an object along the way, and how they complete, lose
 * their target or are cancelled. With 100 ms being 6 steps, the tests stop after 3 to look at the
 * halfway value. Completion callbacks count or log into local variables, which shows both what
 * ended and what was silenced.
 */
#include "stage/shapes.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Tweens = StageTest;
using testing::ElementsAre;

// The elastic easing overshoots: halfway it is at 1 + 2^-5 * sin(150 degrees), which is 1 + 1/64
// of the way.
TEST_F(Tweens, FollowTheirEasingAndEndExactlyOnTheGoal) {
    struct Case {
        Easing easing;
        double halfway;
    };
    for (const auto& [easing, halfway] : {Case{Easing::linear, 50}, Case{Easing::inQuad, 25}, Case{Easing::outQuad, 75},
                                          Case{Easing::inOutQuad, 50}, Case{Easing::outElastic, 100 + 100.0 / 64}}) {
        const auto ball = stage.root().add<Rect>(Size{4, 4});
        ball->moveTo({0, 7});
        int completed = 0;
        stage.transitions.to(
            ball, {.x = 100, .alpha = 0, .time = 100ms, .easing = easing, .onComplete = [&] { ++completed; }});
        steps(3);
        EXPECT_NEAR(ball->x, halfway, 1e-9) << static_cast<int>(easing);
        steps(3);
        // Compared exactly, unlike the halfway value: the end must be the goal itself and not a
        // rounded sum. No `y` was given, so it stays 7.
        EXPECT_EQ(ball->position(), (Point{100, 7})) << static_cast<int>(easing);
        EXPECT_EQ(ball->alpha, 0);
        // Steps past the end, to show that completion is not reported again.
        steps(3);
        EXPECT_EQ(completed, 1);
        ball->removeSelf();
    }
    EXPECT_EQ(stage.transitions.size(), 0);
}

// The delay ends on step 6, when x is 40, and 3 steps later it is halfway from there to 100, at
// 70. Had the start been read at the call, it would be 55.
TEST_F(Tweens, ADelayedOneReadsItsStartWhenTheDelayEnds) {
    const auto ball = stage.root().add<Rect>(Size{4, 4});
    ball->x = 10;
    stage.transitions.to(ball, {.x = 100, .time = 100ms, .delay = 100ms});
    steps(3);
    EXPECT_EQ(ball->x, 10);
    ball->x = 40;
    steps(3);
    EXPECT_EQ(ball->x, 40);
    steps(3);
    EXPECT_EQ(ball->x, 70);
}

TEST_F(Tweens, OneWhoseTargetIsGoneEndsSilently) {
    const auto ball = stage.root().add<Rect>(Size{4, 4});
    bool completed = false;
    const Transition moving = stage.transitions.to(ball, {.x = 100, .onComplete = [&] { completed = true; }});
    steps(3);
    ball->removeSelf();
    steps(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(moving.isActive());
    EXPECT_EQ(stage.transitions.size(), 0);
    // The handle keeps the removed ball usable as an argument, but a transition on it does not
    // start.
    EXPECT_FALSE(stage.transitions.to(ball, {.x = 0}).isActive());
}

TEST_F(Tweens, AreCancelledByTagOrAllAtOnceAlsoFromInsideOne) {
    const auto ball = stage.root().add<Rect>(Size{4, 4});
    std::vector<std::string> completed;
    const auto tween = [&](const std::string& tag, Millis time, const std::function<void()>& then = {}) {
        // `tag` and `then` are copied, since they are parameters and the callback runs long after
        // this call.
        return stage.transitions.to(ball, {.y = 100, .time = time, .tag = tag, .onComplete = [&, tag, then] {
                                               completed.push_back(tag);
                                               if (then)
                                                   then();
                                           }});
    };
    // Completes on step 3, before "hop" would on step 6. "other" runs just as long but has another
    // tag, and completes.
    tween("short", 50ms, [&] { stage.transitions.cancel("hop"); });
    const Transition hop = tween("hop", 100ms), other = tween("other", 100ms);
    steps(10);
    EXPECT_THAT(completed, ElementsAre("short", "other"));
    EXPECT_FALSE(hop.isActive());

    tween("a", 100ms, [&] { stage.transitions.cancelAll(); });
    tween("b", 100ms);
    // Cancelled before any step, "a" never gets to its own cancelAll, so "b" completes.
    stage.transitions.cancel("a");
    steps(10);
    EXPECT_THAT(completed, ElementsAre("short", "other", "b"));
    tween("c", 100ms);
    stage.transitions.cancelAll();
    steps(10);
    EXPECT_EQ(completed.size(), 3);
}

} // namespace
} // namespace stage
