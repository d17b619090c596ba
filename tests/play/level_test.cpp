// The rules of the run level, each on a short track of its own.
#include "game/levels/level_1.hpp"
#include "player/player.hpp"
#include "tutorial_card.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>

namespace player {
namespace {

using game::Count, game::Place;
using stage::Ticks;

// The fixture shared by most tests of the run level. It owns a whole Player, and its helpers lay a
// short track ahead of the hero, so a test states distances from where he stands instead of map
// positions.
class LevelTest : public testing::Test {
protected:
    /// Starts a run on a track without any place.
    void startOnEmptyTrack() {
        // The start must come first, because it provides the track whose places are then emptied.
        // The height of the pick-ups is read before the clearing, since `front()` on an empty list
        // is undefined.
        player.startRun();
        pickUpY = data().specialPlaces.front().position.y;
        for (auto* places : {&data().obstaclePlaces, &data().coinPlaces, &data().specialPlaces})
            places->clear();
    }
    // The x is measured from where he is at the moment of the call, so places laid in one go share
    // one origin. The `true` marks the place as still empty; the spawner clears that flag when it
    // fills the place.
    void layObstacle(Place::Kind kind, double ahead, int maxheight = 1) {
        data().obstaclePlaces.push_back({kind, {hero().x + ahead, 0}, true, maxheight});
    }

    /// Whether he clears a stack of chests, or collects a pick-up, with taps that begin when it is `ahead` of him.
    /// After a crash or a pick-up, the next jump is made in a new run.
    bool jumps(const CardJump& jump, double ahead) {
        // A pick-up leaves him invulnerable and a crash ends the run, so neither state can serve
        // for another measurement. A cleared stack changes nothing, so the same run goes on.
        if (jump.chests == 0 || globals.playerCollision || !globals.gameRunning)
            startOnEmptyTrack();
        // The taps of one jump must not count as further taps of the jump before it, so he has to
        // land first.
        player.waitUntil([&] { return globals.playerOnGround; });
        // Beyond the spawner's lead, where a stack has time to settle.
        constexpr double lead = 160;
        if (jump.chests == 0)
            player.wait(1100ms); // until the spawner looks ahead
        // The target lies the lead plus `ahead` in front of him. With `ahead` 40 it stands 200
        // units away, and the first tap falls after he has run the 160 units of the lead.
        const double x = hero().x + lead + ahead;
        if (jump.chests == 0)
            data().specialPlaces.push_back({Place::Kind::helmet, {x, pickUpY}, true, 1});
        else
            dynamic_cast<game::LookAheadSpawner&>(*level().spawner).stackChests(x, jump.chests);

        while (x - hero().x > ahead && !globals.playerCollision)
            player.host.step();
        for (int tap = 1; tap <= jump.taps; ++tap) {
            // A tap takes one step itself, so `pause - 1` further steps put the beginnings of two
            // taps exactly `pause` steps apart. Nothing is waited after the last tap.
            player.tapScreen();
            if (tap < jump.taps)
                player.host.step(jump.pause - 1);
        }
        // The attempt is over at a crash, at a pick-up, or once he is 80 units past the target and
        // on the ground again. Waiting for the landing also catches a crash on the way down.
        while (!globals.playerCollision && !globals.invulnerablity && (hero().x < x + 80 || !globals.playerOnGround))
            player.host.step();
        return jump.chests == 0 ? globals.invulnerablity : !globals.playerCollision;
    }
    void startAdverts() {
        // A rewarded video has to be ready before the buttons that offer one can work, so tests
        // call this before they expect a payment.
        player.app.adverts.start();
        player.waitUntil([&] { return player.app.adverts.isReady(stage::AdKind::rewardedVideo); });
    }

    // These helpers look up the current scene at each call, so they stay right after a new run has
    // replaced the level. A reference kept from an earlier run would not.
    game::Level& level() { return player.sceneAs<game::Level>(); }
    game::LevelData& data() { return level().data; }
    stage::Group& hero() { return *data().groups.player; }
    const std::string& pose() { return data().gfx.playerbody->sequence(); }
    // The y axis points down, so his height above the ground is the start value minus his present
    // y, and is positive in the air.
    double height() { return globals.playerYStartVal - hero().y; }
    // Both conditions are needed: a channel that plays another tune must not pass. Channel 2
    // carries the tune of the run, be it the chase or that of a power-up.
    bool plays(int channel, const stage::Sound& sound) {
        return player.app.stage.audio.isPlaying(channel) && player.app.stage.audio.soundOn(channel) == sound;
    }

