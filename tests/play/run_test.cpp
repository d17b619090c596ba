// The run level on the real track, played by touch alone.
#include "counters.hpp"
#include "game/levels/level_1.hpp"
#include "player/runner.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace player {
namespace {

using game::Count;

// Ends in the level with the hero still standing. After the first visit to the menu the tutorial
// card is up as well, so a caller must tap "cancel" before tapToRun.
void pressPlay(Player& player) {
    player.waitUntil([&] { return !player.shown("play").empty(); });
    player.tap("play");
    // A dialog may or may not come up after the tap, and the level is reached only once it is
    // answered.
    if (player.host.dialog())
        player.answer(1);
    player.waitUntil([&] { return player.scene() == game::scene::level; });
    player.wait(1s);
}

// Returns only when playerRunning is set. Loops that run while the flag holds, like the one over
// the goals below, would otherwise end before their first step.
void tapToRun(Player& player) {
    player.tapScreen();
    player.waitUntil([&] { return player.globals.playerRunning; });
}

/// The game services are only started by the second visit to the menu, so this takes a short run first.
void signInAndRun(Player& player) {
    player.answer(1);
    pressPlay(player);
    player.tap("cancel");
    player.wait(1s);
    tapToRun(player);
    player.runToGameOver();
    player.tap("mainmenu");
    player.wait(2s);
    player.answer(1); // the interstitial
    pressPlay(player);
    tapToRun(player);
}

// Needs the game over panel with the "heartlife" button on it and 200 pennies to pay with. He is
// running again on return.
void buySecondLife(Player& player) {
    player.tap("heartlife");
    player.waitUntil([&] { return player.globals.playerRunning; });
}

// Gives an empty title when no dialog is up, so a comparison fails with a readable message instead
// of reading through nothing.
std::string dialogTitle(const Player& player) {
    return player.host.dialog() ? player.host.dialog()->title : "";
}

TEST(Run, AfterTheBackKeySpaceOrEnterGoesOnAndOnlyAChosenLeaveLeaves) {
    Player player;
    player.startRun();
    Runner runner(player);
    runner.runTo(60);
    for (const SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
        // Taken before the dialog opens, to show that the same run goes on. The three keys lead
        // from 60 m to 80, 100 and 120 m; a restarted run would not keep the pennies.
        const Count pennies = player.state.pennycount, metres = player.state.distanceval;
        player.type({SDLK_ESCAPE});
        ASSERT_EQ(dialogTitle(player), "Exit Mission?");
        player.type({key});
        SCOPED_TRACE(SDL_GetKeyName(key));
        EXPECT_FALSE(player.host.dialog());
        runner.runTo(metres + 20);
        EXPECT_EQ(player.state.distanceval, metres + 20);
        // Not strictly greater, as 20 m may hold no coin.
        EXPECT_GE(player.state.pennycount, pennies);
    }
    // The focus starts on the button that stays, which is why the keys above go on with the run.
    // Tab moves it to the one that leaves, and space then chooses that.
    player.type({SDLK_ESCAPE, SDLK_TAB, SDLK_SPACE});
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });

    for (const SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN}) {
        player.type({SDLK_ESCAPE});
        ASSERT_EQ(dialogTitle(player), "Exit Game?");
        player.type({key});
        SCOPED_TRACE(SDL_GetKeyName(key));
        EXPECT_FALSE(player.host.dialog());
        EXPECT_FALSE(player.host.wantsExit());
    }
    // The left arrow moves the focus just as Tab did, so here return leaves where it stayed a
    // moment ago.
    player.type({SDLK_ESCAPE, SDLK_LEFT, SDLK_RETURN});
    EXPECT_TRUE(player.host.wantsExit());
}

