/*
 * Checks the tree of display objects from both ends: through the bounds and the order of children
 * that it reports, and through the quads that a draw makes of it. Objects lie around their own
 * middle, in the coordinates of their parent, and the fixture draws each content unit as two
 * pixels. Several tests also count the stage's objects, to show that moving one makes no copy and
 * that removing one leaves nothing behind.
 */
#include "stage/emitter.hpp"
#include "stage/shapes.hpp"
#include "stage_fixture.hpp"

#include <random>

namespace stage {
namespace {

using Display = StageTest;
using testing::ElementsAre;

// From the back to the front, the order in which children() holds them.
std::vector<std::string> namesIn(const Group& group) {
    std::vector<std::string> names;
    for (const auto& child : group.children())
        names.push_back(child->name);
    return names;
}

TEST_F(Display, AGroupIsAsLargeAsItsVisibleChildrenAndAnEmitterHasNoSize) {
    const auto group = stage.root().add<Group>();
    group->moveTo({100, 100});
    const auto tall = group->add<Rect>(Size{10, 20});
    tall->moveTo({-20, 0});
    const auto small = group->add<Rect>(Size{10, 10});
    small->moveTo({30, 5});
    group->add<Emitter>("crashcloud.json")->moveTo({200, 200});
    // In the group's own coordinates, so its place at 100, 100 plays no part. The tall one spans
    // -25 to -15 and the small one 25 to 35; the emitter at 200, 200 would stretch the box if it
    // counted.
    EXPECT_EQ(group->localBounds(), (Bounds{-25, -10, 35, 10}));

    small->isVisible = false;
    EXPECT_EQ(group->localBounds(), (Bounds{-25, -10, -15, 10}));
    EXPECT_EQ(small->localBounds(), (Bounds{-5, -5, 5, 5})) << "its own bounds hold while unseen";
    EXPECT_EQ(small->contentBounds(), (Bounds{125, 100, 135, 110}));
    tall->isVisible = false;
    EXPECT_TRUE(group->localBounds().isEmpty());
}

// The body is 20 by 56. With the anchor 0.5, 1 the middle of its lower edge lies at 100, 200, so
// it spans 90 to 110 across and 144 to 200 down.
TEST_F(Display, AnchoredChildrenPutThatPointOfTheirBoundsAtTheGroupsPlace) {
    struct Case {
        double anchorX, anchorY;
        Bounds expected;
    };
    for (const auto& [anchorX, anchorY, expected] :
         {Case{0, 0, {100, 200, 120, 256}}, Case{1, 1, {80, 144, 100, 200}}, Case{0.5, 1, {90, 144, 110, 200}}}) {
        const auto hero = stage.root().add<Group>();
        hero->anchorChildren = true;
        hero->setAnchor(anchorX, anchorY);
        hero->moveTo({100, 200});
        const auto body = hero->add<Rect>(Size{20, 56});
        EXPECT_EQ(body->contentBounds(), expected) << anchorX << ", " << anchorY;
        EXPECT_EQ(hero->localBounds(), (Bounds{-10, -28, 10, 28})) << "its own coordinates are its children's";

        // The switch works at once on children that are already there: the body's middle, and no
        // longer its anchor point, lies at the group's place.
        hero->anchorChildren = false;
        EXPECT_EQ(body->contentBounds(), (Bounds{90, 172, 110, 228}));
        hero->removeSelf();
    }
}

TEST_F(Display, ChildrenKeepTheirPlacesAsTheyAreMovedAboutAndNoGroupGoesInsideItself) {
    const auto group = stage.root().add<Group>();
    for (const char* name : {"a", "b", "c"})
        group->add<Rect>(Size{1, 1})->name = name;
    // Looks the child up anew at each call, so an index means the order at that moment.
    const auto children = [&](std::size_t i) { return group->children()[i]; };
    children(2)->toBack();
    EXPECT_THAT(namesIn(*group), ElementsAre("c", "a", "b"));
    const auto other = stage.root().add<Group>();
    other->add<Rect>(Size{1, 1})->name = "d";
    group->insertAtBack(*other->children()[0]);
    // Inserting a child that the group already has only moves it: d, c, a, b becomes b, d, c, a.
    group->insertAtBack(*children(3));
    EXPECT_THAT(namesIn(*group), ElementsAre("b", "d", "c", "a"));
    children(1)->removeSelf();
    children(0)->toFront();
    group->swapChildren(0, 1);
    EXPECT_THAT(namesIn(*group), ElementsAre("a", "c", "b"));
    EXPECT_EQ(other->numChildren(), 0);

    const auto inner = group->add<Group>();
    EXPECT_THROW(inner->insert(*group), std::logic_error);
    EXPECT_THROW(group->insert(*group), std::logic_error);
    // The two outer groups, the inner one, and a, b and c; d is gone, and the root does not count.
    EXPECT_EQ(stage.objectCount(), 6);
}

// Makes the same random moves on the group and on a plain vector, and compares the two after each.
// The vector is the model of the right order, so a new kind of move must be made on both.
TEST_F(Display, ChildrenMovedAndRemovedInAnyOrderKeepTheOrderOfTheRest) {
    const auto group = stage.root().add<Group>();
    const auto other = stage.root().add<Group>();
    std::vector<Handle<DisplayObject>> expected;
    const auto expectedNames = [&] {
        std::vector<std::string> names(expected.size());
        std::transform(expected.begin(), expected.end(), names.begin(), [](const auto& child) { return child->name; });
        return names;
    };
    // The fixed seed gives the same moves in every run, so a failure at a given move can be
    // repeated.
    std::mt19937 random(7);
    const auto anyOf = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    for (int move = 0; move < 3000; ++move) {
        const std::size_t count = group->numChildren();
        ASSERT_EQ(count, expected.size());
        const std::size_t pick = count > 0 ? anyOf(count) : 0;
        const auto picked = expected.begin() + static_cast<std::ptrdiff_t>(pick);
        // An empty group can only be added to. Otherwise two cases in seven add and two remove, so
        // the number of children wanders instead of growing steadily.
        switch (count > 0 ? anyOf(7) : 0) {
        case 0:
            expected.emplace_back(group->add<Rect>(Size{1, 1}));
            expected.back()->name = std::to_string(move);
            break;
        case 1:
            other->add<Rect>(Size{1, 1})->name = std::to_string(move);
            // The other group is empty before and after each such move, so its child 0 is the new
            // one. It comes in from another parent, unlike in case 0.
            expected.insert(expected.begin(), other->children()[0]);
            group->insertAtBack(*expected.front());
            break;
        case 2:
        case 3:
            (*picked)->removeSelf();
            expected.erase(picked);
            break;
        case 4:
            (*picked)->toFront();
            // Takes the picked one to the end and closes the gap: with b picked, a b c d becomes a
            // c d b.
            std::rotate(picked, picked + 1, expected.end());
            break;
        case 5:
            (*picked)->toBack();
            // The mirror image: with c picked, a b c d becomes c a b d.
            std::rotate(expected.begin(), picked, picked + 1);
            break;
        default: group->swapChildren(pick, count - 1); std::swap(*picked, expected.back());
        }
        ASSERT_EQ(namesIn(*group), expectedNames()) << "after move " << move;
    }
    // Down to none, from anywhere, so that the spare places at the front outgrow the children and are given back.
    while (!expected.empty()) {
        const auto picked = expected.begin() + static_cast<std::ptrdiff_t>(anyOf(expected.size()));
        (*picked)->removeSelf();
        expected.erase(picked);
        ASSERT_EQ(namesIn(*group), expectedNames()) << expected.size() << " left";
    }
    group->add<Rect>(Size{1, 1})->name = "last";
    // The argument is added at the front first, so this moves a child within its own group just
    // after the group was emptied.
    group->insertAtBack(*group->add<Rect>(Size{1, 1}));
    group->children().front()->name = "first";
    EXPECT_THAT(namesIn(*group), ElementsAre("first", "last"));
    EXPECT_EQ(stage.objectCount(), 4);
}

TEST_F(Display, AHandleToARemovedObjectIsEmptyAndWhatIsDoneThroughItIsHarmless) {
    const auto group = stage.root().add<Group>();
    const auto child = group->add<Rect>(Size{10, 10});
    // A second handle, of the base type, must become empty together with the first.
    const Handle<DisplayObject> asBase = child;
    stage.physics.addBody(*child);
    child->onTouch = [](const TouchEvent&) { return true; };
    group->removeSelf();
    EXPECT_FALSE(group);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(child->onTouch);
    EXPECT_EQ(stage.physics.bodyCount(), 0);

    // What a late timer might do.
    child->moveTo({5, 5});
    child->removeSelf();
    stage.root().insert(*child);
    stage.physics.addBody(*child);
    EXPECT_FALSE(group->add<Rect>(Size{1, 1})) << "what is added to a removed group is removed at once";
    EXPECT_EQ(stage.objectCount(), 0);
    EXPECT_EQ(stage.physics.bodyCount(), 0);
    // Unlike a handle whose object was removed, which is still used above, one that never had an
    // object throws.
    EXPECT_THROW(*Handle<Rect>(), std::logic_error);
}

TEST_F(Display, AContainerClipsItsChildrenToItsRectangleAndNestedOnesToBoth) {
    const auto outer = stage.root().add<Container>(Size{100, 100});
    outer->moveTo({120, 200});
    for (const double x : {0, 45, 200})
        outer->add<Rect>(Size{20, 20})->x = x;
    const auto inner = outer->add<Container>(Size{100, 100});
    inner->moveTo({50, 50});
    inner->add<Rect>(Size{80, 80});

    const auto quads = stage.draw();
    ASSERT_EQ(quads.size(), 3) << "what lies wholly outside is dropped";
    // The outer container spans 70 to 170 across and 150 to 250 down, which doubled gives this
    // clip. The child at 45 sticks out past the edge at 50 and is still drawn, under the same
    // clip.
    EXPECT_EQ(quads[0].clip, (PixelRect{140, 300, 200, 200}));
    EXPECT_EQ(quads[1].clip, quads[0].clip);
    // The inner container starts at 120, 200 and would reach 220, 300, but the outer one cuts it
    // off at 170, 250.
    EXPECT_EQ(quads[2].clip, (PixelRect{240, 400, 100, 100}));
    // A second draw gives the same, so no clip is left over from the first.
    EXPECT_EQ(stage.draw().size(), 3);
}

TEST_F(Display, WhatCannotBeSeenCostsNoDrawCall) {
    struct Case {
        const char* what;
        std::function<void(Group& layer, Rect& rect)> change;
        std::size_t quads;
    };
    const Case cases[] = {
        {"seen", [](Group&, Rect&) {}, 1},
        {"hidden", [](Group&, Rect& rect) { rect.isVisible = false; }, 0},
        {"transparent", [](Group&, Rect& rect) { rect.alpha = 0; }, 0},
        {"clear", [](Group&, Rect& rect) { rect.fillColor.a = 0; }, 0},
        {"in a hidden group", [](Group& layer, Rect&) { layer.isVisible = false; }, 0},
        {"in a transparent group", [](Group& layer, Rect&) { layer.alpha = 0; }, 0},
        {"off the screen", [](Group&, Rect& rect) { rect.x = -30; }, 0},
        {"in a group off the screen", [](Group& layer, Rect&) { layer.y = 500; }, 0},
        {"far off", [](Group&, Rect& rect) { rect.x = 1e300; }, 0},
        {"partly seen", [](Group&, Rect& rect) { rect.x = -5; }, 1},
    };
    // A rectangle 20 wide at x = -30 ends at -20 and is dropped; at x = -5 it reaches 5 and is
    // kept.
    for (const auto& [what, change, quads] : cases) {
        const auto layer = stage.root().add<Group>();
        const auto rect = layer->add<Rect>(Size{20, 20});
        rect->moveTo({100, 100});
        change(*layer, *rect);
        EXPECT_EQ(stage.draw().size(), quads) << what;
        layer->removeSelf();
    }

    const auto crowd = stage.root().add<Group>();
    for (int i = 0; i < 1000; ++i)
        crowd->add<Rect>(Size{4, 4})->isVisible = i == 500;
    EXPECT_EQ(stage.draw().size(), 1);
}

// The first rectangle ends at 8.495, which is pixel 16.99, and the second begins there. Both must
// put that edge on the same whole pixel, or a gap or an overlap would show between them.
TEST_F(Display, NeighboursShareTheirEdgesPixelWhereverTheyLie) {
    for (int i = 0; i < 20; ++i)
        stage.root().add<Rect>(Size{10.25, 10})->moveTo({3.37 + 10.25 * i, 20.1});
    const auto quads = stage.draw();
    ASSERT_EQ(quads.size(), 20);
    for (std::size_t i = 1; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].corners[0].x, quads[i - 1].corners[1].x) << i;
        EXPECT_EQ(quads[i].corners[0].x, std::round(quads[i].corners[0].x));
    }
}

