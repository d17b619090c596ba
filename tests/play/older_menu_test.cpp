// The old menu, beside the live one.
#include "game/menu/mainmenu.hpp"
#include "player/player.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace player {
namespace {

constexpr const char* oldMenu = "_original_mainmenu";

/// What a player notices in the first half minute.
struct FirstVisit {
    // The scene comes first, then what is expected of it. A new member needs a value in both rows
    // of the test.
    const char* scene;
    bool waits, playsMusic, showsBanner, showsBottomAdvert;
    double walk, headBob;
    // If false, the level entered from this menu is already running a second later, without a tap.
    bool nextRunHasIntro;
};

TEST(OldMenu, DiffersFromTheLiveOneAndHandsOverToTheLiveLevel) {
    // Each round builds its own Player, so no globals or saved state pass from one menu to the
    // other.
    for (const FirstVisit& expected : {FirstVisit{game::scene::mainmenu, true, true, true, true, 168, 1, true},
                                       FirstVisit{oldMenu, false, false, false, false, 300, 2, false}}) {
        SCOPED_TRACE(expected.scene);
        Player player;
        game::Globals& globals = player.globals;
        player.goTo(expected.scene);
        const game::MenuData& data = player.sceneAs<game::Menu>().data;
        // Looked at straight after entering, before any time has passed, since the start screen
        // and the music belong to the first moment.
        EXPECT_EQ(globals.startscreenimg->isVisible, expected.waits);
        EXPECT_EQ(player.app.stage.audio.isPlaying(game::channel::theme), expected.playsMusic);

        // The appearance of the seed fixes the moment of measuring, so the walk and the position
        // of the head are compared at the same point in both menus.
        player.waitUntil([&] { return !player.shown("seed").empty(); });
        EXPECT_NEAR(player.the("player").x - data.startpos.x, expected.walk, 1);
        // The head's distance from its origin, whatever the direction: an offset of (0, -2) would
        // give 2.
        EXPECT_NEAR(std::hypot(data.gfx.playerhead->x, data.gfx.playerhead->y), expected.headBob, 0.02);
        EXPECT_EQ(player.host.advertising.showsBanner(), expected.showsBanner);
        // Reads the visibility for the comparison and hides the advert in the same step, so it is
        // out of the way when the play button is tapped.
        EXPECT_EQ(std::exchange(globals.group_ZBwerbung->isVisible, false), expected.showsBottomAdvert);

        globals.firstrun = false;
        // A number that is easy to recognise: finding 7 in the saved statistics shows that they
        // were written on the way into the level.
        player.state.pennycount = 7;
        player.tap("play");
        player.waitUntil([&] { return player.scene() == game::scene::level; });
        player.wait(1s);
        EXPECT_EQ(globals.playerRunning, !expected.nextRunHasIntro);
        EXPECT_TRUE(player.app.stage.audio.isPlaying(game::channel::runMusic)) << "the sound bank is loaded";
        EXPECT_EQ(player.savedStatistics()["pennycount"], 7);
        EXPECT_EQ(player.app.stage.errors.count(), 0);
    }
}

TEST(OldMenu, ShowsNoInterstitialOnALaterVisitNorAtThePlayButton) {
    for (const auto& [scene, interstitials] : {std::pair{game::scene::mainmenu, 2}, std::pair{oldMenu, 0}}) {
        Player player;
        player.app.adverts.start();
        player.globals.theveryfirststart = false;
        // Together with the flag above, this makes the visit count as a later one, not as the very
        // first start.
        player.globals.firstMainCall = player.globals.timerToRemoveLoadingScreen = true;
        player.goTo(scene);
        int shown = 0;
        // Steps through 120 frames and closes each interstitial as it comes; other dialogs are
        // left alone. The count runs on over both calls, so the live menu's 2 is the sum of
        // entering and pressing play.
        const auto closeAny = [&] {
            for (int frame = 0; frame < 120; ++frame, player.host.step())
                if (player.host.dialog() && player.host.dialog()->kind == host::Dialog::Kind::interstitial) {
                    ++shown;
                    player.answer(1);
                }
        };
        closeAny();
        player.wait(3s);
        player.tap("play");
        closeAny();
        EXPECT_EQ(shown, interstitials) << scene;
    }
}

TEST(OldMenu, ItsMusicButtonIsPolledAndResumesTheTheme) {
    Player player;
    player.globals.firstMainCall = true;
    player.globals.musicOn = false;
    player.goTo(oldMenu);
    player.wait(3s);
    player.tap("settings");
    player.wait(1s);
    EXPECT_EQ(player.printed("Audio changed to stop"), 1);

    player.tap("deactive2");
    // The tap itself doesn't switch the music; a timer notices the change, and 80 ms are enough
    // for its next look.
    player.wait(80ms);
    EXPECT_EQ(player.printed("Audio changed to play"), 1);
    EXPECT_TRUE(player.shown("deactive2").empty());
    EXPECT_TRUE(player.app.stage.audio.isPlaying(game::channel::theme));

    player.goTo(game::scene::level);
    EXPECT_FALSE(player.app.stage.audio.isPlaying(game::channel::theme)) << "leaving silences the theme too";
}

TEST(OldMenu, BooksNoRewardAndItsBackKeyEndsInTheLiveMenu) {
    Player player;
    player.goTo(oldMenu);
    player.globals.rewardWatched = true;
    player.wait(1s);
    // A full second passes with the flag set, while the levels with a reward book theirs within
    // one step.
    EXPECT_EQ(player.state.pennycount, 0);

    player.host.back();
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; }, 1s);
    // The printed scene name differs from the one he ends in, so both are checked.
    EXPECT_EQ(player.printed("Should change to scene companylogo"), 1);
}

TEST(OldMenu, TheApplicationsStartWouldStartTheGameNetwork) {
    for (const bool offline : {false, true}) {
        Player player({.offline = offline});
        player.goTo(oldMenu);
        // The event is sent by hand, since entering the scene alone doesn't bring up the dialog.
        player.app.stage.systemEvents.emit(stage::SystemEvent::applicationStart);
        player.waitUntil([&] { return player.host.dialog(); }, 2s);
        EXPECT_EQ(player.host.dialog()->title, offline ? "Game Network failed!" : "Game Network Success!");
        EXPECT_EQ(player.printed("Error Code: 1"), offline ? 1 : 0);
    }
}

TEST(OlderScenes, ReportAnErrorEachInItsOwnWay) {
    for (const auto& [scene, report] : {
             std::pair{game::scene::mainmenu, "Houston, we have a problem: oops"},
             std::pair{oldMenu, "Analytics: Runtime Error in mainmenu: oops : "},
             std::pair{"levels._backup_april2017_level_1", "Houston, we have a problem: oops"},
             std::pair{"levels.level_1_original_Backup", "Analytics: Runtime Error in level_1: oops : "},
         }) {
        Player player;
        player.goTo(scene);
        // Drops what was printed on entering, so the size of 1 below counts the error report
        // alone.
        player.host.console.clear();
        // Thrown from a timer, the exception reaches the scene's error handling during the next
        // step instead of ending the test.
        player.app.delayedCall(1ms, [] { throw std::runtime_error("oops"); });
        player.host.step();
        ASSERT_EQ(player.host.console.size(), 1U) << scene;
        // Just the beginning is compared, because more text may follow the message.
        EXPECT_TRUE(player.host.console[0].starts_with(report)) << player.host.console[0];
    }
}

} // namespace
} // namespace player
