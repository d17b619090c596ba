/*
 * Checks that animated tiles of one kind share a frame, which one playing tile advances for the
 * others. The tests step the map by a set number of steps and compare frames, while tiles are
 * erased, redrawn, taken out of step or moved to another group.
 */
#include "map_fixture.hpp"

namespace quorl {
namespace {

using namespace files;

/// Three tiles of one animation of four frames.
struct Animation : MapTest {
    void start(const std::string& options) {
        built = build(
            with(filledMap(3, 1), tileProperties({{"0", {{"anim:enabled", "true"}, {"anim:options", options}}}})));
    }

    TileLayer& layer() { return built->tileLayer("Ground"); }
    AnimatedTile& tile(int x) { return *layer().tile(x, 1)->asAnimated(); }
    std::array<int, 3> frames() { return {tile(1).frame(), tile(2).frame(), tile(3).frame()}; }

    /// Each frame lasts six steps.
    const std::string slow = "!!!frames: {5 6 7 8} time: 400";
    stage::Handle<Map> built;
};

TEST_F(Animation, StartsAfterOneFrameTimeTwoFramesOnAndPlaysInStep) {
    start(slow);
    run(*built, 5);
    EXPECT_EQ(frames(), (std::array{1, 1, 1}));
    run(*built, 1);
    // The first change, after 100 ms, goes from frame 1 to 3; the later ones go one frame on.
    EXPECT_EQ(frames(), (std::array{3, 3, 3}));
    EXPECT_EQ(tile(2).sheetFrame(), 7);
    run(*built, 6);
    EXPECT_EQ(frames(), (std::array{4, 4, 4}));
    EXPECT_TRUE(tile(1).isPlaying());
    EXPECT_FALSE(tile(2).isPlaying());

    // A tile drawn anew takes up the shared frame 4 rather than starting at 1.
    layer().erase(3, 3, 1, 1);
    layer().draw(3, 3, 1, 1);
    EXPECT_EQ(tile(3).frame(), 4);
    run(*built, 6);
    EXPECT_EQ(frames(), (std::array{1, 1, 1}));
}

TEST_F(Animation, WithoutATimeAFrameLastsSixtyMillisecondsFromTheFirstTileOn) {
    start(R"(!json!{"start": 2, "count": 4})");
    // 60 ms are 3.6 steps, so the changes come at steps 4 and 8. Step 3 still shows sheet frame 2,
    // step 7 shows 4 and step 8 shows 5.
    run(*built, 3);
    EXPECT_EQ(tile(2).sheetFrame(), 2);
    run(*built, 4);
    EXPECT_EQ(tile(2).sheetFrame(), 4);
    run(*built, 1);
    EXPECT_EQ(tile(2).sheetFrame(), 5);
}

TEST_F(Animation, AnotherTileTakesOverFromAnErasedWatchTile) {
    start(slow);
    run(*built, 12);
    layer().erase(1, 1, 1, 1);
    run(*built, 1);
    EXPECT_TRUE(tile(2).isPlaying());
    // The new player also begins two frames on: from 4 past 1 to 2.
    EXPECT_EQ(tile(3).frame(), 2);

    layer().erase(1, 3, 1, 1);
    // With all three tiles erased, none is left to play.
    run(*built, 20);
    layer().draw(1, 3, 1, 1);
    run(*built, 1);
    EXPECT_TRUE(tile(1).isPlaying());
    EXPECT_EQ(frames(), (std::array{3, 3, 3}));
}

TEST_F(Animation, ATileOutOfStepKeepsItsOwnFrameAcrossErasing) {
    start(slow);
    run(*built, 12);
    tile(1).setSyncAnimation(false);
    run(*built, 1);
    EXPECT_FALSE(tile(1).isPlaying());
    EXPECT_EQ(frames(), (std::array{1, 2, 2}));

    // Tile 1 keeps this 4 while the others go from 2 to 3, and takes the shared frame as soon as
    // it is back in step.
    tile(1).setFrame(4);
    layer().erase(1, 1, 1, 1);
    layer().draw(1, 1, 1, 1);
    run(*built, 6);
    EXPECT_EQ(frames(), (std::array{4, 3, 3}));
    tile(1).setSyncAnimation(true);
    EXPECT_EQ(frames(), (std::array{3, 3, 3}));
}

TEST_F(Animation, APlayingTileEndsWithItsMapEvenInAnotherGroup) {
    start(slow);
    run(*built, 6);
    const stage::Handle<AnimatedTile> watch = tile(1);
    // Outside the map's group, the tile is no longer removed merely as a child of it.
    stage.root().insert(*watch);
    built->destroy();
    built = {};
    watch->setSyncAnimation(false);
    // Two frame times, enough for a timer left running to fire.
    for (int frame = 0; frame < 12; ++frame)
        stage.step();
    EXPECT_FALSE(watch);
}

} // namespace
} // namespace quorl
