#include "player/runner.hpp"

#include <gtest/gtest.h>

namespace player {
namespace {

TEST(Run, AGoodPlayerGoesFar) {
    Player player;
    player.startRun();
    Runner(player).runTo(2000);
    EXPECT_EQ(player.state.distanceval, 2000);
}

} // namespace
} // namespace player
