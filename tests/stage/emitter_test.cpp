/*
 * Checks particle emitters from the reading of their JSON description to the quads of their
 * particles. A description is read and judged when the emitter is added, so a broken one throws
 * there and not at the start. Particles are born and age only as the stage steps, and are counted
 * by drawing.
 */
#include "stage/emitter.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Emitters = StageTest;
using testing::AllOf;
using testing::HasSubstr;

TEST_F(Emitters, TheGamesDescriptionsLoadAndShowParticles) {
    for (const char* file : {"crashcloud.json", "feedparticle.json", "pixparticle.json"}) {
        const auto emitter = stage.root().add<Emitter>(file);
        emitter->moveTo({120, 200});
        // Hidden first, to show that start brings it back into view.
        emitter->isVisible = false;
        emitter->start();
        EXPECT_TRUE(emitter->isVisible) << file;
        steps(30);
        EXPECT_GT(stage.draw().size(), 0) << file;
        emitter->removeSelf();
    }
}

TEST_F(Emitters, ABrokenDescriptionNamesItsFileAndKey) {
    struct Case {
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"not JSON", "not a particle description"},
        {R"([1, 2])", "not a particle description"},
        {R"({"rate": 10})", "not a particle description"},
        {R"({"rate": -1, "lifespan": [100, 200]})", "\"rate\""},
        {R"({"rate": 10, "lifespan": [200, 100]})", "\"lifespan\""},
        {R"({"rate": 10, "lifespan": [100, 200], "colors": ["#ffd04"]})", "\"colors\""},
        {R"({"rate": 10, "lifespan": [100, 200], "size": [1]})", "\"size\""},
        {R"({"rate": 10, "lifespan": [100, 200], "blend": "multiply"})", "\"blend\""},
        {R"({"rate": 10, "lifespan": [100, 200], "wind": 3})", "\"wind\""},
        {R"({"rate": 10, "lifespan": [100, 200], "image": "images/none.png", "frames": [[0, 0, 4, 4]]})",
         "images/none.png"},
        {R"({"rate": 10, "lifespan": [100, 200], "image": "strip.png"})", "\"image\""},
        {R"({"rate": 10, "lifespan": [100, 200], "image": "strip.png", "frames": [[0, 0, 0, 4]]})", "\"image\""},
    };
    const support::TempFolder assets;
    fake.device.info.assets = assets.path;
    // Gives the picture a size, so that the last two cases fail for their frames and not for a
    // missing file.
    fake.graphics.sizes["strip.png"] = {16, 16};
    for (const auto& [text, named] : cases) {
        // The same name is written again for each case, so the description must be read afresh
        // each time.
        assets.write("broken.json", text);
        EXPECT_THAT([&] { stage.root().add<Emitter>("broken.json"); },
                    testing::ThrowsMessage<AssetError>(AllOf(HasSubstr("broken.json"), HasSubstr(named))))
            << text;
    }
    EXPECT_THAT([&] { stage.root().add<Emitter>("missing.json"); },
                testing::ThrowsMessage<AssetError>(HasSubstr("missing.json")));
}

TEST_F(Emitters, ParticlesStayWhereTheyWereBornInTheEmittersParentAndFinishAfterAStop) {
    const support::TempFolder assets;
    fake.device.info.assets = assets.path;
    // At 60 a second one particle is born in each step, and it lives for 60 steps. Without speed
    // it stays where it was born.
    assets.write("still.json", R"({"rate": 60, "lifespan": [1000, 1000], "speed": [0, 0], "size": [2, 2]})");
    const auto layer = stage.root().add<Group>();
    const auto emitter = layer->add<Emitter>("still.json");
    emitter->moveTo({50, 50});
    emitter->start();
    steps(10);
    emitter->x = 150;
    steps(10);
    layer->y = 100;

    const auto countAt = [&](double pixelX, double pixelY) {
        const auto quads = stage.draw();
        return std::count_if(quads.begin(), quads.end(), [&](const Quad& quad) {
            return quad.corners[0] == Point{pixelX - 2, pixelY - 2} && quad.corners[2] == Point{pixelX + 2, pixelY + 2};
        });
    };
    // Ten were born at x = 50 and ten at x = 150. The layer's move carries them all down to y =
    // 150, so they show at pixel height 300.
    EXPECT_EQ(countAt(100, 300), 10);
    EXPECT_EQ(countAt(300, 300), 10);
    emitter->stop();
    // Now 70 steps have passed: the first ten are at least 60 steps old and gone, while the oldest
    // of the others is 59.
    steps(50);
    EXPECT_EQ(countAt(100, 300), 0);
    EXPECT_EQ(countAt(300, 300), 10);
    steps(10);
    EXPECT_EQ(stage.draw().size(), 0);

    emitter->start();
    steps(10);
    // The ten particles so far are dropped with the change of parent, and the one step after it
    // bears the one that is counted.
    stage.root().insert(*emitter);
    steps(1);
    EXPECT_EQ(stage.draw().size(), 1) << "in another parent the old places would mean something else";
}

} // namespace
} // namespace stage
