// The sound bank's rules for its channels: nothing is cut off, the theme's channel is not its own, and with the
// music switched off nothing starts.
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using namespace std::chrono_literals;
namespace channel = game::channel;

// The tests watch the bank from two sides: `audio` tells what each channel holds, and the
// speaker's log tells what the device was really asked to do.
struct Sounds : testing::Test {
    // The launch has already used the speaker; dropping that leaves the log to the test alone.
    Sounds() { phone.speaker.log.clear(); }

    Phone phone;
    game::App& app = *phone.app;
    stage::Audio& audio = app.stage.audio;
    game::SoundBank& bank = app.mySounds;
};

TEST_F(Sounds, ASoundThatPlaysIsNeverCutOffAndAPausedOneIsReplaced) {
    bank.play(bank.sfx.gameover, channel::jingle, 0, 50ms);
    // Refused, as the jingle channel is still sounding: the log at the end has no line for this
    // sound.
    bank.play(bank.sfx.collect, channel::jingle, 0, 50ms);
    EXPECT_EQ(audio.soundOn(channel::jingle), bank.sfx.gameover);
    phone.wait(1100ms); // every sound of the test device lasts a second
    bank.play(bank.sfx.gameover, channel::jingle, 0, 50ms);
    EXPECT_TRUE(audio.isPlaying(channel::jingle)) << "once it has ended, it plays again";

    // A paused sound still holds its channel, yet it gives way. The log shows how: "pause 2" is
    // followed by "stop 2" and only then by the new music.
    bank.playRunMusic(bank.sfx.chase);
    audio.pause(bank.sfx.chase);
    bank.playRunMusic(bank.sfx.cowboy);
    EXPECT_EQ(audio.soundOn(channel::runMusic), bank.sfx.cowboy);
    EXPECT_EQ(phone.speaker.log,
              (std::vector<std::string>{"play 4 Game_Over.mp3 0", "play 4 Game_Over.mp3 0", "play 2 The_Chase.mp3 -1",
                                        "pause 2", "stop 2", "play 2 R_Eze_Vid_Ar_Ozo_Vuzi_03.mp3 -1"}));
}

TEST_F(Sounds, EffectsTakeTheFirstFreeChannelFromFiveAtFullVolume) {
    // The click takes channel 5, so the explosion gets 6. Turning 6 down beforehand shows that the
    // bank sets the volume back to 1 and does not inherit it.
    audio.setVolume(6, 0.3);
    bank.playEffect(bank.sfx.click);
    bank.playEffect(bank.sfx.explode);
    EXPECT_EQ(audio.soundOn(5), bank.sfx.click);
    EXPECT_EQ(audio.soundOn(6), bank.sfx.explode);
    EXPECT_EQ(audio.volume(6), 1);
}

TEST_F(Sounds, TheThemesChannelIsNotItsOwnAndSilenceStartsNothing) {
    ASSERT_TRUE(audio.isPaused(channel::theme)) << "as the launch left it";
    // The same call is made twice. At the first the channel holds the paused theme, at the second
    // it is empty, and then it has to stay empty.
    EXPECT_TRUE(bank.play(bank.sfx.chase, channel::theme, -1, 0ms));
    audio.stop(channel::theme);
    bank.play(bank.sfx.chase, channel::theme, -1, 0ms);
    EXPECT_FALSE(audio.soundOn(channel::theme));

    // Started while music is still on, to show that switching it off stops nothing. It occupies
    // channel 5, so the next free one to look at is 6.
    bank.playEffect(bank.sfx.click);
    app.globals.musicOn = false;
    EXPECT_FALSE(bank.play(bank.sfx.gameover, channel::jingle, 0, 50ms));
    EXPECT_FALSE(bank.play(bank.sfx.collect, channel::any, 0, 2ms));
    EXPECT_FALSE(audio.soundOn(channel::jingle));
    EXPECT_TRUE(audio.isPlaying(5)) << "what plays goes on";
    EXPECT_FALSE(audio.soundOn(6));
}

} // namespace
} // namespace game_test
