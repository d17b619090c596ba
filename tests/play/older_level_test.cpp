// The two older levels, beside the live one. Their pools are empty as built, so these tests fill them.
#include "game/levels/level_1.hpp"
#include "player/player.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace player {
namespace {

using game::Count, game::Place, game::PoolState;
using stage::Ticks;

// Both names are handed to goTo as they stand. BothOlderLevels also tells its two cases apart by
// the address of this string, so use the constants and don't type the literals again.
constexpr const char* april = "levels._backup_april2017_level_1";
constexpr const char* oldest = "levels.level_1_original_Backup";

// The helpers build on each other: crashWhileOnline calls runOnEmptyTrack, which calls enter and
// then run. They drive the game through taps and simulated time, and reach into the level's data
// just to lay out the track.
class OlderLevelTest : public testing::Test {
protected:
    /// Goes past the tutorial to the wait for the first tap.
    void enter(const char* scene) {
        globals.firstrun = false;
        globals.comingFromMain = true;
        player.goTo(scene);
        player.wait(200ms);
    }
    // Call this after enter, when the level is waiting for its first tap. It returns once the hero
    // is really running, so times measured afterwards don't include the start.
    void run() {
        player.tapScreen();
        player.waitUntil([&] { return globals.playerRunning; });
    }

    /// With full pools, on a track without any place. The first pass comes a second later.
    void runOnEmptyTrack(const char* scene) {
        enter(scene);
        data().createSecondObjects();
        // All three lists are emptied before the run starts, so the places a test adds afterwards
        // are the ones the first pass finds.
        for (auto* places : {&data().obstaclePlaces, &data().coinPlaces, &data().specialPlaces})
            places->clear();
        run();
    }

    /// Ahead of the hero at the first pass, and near enough for the ground to carry it.
    void layObstacle(Place::Kind kind, int maxheight = 1) {
        // The position is taken from the hero at the moment of the call. At 120 units a second he
        // needs 420 / 120 = 3.5 s to get there, at 240 half of that. The true marks the place as
        // still empty; a pass that uses it clears the flag.
        data().obstaclePlaces.push_back({kind, {hero().x + 420, 0}, true, maxheight});
    }
    void waitForCrash() {
        player.waitUntil([&] { return globals.collisionActive; }, 10s);
    }
    // Needs a game over panel on screen and a hero who has stopped, otherwise the wait ends at
    // once. Two seconds leave room for the slowest form, which takes 1.3.
    void buySecondLife() {
        player.tap("heartlife");
        player.waitUntil([&] { return globals.playerRunning; }, 2s);
    }

    /// Signed in and with adverts loaded, just past the first achievement's distance.
    void crashWhileOnline(const char* scene) {
        player.app.gameServices.start();
        player.app.adverts.start();
        runOnEmptyTrack(scene);
        // The distance is set by hand to save time. It grows by about 10 a second, so the few
        // seconds up to the obstacle add the rest.
        player.state.distanceval = 95;
        layObstacle(Place::Kind::chestpos);
        player.runToGameOver();
    }
    // Runs after each test built on this fixture, so an error the stage has caught fails the test
    // even if every expectation in its body held.
    void TearDown() override { EXPECT_EQ(player.app.stage.errors.count(), 0); }

    // Asked of the current scene on each call, so a level must be on stage. Don't keep the
    // reference across a scene change.
    game::LevelData& data() { return player.sceneAs<game::Level>().data; }
    stage::Group& hero() { return *data().groups.player; }
    const std::string& pose() { return data().gfx.playerbody->sequence(); }
    // Counts channels and not sounds: a tune started twice on two channels gives 2. Channels are
    // numbered from 1, and the last one is included.
    int channelsPlaying(const stage::Sound& sound) const {
        int count = 0;
        for (int channel = 1; channel <= stage::Audio::channelCount; ++channel)
            count += audio.isPlaying(channel) && audio.soundOn(channel) == sound ? 1 : 0;
        return count;
    }
    static double seconds(stage::Duration time) { return std::chrono::duration<double>(time).count(); }

