/*
 * Shows one map without the game around it, moves the camera by driver commands, and judges the
 * view by a single column of screen pixels.
 */
#include "drive/map_viewer.hpp"

#include <gmock/gmock.h>

namespace {

TEST(MapViewer, ShowsAMapAloneAndMovesItsCamera) {
    host::Headless host;
    drive::Driver driver(host);
    const drive::MapViewer viewer(host, driver, "maps/grandpalevel_1.json");
    // Blank means white all the way down column 100, on a freshly drawn screen.
    const auto isBlank = [&] {
        host.draw();
        for (int y = 0; y < host.device.info.pixelHeight; ++y)
            if (host.pixel(100, y) != 0xFFFFFF)
                return false;
        return true;
    };
    EXPECT_FALSE(isBlank());
    EXPECT_EQ(driver.answer("view 9000 200")["ok"], true);
    EXPECT_TRUE(isBlank());
    driver.answer("view 320 300");
    EXPECT_EQ(driver.answer("step 60")["errors"], 0);
    EXPECT_FALSE(isBlank());
    // Unlike the game's driver, this one was given no game commands.
    EXPECT_EQ(driver.answer("goto mainmenu")["ok"], false);
}

} // namespace
