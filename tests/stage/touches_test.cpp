/*
 * Checks how queued touches find their listeners: the order in which objects are offered one, what
 * can be hit, and how focus, taps and several fingers change that. Each test builds rectangles on
 * the fixture's stage, queues phases at given points, and lets a step deliver them. The listeners
 * log into local variables, so the tests that loop over cases remove their objects before those
 * variables go.
 */
#include "stage/shapes.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Touch = StageTest;
using testing::ElementsAre;
using testing::ElementsAreArray;

// A touch climbs from the topmost hit object to its parent before it tries what lies beneath. So
// `group` comes between its children `top` and `under`, and is offered the touch once although
// both are hit.
TEST_F(Touch, GoesFromTheTopObjectDownAndFromChildToParentUntilTaken) {
    struct Case {
        const char* taker;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"top", {"top"}},
        {"group", {"top", "group"}},
        {"under", {"top", "group", "under"}},
        {"back", {"top", "group", "under", "back"}},
        {"nobody", {"top", "group", "under", "back"}},
    };
    for (const Case& touch : cases) {
        std::vector<std::string> offered;
        const auto listen = [&](DisplayObject& object, const char* name) {
            // `name` is copied because it is a parameter that ends with the call of `listen`,
            // while the listener lives on until the objects are removed.
            object.onTouch = [&offered, &touch, name](const TouchEvent& event) {
                // The release may be offered too; noting it would list names twice.
                if (event.phase == TouchPhase::began)
                    offered.emplace_back(name);
                return std::string_view(name) == touch.taker;
            };
        };
        const auto back = stage.root().add<Rect>(Size{100, 100});
        const auto group = stage.root().add<Group>();
        const auto under = group->add<Rect>(Size{50, 50});
        // Lies beside the touch, as does the small one added last. That one is above `top`, so it
        // would be asked first, and throw, if bounds were ignored.
        group->add<Rect>(Size{50, 50})->x = 200;
        const auto top = group->add<Rect>(Size{50, 50});
        group->add<Rect>(Size{10, 10})->onTouch = [&](const TouchEvent&) -> bool { throw std::logic_error("missed"); };
        listen(*back, "back"), listen(*group, "group"), listen(*under, "under"), listen(*top, "top");
        stage.touches.queue(TouchPhase::began, {20, 20});
        stage.touches.queue(TouchPhase::ended, {20, 20});
        stage.step();
        EXPECT_THAT(offered, ElementsAreArray(touch.offered)) << touch.taker;
        // The listeners refer to this round's `offered` and `touch`, and must not be there for the
        // next round.
        stage.root().removeChildren();
    }
    EXPECT_EQ(stage.errors.count(), 0);
}

// Being hit-testable outweighs being hidden, whether the flag is on the target or on the hidden
// group around it. An alpha of 0 counts as hidden, while 0.01 is still seen.
TEST_F(Touch, ReachesOnlyWhatCanBeSeenOrIsHitTestable) {
    struct Case {
        const char* what;
        std::function<void(Group& parent, Rect& target)> change;
        bool reached;
    };
    const Case cases[] = {
        {"seen", [](Group&, Rect&) {}, true},
        {"hidden", [](Group&, Rect& target) { target.isVisible = false; }, false},
        {"transparent", [](Group&, Rect& target) { target.alpha = 0; }, false},
        {"nearly transparent", [](Group&, Rect& target) { target.alpha = 0.01; }, true},
        {"in a hidden group", [](Group& parent, Rect&) { parent.isVisible = false; }, false},
        {"in a transparent group", [](Group& parent, Rect&) { parent.alpha = 0; }, false},
        {"hidden but hit-testable", [](Group&, Rect& target) { target.isVisible = false, target.isHitTestable = true; },
         true},
        {"hit-testable in a hidden group",
         [](Group& parent, Rect& target) { parent.isVisible = false, target.isHitTestable = true; }, true},
        {"in a hidden hit-testable group",
         [](Group& parent, Rect&) { parent.isVisible = false, parent.isHitTestable = true; }, true},
        {"elsewhere", [](Group&, Rect& target) { target.x = 100; }, false},
        {"turned away", [](Group&, Rect& target) { target.rotation = 90; }, false},
        {"squashed flat", [](Group&, Rect& target) { target.xScale = 0; }, false},
        {"outside a container", [](Group& parent, Rect&) { parent.x = 60; }, false},
    };
    for (const auto& [what, change, reached] : cases) {
        const auto clip = stage.root().add<Container>(Size{100, 100});
        const auto parent = clip->add<Group>();
        const auto target = parent->add<Rect>(Size{40, 10});
        bool touched = false;
        target->onTouch = [&](const TouchEvent&) { return touched = true; };
        change(*parent, *target);
        // The point lies 15 along the target's length of 40. Turned by 90 degrees, the target has
        // only its height of 10 in that direction, so the tap misses.
        tapAt({15, 0});
        EXPECT_EQ(touched, reached) << what;
        clip->removeSelf();
    }
}