    // Must stay the first member: the two references after it are bound to its parts, and members
    // are initialised in the order of declaration.
    Player player;
    game::Globals& globals = player.globals;
    game::SoundBank::Sounds& sfx = player.app.mySounds.sfx;
    double pickUpY = 0; ///< Where the track hangs its pick-ups.
};

TEST(LevelMap, AMapThatLacksALayerOrTheStartGivesAnErrorThatNamesIt) {
    namespace fs = std::filesystem;
    // The path is copied out of a Player that lives just for this declaration. The real assets
    // stay untouched, because the faulty maps are written into a copy of the whole folder.
    const fs::path assets = Player().host.device.info.assets, map = "maps/map_level_1.json";
    const nlohmann::json track = nlohmann::json::parse(std::ifstream(assets / map));
    const stage::TemporaryFolder broken;
    fs::copy(assets, broken.path, fs::copy_options::recursive);

    for (const std::string name :
         {"objects", "Ground", "GameObjects", "HitableObjects", "Foreground", "stars", "parallaxbg1", "parallaxbg2",
          "Collectables", "ObstaclePositions", "SpecialCollectables", "startpos"}) {
        // Each round starts from the intact map, so exactly one name is missing at a time and the
        // error can be tied to it.
        nlohmann::json lacking = track;
        for (auto& layer : lacking["layers"]) {
            if (layer["name"] == name)
                layer["name"] = "not " + name;
            // The start position is an object inside a layer and not a layer, so the names of the
            // objects are compared too. Just the values of "name" change; the key "objects" stays.
            if (layer.contains("objects"))
                for (auto& object : layer["objects"])
                    if (object.value("name", "") == name)
                        object["name"] = "not " + name;
        }
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the next Player reads it.
        std::ofstream(broken.path / map) << lacking;

        Player player({.assets = broken.path});
        player.globals.firstrun = false;
        try {
            player.goTo(game::scene::level);
            ADD_FAILURE() << "the level was shown without " << name;
        } catch (const std::exception& error) {
            // The name is looked for with its quotation marks, so a message about a longer name
            // that contains it would not pass.
            EXPECT_NE(std::string_view(error.what()).find('"' + name + '"'), std::string_view::npos) << error.what();
        }
    }
}

TEST_F(LevelTest, TheTutorialShowsOnceAndASecondPressOnItsButtonDoesNothing) {
    globals.comingFromMain = true;
    player.goTo(game::scene::level);
    player.wait(1s);
    // A tap beside the button while the card is open must not start the run.
    player.tapScreen();
    EXPECT_FALSE(globals.gameRunning);

    // The second press comes 100 ms after the first, while the card is on its way out. If it acted
    // again, the intro could start twice or the card come back.
    player.tap("cancel");
    player.wait(100ms);
    player.tap("cancel");
    player.wait(500ms);
    EXPECT_FALSE(plays(2, sfx.chase)) << "the intro waits for the backdrop to fade";
    player.wait(1s);
    EXPECT_TRUE(plays(2, sfx.chase));
    EXPECT_TRUE(player.shown("popupBG").empty());
    EXPECT_TRUE(player.shown("cancel").empty());

    // The level is entered again in the same Player, which has to remember that the card was
    // shown.
    player.goTo(game::scene::level);
    player.wait(1s);
    EXPECT_TRUE(player.shown("popupBG").empty());
}

TEST_F(LevelTest, HeGreetsChattersAndStartsThreeSecondsAfterTheFirstTap) {
    globals.firstrun = false;
    globals.comingFromMain = true;
    player.goTo(game::scene::level);
    const auto nextLine = [&] {
        // Waiting for the balloon to go comes first. Without it, a second call would find the old
        // balloon still in view and return its frame again.
        player.waitUntil([&] { return player.shown("bubbletext").empty(); });
        player.waitUntil([&] { return !player.shown("bubbletext").empty(); });
        return data().gfx.bubbletext->frame();
    };
    const Ticks shown = player.app.stage.now();
    EXPECT_EQ(nextLine(), 13);
    EXPECT_EQ(nextLine(), 6);
    EXPECT_GT(player.app.stage.now() - shown, 45s);
    EXPECT_EQ(player.shown("bird").size(), 42U);

    player.tapScreen();
    player.wait(2s);
    EXPECT_TRUE(player.shown("player").empty()) << "the cloud hides him";
    EXPECT_FALSE(player.shown("wagen").empty());
    // `waitUntil` returns the time it took, so the two seconds already waited and this one make
    // the three seconds after the tap.
    EXPECT_EQ(player.waitUntil([&] { return globals.playerRunning; }), 1s);
    EXPECT_EQ(player.shown("bird").size(), 8U);
    player.wait(2s);
    // Two seconds at the normal pace give 20 metres, at 10 metres and 120 units a second. The
    // other tests that turn time into distance use the same pace.
    EXPECT_EQ(player.state.distanceval, 20);
    EXPECT_EQ(hero().x, 242);
}

TEST_F(LevelTest, EachOfThreeTapsJumpsHigherAndAFourthDoesNot) {
    startOnEmptyTrack();
    const struct {
        int taps;
        // The fourth tap adds nothing to height or length, so its row repeats the numbers of three
        // taps. The last row repeats the first and shows that landing resets the count of taps.
        double height, length;
    } cases[] = {{1, 102, 66}, {2, 190, 110}, {3, 265, 146}, {4, 265, 146}, {1, 102, 66}};
    for (const auto& jump : cases) {
        SCOPED_TRACE(jump.taps);
        const double start = hero().x;
        player.tapScreen();
        EXPECT_EQ(height(), 12) << "in the very step of the tap";
        double top = 0;
        for (int step = 1; !globals.playerOnGround; ++step) {
            // The first tap was made before the loop, so `taps - 1` more follow, 16 steps apart.
            // For three taps they fall at steps 16 and 32; at step 48 the quotient is 3 and no tap
            // is made.
            if (step % 16 == 0 && step / 16 < jump.taps)
                player.tapScreen();
            else
                player.host.step();
            top = std::max(top, height());
            ASSERT_GE(height(), 0) << "he never shows below the ground";
        }
        EXPECT_NEAR(top, jump.height, 1);
        EXPECT_NEAR(hero().x - start, jump.length, 2);
        EXPECT_EQ(pose(), "running");
    }
}

TEST_F(LevelTest, EveryJumpOnTheTutorialCardWorksWithAnOrdinaryTap) {
    // Each column of the card, by its taps and chests, at every ordinary pace: a single tap has none.
    std::map<std::pair<int, int>, std::vector<int>> drawn, measured;
    std::ifstream card(TOBREL_SOURCE_DIR "/art/title/tutorial.art");
    // The two numbers captured are the taps and the chests of a column. They form the key under
    // which the measured jumps are filed as well.
    const std::regex column(R"(^\s*put \S+ \S+ tutorial_column (\d+) (\d+) )");
    for (std::string line; std::getline(card, line);)
        if (std::smatch jump; std::regex_search(line, jump, column)) {
            const int taps = std::stoi(jump[1]);
            drawn[{taps, std::stoi(jump[2])}] =
                taps == 1 ? std::vector{0} : std::vector(std::begin(ordinaryPauses), std::end(ordinaryPauses));
        }

    // The distance he covers in one step. Taps can begin only at a step, so a finer grid of
    // distances would measure nothing more.
    const double stride = game::normalPace.playerSpeed * game::LevelRules{}.speedFactor;
    for (const CardJump& jump : cardJumps) {
        SCOPED_TRACE(testing::Message() << jump.taps << " taps " << jump.pause << " apart, " << jump.chests);
        // Pauses are collected in the order of `cardJumps`, and the final comparison of the
        // vectors depends on order. The table must therefore list the pauses of a jump in the
        // order of `ordinaryPauses`.
        measured[{jump.taps, jump.chests}].push_back(jump.pause);
        std::vector<double> good;
        for (double ahead = 0; ahead <= 200; ahead += stride)
            if (jumps(jump, ahead))
                good.push_back(ahead);
        ASSERT_FALSE(good.empty());
        // Values without a gap span one stride less than their number. With a stride of 2, the
        // eleven values from 40 to 60 span 20, which is 2 times 10; a failure in the middle would
        // leave ten values and 18.
        EXPECT_EQ(good.back() - good.front(), stride * static_cast<double>(good.size() - 1)) << "with no gap";
        EXPECT_EQ(good.front(), jump.nearest);
        EXPECT_EQ(good.back(), jump.farthest);
        // Both ends count, hence the added one. From 40 to 60 with a stride of 2 there are 20 / 2
        // + 1 = 11 steps in which the first tap may begin.
        const Ticks window{static_cast<int>((jump.farthest - jump.nearest) / stride) + 1};
        EXPECT_GE(std::chrono::duration<double>(window).count(), shortestWindow);
    }
    EXPECT_EQ(drawn, measured) << "the card shows what is measured";
}

TEST_F(LevelTest, AHeldFingerBlocksTheNextJump) {
    startOnEmptyTrack();
    // Finger 1 goes down and starts the first jump, then stays down. The tap that follows must
    // leave him in that jump; after the finger is lifted, the next tap makes the double jump.
    player.host.touch(stage::TouchPhase::began, {120, 200}, 1);
    player.wait(200ms);
    player.tapScreen();
    EXPECT_EQ(pose(), "jumping");
    player.host.touch(stage::TouchPhase::ended, {120, 200}, 1);
    player.tapScreen();
    EXPECT_EQ(pose(), "doublejump");
}

TEST_F(LevelTest, PowerUpsAreFastThenSlowThenOver) {
    const struct {
        void (game::PowerUps::*start)();
        std::string jump, run;
        const stage::Sound& tune;
        std::chrono::seconds fast, slow;
    } kinds[] = {{&game::PowerUps::starthelmetrun, "helm_jumping", "helmetrun", sfx.rugbyrun, 8s, 3s},
                 {&game::PowerUps::startRAMBOrun, "gun_jumping", "gunrun", sfx.cowboy, 16s, 6s}};
    startOnEmptyTrack();
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.run);
        // He is in the air when the power-up starts, so the change of clothes has to pick the
        // jumping pose. The running pose is checked later, after he has landed.
        player.tapScreen();
        (level().powerUps.*kind.start)();
        EXPECT_EQ(pose(), kind.jump);
        EXPECT_TRUE(plays(2, kind.tune));

