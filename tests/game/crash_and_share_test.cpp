// Sharing the best distance, and the crash that brings the hero to a stop under a cloud.
#include "game/socialfeatures.hpp"
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

TEST(Share, TheBestDistanceGoesToTheShareSheetOrAnAlertSaysWhyNot) {
    Phone phone;
    game::App& app = *phone.app;
    game::shareSocialInfo(app);
    ASSERT_EQ(phone.system.shares.size(), 1);
    const stage::Share& share = phone.system.shares[0];
    EXPECT_EQ(share.service, "share");
    EXPECT_TRUE(share.message.starts_with("I ran 0 meters in 'Mr. Tobrel', the #funny #retro #endlessrunner"));
    EXPECT_TRUE(share.message.ends_with("for #Android :\n\n"));
    EXPECT_EQ(share.image.filename(), "Mr_Tobrel_banner_Harvelock.png");
    EXPECT_EQ(share.links, (std::vector{app.settings.gameurl, app.settings.webSite}));

    // Sharing stays broken for both calls below, so the second alert shows that the simulator is
    // reported ahead of a failed share.
    phone.system.sharingWorks = false;
    game::shareSocialInfo(app);
    app.globals.isSimulator = true;
    game::shareSocialInfo(app);
    ASSERT_EQ(phone.system.alerts.size(), 2);
    EXPECT_EQ(phone.system.alerts[0].title, "Cannot send share message.");
    EXPECT_EQ(phone.system.alerts[1].title, "Build for device");

    // The language is set in the callback, as part of the phone's setup, and not on a game that is
    // already running.
    Phone german([](Phone& phone) { phone.device.info.language = "de"; });
    german.app->globals.thecurrenthighscore = 1234;
    game::shareSocialInfo(*german.app);
    EXPECT_TRUE(german.system.shares.at(0).message.starts_with("Ich schaffte 1234 Meter in 'Mr. Tobrel'"));
}

struct Crash : testing::Test {
    // The hero gets two parts, and `face` is the first. The cloud test can then see `face` move
    // from the bottom of the hero's children to the top.
    Crash() {
        app.actionstuff.initActionGraphics(app.stage.root());
        face = hero->add<stage::Group>();
        hero->add<stage::Group>();
    }

    /// Crashes, and counts the frames until the hero stands. Returns the speeds of the first frames on the way.
    std::vector<double> crash(double speed, int& frames) {
        app.globals.playerSpeed = speed;
        app.actionstuff.showPlayerCrash(*hero);
        // The crash takes its first step at once, so this first entry is already a tenth lower
        // than `speed`.
        std::vector<double> speeds{app.globals.playerSpeed};
        // The end of the cloud marks the end of the run. If it is not emitting when the crash
        // returns, `frames` stays 0.
        for (frames = 0; cloud().isEmitting(); ++frames) {
            phone.step();
            speeds.push_back(app.globals.playerSpeed);
        }
        return speeds;
    }

    // Finds the first emitter among the hero's children. Without one it throws, which fails the
    // test instead of returning a null.
    const stage::Emitter& cloud() const {
        for (const auto& child : hero->children())
            if (const auto* emitter = dynamic_cast<const stage::Emitter*>(&*child))
                return *emitter;
        throw std::logic_error("no cloud on the hero");
    }

    // The order matters: `app` refers into `phone`, and `hero` is added to the stage of `app`.
    Phone phone;
    game::App& app = *phone.app;
    stage::Handle<stage::Group> hero = app.stage.root().add<stage::Group>();
    stage::Handle<stage::Group> face;
};

TEST_F(Crash, TheSpeedRunsDownByATenthAFrameToExactlyNothing) {
    int frames = 0;
    const std::vector<double> speeds = crash(0.25, frames);
    ASSERT_EQ(speeds.size(), 4);
    EXPECT_DOUBLE_EQ(speeds[0], 0.15);
    EXPECT_DOUBLE_EQ(speeds[1], 0.05);
    // The speed may dip below zero for one frame: 0.25 goes to 0.15, 0.05 and -0.05, and the next
    // frame sets it to 0.
    EXPECT_DOUBLE_EQ(speeds[2], -0.05);
    EXPECT_EQ(speeds[3], 0);
    EXPECT_EQ(frames, 3);

    // Forty steps of a tenth use up the 4, and one more sets the exact zero.
    crash(4, frames);
    EXPECT_EQ(frames, 40) << "41 steps, the first at once";
    EXPECT_EQ(app.globals.playerSpeed, 0);
    crash(0, frames);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(app.globals.playerSpeed, 0);
}

TEST_F(Crash, TheCloudRisesBehindTheFirstPartOfTheHeroWhoComesToTheFront) {
    // A group above the hero, without which the last check would hold even if the crash left the
    // hero where it was.
    app.stage.root().add<stage::Group>();
    int frames = 0;
    crash(1, frames);
    EXPECT_EQ(cloud().y, 2);
    EXPECT_EQ(cloud().x, 0);
    EXPECT_EQ(hero->children().back(), face) << "drawn over the cloud";
    EXPECT_EQ(app.stage.root().children().back(), hero);
}

} // namespace
} // namespace game_test
