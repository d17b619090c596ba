/*
 * Tests how physics bodies and the display objects that carry them act on each other. The fixture
 * drops a box on a static floor and writes the contacts heard by either object into one list, so a
 * single touch gives two entries. A test can set a further reaction that runs inside the listener.
 * The tests then step the stage and compare the list, the positions and the number of bodies.
 */
#include "stage/shapes.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

/// A floor at y 300 and a box of 20 units resting on it, or about to.
class Bodies : public StageTest {
protected:
    Bodies() {
        stage.physics.start();
        floor->moveTo({120, 310});
        stage.physics.addBody(*floor, BodyType::staticBody, {{.bounce = 0}});
        drop();
        for (const auto& object : {floor, box})
            object->onCollision = [this](const CollisionEvent& event) {
                heard.push_back(event.target.name +
                                (event.phase == CollisionEvent::Phase::began ? " meets " : " leaves ") +
                                event.other.name);
                // Calling an empty std::function would throw, and several tests set no reaction.
                if (then)
                    then(event);
            };
        floor->name = "floor", box->name = "box";
    }

    /// Without a bounce, so that it meets the floor once.
    void drop() {
        // The box's lower edge starts at 260, 40 units above the floor's top at 300. At rest its
        // centre is therefore near y 290.
        box->moveTo({120, 250});
        stage.physics.addBody(*box, BodyType::dynamic, {{.bounce = 0}});
    }

    Handle<Rect> floor = stage.root().add<Rect>(Size{240, 20});
    Handle<Rect> box = stage.root().add<Rect>(Size{20, 20});
    std::vector<std::string> heard;
    std::function<void(const CollisionEvent&)> then;
};

TEST_F(Bodies, ContactsComeAfterTheStepSoThatListenersMayChangeAnyBody) {
    then = [&](const CollisionEvent& event) {
        event.target.body.setType(BodyType::staticBody);
        event.other.body.setLinearVelocity({0, -300});
    };
    steps(60);
    // Both listeners run whichever comes first. By the end the box is static, so the upward
    // velocity given to it does not carry it off.
    EXPECT_THAT(heard, UnorderedElementsAre("box meets floor", "floor meets box"));
    EXPECT_EQ(box->body.type(), BodyType::staticBody);
    EXPECT_NEAR(box->y, 290, 1);
}