        const auto metres = player.state.distanceval;
        // The speed of 4 marks the change from the fast phase to the slow one, so the time
        // returned is the length of the fast phase, exact to the step.
        EXPECT_EQ(player.waitUntil([&] { return globals.playerSpeed == 4; }), kind.fast);
        // In the fast phase he makes 20 metres a second, twice the normal pace: 160 metres in the
        // 8 seconds with the helmet and 320 in the 16 with the gun.
        EXPECT_NEAR(player.state.distanceval - metres, 20 * kind.fast.count(), 2);
        EXPECT_EQ(pose(), kind.run);
        EXPECT_EQ(data().gfx.headtext->sheetFrame(), 3);
        EXPECT_FALSE(level().sceneVars.normalheightallowed);

        EXPECT_EQ(player.waitUntil([&] { return !globals.invulnerablity; }), kind.slow);
        EXPECT_EQ(pose(), "running");
        EXPECT_TRUE(plays(2, sfx.chase));
        EXPECT_TRUE(player.shown("countdown").empty() && player.shown("gunshot").empty());
    }
}

TEST_F(LevelTest, AHelmetRunThrowsEverythingClearAndLeavesNothingBehind) {
    startOnEmptyTrack();
    player.wait(2s);
    // Counted before any obstacle exists, so an equal number at the end proves that passed and
    // thrown obstacles took their physics bodies with them.
    const auto bodies = player.app.stage.physics.bodyCount();
    for (int attempt = 0; attempt < 40; ++attempt) {
        // The run covers 2,760 units. Each attempt meets its last obstacle a little nearer to the end.
        data().obstaclePlaces.clear();
        // The last of the nine places lies 300 + 290 * 8 = 2,620 units ahead in the first attempt
        // and 117 more, 2,737, in the fortieth. The parity of `i + attempt` swaps the two kinds
        // from one attempt to the next.
        for (int i = 0; i < 9; ++i)
            layObstacle((i + attempt) % 2 ? Place::Kind::bigobj : Place::Kind::chestpos, 300 + 290 * i + 3 * attempt,
                        3);
        level().powerUps.starthelmetrun();
        player.wait(2s);
        level().sceneVars.normalheightallowed = true;
        // Runs on until a box behind him has been seen 120 units above the ground, which shows
        // that it flew over him. If the run ends first, the assertion stops the test instead of
        // letting the loop go on for ever.
        for (double highest = 0; highest < 120; player.host.step()) {
            ASSERT_TRUE(globals.invulnerablity) << "nothing was thrown over him";
            for (const auto& box : player.shown("box"))
                if (box->x < hero().x)
                    highest = std::max(highest, globals.playerYStartVal - box->y);
        }
        // Odd attempts also jump through the rest of the run, every 21 to 59 steps depending on
        // the attempt; even ones stay on the ground. Both must end without a crash.
        for (int step = 1; globals.invulnerablity; ++step)
            if (attempt % 2 && step % (20 + attempt) == 0)
                player.tapScreen();
            else
                player.host.step();
        // Five seconds without protection: an obstacle that the helmet left standing on his way
        // would now crash him.
        player.wait(5s);
        ASSERT_FALSE(globals.playerCollision) << "attempt " << attempt;
    }
    EXPECT_EQ(player.app.stage.physics.bodyCount(), bodies) << "however they have turned, passed obstacles go";
}

