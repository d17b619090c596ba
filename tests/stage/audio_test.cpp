/*
 * Checks how channels are taken, held and given back, with a fake speaker that only logs what it
 * is told. Channels count from 1, and play returns 0 when it starts nothing. Time passes only
 * through the fixture's steps, 60 to the second.
 */
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Channels = StageTest;
using testing::ElementsAre;

TEST_F(Channels, AChannelIsHeldForTheSoundsLengthOnTheGameClock) {
    struct Case {
        const char* what;
        int loops;
        int pausedSteps;
        int heldSteps; ///< Playing, the pause left out.
    };
    // The fake speaker's sounds last a second.
    const Case cases[] = {
        {"once", 0, 0, 60},
        {"with a repeat", 1, 0, 120},
        {"paused for a while", 0, 30, 60},
        {"without end", endless, 0, 6000},
    };
    const Sound sound = stage.audio.load("sounds/jump.mp3");
    for (const auto& [what, loops, pausedSteps, heldSteps] : cases) {
        const int channel = stage.audio.play(sound, {.loops = loops});
        ASSERT_EQ(channel, 1);
        steps(10);
        stage.audio.pause(channel);
        steps(pausedSteps);
        EXPECT_TRUE(stage.audio.isPaused(channel) || pausedSteps == 0);
        stage.audio.resume(channel);
        // With the 10 steps before the pause, this stops one short of the end: 10 + 49 = 59 of 60.
        // The next single step must then free the channel.
        steps(heldSteps - 11);
        EXPECT_TRUE(stage.audio.isPlaying(channel)) << what;
        stage.step();
        EXPECT_EQ(stage.audio.isPlaying(channel), loops == endless) << what;
        stage.audio.stopAll();
        EXPECT_EQ(stage.audio.findFreeChannel(1), 1);
    }
}

TEST_F(Channels, ChoosesFreeChannelsPastTheReservedOnesAndTellsTheSpeakerOnlyOfChanges) {
    const Sound tune = stage.audio.load("sounds/tune.mp3"), jump = stage.audio.load("sounds/jump.mp3");
    stage.audio.reserveChannels(2);
    EXPECT_EQ(stage.audio.play(tune), 3);
    EXPECT_EQ(stage.audio.play(jump), 4);
    EXPECT_EQ(stage.audio.play(tune, {.channel = 1, .loops = endless}), 1);
    EXPECT_EQ(stage.audio.play(jump, {.channel = 1}), 0) << "a taken channel";
    EXPECT_EQ(stage.audio.play(nullptr), 0);
    // Reserved channels are passed over only when play chooses for itself; a search from 1 finds
    // 2.
    EXPECT_EQ(stage.audio.findFreeChannel(1), 2);

    stage.audio.pause(1);
    stage.audio.pause(1);
    // The rewind restarts the tune on channel 3 at once, but on the paused channel 1 only at the
    // resume, which is therefore logged as a play. The second pause and the second resume log
    // nothing.
    stage.audio.rewind(tune);
    stage.audio.resume(1);
    stage.audio.resume(1);
    Sound disposed = tune;
    stage.audio.dispose(disposed);
    EXPECT_FALSE(disposed);
    EXPECT_EQ(stage.audio.soundOn(4), jump);
    EXPECT_THAT(fake.speaker.log, ElementsAre("play 3 tune.mp3 0", "play 4 jump.mp3 0", "play 1 tune.mp3 -1", "pause 1",
                                              "play 3 tune.mp3 0", "play 1 tune.mp3 -1", "stop 1", "stop 3"));
}

} // namespace
} // namespace stage