TEST(Run, AGoodPlayerEarnsEverythingAndStillComesToAGameOver) {
    Player player;
    signInAndRun(player);
    ASSERT_TRUE(player.app.gameServices.isConnected());

    Runner runner(player);
    std::set<std::string> powerUps;
    for (Count goal = 500; goal <= 5000; goal += 500) {
        const Count pennies = player.state.pennycount;
        // Stepped by hand rather than with runTo, so that the power-ups can be looked at after
        // each step. The loop also ends when he falls, and the distance then lies short of the
        // goal.
        while (player.state.distanceval < goal && player.globals.playerRunning) {
            runner.step();
            // One flag covers both power-ups; whether "gunshot" is shown tells them apart. The set
            // keeps each name once, so a size of 2 means that he had both.
            if (player.globals.invulnerablity)
                powerUps.insert(player.shown("gunshot").empty() ? "helmet" : "gun");
        }
        ASSERT_EQ(player.state.distanceval, goal) << "the track was not fair";
        EXPECT_GT(player.state.pennycount, pennies) << "no coin before " << goal << " m";
    }
    EXPECT_EQ(powerUps.size(), 2U);

    // A goal he is not meant to reach: the run has to end by itself somewhere between 5000 and
    // 7000 m.
    runner.runTo(7000);
    player.runToGameOver();
    const Count distance = player.state.distanceval;
    EXPECT_LT(distance, 7000);
    // Compares the whole table, so a key too many fails as well. The high score equals this
    // distance because the short run before it was beaten.
    EXPECT_EQ(player.savedStatistics(), (nlohmann::json{{"lastDistance", distance},
                                                        {"highscore", distance},
                                                        {"pennycount", player.state.pennycount},
                                                        {"nuggets", 0}}));

    // The same distance is kept twice: as text in the slot and as a number at the head of the
    // scores.
    const auto account = player.app.stage.tables.load(host::LocalGameServices::fileName).value();
    EXPECT_EQ(account["achievements"].size(), 7U);
    EXPECT_EQ(account["slots"]["zazozozudivi"], std::to_string(distance));
    EXPECT_EQ(account["scores"][player.app.settings.leaderboardID][0], distance);
    EXPECT_EQ(player.app.stage.errors.count(), 0);
}

TEST(Run, ASecondLifeIsPaidForOnceMeetsObstaclesAndIsSaved) {
    Player player;
    player.state.pennycount = 500;
    player.startRun();
    player.runToGameOver();
    // Read after the fall, so the coins of the first life are included and the price can be
    // checked exactly.
    const Count firstDistance = player.state.distanceval, pennies = player.state.pennycount;
    EXPECT_EQ(player.savedStatistics()["highscore"], firstDistance);

    player.wait(1400ms); // the restart will find the chasers pecking at him, about to fly off
    player.tap("heartlife");
    player.wait(100ms);
    // The second tap within 100 ms must not be charged again: 500 pennies plus those earned drop
    // by 200, not by 400.
    buySecondLife(player);
    EXPECT_EQ(player.state.pennycount, pennies - 200);
    EXPECT_FALSE(player.globals.playerOnGround) << "he takes off at once";
    player.wait(1500ms);
    for (const auto& chaser : player.shown("bird")) {
        EXPECT_TRUE(dynamic_cast<stage::Sprite&>(*chaser).sequence().starts_with("followplayer"));
        EXPECT_LE(chaser->x, 32);
    }

    player.runToGameOver();
    EXPECT_TRUE(player.shown("heartlife").empty());
    EXPECT_EQ(player.the("retry").x - player.the("mainmenu").x, 96);
    // The second life counts on from the first distance. The 20 m on top show that he did not fall
    // again on the spot.
    EXPECT_GT(player.state.distanceval, firstDistance + 20);
    EXPECT_EQ(player.savedStatistics()["highscore"], player.state.distanceval);
}

TEST(Run, ARetryRunsAtOnceOnAFreshTrack) {
    Player player;
    player.startRun();
    player.runToGameOver();
    const Count distance = player.state.distanceval;

    player.tap("retry");
    player.tap("mainmenu"); // too late
    player.waitUntil([&] { return player.globals.playerRunning; }, 1s);
    EXPECT_EQ(player.scene(), game::scene::level);
    EXPECT_EQ(player.state.distanceval, 0);
    EXPECT_FALSE(player.globals.startscreenimg->isVisible);

    player.runToGameOver();
    // Nobody steers in either run, so an equal distance means that he met the same obstacles from
    // the start.
    EXPECT_EQ(player.state.distanceval, distance);
}

TEST(Run, LeavingByTheBackKeySavesNothing) {
    Player player;
    player.startRun();
    Runner(player).runTo(120);
    // Without a coin in hand, the zero expected after leaving would prove nothing.
    ASSERT_GT(player.state.pennycount, 0);
    player.host.back();
    player.host.step();
    player.answer(1);
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    EXPECT_EQ(player.state.pennycount, 0);
    EXPECT_EQ(player.savedStatistics()["highscore"], 0);
}

TEST(Run, OfflineTheCountersAndTheirIconsStandBelowTheHouseBanner) {
    Player player({.offline = true});
    player.answer(1);
    for (const bool isFirst : {true, false}) {
        pressPlay(player);
        if (isFirst)
            player.tap("cancel"); // the tutorial card, which hides the counters
        player.wait(1100ms);      // the level looks for a banner once a second
        SCOPED_TRACE(isFirst ? "the first run" : "a later run");
        expectCountersBelowHouseBanner(player, player.sceneAs<game::Level>().data.gfx);
        tapToRun(player);
        player.runToGameOver();
        player.tap("mainmenu");
        player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    }
}