TEST_F(LevelTest, TheGunDestroysObstaclesBeforeHeReachesThem) {
    startOnEmptyTrack();
    // The twenty places reach from 700 to 4,500 units ahead, and every fourth holds chests.
    for (int i = 0; i < 20; ++i)
        layObstacle(i % 4 ? Place::Kind::bigobj : Place::Kind::chestpos, 700 + 200 * i);
    level().powerUps.startRAMBOrun();
    bool exploded = false;
    // The condition is also the check. It is evaluated as the run goes on, so a box that comes
    // within 100 units of him is noticed even if it explodes soon after.
    player.waitUntil([&] {
        for (const auto& box : player.shown("box"))
            EXPECT_GT(box->x, hero().x + 100);
        exploded = exploded || !player.shown("bigExplosion").empty();
        return !globals.invulnerablity;
    });
    EXPECT_TRUE(exploded);
    // The last place was filled, so the run was long enough to meet the whole row.
    EXPECT_FALSE(data().obstaclePlaces.back().empty);
    EXPECT_EQ(player.app.stage.physics.bodyCount(), 4U) << "the hero, the ground and the two sensors";
}

TEST_F(LevelTest, StacksGrowAfterFourteenSecondsAndPickUpsKeepTheirDistance) {
    startOnEmptyTrack();
    // Without his collision handler he runs on through the stacks, so a single run can see all
    // forty places.
    hero().onCollision = nullptr;
    for (int i = 0; i < 40; ++i) {
        layObstacle(Place::Kind::chestpos, 500 + 250 * i, 3);
        data().specialPlaces.push_back({Place::Kind::helmet, {hero().x + 500 + 250 * i, 0}, true});
    }
    std::map<double, int> stacks;
    std::set<double> pickUps;
    player.waitUntil(
        [&] {
            std::map<double, int> standing;
            // The boxes of one stack share the place to which they belong, so this key counts them
            // together even when they have shifted.
            for (const auto& box : player.shown("box"))
                ++standing[dynamic_cast<game::Obstacle&>(*box).moveBackPosX + game::obstacleMargin];
            // `merge` adds only places not yet known. The count therefore stays as it was when the
            // stack was first seen, however the boxes fall or leave later.
            stacks.merge(standing);
            // A place laid as a helmet may bring a gun, so both kinds are collected.
            for (const char* kind : {"helmet", "gun"})
                for (const auto& pickUp : player.shown(kind))
                    pickUps.insert(pickUp->x);
            return stacks.size() == 40;
        },
        100s);

    std::set<int> early, late;
    for (const auto& [x, count] : stacks)
        (x < 14 * 120 + 1.5 * globals.W ? early : late).insert(count);
    EXPECT_EQ(early, std::set{1});
    EXPECT_EQ(late, (std::set{1, 3, 4})) << "two or three chests carry a cone";
    ASSERT_EQ(pickUps.size(), 3U);
    // The places lie 250 units apart, so a pick-up may come up to one place late: hence the
    // tolerance around the 4,560 units of 38 seconds. The row spans 39 * 250 = 9,750 units, which
    // leaves room for three.
    EXPECT_NEAR(*std::next(pickUps.begin()) - *pickUps.begin(), 38 * 120, 250);
}

