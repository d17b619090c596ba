// Scene changes by way of the transit scene: where they lead, and that nothing of the scene left behind lives on.
#include "game/common/visit.hpp"
#include "player/player.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using namespace std::chrono_literals;
using player::Player;

/// What runs or stands on the stage, apart from the scene that is showing.
struct Leftovers {
    std::size_t objects, timers, transitions, bodies;
    // The events tell only whether anyone listens, not how many do.
    bool frameListeners, errorListeners;
    // Compares all members, so one expectation covers everything that could be left over.
    bool operator==(const Leftovers&) const = default;
};

// GoogleTest finds this by its argument type and uses it to print both sides when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Leftovers& left) {
    return out << left.objects << " objects, " << left.timers << " timers, " << left.transitions << " transitions, "
               << left.bodies << " bodies, frame listeners " << left.frameListeners << ", error listeners "
               << left.errorListeners;
}

/// A scene of the test's own. As it is about to show, it notes what the scene before has left.
class Probe : public stage::Scene {
public:
    Probe(stage::Stage& stage, std::vector<Leftovers>& notes) : stage(stage), notes(notes) {}

    void show(stage::Phase phase) override {
        // Notes only the phase before showing, which makes one entry per arrival. The tests rely
        // on that when they expect exactly one.
        if (phase == stage::Phase::will)
            notes.push_back({stage.objectCount(), stage.timers.size(), stage.transitions.size(),
                             stage.physics.bodyCount(), stage.enterFrame.hasListeners(),
                             stage.errors.unhandled.hasListeners()});
    }
    void hide(stage::Phase) override {}

private:
    stage::Stage& stage;
    std::vector<Leftovers>& notes;
};

/// A scene of the test's own that ends nothing itself, and so leaves it all to the transit scene.
class Careless : public stage::Scene {
public:
    // `ticks` belongs to the fixture and not to the scene, so it can still be read when the scene
    // is gone.
    Careless(game::App& app, int& ticks) : app(app), ticks(ticks) {}

    void show(stage::Phase phase) override {
        if (phase != stage::Phase::did)
            return;
        // Since the target lives on, its transitions cannot end merely because the object was
        // removed; somebody has to cancel them.
        const auto& banner = app.globals.harvelockbanner; // it outlives every scene
        // The callback captures the counter itself and not `this`. Were it to run after the scene
        // was destroyed, it would still count and so give itself away.
        app.timerStash.add(app.delayedCall(
            10ms, [&ticks = ticks] { ++ticks; }, stage::forever));
        app.transitionStash.add(app.stage.transitions.to(banner, {.x = 0, .time = 60s}));
        // Unlike the two above, this transition is put into no stash, so emptying the stashes
        // would not be enough. Its `onComplete` would show up as one more tick.
        app.stage.transitions.to(banner, {.alpha = 0.5, .time = 60s, .onComplete = [&ticks = ticks] { ++ticks; }});
    }
    void hide(stage::Phase) override {}

private:
    game::App& app;
    int& ticks;
};

constexpr const char* probe = "probe";
constexpr const char* careless = "careless";

struct Transit : testing::Test {
    Transit() {
        stage::Scenes& scenes = player.app.stage.scenes;
        // The function runs when the scene is built, not here. The scene gets a reference to
        // `notes`, so all visits write into the same list.
        scenes.add(probe, [this](stage::Group&) { return std::make_unique<Probe>(player.app.stage, notes); });
        scenes.add(careless, [this](stage::Group&) { return std::make_unique<Careless>(player.app, carelessTicks); });
    }

    Player player;
    std::vector<Leftovers> notes;
    int carelessTicks = 0;
};

// Gathers the whole tree below the group, parents before their children. It keeps handles, which
// turn empty when their object is destroyed, and so can be asked after the scene has gone.
void collect(const stage::Group& group, std::vector<stage::Handle<stage::DisplayObject>>& found) {
    for (const auto& child : group.children()) {
        found.push_back(child);
        if (const stage::Group* inner = child->asGroup())
            collect(*inner, found);
    }
}

TEST_F(Transit, NothingOfTheSceneLeftLivesOn) {
    // Taken before any other scene has run, this note is the measure for all later ones: each must
    // equal it exactly.
    player.goTo(probe);
    ASSERT_EQ(notes.size(), 1);
    const Leftovers atLaunch = notes[0];
    EXPECT_EQ(atLaunch.timers, 0);
    EXPECT_EQ(atLaunch.transitions, 0);
    EXPECT_EQ(atLaunch.bodies, 0);
    EXPECT_FALSE(atLaunch.frameListeners);

    // Every moment has other things under way: transitions in the intro, a popup above the menu,
    // the run, and the attack at its end.
    const struct {
        const char* moment;
        std::function<void()> reach;
    } moments[] = {
        {"the menu in its long intro",
         [&] {
             player.goTo(game::scene::mainmenu);
             player.wait(3s);
         }},
        {"the menu at rest, with a popup open",
         [&] {
             player.goTo(game::scene::mainmenu);
             // The intro is over once the play button shows.
             player.waitUntil([&] { return !player.shown("play").empty(); });
             player.wait(1s);
             player.tap("settings");
             player.wait(300ms);
         }},
        {"a run in full flight",
         [&] {
             player.startRun();
             player.wait(4s);
         }},
        {"the birds' attack at the game over",
         [&] {
             player.startRun();
             player.runToGameOver();
         }},
    };
    for (const auto& [moment, reach] : moments) {
        SCOPED_TRACE(moment);
        reach();
        std::vector<stage::Handle<stage::DisplayObject>> objects;
        collect(dynamic_cast<game::Visit&>(*player.app.stage.scenes.currentScene()).view, objects);
        // Makes sure there is something to clean up. With an empty list, or with no timer running,
        // the checks below would pass without proving anything.
        ASSERT_GT(objects.size(), 20);
        EXPECT_GT(player.app.stage.timers.size(), 0);
        EXPECT_TRUE(player.app.stage.enterFrame.hasListeners());

        notes.clear();
        player.goTo(probe);
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes[0], atLaunch);
        // Equal totals could hide an old object for which a new one is missing, so the handles are
        // checked as well: none may still lead to an object.
        EXPECT_EQ(std::ranges::count_if(objects, [](const auto& object) { return bool(object); }), 0);
    }
}