TEST_F(Display, APictureIsDecodedOnceForEverySheetOfIt) {
    fake.graphics.sizes["pair.png"] = {64, 32};
    // The picture is 64 by 32 pixels but the cut calls it 32 by 16 units, so each unit is two
    // pixels, and frame 2 at unit 16 starts at pixel 32. Without a cut a unit is one pixel.
    const ImageSheet whole(stage, "pair.png"), halves(stage, SheetCut{"pair.png", {16, 16}, 2, {32, 16}});
    stage.root().add<Image>("pair.png");
    EXPECT_EQ(fake.graphics.loads, 1);
    EXPECT_EQ(halves.look(2).source, (PixelRect{32, 0, 32, 32})) << "the file is twice the content's size";
    EXPECT_EQ(halves.frameSize(2), (Size{16, 16}));
    EXPECT_EQ(whole.frameSize(1), (Size{64, 32}));
    EXPECT_THAT(
        [&] {
            // Called 32 by 32 units, the picture would have two pixels to the unit across but only
            // one down, so the cut is refused.
            ImageSheet(stage, SheetCut{"pair.png", {16, 16}, 2, {32, 32}});
        },
        testing::ThrowsMessage<AssetError>(testing::HasSubstr("pair.png")));
}

TEST_F(Display, TheContentIsScaledEvenlyAndCentredOnAWiderScreen) {
    support::FakeDevice wide;
    wide.device.info.pixelWidth = 600;
    Stage letterboxed(wide.device, {240, 400});
    // At two pixels to the unit the content takes 480 of the 600 pixels. The other 120 are shared
    // by the two sides: 60 pixels, or 30 units, each.
    EXPECT_EQ(letterboxed.screenBounds(), (Bounds{-30, 0, 270, 400}));
    EXPECT_EQ(letterboxed.pixelToContent({60, 0}), (Point{0, 0}));
    letterboxed.root().add<Rect>(Size{20, 20})->moveTo({10, 10});
    const auto quads = letterboxed.draw();
    ASSERT_EQ(quads.size(), 1);
    EXPECT_EQ(quads[0].corners[0], (Point{60, 0}));
    EXPECT_EQ(quads[0].corners[2], (Point{100, 40}));
}

} // namespace
} // namespace stage