TEST_F(LevelTest, APickUpThatWasDueDuringThePauseDoesNotAppearInView) {
    startOnEmptyTrack();
    data().specialPlaces.push_back({Place::Kind::helmet, {hero().x + 500, 0}, true});
    player.waitUntil([&] { return !player.shown("helmet").empty() || !player.shown("gun").empty(); });

    // When pick-ups are allowed again, one place lies just inside the view and one still beyond it.
    const double pause = 38 * 120, inView = globals.W / 2 + 40;
    for (const double ahead : {inView, inView + globals.W})
        data().specialPlaces.push_back({Place::Kind::helmet, {hero().x + pause + ahead, 0}, true});
    const stage::Bounds screen = player.app.stage.screenBounds();
    Objects known;
    player.waitUntil(
        [&] {
            Objects pickUps = player.shown("helmet");
            for (const auto& gun : player.shown("gun"))
                pickUps.push_back(gun);
            // Only pick-ups that were absent in the step before are checked. Older ones move into
            // view as he runs and would fail the comparison without being at fault.
            for (const auto& pickUp : pickUps)
                if (std::find(known.begin(), known.end(), pickUp) == known.end()) {
                    EXPECT_GE(pickUp->contentBounds().left, screen.right);
                }
            known = pickUps;
            return !data().specialPlaces.back().empty;
        },
        50s);
}

