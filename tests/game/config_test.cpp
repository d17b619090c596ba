// The display configuration: the content area for each screen, and the globals that the launch leaves from it.
#include "game/config.hpp"
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

struct Screen {
    int width, height;
    stage::Size content;
};

TEST(Config, ContentSizeKeepsAboutTwoHundredFortyUnitsAcross) {
    const Screen screens[] = {
        {480, 800, {240, 400}},
        {540, 960, {180, 320}},
        {600, 1024, {200, 341}},
        {720, 1280, {240, 426}},
        {768, 1280, {256, 426}},
        {320, 480, {320, 480}},
        {1080, 2400, {270, 600}},
        {481, 854, {160, 284}}, // the band over 480 and up to 640 divides by half as much
                                // again
        {640, 1136, {213, 378}},
        {641, 1136, {320, 568}},
        {480, 854, {240, 427}},
        {239, 400, {239, 400}}, // narrower than 240: one pixel to the unit
        {100, 160, {100, 160}},
    };
    for (const auto& [width, height, content] : screens)
        EXPECT_EQ(game::config::contentSize(width, height), content) << width << " x " << height;
}

TEST(Config, TheLaunchTakesItsGlobalsFromTheContentAreaAndReportsIt) {
    const Phone phone([](Phone& phone) {
        phone.device.info.pixelWidth = 540;
        phone.device.info.pixelHeight = 1000;
    });
    const game::Globals& globals = phone.app->globals;
    EXPECT_EQ(globals.W, 180);
    EXPECT_EQ(globals.H, 333);
    // 540 x 1000 is a little taller than 180 x 333 at three pixels to the unit: the margin is above and below.
    EXPECT_EQ(globals._soX, 0);
    EXPECT_LT(globals._soY, 0);
    EXPECT_GT(globals._soY, -1);
    EXPECT_EQ(phone.system.console.front(), "Mr. Tobrel 1.8 (release): pixels 540 x 1000, content 180 x 333, s = 2");
}

} // namespace
} // namespace game_test