    Player player;
    game::Globals& globals = player.globals;
    stage::Audio& audio = player.app.stage.audio;
    game::SoundBank::Sounds& sfx = player.app.mySounds.sfx;
};

/// What a player or the saved file would notice of one form of the level.
struct Form {
    // The label becomes part of the test's name through PrintTo, so it must be unique and consist
    // of letters, digits or underscores.
    const char *label, *scene;
    bool hasTutorial, savesStatistics, makesRoomForBanner;
    double unitsASecond;
    // Counted in ticks, from the tap until he is on the ground again.
    int stepsInAJump;
    // The first two are measured from the crash, the third from the first press on the heart until
    // he runs again.
    double runsOnAfterCrash, panelComes, panelGoes; ///< In seconds.
    int consoleLinesOfACrash;
    // A reward of 0 also stands for a form that has no video button at its second game over.
    Count videoReward, heartPrice;
    // Measured as the time until the click sound is silent, in lengths of that sound: 2 means two
    // clicks one after the other.
    int clicks;
    bool secondLifeJumps;
    int chaseTunes;      ///< At the start of the second life.
    double panelSpacing; ///< Between the outer buttons at the second game over.
};

void PrintTo(const Form& form, std::ostream* out) {
    *out << form.label;
}

// The values follow the order of the members in Form, so a new member needs a value at the same
// position in every row. The April row reads: he runs on for 0.8 s, the panel comes after 4.5 s,
// the heart costs 200 and clicks twice.
constexpr Form forms[] = {
    {"Live", game::scene::level, true, true, true, 120, 33, 0, 1.1, 0.5, 0, 150, 200, 1, true, 1, 96},
    {"April", april, true, true, false, 120, 33, 0.8, 4.5, 0.5, 1, 50, 200, 2, false, 2, 64},
    {"Oldest", oldest, false, false, false, 240, 21, 0.8, 4.5, 1.3, 1, 0, 0, 0, false, 0, 128},
};

class EachForm : public OlderLevelTest, public testing::WithParamInterface<Form> {
protected:
    const Form& form = GetParam();
};

TEST_P(EachForm, IsEnteredPlayedAndLeftByTheBackKey) {
    player.app.adverts.start();
    globals.comingFromMain = true;
    player.goTo(form.scene);
    player.wait(1500ms);
    const stage::Bounds screen = player.app.stage.screenBounds();
    EXPECT_EQ(player.the("bgsky").contentBounds().intersection(screen), screen);
    EXPECT_EQ(player.host.advertising.showsBanner(), form.makesRoomForBanner);
    // An assertion, because the block below taps this button and can't go on without it.
    ASSERT_EQ(!player.shown("cancel").empty(), form.hasTutorial);
    if (form.hasTutorial) {
        player.tap("cancel");
        player.wait(1s);
    }

    // A banner height of 30 moves the text group from 8 to 8 + 30 = 38 in the form that makes room
    // for it, and leaves it at 8 in the others.
    globals.bheight = 30;
    run();
    const double x = hero().x;
    player.wait(1s);
    EXPECT_EQ(hero().x - x, form.unitsASecond);
    // The same in all forms, although the oldest covers 240 units in that second and the others
    // 120: the distance shown doesn't follow the ground.
    EXPECT_EQ(player.state.distanceval, 10);
    EXPECT_EQ(player.the("textgroup2").y, form.makesRoomForBanner ? 38 : 8);
    player.tapScreen();
    // The tap must already have lifted him off the ground, or the wait would end at once with 0.
    EXPECT_EQ(player.waitUntil([&] { return globals.playerOnGround; }).count(), form.stepsInAJump);

    // Setting the flag takes the place of watching a video. The difference is taken over a single
    // step, so pennies collected earlier in the run don't count.
    globals.rewardWatched = true;
    const Count pennies = player.state.pennycount;
    player.host.step();
    EXPECT_EQ(player.state.pennycount - pennies, form.videoReward);

    player.host.back();
    player.host.step();
    player.answer(1);
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    EXPECT_FALSE(globals.playerRunning);
    EXPECT_TRUE(sfx.click) << "the next scene finds the sound bank loaded";
}

TEST_P(EachForm, CrashesAndLivesASecondTime) {
    player.state.pennycount = 500;
    runOnEmptyTrack(form.scene);
    layObstacle(Place::Kind::chestpos);
    waitForCrash();
    const Ticks crash = player.app.stage.now();
    // The wait starts at the crash, so the time it returns is how long he runs on. In the live
    // form he stops at once, which gives 0.
    EXPECT_NEAR(seconds(player.waitUntil([&] { return !globals.playerRunning; })), form.runsOnAfterCrash, 0.05);
    player.waitUntil([&] { return !player.shown("retry").empty(); });
    EXPECT_NEAR(seconds(player.app.stage.now() - crash), form.panelComes, 0.05);
    EXPECT_EQ(player.printed("object hit now"), form.consoleLinesOfACrash);
    EXPECT_EQ(player.state.highscore, player.state.distanceval);
    EXPECT_EQ(player.savedStatistics().is_null(), !form.savesStatistics);
    player.wait(2s);

    const Ticks press = player.app.stage.now();
    // The first of two presses: buySecondLife presses again once the clicking is over. The clock
    // started before this one, so the check of panelGoes also shows that the second press doesn't
    // begin the delay anew.
    player.tap("heartlife");
    const Ticks clicking = player.waitUntil([&] { return channelsPlaying(sfx.click) == 0; });
    EXPECT_NEAR(seconds(clicking), form.clicks * seconds(sfx.click->length), 0.03);
    buySecondLife();
    EXPECT_NEAR(seconds(player.app.stage.now() - press), form.panelGoes, 0.05);
    EXPECT_EQ(player.state.pennycount, 500 - form.heartPrice) << "a second press costs nothing";
    EXPECT_EQ(channelsPlaying(sfx.chase), form.chaseTunes);
    player.wait(100ms);
    EXPECT_EQ(globals.isJumping, form.secondLifeJumps);

    // In the older forms the first tap only restarts the run once more.
    player.wait(700ms);
    // The first round checks the tap right after the second life, the second round the one after
    // it. For April that means no jump and then a jump, for the live form two jumps.
    for (const bool jumps : {form.secondLifeJumps, true}) {
        player.tapScreen();
        EXPECT_EQ(globals.isJumping, jumps);
        player.wait(1s);
    }

    data().obstaclePlaces.clear();
    layObstacle(Place::Kind::chestpos);
    player.runToGameOver();
    EXPECT_TRUE(player.shown("heartlife").empty());
    EXPECT_EQ(player.shown("videolife").empty(), form.videoReward == 0);
    EXPECT_EQ(player.the("retry").x - player.the("mainmenu").x, form.panelSpacing);

    // Copied before the retry, because the next level keeps its own count while the best must
    // still be this one.
    const Count distance = player.state.distanceval;
    player.tap("retry");
    player.wait(1200ms);
    // Each form's retry leads to the live level, so the single chase tune below is expected even
    // after April's two.
    EXPECT_EQ(player.scene(), game::scene::level);
    EXPECT_EQ(player.state.highscore, distance);
    EXPECT_EQ(channelsPlaying(sfx.chase), 1);
}

INSTANTIATE_TEST_SUITE_P(Level, EachForm, testing::ValuesIn(forms), testing::PrintToStringParamName());

class BothOlderLevels : public OlderLevelTest, public testing::WithParamInterface<const char*> {
protected:
    // Compares addresses, not text. It holds because the suite is instantiated with the constant
    // itself.
    const bool isApril = GetParam() == april;
};

TEST_P(BothOlderLevels, TheFirstPassUsesUpTheWholeTrackAndPlacesOnlyFortyCoins) {
    enter(GetParam());
    run();
    // The first pass comes one second into the run, so 1.1 s is just after it.
    player.wait(1100ms);
    for (const auto* places : {&data().obstaclePlaces, &data().coinPlaces})
        EXPECT_TRUE(std::none_of(places->begin(), places->end(), [](const Place& place) { return place.empty; }));
    const auto placedCoins = [&] {
        return std::count_if(data().coins.begin(), data().coins.end(),
                             [](const game::Coin& coin) { return coin.allowed == PoolState::placed; });
    };
    EXPECT_EQ(placedCoins(), 40);

    player.waitUntil([&] { return placedCoins() == 0; });
    EXPECT_GT(player.state.pennycount, 0);
    // The coins come with the level but the obstacle pools are still empty here, so the obstacle
    // places are used up without anything to show or to stop him.
    EXPECT_TRUE(player.shown("box").empty());
    EXPECT_TRUE(globals.playerRunning);
}

TEST_P(BothOlderLevels, StacksAreBuiltFromWhatThePoolsHaveAndRecycledWhenPassed) {
    runOnEmptyTrack(GetParam());
    data().obst_s_chests.resize(2);
    layObstacle(Place::Kind::chestpos, 100); // all but certainly taller than the pool allows
    // Pools are used from the back: the last chest goes to the bottom, the one before it on top,
    // and a cone closes the stack when the chests run out. The references point into the pools, so
    // don't resize these after this line.
    const auto &lowest = data().obst_s_chests[1], &middle = data().obst_s_chests[0], &cone = data().obst_s_cones.back();
    player.waitUntil([&] { return cone->allowed == PoolState::placed; });
    // Smaller y is higher up. From the starting height the three lie at -18, -52 and -86, each 34
    // above the one below.
    EXPECT_NEAR(lowest->y, globals.playerYStartVal - 18, 1);
    EXPECT_NEAR(middle->y, lowest->y - 34, 1);
    EXPECT_NEAR(cone->y, lowest->y - 68, 1);

    // Putting him 40 units past the stack saves the run there; the next check for passed obstacles
    // then frees it.
    hero().x = cone->x + 40;
    player.waitUntil([&] { return cone->allowed == PoolState::free; }, 3s);
    for (const auto& obstacle : {lowest, middle, cone})
        EXPECT_EQ(obstacle->x, -globals.H);
}

TEST_P(BothOlderLevels, OnlyAprilDrawsLotsForItsBigObstacles) {
    runOnEmptyTrack(GetParam());
    layObstacle(Place::Kind::bigobj);
    game::Spawner& spawner = *player.sceneAs<game::Level>().spawner;
    std::set<std::size_t> chosen;
    // If the six were equally likely, the chance that 200 draws miss one would be below one in
    // 10^15, so a failure here is not bad luck.
    for (int draw = 0; draw < 200; ++draw) {
        // Each round first takes back what the last one placed, then marks the place as empty
        // again. Without either step the next search would have nothing to draw or nowhere to put
        // it.
        spawner.setBackObstaclePos();
        data().obstaclePlaces[0].empty = true;
        spawner.lookforObjPos();
        // Entries are numbered from 1, so the 6 expected of the oldest level is index 5.
        for (std::size_t entry = 1; entry <= data().obst_b.size(); ++entry)
            if (data().obst_b[entry - 1]->allowed == PoolState::placed)
                chosen.insert(entry);
    }
    EXPECT_EQ(chosen, (isApril ? std::set<std::size_t>{1, 2, 3, 4, 5, 6} : std::set<std::size_t>{6}));
}

TEST_P(BothOlderLevels, ABlastFreesWhatItPushedFourSecondsLater) {
    runOnEmptyTrack(GetParam());
    const auto bomb = data().obst_b.at(2);
    ASSERT_TRUE(bomb->canExplode);
    // With a single entry in the pool the draw is certain, which is why April prints 1 as its
    // choice. The copied handle stays usable after the old pool is replaced.
    data().obst_b = {bomb};
    layObstacle(Place::Kind::bigobj);
    waitForCrash();
    EXPECT_EQ(pose(), "exp_crash");
    EXPECT_EQ(player.printed("choosen obj is: 1"), isApril ? 1 : 0);
    EXPECT_EQ(player.printed("frame is: 4"), isApril ? 1 : 0);
    EXPECT_EQ(player.printed("EXPLODE NOW!!!!!!!!"), isApril ? 0 : 1);
    EXPECT_EQ(channelsPlaying(sfx.explode), isApril ? 1 : 0);
    EXPECT_GT(player.printed("player"), 0);

    player.wait(2s);
    EXPECT_GT(player.printed("explode pro now box"), 0);
    EXPECT_EQ(bomb->frame(), isApril ? 4 : 20);
    // Two seconds have passed in the wait above, and two more make the four.
    EXPECT_NEAR(seconds(player.waitUntil([&] { return bomb->allowed == PoolState::free; })), 2, 0.1);
    EXPECT_EQ(bomb->x, -globals.H);
    EXPECT_EQ(bomb->frame(), 4);
}

// The scene names contain dots, which test names may not, so each case is given a plain name.
INSTANTIATE_TEST_SUITE_P(Level, BothOlderLevels, testing::Values(april, oldest),
                         [](const auto& info) { return info.param == april ? "April" : "Oldest"; });

TEST_F(OlderLevelTest, AnAprilHelmetNeverWearsOff) {
    runOnEmptyTrack(april);
    data().specials.push_back(game::PickUp::make(data().layer("Collectables"), "helmet"));
    // Both places share one spot 240 units ahead, nearer than the chest at 420, so he has the
    // helmet before he reaches the obstacle. The pool holds no gun, so that place stays empty.
    for (const Place::Kind kind : {Place::Kind::gun, Place::Kind::helmet})
        data().specialPlaces.push_back({kind, {hero().x + 240, hero().y}, true, 1});
    layObstacle(Place::Kind::chestpos);

    player.waitUntil([&] { return globals.invulnerablity; }, 3s);
    EXPECT_TRUE(data().specialPlaces[0].empty) << "there is no gun";
    EXPECT_GT(player.printed("Collision detected 1"), 1);
    EXPECT_EQ(player.printed("Collision detected 2"), 1);
    EXPECT_TRUE(pose().starts_with("run")) << "he puts it on at his next jump";
    player.tapScreen();
    EXPECT_EQ(pose(), "helm_jumping");
    player.wait(200ms);
    // Only 200 ms after the first tap he is still in the air, so this one gives the double jump.
    player.tapScreen();
    EXPECT_EQ(pose(), "helm_doublejump");

    // The chest is long behind him by then: he ran through it, which is why he is still running
    // below.
    player.wait(30s);
    EXPECT_EQ(player.printed("set back gravity now"), 1);
    EXPECT_EQ(pose(), "helmetrun");
    EXPECT_TRUE(globals.invulnerablity && globals.playerRunning);
    EXPECT_EQ(globals.playerSpeed, 4);
    EXPECT_EQ(channelsPlaying(sfx.chase), 1);
}

TEST_F(OlderLevelTest, AprilReportsABestWithoutAchievementsAndAlwaysShowsTheInterstitial) {
    crashWhileOnline(april);
    // The table exists once something was reported; value() throws if there is none, and the test
    // fails.
    const auto account = player.app.stage.tables.load(host::LocalGameServices::fileName).value();
    EXPECT_EQ(account["scores"][player.app.settings.leaderboardID][0], player.state.distanceval);
    EXPECT_TRUE(account["achievements"].empty());

    player.tap("retry");
    ASSERT_TRUE(player.host.dialog());
    EXPECT_EQ(player.host.dialog()->kind, host::Dialog::Kind::interstitial);
}

TEST_F(OlderLevelTest, TheOldestReportsNothingAndItsVideoAndShareButtonsAreDead) {
    crashWhileOnline(oldest);
    // Both buttons are on the panel and can be tapped, but no dialog follows. The heart next to
    // them does work, as the second life below shows.
    for (const char* button : {"videolife", "share"}) {
        player.tap(button);
        ASSERT_FALSE(player.host.dialog()) << button;
    }
    EXPECT_FALSE(player.app.stage.tables.load(host::LocalGameServices::fileName));

    buySecondLife();
    player.wait(1s);
    EXPECT_FALSE(player.shown("bubbletext").empty()) << "he is still complaining";
}

} // namespace
} // namespace player