TEST_F(LevelTest, AnExplosionCrashRunsItsCourse) {
    startOnEmptyTrack();
    const auto drum = data()
                          .layer("GameObjects")
                          .add<game::Obstacle>(game::kinds::bigObstacles, "obstacles1", 4, game::Obstacle::Shape::big);
    drum->placeAt({hero().x + 300, globals.playerYStartVal - 18}, game::obstacleMargin);

    player.waitUntil([&] { return globals.playerCollision; });
    // The crash is noticed first and takes effect 100 ms later. The pose and the drum's frame are
    // right only after that second flag.
    EXPECT_EQ(player.waitUntil([&] { return globals.collisionActive; }), 100ms);
    EXPECT_EQ(pose(), "exp_crash");
    EXPECT_EQ(drum->sheetFrame(), 14);
    EXPECT_FALSE(player.shown("bigExplosion").empty());
    const double crashX = hero().x;

    player.wait(200ms);
    // A tap after the crash must not start a jump.
    player.tapScreen();
    EXPECT_FALSE(globals.isJumping);
    EXPECT_EQ(drum->sheetFrame(), 20);
    // A negative y velocity points up, since y grows downwards.
    EXPECT_LT(drum->body.linearVelocity().y, 0.0) << "the blast lifts it";

    player.waitUntil([&] { return data().groups.buttons->alpha == 1; });
    EXPECT_EQ(pose(), "afterexp_crash");
    EXPECT_EQ(globals.playerSpeed, 0);
    EXPECT_NEAR(hero().x, crashX, 8);
    EXPECT_EQ(player.waitUntil([&] { return plays(4, sfx.gameover); }), 100ms);
    EXPECT_FALSE(plays(2, sfx.chase));
    player.wait(10s);
    EXPECT_FALSE(player.shown("bubbletext").empty()) << "his complaint stays";
}

TEST_F(LevelTest, ABannerInMidRunMovesTheCountersButNotTheirPace) {
    startOnEmptyTrack();
    player.wait(1s);
    startAdverts();
    player.waitUntil([&] { return player.host.advertising.showsBanner(); });
    const auto metres = player.state.distanceval;
    player.wait(5s);
    // Five seconds at the normal 10 metres a second, so moving the counters down for the banner
    // neither stops nor repeats the counting.
    EXPECT_EQ(player.state.distanceval, metres + 50);
    EXPECT_EQ(player.the("textgroup2").y, 38);
    EXPECT_EQ(player.the("textgroup5").y, 50);
    EXPECT_EQ(data().gfx.guipenny->y, 31);
}

