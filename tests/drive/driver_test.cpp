/*
 * Drives the game on a headless host through the driver's text commands and checks the JSON
 * replies. The fixture builds the host, the game and the driver in that order, and its constructor
 * then adds the game's commands to the driver. Lines go through `run` when they must succeed, and
 * straight to `driver.answer` when they must fail. Effects are also read from the stage or from
 * the screen's pixels. A launched game soon shows an alert that halts stepping, so tests that go
 * further send "step 1" and "answer 0" first.
 */
#include "drive/game_commands.hpp"
#include "host/game.hpp"
#include "stage/shapes.hpp"

#include <gmock/gmock.h>

namespace {

using drive::Json;
using stage::TouchPhase;

struct Driver : testing::Test {
    Driver() { drive::addGameCommands(driver, game); }

    /// The last answer. All must succeed.
    Json run(std::initializer_list<std::string> lines) {
        Json reply;
        // A refused line is reported but does not end the loop, so later lines still run and the
        // last reply is returned.
        for (const std::string& line : lines) {
            reply = driver.answer(line);
            EXPECT_EQ(reply["ok"], true) << line << ": " << reply;
        }
        return reply;
    }

    // The game and the driver are both built on `host`, so it must be declared before them; it is
    // then destroyed after them.
    host::Headless host;
    host::Game game{host};
    drive::Driver driver{host};
};

TEST_F(Driver, StepsStopAtADialogAndAnswerWithTheState) {
    game.state.pennycount = 7;
    game.globals.playerSpeed = 4.5;
    Json reply = run({"step 100"});
    EXPECT_EQ(reply, run({"state"}));
    EXPECT_EQ(reply["counts"].size(), 4);
    reply.erase("counts");
    // Of the 100 frames asked for, one ran, because the alert stopped the step. Comparing the
    // dumped texts makes the written form of a number count too, so 0 and 0.0 would differ.
    EXPECT_EQ(reply.dump(), Json::parse(R"({
        "ok": true, "frame": 1, "scene": null, "loading": true, "errors": 0, "content": [240, 400],
        "dialog": {"kind": "alert", "title": "Hello!", "buttons": ["START GAME"]},
        "state": {"distanceval": 0, "highscore": 0, "pennycount": 7, "nuggets": 0},
        "globals": {"gameRunning": false, "playerRunning": false, "playerSpeed": 4.5, "playerOnGround": true,
                    "invulnerablity": false, "collisionActive": false, "secondLife": false, "bheight": 0,
                    "musicOn": true}})")
                                .dump());

    EXPECT_EQ(run({"answer 0", "back", "step 5"})["dialog"]["title"], "Exit Game?");
    // The exit dialog stopped the earlier "step 5" after one frame, at 2; the full five frames
    // then make 7. Extra blanks, a tab and a trailing carriage return do no harm.
    EXPECT_EQ(run({"answer 2", " step\t5\r"})["frame"], 7);
}

TEST_F(Driver, RefusesABadLineAndDoesNothing) {
    // This leaves the alert open with its one button, so "answer 2" below is out of range.
    const Json before = run({"step 1"});
    for (const char* line :
         {"", "fly", "step", "step -1", "step 1.5", "step 99999999999", "tap 1", "tap 1 nan", "tap 1 2 3", "back now",
          "answer 2", "answer 1 1", "goto nowhere", "goto", "objects", "shot /dev/full", "shot /no/such/folder.png"}) {
        const Json reply = driver.answer(line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_NE(reply.value("error", ""), "") << line;
    }
    EXPECT_EQ(run({"state"}), before);
    run({"answer 0"});
    EXPECT_EQ(driver.answer("answer 0")["ok"], false);
}

TEST_F(Driver, TouchesAndListsWhatIsShown) {
    const auto group = game.stage.root().add<stage::Group>(), hidden = game.stage.root().add<stage::Group>();
    const auto box = group->add<stage::Rect>(stage::Size{10, 5});
    group->moveTo({100, 200});
    box->x = 20;
    box->name = hidden->add<stage::Group>()->name = "a box";
    hidden->isVisible = false;
    // The box is centred at 100 + 20 across and 200 down, so its 10 x 5 area spans 115 to 125 and
    // 197.5 to 202.5. x and y stay relative to the group, while the edges are in stage units. The
    // hidden namesake is left out.
    EXPECT_EQ(run({"objects a box"})["objects"].dump(),
              R"([{"kind":"other","x":20,"y":0,"left":115,"top":197.5,"right":125,"bottom":202.5}])");

    std::vector<TouchPhase> phases;
    box->onTouch = [&](const stage::TouchEvent& event) { return phases.push_back(event.phase), true; };
    run({"step 1", "answer 0", "press 120 200", "move 121.5 200", "release 122 200", "tap 120 200"});
    // Touches wait for the next frame; the step below then delivers them in the order sent, the
    // tap as a began and an ended.
    EXPECT_TRUE(phases.empty());
    run({"step 1"});
    EXPECT_THAT(phases, testing::ElementsAre(TouchPhase::began, TouchPhase::moved, TouchPhase::ended, TouchPhase::began,
                                             TouchPhase::ended));
}

TEST_F(Driver, GoesToASceneByWayOfTheTransitScene) {
    struct Empty : stage::Scene {
        void show(stage::Phase) override {}
        void hide(stage::Phase) override {}
    };
    game.stage.scenes.add("empty", [](stage::Group&) { return std::make_unique<Empty>(); });
    EXPECT_EQ(run({"step 1", "answer 0", "goto empty", "step 8"})["scene"], "loadnextscene");
    EXPECT_EQ(run({"step 30"})["scene"], "empty");
}

TEST_F(Driver, AShotHoldsTheScreenWithItsDialog) {
    // The space in the name shows that "shot" takes the rest of the line as its path.
    const auto file = host.device.info.data / "a shot.png";
    run({"step 1", "shot " + file.string()});
    const auto shot = host::readPng(file);
    ASSERT_EQ(shot->w * shot->h, 480 * 800);
    // Row 400, column 26 of a picture 480 wide; the mask drops the top byte, leaving a 24-bit
    // colour to compare with the screen's.
    const Uint32 paper = host::pixelsOf(*shot)[400 * 480 + 26] & 0xffffff;
    EXPECT_EQ(paper, host.pixel(26, 400));
    run({"answer 0", "shot " + file.string()});
    EXPECT_NE(paper, host.pixel(26, 400));
}

} // namespace
