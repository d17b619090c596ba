#include "host/mixer.hpp"
#include "host/sdl.hpp"
#include "stage/resources.hpp"
#include "support/fake_device.hpp"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path tune = TOBREL_SOURCE_DIR "/assets/sounds/The_Chase.mp3";

TEST(Sounds, ABrokenFileIsNamedAlsoWithoutASoundDevice) {
    const std::string whole = stage::readFile(tune).value();
    const support::TempFolder folder;
    folder.write("empty.mp3", "");
    folder.write("text.mp3", "This is no sound at all.");
    folder.write("short.mp3", whole.substr(0, whole.size() / 2));
    folder.write("short-by-whole-frames.mp3", whole.substr(0, whole.find(whole.substr(0, 2), 1)));
    folder.write("holed.mp3", std::string(whole).replace(9000, 2000, 2000, '\0'));
    folder.write("only-a-tag.mp3", "ID3\4\1\1\177\177\177\177");
    for (const char* name : {"missing.mp3", "empty.mp3", "text.mp3", "short.mp3", "short-by-whole-frames.mp3",
                             "holed.mp3", "only-a-tag.mp3"})
        EXPECT_THAT([&] { host::Speaker().loadSound(folder.path / name); },
                    testing::ThrowsMessage<stage::AssetError>(testing::HasSubstr(name)));

    folder.write("tagged.mp3",
                 std::string("ID3\4\0\0\0\0\1\0", 10) + std::string(128, '\0') + whole + "TAG" + std::string(125, ' '));
    EXPECT_EQ(host::mp3Length(folder.path / "tagged.mp3"), host::mp3Length(tune));
}

/// The real mixer, on a device that plays to nobody.
class Mixer : public testing::Test {
protected:
    Mixer() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", true);
        speaker = host::openSpeaker([](std::string_view line) { FAIL() << line; });
        Mix_SetPostMix(listen, this);
    }

    /// Whether anything is heard in the next few buffers.
    bool isHeard() {
        waitForBuffers(2);
        heard = false;
        waitForBuffers(4);
        return heard;
    }

private:
    static void listen(void* self, Uint8* samples, int length) {
        auto& test = *static_cast<Mixer*>(self);
        if (std::any_of(samples, samples + length, [](Uint8 byte) { return byte != 0; }))
            test.heard = true;
        ++test.buffers;
    }
    void waitForBuffers(int count) const {
        for (const int goal = buffers + count; buffers < goal;)
            std::this_thread::sleep_for(2ms);
    }

    std::atomic<bool> heard;
    std::atomic<int> buffers;

protected:
    std::unique_ptr<host::Speaker> speaker;
};

TEST_F(Mixer, PlaysUnlessPausedHeldSilencedOrStopped) {
    constexpr int channel = 32;
    const auto sound = speaker->loadSound(tune);
    speaker->play(channel, sound, -1, 50ms);
    speaker->setVolume(channel, 0);
    EXPECT_FALSE(isHeard()) << "a fade must not undo the volume";
    speaker->setVolume(channel, 0.5);
    EXPECT_TRUE(isHeard());

    speaker->setHeld(true);
    EXPECT_FALSE(isHeard());
    speaker->setHeld(false);
    EXPECT_TRUE(isHeard());

    speaker->pause(channel);
    speaker->setHeld(true);
    speaker->setHeld(false);
    EXPECT_FALSE(isHeard()) << "the end of a hold must not resume what the game has paused";
    speaker->play(channel, sound, -1, {});
    EXPECT_TRUE(isHeard());
    speaker->stop(channel);
    EXPECT_FALSE(isHeard());
}

TEST_F(Mixer, AgreesWithTheLengthReadFromTheHeaders) {
    const host::Owned<Mix_Chunk, Mix_FreeChunk> decoded(Mix_LoadWAV(tune.c_str()));
    constexpr double bytesPerMillisecond = 44.1 * 4;
    EXPECT_NEAR(speaker->loadSound(tune)->length.count(), decoded->alen / bytesPerMillisecond, 60);
}

} // namespace