TEST_F(Bodies, RemovingABodyDeliversNoContact) {
    struct Case {
        const char* what;
        std::function<void()> remove;
        std::size_t heardAfter;
    };
    const Case cases[] = {
        {"the body", [&] { box->body.remove(); }, 0},
        {"the object", [&] { box->removeSelf(); }, 0},
        {"a new body that touches the floor", [&] { stage.physics.addBody(*box); }, 2},
    };
    for (const auto& [what, remove, heardAfter] : cases) {
        steps(60);
        ASSERT_THAT(heard, UnorderedElementsAre("box meets floor", "floor meets box")) << what;
        heard.clear();
        remove();
        // A second is enough for a new body to touch the floor again, which is heard by both
        // objects; the body it replaces must not report that it left.
        steps(60);
        EXPECT_EQ(heard.size(), heardAfter) << what;
        EXPECT_THAT(heard, Each(Not(HasSubstr("leaves")))) << what;
        box->removeSelf();
        // A case may have taken the box off the stage, so the next one starts with a fresh box.
        // The floor's listener serves it too, since it captures the fixture and takes the names
        // from the event.
        box = stage.root().add<Rect>(Size{20, 20});
        box->onCollision = floor->onCollision;
        box->name = "box";
        drop();
        heard.clear();
    }

    // Nor does one that a listener removes before the other has heard of the contact.
    then = [&](const CollisionEvent& event) { event.other.body.remove(); };
    steps(60);
    // Whichever object hears first removes the other's body, so the second half of the same
    // contact is dropped.
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(Bodies, AStaticBodyMovedByHandWakesWhatItTouches) {
    // Three seconds let the box come fully to rest, so that what follows must wake it.
    steps(180);
    const double resting = box->y;
    heard.clear();

    const auto gate = stage.root().add<Rect>(Size{10, 60});
    gate->name = "gate";
    gate->moveTo({0, 270});
    stage.physics.addBody(*gate, BodyType::staticBody);
    gate->onCollision = [&](const CollisionEvent& event) { heard.push_back("gate meets " + event.other.name); };
    steps(60);
    // The gate jumps onto the resting box without passing through the space between, and one step
    // must be enough to report the contact.
    gate->x = 120;
    steps(1);
    EXPECT_THAT(heard, UnorderedElementsAre("gate meets box", "box meets gate"));

    gate->removeSelf();
    steps(60);
    floor->y += 100;
    steps(30);
    EXPECT_GT(box->y, resting + 20) << "a box that the floor has left falls";
}

TEST_F(Bodies, ABodyLivesInItsParentsCoordinates) {
    const auto layer = stage.root().add<Group>();
    for (const auto& object : {floor, box})
        layer->insert(*object);
    steps(120);
    const Point resting = box->position();
    for (int i = 0; i < 60; ++i) {
        // The layer moves 300 units in all, yet the box's position, counted within the layer, must
        // stay as it was.
        layer->x -= 5;
        stage.step();
    }
    EXPECT_NEAR(box->x, resting.x, 1e-3) << "the camera moves layers, never bodies";
    EXPECT_NEAR(box->y, resting.y, 1e-3);
}

TEST_F(Bodies, ForcesAndImpulsesAreInSIUnitsAndShapesInTheObjectsOwnCoordinates) {
    stage.physics.setGravity({0, 0});
    const auto crate = stage.root().add<Rect>(Size{30, 30});
    crate->setAnchor(0, 0);
    crate->moveTo({0, 0});
    stage.physics.addBody(*crate, BodyType::dynamic, {{.density = 2}});
    // The crate is one metre square, so a density of 2 gives 2 kg. The impulse changes its speed
    // by (0.5, -2) metres a second, or (15, -60) units. With the anchor at the top left corner,
    // its centre is at (15, 15) in its own coordinates.
    crate->body.applyLinearImpulse({1, -4}, {15, 15});
    EXPECT_EQ(crate->body.linearVelocity(), (Point{15, -60})) << "two kilograms, 30 units to the metre";
    steps(60);
    EXPECT_NEAR(crate->x, 15, 0.01);
    EXPECT_NEAR(crate->y, -60, 0.01);
    EXPECT_NEAR(crate->rotation, 0, 1e-6) << "pushed through its centre";
}

TEST_F(Bodies, RefusesWhatItCannotSimulate) {
    const auto rock = stage.root().add<Rect>(Size{10, 10});
    // A refusal must also leave nothing half made: the count stays at the floor and the box, and
    // the rock has no body.
    const auto refuses = [&](const BodyElement& element) {
        EXPECT_THROW(stage.physics.addBody(*rock, BodyType::dynamic, {element}), std::invalid_argument);
        return stage.physics.bodyCount() == 2 && !rock->body;
    };
    EXPECT_TRUE(refuses({.shape = {{0, 0}, {10, 0}}}));
    EXPECT_TRUE(refuses({.shape = {{0, 0}, {10, 0}, {20, 0}}}));
    EXPECT_TRUE(refuses({.shape = std::vector<Point>(9, Point{1, 1})}));
    EXPECT_TRUE(refuses({.shape = {{0, 0}, {1e9, 0}, {0, 10}}}));
    EXPECT_TRUE(refuses({.radius = -1}));
    EXPECT_TRUE(refuses({.density = std::nan("")}));
    EXPECT_TRUE(refuses({.friction = -1}));
    // A radius of 0 is allowed, unlike a negative one, and one body may have several elements.
    stage.physics.addBody(*rock, BodyType::dynamic, {{.radius = 0}, {.shape = {{0, 0}, {10, 0}, {0, 10}}}});
    EXPECT_EQ(stage.physics.bodyCount(), 3);
    EXPECT_THROW(rock->body.setGravityScale(INFINITY), std::invalid_argument);
}

} // namespace
} // namespace stage
