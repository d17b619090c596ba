// The main menu: a player's first evening by touch alone, then its film, its buttons and its faults one by one.
#include "counters.hpp"
#include "game/menu/mainmenu.hpp"
#include "player/runner.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace player {
namespace {

using game::Count;
using stage::Millis, stage::Point, stage::Ticks, stage::TouchPhase;
namespace fs = std::filesystem;

// Keeps fractions of a millisecond, so a time made of whole steps is compared with its expected
// value without being cut off first.
double milliseconds(Ticks time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

/// The number that a row of glyphs shows.
Count counter(const Player& player, std::string_view group) {
    // An empty row gives 0. The glyphs are read from left to right, each shifting the number by
    // one digit.
    Count number = 0;
    for (const auto& glyph : player.the(group).asGroup()->children())
        number = 10 * number + dynamic_cast<stage::Image&>(*glyph).sheetFrame() % 10;
    return number;
}

std::string dialogTitle(const Player& player) {
    // Without a dialog the title is empty, so a comparison fails with a readable message instead
    // of following a null pointer.
    return player.host.dialog() ? player.host.dialog()->title : "";
}

Ticks waitOutStartScreen(Player& player) {
    // Returns how long the start screen still stood, which tells a full wait from one cut short by
    // a sign-in.
    return player.waitUntil([&] { return !player.globals.startscreenimg->isVisible; });
}

void waitForButtons(Player& player) {
    waitOutStartScreen(player);
    // The buttons become visible at the start of their fade, so half a second more is given before
    // a test presses one.
    player.waitUntil([&] { return !player.shown("play").empty(); });
    player.wait(500ms);
}

/// Taps a button that opens or closes a popup, and waits until that has come to rest.
void slide(Player& player, std::string_view button) {
    player.tap(button);
    player.wait(900ms);
}

void pressPlay(Player& player) {
    player.tap("play");
    // An interstitial may or may not come up on the way to the level. If it does, it has to be
    // closed before the scene can change.
    if (player.host.dialog())
        player.answer(1); // the interstitial
    player.waitUntil([&] { return player.scene() == game::scene::level; });
    player.wait(1s);
}

/// Returns how far he came.
Count runAndLeave(Player& player, Count jumpUntil) {
    player.tapScreen();
    // The first tap merely begins the intro. The runner may take over once he is really running.
    player.waitUntil([&] { return player.globals.playerRunning; });
    Runner(player).runTo(jumpUntil);
    player.runToGameOver();
    // Read while the level still stands, before the button leaves it.
    const Count distance = player.state.distanceval;
    player.tap("mainmenu");
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    return distance;
}

void closeInterstitial(Player& player) {
    player.waitUntil([&] { return player.host.dialog(); }, 1s);
    EXPECT_EQ(player.host.dialog()->kind, host::Dialog::Kind::interstitial);
    player.answer(1);
}

TEST(Menu, AFirstEveningByTouchIsRememberedAtTheNextLaunch) {
    // The folder is declared outside the inner block, so it outlives the first Player. The second
    // one then finds what the first has saved, as at a later launch.
    const stage::TemporaryFolder data;
    Count best = 0, pennies = 0;
    {
        Player player({.data = data.path});
        EXPECT_EQ(dialogTitle(player), "Hello!");
        player.answer(1);
        // Nobody has signed in yet, so the start screen stands for its full time of 10.9 seconds.
        // The tolerance of 20 ms is little more than one step.
        EXPECT_NEAR(milliseconds(waitOutStartScreen(player)), 100 + 10800, 20);
        waitForButtons(player);
        EXPECT_TRUE(player.shown("textgroup").empty()) << "there is nothing to count yet";
        EXPECT_TRUE(player.host.advertising.showsBanner());

        slide(player, "info");
        EXPECT_FALSE(player.shown("credits").empty());
        EXPECT_TRUE(player.shown("watchad").empty());
        slide(player, "cancel");
        slide(player, "settings");
        player.tap("watchad");
        player.answer(1);
        player.wait(100ms);
        // The reward is already in the saved file, not just on the screen, while the popup is
        // still open.
        EXPECT_EQ(player.savedStatistics()["pennycount"], 150);
        slide(player, "cancel");

        pressPlay(player);
        slide(player, "cancel"); // the tutorial
        // With 0 as the limit the runner has nothing to jump for, so the run is short and easy to
        // beat.
        const Count first = runAndLeave(player, 0);
        closeInterstitial(player);
        EXPECT_LT(waitOutStartScreen(player), 1s) << "the sign-in ends the wait";
        waitForButtons(player);
        // After a single run the latest distance and the best one are the same number.
        EXPECT_EQ(counter(player, "textgroup2"), first);
        EXPECT_EQ(counter(player, "textgroup3"), first);
        EXPECT_EQ(player.the("textgroup2").y, 8 + 30) << "below the banner";

        // The first run came before the sign-in, so only a better one reaches the leaderboard.
        pressPlay(player);
        // Aiming 50 metres beyond the first run makes this one the new best, so it is the one that
        // the leaderboard must show.
        best = runAndLeave(player, first + 50);
        closeInterstitial(player);
        EXPECT_FALSE(player.globals.startscreenimg->isVisible);
        waitForButtons(player);
        pennies = counter(player, "textgroup");
        // More than the 150 from the video, so pennies collected on the runs were added to it.
        EXPECT_GT(pennies, 150);
        slide(player, "settings");
        player.tap("ranking");
        player.wait(100ms);
        ASSERT_EQ(dialogTitle(player), "Leaderboard");
        EXPECT_EQ(player.host.dialog()->rows.at(1).value, std::to_string(best) + " m");
        EXPECT_EQ(player.app.stage.errors.count(), 0);
    }
    // The first Player has been destroyed by now, so everything checked from here on comes from
    // the folder.
    Player player({.data = data.path});
    player.answer(1);
    waitForButtons(player);
    EXPECT_EQ(player.printed("stuff is now loaded from last!"), 1);
    EXPECT_EQ(counter(player, "textgroup2"), best);
    EXPECT_EQ(counter(player, "textgroup3"), best);
    EXPECT_EQ(counter(player, "textgroup"), pennies);
}

TEST(Menu, OfflineTheHouseBannerStandsInAndEveryVisitWaits) {
    Player player({.offline = true});
    player.answer(1);
    waitForButtons(player);
    EXPECT_FALSE(player.shown("harvelockbanner").empty());
    EXPECT_FALSE(player.host.advertising.showsBanner());

    slide(player, "settings");
    // Without a connection neither button can do its work. Both must say so in a dialog, which is
    // closed before the next button is pressed.
    for (const auto& [button, message] : {std::pair{"ranking", "There is no connection to the Game Network!"},
                                          std::pair{"watchad", "There is no video loaded yet to show now!"}}) {
        player.tap(button);
        ASSERT_EQ(dialogTitle(player), "Please note:");
        EXPECT_EQ(player.host.dialog()->message, message);
        player.answer(1);
    }
    slide(player, "cancel");
    pressPlay(player);
    slide(player, "cancel");
    runAndLeave(player, 0);

    // Offline no sign-in can shorten the wait, so the second visit takes the same 10.9 seconds as
    // the first.
    EXPECT_NEAR(milliseconds(waitOutStartScreen(player)), 100 + 10800, 20);
    waitForButtons(player);
    EXPECT_EQ(player.the("textgroup").y, 8 + 30);
    player.tap("harvelockbanner");
    EXPECT_EQ(player.host.links, std::vector{player.app.settings.Zibrast});
}

TEST(Menu, OfflineAtALaterLaunchTheCountersAndTheirIconsStandBelowTheHouseBanner) {
    const stage::TemporaryFolder data;
    {
        // The first launch exists to leave saved statistics behind. At a very first start there
        // are no counters, and there would be nothing to compare with the banner.
        Player first({.data = data.path, .offline = true});
        first.answer(1);
        first.waitUntil([&] { return first.scene() == game::scene::mainmenu; }); // which saves the statistics
    }
    Player player({.data = data.path, .offline = true});
    player.answer(1);
    waitForButtons(player);
    expectCountersBelowHouseBanner(player, player.sceneAs<game::Menu>().data.gfx);
}

TEST(Menu, AfterARunLeftByTheBackKeyItCountsNoMetres) {
    Player player;
    player.startRun();
    player.wait(2s);
    // The back key brings up a question in the next step, and the answer 1 confirms that he leaves
    // the run.
    player.host.back();
    player.host.step();
    player.answer(1);
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    waitForButtons(player);
    EXPECT_FALSE(player.globals.playerRunning);
    EXPECT_EQ(counter(player, "textgroup2"), 0);

    // The distance must be gone from the file as well as from the screen. Pressing play leaves the
    // menu, which saves the statistics.
    pressPlay(player);
    EXPECT_EQ(player.savedStatistics()["lastDistance"], 0);
    EXPECT_EQ(player.savedStatistics()["highscore"], 0);
}

TEST(Menu, ABetterBestFromTheCloudIsSavedOnLeaving) {
    Player player;
    player.app.gameServices.start();
    player.answer(0);
    // The flag is set once the sign-in is through. The snapshot with the better result is stored
    // only then.
    player.waitUntil([&] { return player.globals.timerToRemoveLoadingScreen; });
    player.app.gameServices.saveDataSnap(900);
    player.goTo(game::scene::mainmenu);
    // On entry the file still holds the old best. The 900 from the cloud reach it when play is
    // pressed and the menu is left.
    EXPECT_EQ(player.savedStatistics()["highscore"], 0);
    waitForButtons(player);
    pressPlay(player);
    EXPECT_EQ(player.savedStatistics()["highscore"], 900);
}

TEST(Menu, AMapThatLacksSomethingGivesAnErrorThatNamesIt) {
    const fs::path assets = Player().host.device.info.assets, map = "maps/grandpalevel_1.json";
    const stage::TemporaryFolder broken;
    fs::copy(assets, broken.path, fs::copy_options::recursive);

    for (const std::string name : {"objects", "Ground", "stars", "parallaxbg1", "parallaxbg2", "startpos"}) {
        std::string text = stage::readFile(assets / map).value();
        // The search starts at the layers, so a mention further up in the map is left alone. The
        // insertion goes behind the opening quotation mark and turns "Ground" into "not Ground",
        // in the first place found and nowhere else.
        text.insert(text.find('"' + name + '"', text.find("\"layers\"")) + 1, "not ");
        std::ofstream(broken.path / map) << text;

        Player player({.assets = broken.path});
        try {
            player.goTo(game::scene::mainmenu);
            ADD_FAILURE() << "the menu was shown without " << name;
        } catch (const stage::FatalError& error) {
            // The quotation marks belong to the search, so a longer name that contains this one
            // does not pass.
            EXPECT_NE(std::string_view(error.what()).find('"' + name + '"'), std::string_view::npos) << error.what();
        }
    }
}

TEST(Menu, TheSkyAndTheBackdropCoverEveryScreenAndTheTitleAndWindowFitOnIt) {
    for (const auto& [width, height] : {std::pair{480, 800}, {540, 960}, {481, 854}, {1080, 2400}, {1536, 2048}}) {
        Player player({.pixelWidth = width, .pixelHeight = height});
        player.answer(1);
        waitForButtons(player);
        // The popup is opened so that its backdrop and window are in place and can be measured
        // too.
        slide(player, "info");
        const stage::Bounds screen = player.app.stage.screenBounds();
        // Covering the screen means that the part shared with it is the whole screen.
        for (const char* name : {"bgsky", "popupBG"})
            EXPECT_EQ(player.the(name).contentBounds().intersection(screen), screen) << name << " at " << height;
        const game::MenuGfx& gfx = player.sceneAs<game::Menu>().data.gfx;
        // The opposite check: the part shared with the screen is the whole object, so nothing of
        // it is cut off. The element type is spelled out because the three pointers have different
        // types.
        for (const stage::DisplayObject* whole : std::initializer_list<const stage::DisplayObject*>{
                 &player.the("title"), &*gfx.popupmainwindow, &*gfx.btn_cancel}) {
            const stage::Bounds bounds = whole->contentBounds();
            EXPECT_EQ(bounds.intersection(screen), bounds) << whole->name << " at " << height;
        }
    }
}

TEST(Menu, TheTitleHidesNothingOfTheHerosFirstLine) {
    // Narrow, four by three, and the usual shape.
    for (const auto& [width, height] : {std::pair{540, 960}, {1536, 2048}, {480, 800}}) {
        Player player({.pixelWidth = width, .pixelHeight = height});
        player.answer(1);
        player.waitUntil([&] { return !player.shown("bubbletext").empty(); });

        const stage::Stage& stage = player.app.stage;
        const Point origin = stage.pixelToContent({0, 0});
        const stage::Bounds text = player.the("bubbletext").contentBounds();
        // Draws the scene and reads the text's rectangle one screen pixel at a time. Moving by 1 /
        // `pixelsPerUnit` in content units advances one pixel, and subtracting the origin accounts
        // for where content begins on this screen.
        const auto pixels = [&] {
            player.host.draw();
            std::vector<Uint32> inText;
            for (double y = text.top; y < text.bottom; y += 1 / stage.pixelsPerUnit())
                for (double x = text.left; x < text.right; x += 1 / stage.pixelsPerUnit())
                    inText.push_back(player.host.pixel(static_cast<int>((x - origin.x) * stage.pixelsPerUnit()),
                                                       static_cast<int>((y - origin.y) * stage.pixelsPerUnit())));
            return inText;
        };
        // The letters are what the text adds to the picture once the title has gone; the title may change none.
        const auto shown = pixels();
        stage::DisplayObject &title = player.the("title"), &bubbletext = player.the("bubbletext");
        // The three pictures are taken without a step in between, so nothing moves and they differ
        // only by what was hidden: first the title, then the text as well.
        title.isVisible = false;
        const auto alone = pixels();
        bubbletext.isVisible = false;
        const auto blank = pixels();
        int letters = 0, hidden = 0;
        for (std::size_t i = 0; i < alone.size(); ++i)
            if (alone[i] != blank[i]) {
                ++letters;
                hidden += shown[i] != alone[i];
            }
        // Guards the check that follows, which would also pass if no letters had been found.
        EXPECT_GT(letters, 100);
        EXPECT_EQ(hidden, 0) << "of " << letters << " at " << height;
    }
}

TEST(Menu, OnlyGermanHasBalloonsOfItsOwn) {
    const auto balloonIn = [](const char* language) {
        Player player({.language = language});
        player.answer(1);
        player.waitUntil([&] { return !player.shown("bubbletext").empty(); });
        player.host.draw();
        std::vector<Uint32> pixels;
        const stage::Bounds text = player.the("bubbletext").contentBounds();
        for (int y = static_cast<int>(text.top); y < text.bottom; ++y)
            for (int x = static_cast<int>(text.left); x < text.right; ++x)
                pixels.push_back(player.host.pixel(2 * x, 2 * y));
        return pixels;
    };
    const auto english = balloonIn("en");
    // Another language without balloons of its own must give the very same picture as English,
    // pixel for pixel.
    EXPECT_TRUE(balloonIn("fr") == english);
    EXPECT_FALSE(balloonIn("de") == english);
}

/// A visit to the menu of someone who has signed in, and so need not wait.
class MenuVisit : public testing::Test {
protected:
    /// Something that is to happen this long after the beat before it.
    struct Beat {
        const char* what;
        Millis after;
        std::function<bool()> hasHappened;
    };

    void enter() {
        // Marks the sign-in as done, so the start screen does not hold up the menu.
        globals.timerToRemoveLoadingScreen = true;
        player.goTo(game::scene::mainmenu);
    }
    void returnToMenu() {
        // Despite its name, setting this flag makes the menu treat the visit as a return, which
        // leaves out the logo and the drop of the title.
        globals.firstMainCall = true;
        enter();
    }

    /// Each timer and transition on the way may end up to a step late.
    void expectBeats(const std::vector<Beat>& beats) {
        // Each time runs from the beat before, as `waitUntil` counts from its call. The beats must
        // be listed in the order in which they happen, and small delays do not add up along the
        // list.
        for (const Beat& beat : beats)
            EXPECT_NEAR(milliseconds(player.waitUntil(beat.hasHappened)), beat.after.count(), 60) << beat.what;
    }
    void touch(TouchPhase phase, Point place, int finger = 0) {
        player.host.touch(phase, place, finger);
        // A step after each phase lets the menu deal with it before the next one comes.
        player.host.step();
    }

    game::MenuData& data() { return player.sceneAs<game::Menu>().data; }
    game::MenuGfx& gfx() { return data().gfx; }
    auto poses(const char* sequence) {
        // These three return conditions and not answers, so they can be put in a list of beats and
        // evaluated again as time passes.
        return [this, sequence] { return gfx().playerbody->sequence() == sequence; };
    }
    auto shows(const char* name) {
        return [this, name] { return !player.shown(name).empty(); };
    }
    auto hides(const char* name) {
        return [this, name] { return player.shown(name).empty(); };
    }
    bool advertIsInView() const {
        // Being visible is not enough, because the advert waits below the lower edge before it
        // rises. Its top must have passed that edge.
        return globals.group_ZBwerbung->isVisible &&
               globals.group_ZBwerbung->contentBounds().top < player.app.stage.screenBounds().bottom;
    }

    // Declared before the two references, which are bound to its parts.
    Player player;
    game::Globals& globals = player.globals;
    stage::Audio& audio = player.app.stage.audio;
};

TEST_F(MenuVisit, TheFirstIntroKeepsItsTimes) {
    enter();
    // The title waits above the screen. Its starting y is kept so that the first change can be
    // recognised as the beginning of the drop.
    const double titleAbove = player.the("title").y;
    EXPECT_LT(player.the("title").contentBounds().bottom, 0);
    // The buttons come after about 10.5 seconds, the sum of the first seven times. On a return
    // they come after two.
    expectBeats({
        {"the logo is opaque", 749ms, [&] { return gfx().logotext->alpha == 1; }},
        {"the logo has gone", 3352ms, hides("logotext")},
        {"the title drops", 501ms, [&] { return player.the("title").y != titleAbove; }},
        {"the title glows", 2200ms, [&] { return gfx().title_1->isPlaying(); }},
        {"the pan has ended", 1650ms, [&] { return gfx().dog->isPlaying(); }},
        {"the title bird has landed", 551ms, [&] { return gfx().titlebird->has(game::Bird::looking2); }},
        {"the buttons fade in", 1452ms, shows("play")},
        {"he walks", 997ms, poses("walking")},
        {"the dog walks", 4000ms, [&] { return gfx().dog->sequence() == "dogwalk"; }},
        {"he stops", 1600ms, poses("standing")},
        {"the bottom advert rises", 1200ms, [&] { return advertIsInView(); }},
        {"he feeds", 1200ms, poses("feeding")},
        {"the seed flies", 1560ms, shows("seed")},
    });
    EXPECT_EQ(player.the("title").y, 0.2 * globals.H + 6);
    // He walks from "he walks" to "he stops", 4,000 + 1,600 ms. At 60 steps a second and half a
    // unit a step, that is 5.6 * 60 * 0.5 = 168 units.
    EXPECT_NEAR(player.the("player").x - data().startpos.x, 5.6 * 60 * 0.5, 1);
}

TEST_F(MenuVisit, AReturnSkipsTheLogoAndBringsTheAdvertEvenIfItWasViewed) {
    globals.ZibrastWasViewed = true;
    returnToMenu();
    // The title already stands at its resting place on entry, the same one where it ends after the
    // long intro.
    EXPECT_EQ(player.the("title").y, 0.2 * globals.H + 6);
    expectBeats({
        {"the buttons fade in", 2000ms, shows("play")},
        {"he walks", 1000ms, poses("walking")},
        {"he stops", 5000ms, poses("standing")},
        {"he feeds", 3000ms, poses("feeding")},
        {"the bottom advert rises", 4500ms, [&] { return advertIsInView(); }},
    });
}

TEST_F(MenuVisit, TheBirdsFindTheirSeedsAndStayNearThemWithoutLitter) {
    returnToMenu();
    player.waitUntil(shows("seed"));
    // The seeds are given time to land, so that the positions noted are those on the ground. The
    // birds get five seconds more to reach them.
    player.wait(2s);
    std::vector<Point> seeds;
    for (const auto& seed : player.shown("seed"))
        seeds.push_back(seed->position());
    ASSERT_EQ(seeds.size(), 6U);
    player.wait(5s);

    std::set<std::string> doings;
    for (int second = 0; second < 120; ++second) {
        player.wait(1s);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            // Bird and seed belong together by their index, so a bird that strays to a neighbour's
            // seed is caught.
            const game::Bird& bird = *data().birds.at(i);
            ASSERT_LE(std::abs(bird.x - seeds[i].x), 32);
            // The part of the name before the underscore tells what the bird does. A name without
            // one is taken whole.
            doings.insert(bird.sequence().substr(0, bird.sequence().find('_')));
        }
        const auto& flock = data().groups.birds->children();
        // Children are drawn in order, so a bird further down the screen has to come later in the
        // list. Two units of slack allow for birds at nearly the same height.
        for (std::size_t i = 1; i < flock.size(); ++i)
            ASSERT_LT(flock[i - 1]->y, flock[i]->y + 2) << "the lower bird is drawn in front";
        ASSERT_LE(player.shown("seed").size(), 6U);
    }
    // Over the two minutes all three doings must occur, and no fourth.
    EXPECT_EQ(doings, (std::set<std::string>{"hopping", "looking", "picking"}));
}

TEST_F(MenuVisit, TheTitleBirdsSplashLiesWhereItFellAndLeavesThePopupInFront) {
    returnToMenu();
    waitForButtons(player);
    slide(player, "settings");
    player.waitUntil(shows("splash"));
    // The handle becomes empty when the splash is removed, and the last beat relies on that.
    const stage::Handle splash = player.the("splash");
    // The two objects may lie in different groups, so the splash's position is converted to
    // content coordinates before the comparison.
    EXPECT_NEAR(splash->localToContent().x, gfx().pooppixel->x, 1);
    EXPECT_NEAR(splash->localToContent().y, gfx().pooppixel->y, 1);

    const auto& layers = player.sceneAs<game::Menu>().view.children();
    // The last child is drawn in front. The popup must keep that place with its backdrop right
    // behind it, even though the splash was added later.
    EXPECT_EQ(&*layers.back(), &*data().groups.popup);
    EXPECT_EQ(&*layers[layers.size() - 2], &*gfx().popupBG);
    expectBeats(
        {{"it fades", 11s, [&] { return splash->alpha < 0.85; }}, {"it has gone", 400ms, [&] { return !splash; }}});
}

TEST_F(MenuVisit, HeChattersWhenLeftAloneButNotWhileTheBackdropIsTouched) {
    returnToMenu();
    waitForButtons(player);
    slide(player, "settings");
    player.wait(20s);
    const auto speaks = [&] { return gfx().bubbletext->isVisible; };
    for (int second = 0; second < 60; ++second) {
        // Touches at seconds 0 and 30 hold him silent for the whole minute. The last 30 seconds of
        // it pass without a touch, so he waits longer than that, but speaks within another 25.
        if (second % 30 == 0)
            player.host.tap({4, 100});
        player.wait(1s);
        ASSERT_FALSE(speaks());
    }
    player.waitUntil(speaks, 25s);
    EXPECT_EQ(gfx().bubbletext->frame(), 6);
    EXPECT_TRUE(gfx().playerhead->sequence().starts_with("talkseq"));

    for (int followUp = 0; followUp < 3; ++followUp) {
        // Once he has begun he goes on unasked: each balloon closes within 4 seconds, and the next
        // follows within 11.
        player.waitUntil(std::not_fn(speaks), 4s);
        EXPECT_FALSE(gfx().playerhead->sequence().starts_with("talkseq"));
        player.waitUntil(speaks, 11s);
    }
}

TEST_F(MenuVisit, OnlyOneButtonActsAtATime) {
    returnToMenu();
    waitForButtons(player);
    const Point play = player.the("play").localToContent(), info = player.the("info").localToContent();

    touch(TouchPhase::began, play);
    EXPECT_EQ(gfx().btn_play->frame(), 3);
    // The second finger taps another button while the first still holds play. It must be ignored
    // and must not be made up for after the first is lifted.
    touch(TouchPhase::began, info, 1);
    touch(TouchPhase::ended, info, 1);
    touch(TouchPhase::moved, {play.x, play.y - 40});
    // Lifted over play again after having slid off, so neither button may act.
    touch(TouchPhase::ended, play);
    player.wait(1s);
    EXPECT_EQ(gfx().btn_play->frame(), 1) << "the finger slid off";
    EXPECT_TRUE(player.shown("popupBG").empty()) << "the second finger came too late";

    player.tap("info");
    // The popup needs about 724 ms to arrive, so after 680 its cancel button does not act yet. The
    // 900 ms inside `slide` then bring it to rest, and the later cancel works.
    player.wait(680ms);
    slide(player, "cancel");
    EXPECT_EQ(player.printed("cancel"), 0) << "it was still sliding in";
    slide(player, "settings");
    EXPECT_TRUE(player.shown("music").empty()) << "the backdrop covers the buttons";
    slide(player, "cancel");
    EXPECT_TRUE(player.shown("popupBG").empty());

    player.tap("play");
    // Play has been pressed and the menu is closing, so settings must not open any more.
    player.tap("settings");
    player.wait(400ms);
    EXPECT_TRUE(globals.startscreenimg->isVisible);
    EXPECT_TRUE(player.shown("popupBG").empty());
    expectBeats({{"the level comes", 400ms, [&] { return player.scene() == game::scene::level; }}});
}

TEST_F(MenuVisit, TheCreditsScrollRoundAndStartOverAtEachOpening) {
    returnToMenu();
    waitForButtons(player);
    const stage::Image& credits = *gfx().popupTVimage;
    // The second opening repeats the same beats, and passes only if the credits go back to their
    // beginning.
    for (int opening = 0; opening < 2; ++opening) {
        player.tap("info");
        expectBeats({
            {"it has arrived", 724ms, [&] { return gfx().popupTVflimmer->isPlaying(); }},
            {"the balloon speaks", 400ms, [&] { return gfx().bubbletext2->isVisible; }},
            {"the credits start", 1600ms, [&] { return credits.y < -40 && credits.y > -41; }},
        });
        player.wait(10s);
        // They climb 4 units a second, so ten seconds bring them from -40 to about -80.
        EXPECT_NEAR(credits.y, -40 - 10 * 4, 3);
        EXPECT_EQ(gfx().bubbletext2->frame(), 3);
        globals.group_ZBwerbung->isVisible = false;
        slide(player, "cancel");
    }
    // The credits scroll on after the popup has closed. A full round is 309 units, about 77
    // seconds at that speed, and then they jump back to the start within a second.
    player.waitUntil([&] { return credits.y <= -40 - 309; }, 80s);
    player.waitUntil([&] { return credits.y > -41; }, 1s);
}

TEST_F(MenuVisit, EachCellOfTheSettingsGridActsAllOverItsFace) {
    returnToMenu();
    waitForButtons(player);
    slide(player, "settings");
    const game::Settings& settings = player.app.settings;
    // A dialog is shown by its title and the button that the keyboard points at first.
    const std::string outcomes[] = {
        "Please note: / OK!",
        "",
        "Share / Copy text", //
        "silence",
        "Please rate! / No",
        "Please note: / OK!", //
        settings.socialPage,
        "More Games! / No",
        settings.blogPage, //
    };
    for (int cell = 0; cell < 9; ++cell) {
        // Cells count from left to right and from top to bottom. Cell 5 is in column 1 and row 1,
        // so the middle of its upper edge lies at W / 2 + 56 and H / 2 - 18.
        const int column = cell % 3 - 1, row = cell / 3;
        const Point top{globals.W / 2 + 56 * column, globals.H / 2 - 75 + 57 * row};
        // The finger goes down 4 units below the upper edge and is lifted 53 below it, so the
        // press counts only if the button reaches over nearly the whole 57 units of its row.
        touch(TouchPhase::began, {top.x, top.y + 4});
        touch(TouchPhase::moved, {top.x, top.y + 53});
        touch(TouchPhase::ended, {top.x, top.y + 53});

        const host::Dialog* dialog = player.host.dialog();
        // The focus counts from 1, hence the subtraction.
        std::string outcome = dialog ? dialog->title + " / " + dialog->buttons.at(dialog->focus - 1) : "";
        // Reads whether the press turned the music off and switches it on again in one go, so the
        // next cell starts from the same state. Emptying the list of links below does the same for
        // them.
        outcome += std::exchange(globals.musicOn, true) ? "" : "silence";
        for (const std::string& link : std::exchange(player.host.links, {}))
            outcome += link;
        EXPECT_EQ(outcome, outcomes[cell]);
        if (dialog)
            player.answer(0);
    }
}

TEST_F(MenuVisit, EachVideoPaysAtOnceBesideThePennyBelowTheBanner) {
    player.app.adverts.start();
    globals.theveryfirststart = false;
    player.state.pennycount = 5;
    // The first visit puts the 5 pennies into the file, so the payments are measured from a saved
    // count.
    enter(); // which saves the statistics
    returnToMenu();
    closeInterstitial(player);
    waitForButtons(player);
    slide(player, "settings");
    // Starting from 5, two videos at 150 each give 155 and 305. A single step after the answer,
    // both the file and the counter must show it.
    for (const Count paid : {155, 305}) {
        player.tap("watchad");
        player.answer(1);
        player.host.step();
        EXPECT_EQ(player.savedStatistics()["pennycount"], paid);
        EXPECT_EQ(counter(player, "textgroup"), paid);
        EXPECT_EQ(player.the("textgroup").y, 8 + 30);
    }
}

TEST_F(MenuVisit, TheMusicStaysOffFromVisitToVisit) {
    returnToMenu();
    EXPECT_TRUE(audio.isPlaying(game::channel::theme));
    waitForButtons(player);
    slide(player, "settings");
    player.tap("music");
    EXPECT_FALSE(audio.isPlaying(game::channel::theme));

    // A new visit builds the menu again, and it has to respect the choice made on the one before.
    returnToMenu();
    waitForButtons(player);
    slide(player, "settings");
    EXPECT_FALSE(audio.isPlaying(game::channel::theme));
    // The mark over the music button takes the press while the music is off. Pressing it brings
    // the music back and removes the mark.
    player.tap("deactive2");
    EXPECT_TRUE(audio.isPlaying(game::channel::theme));
    EXPECT_TRUE(player.shown("deactive2").empty());

    slide(player, "cancel");
    pressPlay(player);
    EXPECT_TRUE(audio.isPlaying(game::channel::theme)) << "it plays on behind the tutorial";
}

} // namespace
} // namespace player