TEST_F(LevelTest, AVideoPaysForTheHeartAndTheResultCanBeShared) {
    player.startRun();
    player.runToGameOver();
    // 199 pennies do not buy the heart, and no video is loaded yet, so neither button may act. The
    // 150 of the video make 349, and then the heart lights up.
    player.state.pennycount = 199;
    player.tap("videolife");
    player.tap("heartlife");
    EXPECT_FALSE(player.host.dialog());
    EXPECT_FALSE(globals.secondLife);

    startAdverts();
    player.waitUntil([&] { return player.the("videolife").alpha == 1; }, 5s);
    player.tap("videolife");
    player.answer(1);
    player.wait(1s);
    EXPECT_EQ(player.savedStatistics()["pennycount"], 349);
    EXPECT_EQ(player.the("heartlife").alpha, 1);

    const stage::Point heart = player.the("heartlife").position();
    player.host.touch(stage::TouchPhase::began, heart);
    player.host.touch(stage::TouchPhase::moved, {heart.x, heart.y - 40});
    // The finger is lifted over the heart again, though it had moved 40 units away in between.
    // Sliding off once is enough to call the press off.
    player.host.touch(stage::TouchPhase::ended, heart);
    player.host.step();
    EXPECT_FALSE(globals.secondLife) << "the finger slid off";
    EXPECT_EQ(player.the("heartlife").position(), heart);

    player.tap("share");
    ASSERT_TRUE(player.host.dialog());
    EXPECT_TRUE(player.host.dialog()->message.starts_with("I ran " + std::to_string(player.state.distanceval) + " m"));
}

TEST_F(LevelTest, AVideoPaysOnceWhenSeenToItsEndAndNeverForASkipHoweverItIsClosed) {
    player.startRun();
    player.runToGameOver();
    startAdverts();
    const auto tapClip = [&](int times) {
        // The place of the clip's button is worked out when the returned function runs, because
        // the overlay has that button only while a video is open. It goes from shares of the
        // screen to pixels and then to content units.
        return [this, times] {
            const stage::Point share = host::centreOf(player.host.overlay.buttons().at(0));
            const stage::Point button = player.app.stage.pixelToContent(
                {share.x * player.host.renderer.screen.x, share.y * player.host.renderer.screen.y});
            // The second tap hits the same spot after the clip has closed, and must neither pay
            // again nor take the payment back.
            for (int tap = 0; tap < times; ++tap)
                player.host.tap(button);
        };
    };
    const auto type = [this](SDL_Keycode key) { return [this, key] { player.type({key}); }; };
    const struct {
        const char* how;
        int ticksSeen;
        std::function<void()> close;
        Count paid;
    } videos[] = {
        {"skipped on its last step", 299, tapClip(1), 0},
        {"closed at its end", 300, tapClip(1), 150},
        {"skipped and pressed again", 60, tapClip(2), 0},
        {"closed and pressed again", 300, tapClip(2), 150},
        {"skipped by the back key", 60, type(SDLK_ESCAPE), 0},
        {"skipped by Space", 60, type(SDLK_SPACE), 0},
        {"skipped by Enter", 60, type(SDLK_RETURN), 0},
        {"closed by the back key at its end", 300, type(SDLK_ESCAPE), 150},
    };
    for (const auto& video : videos) {
        player.waitUntil([&] { return player.the("videolife").alpha == 1; }, 10s);
        // Read anew for each video, since the paid ones before it have raised the count.
        const Count pennies = player.state.pennycount;
        player.tap("videolife");
        ASSERT_EQ(player.host.dialog()->kind, host::Dialog::Kind::video);
        player.host.dialogs.pass(Ticks(video.ticksSeen));
        video.close();
        player.wait(1s);
        EXPECT_FALSE(player.host.dialog()) << video.how;
        EXPECT_EQ(player.state.pennycount, pennies + video.paid) << video.how;
        EXPECT_EQ(player.savedStatistics()["pennycount"], pennies + video.paid) << video.how;
    }
}

TEST_F(LevelTest, AboutOneRetryInSixShowsTheInterstitial) {
    player.startRun();
    startAdverts();
    int shown = 0;
    for (int retry = 0; retry < 60; ++retry) {
        player.runToGameOver();
        player.tap("retry");
        if (player.host.dialog()) {
            ++shown;
            player.answer(1);
        }
        player.wait(1s);
    }
    // One in six of 60 is 10. The choice is a matter of chance, so any number from 3 to 17 passes.
    EXPECT_NEAR(shown, 10, 7);
}

} // namespace
} // namespace player