TEST_F(Transit, ItEndsWhatASceneLeftRunning) {
    player.goTo(probe);
    const Leftovers atLaunch = notes.at(0);
    player.goTo(careless);
    player.wait(1s);
    // A second holds 100 periods of 10 ms; more than half of them is enough to show that the timer
    // was really running.
    EXPECT_GT(carelessTicks, 50);
    EXPECT_EQ(player.app.stage.transitions.size(), 2);

    notes.clear();
    player.goTo(probe);
    EXPECT_EQ(notes.at(0), atLaunch);
    const int ticks = carelessTicks;
    // Longer than the 60 s of the transitions, so an `onComplete` that was still pending would
    // have run by now, as would the timer.
    player.wait(61s);
    EXPECT_EQ(carelessTicks, ticks);
}

TEST_F(Transit, ItGoesWhereItWasToldAsItCameAndToTheMenuForASceneThatIsNot) {
    player.goTo(game::scene::mainmenu);
    player.app.changeScene(probe);
    player.waitUntil([&] { return player.scene() == game::scene::transit; });
    player.wait(70ms); // it has come in, and waits to go on
    // Changed while the transit scene is already showing. The destination was settled when it came
    // in, so the probe is still where it leads.
    player.state.nextscene = game::scene::level;
    player.waitUntil([&] { return player.scene() != game::scene::transit; });
    EXPECT_EQ(player.scene(), probe);

    // A name that was never added, an empty one, and the transit scene itself, which would
    // otherwise lead to itself. All three end in the menu, with one message each.
    for (const char* nowhere : {"levels.level_2", "", game::scene::transit}) {
        SCOPED_TRACE(nowhere);
        player.app.changeScene(nowhere);
        player.waitUntil([&] { return player.scene() == game::scene::transit; });
        player.waitUntil([&] { return player.scene() != game::scene::transit; });
        EXPECT_EQ(player.scene(), game::scene::mainmenu);
        EXPECT_EQ(player.printed("There is no scene to go to named " + std::string(nowhere)), 1);
        // Leaves the menu, so that the next round has to arrive there anew.
        player.goTo(probe);
    }
}

TEST_F(Transit, TheBackKeyOffersToLeaveTheGameOnTheStartScreenAndInTheMenuAndTheRunInARun) {
    // Sends one phase of the key and returns the title of the dialog then open, or an empty text
    // if there is none. The wait gives the dialog time to appear.
    const auto pressBack = [&](stage::KeyEvent::Phase phase = stage::KeyEvent::Phase::up) {
        player.app.stage.queueKey({"back", phase});
        player.wait(20ms);
        return player.host.dialog() ? player.host.dialog()->title : "";
    };
    player.answer(0); // the welcome letter, dismissed without its button
    // Pressing the key down does nothing; the dialog comes when it is released.
    EXPECT_EQ(pressBack(stage::KeyEvent::Phase::down), "");
    EXPECT_EQ(pressBack(), "Exit Game?");
    // The second button stays and the first one leaves, in the run's dialog as well.
    player.answer(2);
    EXPECT_FALSE(player.host.wantsExit());

    player.goTo(game::scene::mainmenu);
    EXPECT_EQ(pressBack(), "Exit Game?");
    player.answer(2);

    player.startRun();
    EXPECT_EQ(pressBack(), "Exit Mission?");
    player.answer(2);
    // Read after the dialog is answered, so the greater distance a second later shows that the run
    // itself moves on, not just that the scene is unchanged.
    const game::Count distance = player.state.distanceval;
    player.wait(1s);
    EXPECT_EQ(player.scene(), game::scene::level);
    EXPECT_GT(player.state.distanceval, distance) << "the run goes on";

    EXPECT_EQ(pressBack(), "Exit Mission?");
    player.answer(1);
    EXPECT_TRUE(player.globals.startscreenimg->isVisible) << "the loading screen";
    // Leaving the run takes the usual way through the transit scene. In the menu the key then
    // offers to leave the game again, so nothing of the run's own handling is left.
    player.waitUntil([&] { return player.scene() == game::scene::transit; });
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    EXPECT_EQ(pressBack(), "Exit Game?");
    player.answer(1);
    EXPECT_TRUE(player.host.wantsExit());
}

} // namespace
} // namespace game_test
