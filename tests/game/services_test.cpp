// The house adverts, and the game's side of the advertising service and of the game services.
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using namespace std::chrono_literals;
using stage::AdKind, stage::Point, stage::TouchPhase;
using Phase = stage::AdEvent::Phase;

// The app is launched anew for every test. The references below reach into `phone`, so `phone` has
// to stay the first member: members are initialised in the order of their declaration.
struct Services : testing::Test {
    // Sends a single phase, where `Phone::tap` sends a whole tap. A finger can so begin in one
    // place and end in another, and the step delivers the touch before the next expectation.
    void touch(TouchPhase phase, Point place) {
        app.stage.touches.queue(phase, place);
        phone.step();
    }

    Phone phone;
    game::App& app = *phone.app;
    game::Globals& globals = app.globals;
    const std::string& otherGame = app.settings.Zibrast;
};

TEST_F(Services, TheHouseBannerOpensTheOtherGameOnceInHalfASecond) {
    globals.harvelockbanner->isVisible = true;
    const Point banner = globals.harvelockbanner->localToContent({0, 15});
    // These are the pauses before each tap, so the taps fall at about 0, 400 and 600 ms. The
    // second comes within half a second of the first and is ignored; the third is past it and
    // opens the link again. Being only 200 ms after the second, it also shows that an ignored tap
    // does not start the half second anew.
    for (const auto wait : {0ms, 400ms, 200ms}) {
        phone.wait(wait);
        touch(TouchPhase::began, banner);
        touch(TouchPhase::ended, banner);
    }
    EXPECT_EQ(phone.system.links, (std::vector{otherGame, otherGame}));
}

TEST_F(Services, TheBottomAdvertOpensTheOtherGameUnlessClosedByItsCorner) {
    stage::Group& advert = *globals.group_ZBwerbung;
    // Closing hides the advert, so it is put back before each half of the test.
    const auto show = [&] {
        advert.isVisible = true;
        advert.y = globals.H - 95;
    };
    show();
    // The corner is given in the advert's own coordinates and therefore follows it to wherever
    // `show` has put it.
    const Point corner = advert.localToContent({-242, -81});
    touch(TouchPhase::began, corner);
    touch(TouchPhase::ended, corner);
    EXPECT_FALSE(advert.isVisible);
    EXPECT_TRUE(phone.system.links.empty());
    EXPECT_FALSE(globals.ZibrastWasViewed);

    show();
    touch(TouchPhase::began, advert.localToContent({100, 0}));
    // The finger leaves the advert before it lifts, and the link must open all the same.
    touch(TouchPhase::moved, {0, 0});
    touch(TouchPhase::ended, {0, 0});
    EXPECT_FALSE(advert.isVisible) << "the advert holds the finger that pressed it";
    EXPECT_EQ(phone.system.links, std::vector{otherGame});
    EXPECT_TRUE(globals.ZibrastWasViewed);
}

TEST_F(Services, TheAdvertisingListenerLoadsBooksRewardsAndStandsInForErrors) {
    support::FakeAdvertising& network = phone.advertising;
    app.adverts.load(AdKind::banner);
    EXPECT_TRUE(network.requested.empty()) << "nothing before the service has started";

    app.adverts.start();
    network.listener({Phase::init});
    EXPECT_TRUE(globals.admobinitactive);
    EXPECT_EQ(network.requested, (std::vector{AdKind::banner, AdKind::interstitial, AdKind::rewardedVideo}));

    // Cleared so that the next list holds only what the following three events request.
    network.requested.clear();
    network.loaded = {AdKind::rewardedVideo};
    network.listener({Phase::closed});
    network.listener({Phase::reward});
    network.listener({Phase::reward});
    EXPECT_TRUE(globals.rewardWatched);
    EXPECT_EQ(network.requested, (std::vector{AdKind::interstitial, AdKind::rewardedVideo, AdKind::rewardedVideo}));

    // The second value marks the event as an error. `start()` counted one start and the two errors
    // add one each, which makes the 3 below.
    network.listener({Phase::init, true});
    network.listener({Phase::init, true});
    EXPECT_TRUE(globals.harvelockbanner->isVisible);
    EXPECT_EQ(network.starts, 3) << "each error starts the service again";
}

TEST_F(Services, OnlyTheFirstStartSignsInAndTheCloudRaisesTheBestOnly) {
    support::FakeGameServices& platform = phone.gameServices;
    // The cloud's 900 is below the 1200 of this device, so loading it must not lower the best.
    platform.slots["zazozozudivi"] = "900";
    app.state.highscore = 1200;
    app.gameServices.start();
    phone.step(2);
    EXPECT_EQ(platform.signIns, std::vector{true});
    EXPECT_TRUE(globals.timerToRemoveLoadingScreen);
    EXPECT_EQ(app.state.highscore, 1200);

    platform.slots["zazozozudivi"] = "1500";
    app.gameServices.loadDataSnap();
    phone.step();
    EXPECT_EQ(app.state.highscore, 1500);

    // A later start does not take over the cloud's best either: the slot now holds 2000, and the
    // best stays at 1500.
    platform.slots["zazozozudivi"] = "2000";
    app.gameServices.start();
    phone.step(2);
    EXPECT_EQ(platform.signIns, std::vector{true}) << "only the first start asks the player";
    EXPECT_EQ(app.state.highscore, 1500);

    // What is saved is the number handed over, 1700, not the 1500 in the state.
    app.gameServices.saveDataSnap(1700);
    phone.step();
    EXPECT_EQ(platform.slots["zazozozudivi"], "1700");
    // None of these texts is a count, and none may change the best, not even the last, which is
    // too small for the type.
    for (const char* noCount : {"17 metres", "", "-99999999999999999999"}) {
        platform.slots["zazozozudivi"] = noCount;
        app.gameServices.loadDataSnap();
        phone.step();
        EXPECT_EQ(app.state.highscore, 1500) << noCount;
    }
    // Too large a number, unlike too small a one, is taken as the greatest count.
    platform.slots["zazozozudivi"] = "99999999999999999999";
    app.gameServices.loadDataSnap();
    phone.step();
    EXPECT_EQ(app.state.highscore, std::numeric_limits<game::Count>::max()) << "it stops at the limit";
}

} // namespace
} // namespace game_test