// The first touch moves and ends over "b", yet "a" hears it all, for it took the focus. The second
// begins on "b", which takes none, so its move goes to whatever is under the finger: "a1". The
// digits are the phases: 0 began, 1 moved, 2 ended. Neither touch makes a tap.
TEST_F(Touch, FocusKeepsTheRestOfATouchWithItsTargetUntilItEnds) {
    std::vector<std::string> heard;
    const auto button = [&](const char* name, double x, bool focuses) {
        const auto rect = stage.root().add<Rect>(Size{40, 40});
        rect->x = x;
        rect->onTouch = [&heard, name, focuses, this](const TouchEvent& event) {
            heard.push_back(name + std::to_string(static_cast<int>(event.phase)));
            if (focuses && event.phase == TouchPhase::began)
                stage.touches.takeFocus(event);
            return true;
        };
        // The comma makes the listener return true after logging, and so take the tap.
        rect->onTap = [&heard, name](const TapEvent&) { return heard.push_back(name + std::string(" tap")), true; };
    };
    button("a", 0, true);
    button("b", 100, false);
    stage.touches.queue(TouchPhase::began, {0, 0});
    stage.touches.queue(TouchPhase::moved, {100, 0});
    stage.touches.queue(TouchPhase::ended, {100, 0});
    stage.touches.queue(TouchPhase::began, {100, 0});
    stage.touches.queue(TouchPhase::moved, {0, 0});
    stage.step();
    EXPECT_THAT(heard, ElementsAre("a0", "a1", "a2", "b0", "a1"));
}

// The second tap is 4 units and some 5 steps from the first, and counts as 2. The third comes
// after 25 steps and the fourth lands 46 units away, so both start again at 1. The last touch
// strays by 30 units and is no tap, although it ends where it began.
TEST_F(Touch, TapsCountWhileTheyFollowCloselyAndAStrayingTouchIsNone) {
    std::vector<int> taps;
    stage.root().add<Rect>(Size{400, 800})->onTap = [&](const TapEvent& tap) {
        return taps.push_back(tap.numTaps), true;
    };
    tapAt({50, 50});
    steps(5);
    tapAt({54, 50});
    steps(25);
    tapAt({54, 50});
    tapAt({100, 50});
    stage.touches.queue(TouchPhase::began, {50, 50});
    stage.touches.queue(TouchPhase::moved, {80, 50});
    stage.touches.queue(TouchPhase::ended, {50, 50});
    stage.step();
    EXPECT_THAT(taps, ElementsAre(1, 2, 1, 1));
}

// Finger 2 is ignored while finger 1 is down. When finger 1 begins again without having ended, its
// listener first hears the old touch cancelled, so that each beginning it hears is closed before
// the next.
TEST_F(Touch, OnlyTheFirstFingerCountsWithoutMultitouchAndALostReleaseIsCancelled) {
    std::vector<std::pair<int, TouchPhase>> heard;
    stage.root().add<Rect>(Size{400, 800})->onTouch = [&](const TouchEvent& event) {
        heard.emplace_back(event.id, event.phase);
        return true;
    };
    stage.touches.queue(TouchPhase::began, {10, 10}, 1);
    stage.touches.queue(TouchPhase::began, {20, 10}, 2);
    stage.touches.queue(TouchPhase::moved, {20, 10}, 2);
    stage.touches.queue(TouchPhase::began, {30, 10}, 1);
    stage.step();
    using enum TouchPhase;
    EXPECT_THAT(heard, ElementsAre(std::pair(1, began), std::pair(1, cancelled), std::pair(1, began)));

    // Finger 1 is still down from above, so finger 2 is heard here only because multitouch is on.
    heard.clear();
    stage.touches.multitouch = true;
    stage.touches.queue(TouchPhase::began, {20, 10}, 2);
    stage.touches.queue(TouchPhase::ended, {20, 10}, 2);
    stage.step();
    EXPECT_THAT(heard, ElementsAre(std::pair(2, began), std::pair(2, ended)));
}

} // namespace
} // namespace stage
