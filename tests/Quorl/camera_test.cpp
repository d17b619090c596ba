/*
 * Checks how a map's camera turns a focus object or a fixed point into layer positions. Each test
 * builds a small map of three object layers, sets a target and runs updates, then compares the
 * view point or the layers' offsets with values worked out by hand. The view point starts at (120,
 * 200), where the layers stand at 0.
 */
#include "map_fixture.hpp"

namespace quorl {
namespace {

using namespace files;
using stage::Point;

struct Cameras : MapTest {
    stage::Handle<Map> buildLayers() {
        // One layer follows fully, one at half the distance in x only, and one not at all.
        return build(map(1, 1,
                         {objectLayer("near", {}), objectLayer("far", {}, properties({{"xParallax", "0.5"}})),
                          objectLayer("fixed", {}, properties({{"cameraTrackingEnabled", "false"}}))}));
    }

    stage::Handle<stage::Rect> focus = stage.root().add<stage::Rect>(stage::Size{6, 6});
};

TEST_F(Cameras, SnapsOntoItsFocusAndThenFollowsByTheTrackingLevel) {
    const auto built = buildLayers();
    built->setDamping(25);
    // Damping is the inverse of the tracking level: 1 / 25 is 0.04, and a level of 0.1 reads back
    // as 10.
    EXPECT_DOUBLE_EQ(built->getTrackingLevel(), 0.04);
    built->setTrackingLevel(0.1);
    focus->moveTo({320, 300});
    built->setCameraFocus(focus);
    // The focus is (200, 100) away from the starting view point, so `near` moves by all of it and
    // `far` by half in x.
    EXPECT_EQ(built->layer("near").position(), (Point{-200, -100}));
    EXPECT_EQ(built->layer("far").position(), (Point{-100, -100}));
    EXPECT_EQ(built->layer("fixed").position(), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(built->getDamping(), 10);

    focus->x += 100;
    run(*built, 2);
    // The target is now -300. A tenth of the distance left is covered each step: -200, -210, -219.
    EXPECT_DOUBLE_EQ(built->layer("near").x, -219);

    built->enableFocusTracking(false);
    focus->x += 100;
    built->snapCamera();
    EXPECT_EQ(built->getViewpoint(), (Point{420, 300}));
}

TEST_F(Cameras, WithoutSnapOrWithAFixedPointTheLayersWaitForTheUpdates) {
    const auto built = buildLayers();
    built->setCameraFocus(focus, true);
    EXPECT_EQ(built->getViewpoint(), (Point{120, 200}));
    built->setViewpoint(130.6, 199.6);
    EXPECT_EQ(built->getCameraFocus(), std::nullopt);
    EXPECT_EQ(built->layer("near").x, 0);
    run(*built, 1);
    // At the default level of 1 one update covers the whole way, and the 10.6 and -0.4 come out as
    // whole units.
    EXPECT_EQ(built->layer("near").position(), (Point{-11, 0}));
}

TEST_F(Cameras, RoundingActsFromTheNextBuildAndStopsShortOfTheTarget) {
    const auto smooth = buildLayers();
    engine.setPreference("enableCameraRounding", true);
    const auto rounded = buildLayers();
    for (const auto& built : {smooth, rounded}) {
        built->setTrackingLevel(0.1);
        built->setViewpoint(20, 200);
        run(*built, 200);
    }
    EXPECT_NEAR(smooth->layer("near").x, 100, 1e-3);
    // Near the end a step is rounded away: from 95 it reaches 95.5, which rounds to 96, but from
    // 96 it reaches 96.4 and stays there.
    EXPECT_EQ(rounded->layer("near").x, 96);
}

TEST_F(Cameras, ALayersOffsetIsAddedOnEveryUpdate) {
    const auto built = buildLayers();
    built->setTrackingLevel(0.5);
    built->layer("near").setCameraOffset(3, 4);
    built->layer("near").setCameraOffset({}, 5);
    run(*built, 100);
    // The offset is added after half the distance is covered, so x settles where x = x / 2 + 3, at
    // 6, and y likewise at 10.
    EXPECT_EQ(built->layer("near").position(), (Point{6, 10}));
    EXPECT_THROW(built->layer("fixed").setCameraOffset(1, 1), Error);
}

TEST_F(Cameras, BoundsHoldTheViewPointAndScaleWithTheMap) {
    const auto built = buildLayers();
    built->setCameraFocus(focus);
    const auto viewFor = [&](double x) {
        focus->x = x;
        built->updateView();
        return built->getViewpoint().x;
    };
    // Given the wrong way round, the limits are put in order.
    built->setCameraBounds({.xMin = 500, .xMax = 100});
    EXPECT_EQ((std::pair{viewFor(0), viewFor(900)}), std::pair(100.0, 500.0));

    built->xScale = 2;
    // The numbers fit a half view of 100 units, which scale 2 shrinks to 50, so the limits move
    // out by 50. At 0.25 it grows to 400, the limits would cross at 400 and 200, and the view is
    // held midway at 300.
    EXPECT_EQ((std::pair{viewFor(0), viewFor(900)}), std::pair(50.0, 550.0));
    EXPECT_EQ(built->layer("near").localToContent({550, 0}).x, 120);
    built->xScale = 0.25;
    EXPECT_EQ((std::pair{viewFor(0), viewFor(900)}), std::pair(300.0, 300.0));

    // The limit left out stays at 100, and the infinite one no longer holds the view.
    built->setCameraBounds({.xMax = HUGE_VAL});
    EXPECT_EQ((std::pair{viewFor(0), viewFor(900)}), std::pair(100.0, 900.0));
}

TEST_F(Cameras, TheMasterOffsetShiftsAFocusButDoesNotDriveAFixedPointAway) {
    engine.setPreference("cameraOffsetX", 7);
    const auto built = buildLayers();
    built->setCameraFocus(focus);
    EXPECT_EQ(built->getViewpoint().x, 7);
    built->setViewpoint(50, 0);
    run(*built, 3);
    // Were the offset of 7 added on each update, three of them would have led to 71.
    EXPECT_EQ(built->getViewpoint().x, 50);
}

TEST_F(Cameras, BadCallsChangeNothing) {
    const auto built = buildLayers();
    EXPECT_EQ(errorOf([&] { built->setDamping(0); }),
              "Invalid argument passed to `map.setDamping()`: expected d > 0 but got 0 instead.");
    // A negative damping passes the check for zero and is refused as its inverse, hence the other
    // method's name and the -0.25.
    EXPECT_EQ(errorOf([&] { built->setDamping(-4); }),
              "Invalid argument passed to `map.setTrackingLevel()`: expected t > 0 but got -0.25 instead");
    EXPECT_EQ(errorOf([&] { built->setCameraFocus({}); }), "Invalid focus object passed to `map.setCameraFocus()`");
    EXPECT_EQ(built->getTrackingLevel(), 1);

    engine.setPreference("enableCamera", false);
    EXPECT_THROW(buildLayers()->snapCamera(), Error);
}

} // namespace
} // namespace quorl
