/*
 * Follows scene changes through the order and the step of the calls that scenes receive. Noted
 * scenes write their making, their phases and their destruction into a log owned by the fixture.
 * The tests ask for changes, step the stage and compare that log with the views' alpha and
 * visibility. A last test covers scenes that throw.
 */
#include "stage/shapes.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Notes each call in `log`, with the step that it came in.
class Noted : public Scene {
public:
    Noted(const std::string& name, Stage& stage, std::vector<std::string>& log) : name(name), stage(stage), log(log) {
        note("made");
    }
    ~Noted() override { note("destroyed"); }
    void show(Phase phase) override { note(phase == Phase::will ? "show will" : "show did"); }
    void hide(Phase phase) override { note(phase == Phase::will ? "hide will" : "hide did"); }

private:
    void note(const std::string& what) {
        log.push_back(name + ' ' + what + " at " + std::to_string(stage.now().count()));
    }
    std::string name;
    Stage& stage;
    std::vector<std::string>& log;
};

class SceneChanges : public StageTest {
protected:
    SceneChanges() {
        for (const char* name : {"a", "b", "c"})
            stage.scenes.add(name, [this, name](Group&) { return std::make_unique<Noted>(name, stage, log); });
    }
    // Scenes write to the log when they are destroyed, and the log goes before the stage does, so
    // they must be cleared here.
    ~SceneChanges() override { stage.scenes.clear(); }
    std::vector<std::string> log;
};

TEST_F(SceneChanges, HideWillFadeHideDidMakeShowWillFadeShowDid) {
    stage.scenes.gotoScene("a", 0ms);
    stage.step();
    EXPECT_THAT(log, ElementsAre("a made at 1", "a show will at 1", "a show did at 1"));
    const auto frame = stage.root().add<Rect>(Size{10, 10});
    const auto views = stage.root().children()[0]->asGroup();
    log.clear();

    stage.scenes.gotoScene("b", 200ms);
    // This request comes while the change to b is under way and must wait for its end, not replace
    // it.
    stage.scenes.gotoScene("c", 0ms);
    steps(3);
    // Cancelling the stage's transitions must not stop the fade. Of its 200ms, or 12 steps, 6 hide
    // the old scene and 6 show the new one, so alpha is 0.5 after 3 steps and again after 9.
    stage.transitions.cancelAll();
    EXPECT_EQ(stage.scenes.currentName(), "a");
    EXPECT_EQ(views->children()[0]->alpha, 0.5);
    steps(6);
    EXPECT_EQ(stage.scenes.currentName(), "b");
    EXPECT_FALSE(views->children()[0]->isVisible);
    EXPECT_EQ(views->children()[1]->alpha, 0.5);
    steps(4);
    EXPECT_THAT(log, ElementsAre("a hide will at 1", "a hide did at 7", "b made at 7", "b show will at 7",
                                 "b show did at 13", "b hide will at 13", "b hide did at 14", "c made at 14",
                                 "c show will at 14", "c show did at 14"));
    EXPECT_EQ(&*stage.root().children().back(), &*frame) << "the views are put on top at the first change only";

    log.clear();
    stage.scenes.removeHidden();
    EXPECT_THAT(log, ElementsAre("a destroyed at 14", "b destroyed at 14"));
    EXPECT_EQ(views->numChildren(), 1);
    EXPECT_EQ(views->children()[0]->alpha, 1);
}

TEST_F(SceneChanges, ASceneThatCannotBeBuiltOrShownIsFatalAndNamedAndOneThatCannotHideIsNot) {
    stage.scenes.add("broken", [](Group&) -> std::unique_ptr<Scene> { throw std::runtime_error("no map"); });
    EXPECT_THROW(stage.scenes.gotoScene("missing", 0ms), std::invalid_argument);
    // Asking for a scene only checks its name; the scene is built in the next step, so that is
    // where the failure comes out.
    stage.scenes.gotoScene("broken", 0ms);
    EXPECT_THAT([&] { stage.step(); },
                testing::ThrowsMessage<FatalError>(AllOf(HasSubstr("\"broken\""), HasSubstr("no map"))));

    struct Stubborn : Scene {
        void show(Phase) override {}
        void hide(Phase) override { throw std::runtime_error("stuck"); }
    };
    // Clearing drops the scenes but keeps their builders, as "a" can still be shown below.
    stage.scenes.clear();
    stage.scenes.add("stubborn", [](Group&) { return std::make_unique<Stubborn>(); });
    stage.scenes.gotoScene("stubborn", 0ms);
    stage.step();
    stage.scenes.gotoScene("a", 0ms);
    stage.step();
    EXPECT_EQ(stage.scenes.currentName(), "a");
    // One error for each phase of hiding, will and did.
    EXPECT_EQ(stage.errors.count(), 2);
}

} // namespace
} // namespace stage