class OnEveryScreen : public testing::TestWithParam<std::pair<int, int>> {
protected:
    Player player{{.pixelWidth = GetParam().first, .pixelHeight = GetParam().second}};
    // Must stay below player, since members are initialised in the order of their declaration and
    // this one reads the stage.
    const stage::Bounds screen = player.app.stage.screenBounds();
};

TEST_P(OnEveryScreen, TheHeroAndTheDistanceStayInSightAndNoObstacleAppearsOutOfNothing) {
    // Exactly the price of the second life bought further down.
    player.state.pennycount = 200;
    player.startRun();
    player.wait(1s);

    Objects known;
    int appeared = 0;
    const game::LevelData& data = player.sceneAs<game::Level>().data;
    const stage::Group& distance = *player.app.fonttasks.groups.textgroup1;
    // Runs on each frame and holds references to the locals above, so it must not outlive them.
    const auto watcher = player.app.stage.enterFrame.listen([&] {
        if (data.groups.tap->isVisible) {
            EXPECT_GE(data.gfx.taphand->contentBounds().top, distance.contentBounds().bottom) << "the hand hides it";
        }

        const Objects boxes = player.shown("box");
        for (const auto& box : boxes)
            if (std::find(known.begin(), known.end(), box) == known.end()) {
                ++appeared;
                EXPECT_GE(box->contentBounds().left, screen.right) << "at " << player.state.distanceval << " m";
            }
        // Replaced, not added to: a box that goes and is shown again counts as new, and must again
        // start beyond the right edge.
        known = boxes;
        EXPECT_TRUE(player.shown("ready").empty()) << "nothing calls him ready";
        if (player.globals.playerRunning) {
            EXPECT_GT(player.the("player").localToContent().x, screen.left + 16);
        }
    });

    // Far enough for both paces and the track's shortest gaps, then into a second life among them.
    Runner runner(player);
    runner.runTo(4200);
    ASSERT_EQ(player.state.distanceval, 4200);
    // Where the screen leaves room, the lower row stands below the fallen hero; the pictures of the buttons, which
    // leave some eight units clear within their frames, are whole.
    const auto expectPanelBelowHero = [&] {
        // Measured on each call, since he lies elsewhere after the second fall.
        const double hero = data.gfx.playerbody->contentBounds().bottom;
        for (const std::string_view name : {"videolife", "share", "mainmenu", "retry"}) {
            const stage::Bounds button = player.the(name).contentBounds();
            // An intersection equals the picture only if all of it is on the screen. With a left
            // edge at 0, a button starting at -5 passes, its picture starting at 3; one starting
            // at -9 fails.
            const stage::Bounds picture{button.left + 8, button.top + 8, button.right - 8, button.bottom - 8};
            EXPECT_EQ(picture.intersection(screen), picture) << name;
            const bool isLower = name == "mainmenu" || name == "retry";
            // With the hero's lower edge at 400 and a button 64 high, the row must stand below him
            // only if the screen reaches to 464 or further.
            if (isLower && hero + button.height() <= screen.bottom) {
                EXPECT_GE(button.top, hero) << name;
            }
        }
    };
    player.runToGameOver();
    expectPanelBelowHero();
    buySecondLife(player);
    player.runToGameOver();
    expectPanelBelowHero();
    // Makes sure that the watcher had boxes to judge; with none, its checks would pass unseen.
    EXPECT_GT(appeared, 150);
}

TEST_P(OnEveryScreen, TheSkyAndBackdropCoverItAndTheTutorialAndGreetingFitOnIt) {
    player.globals.comingFromMain = true;
    player.goTo(game::scene::level);
    player.wait(1s);
    // Here the intersection has to equal the screen, which means that the picture covers it. For
    // the window and the greeting it has to equal the object, which means that they fit inside.
    for (const char* name : {"bgsky", "popupBG"})
        EXPECT_EQ(player.the(name).contentBounds().intersection(screen), screen) << name;
    const stage::Bounds window = player.sceneAs<game::Level>().data.gfx.popupmainwindow2->contentBounds();
    EXPECT_EQ(window.intersection(screen), window);

    player.tap("cancel");
    player.waitUntil([&] { return !player.shown("bubbletext").empty(); });
    const stage::Bounds greeting = player.the("bubbletext").contentBounds();
    EXPECT_EQ(greeting.intersection(screen), greeting);
}

// From the squat 320x480, 3 to 2, to the tall 1080x2400, 20 to 9. Both tests run on each size.
INSTANTIATE_TEST_SUITE_P(Run, OnEveryScreen,
                         testing::Values(std::pair{480, 800}, std::pair{540, 960}, std::pair{600, 1024},
                                         std::pair{720, 1280}, std::pair{768, 1280}, std::pair{320, 480},
                                         std::pair{481, 854}, std::pair{1080, 2400}));

} // namespace
} // namespace player
