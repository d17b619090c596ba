#include "host/mixer.hpp"
#include "host/sdl.hpp"
#include "stage/audio.hpp"
#include "stage/resources.hpp"
#include "support/fake_device.hpp"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path sounds = TOBREL_SOURCE_DIR "/assets/sounds";
const std::filesystem::path tune = sounds / "The_Chase.mp3";
const std::filesystem::path explosion = sounds / "explosion.mp3";

/// In dB of full scale.
struct Level {
    double peak, rms;
};

Level levelOf(std::span<const float> samples) {
    double peak = 0, energy = 0;
    for (const float sample : samples) {
        peak = std::max<double>(peak, std::abs(sample));
        energy += sample * sample;
    }
    return {20 * std::log10(peak), 10 * std::log10(energy / static_cast<double>(samples.size()))};
}

/// From the first sound on.
std::span<const float> trimmed(std::span<const float> samples) {
    return samples.subspan(std::find_if(samples.begin(), samples.end(), [](float sample) { return sample != 0; }) -
                           samples.begin());
}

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
    EXPECT_EQ(host::readMp3(folder.path / "tagged.mp3").length, host::readMp3(tune).length);
}

/// The real mixer, on a device that writes what it plays to a file.
class Mixer : public testing::Test {
protected:
    Mixer() { open(); }

    /// Whether anything is heard in the next few buffers.
    bool isHeard() {
        waitForBuffers(2);
        heard = false;
        waitForBuffers(4);
        return heard;
    }

    /// Waits while the device plays this long, and a little more: it keeps the pace of a sound card.
    void waitFor(stage::Millis time) const {
        constexpr double buffersPerMillisecond = 44.1 / 1024;
        waitForBuffers(static_cast<int>(static_cast<double>(time.count()) * buffersPerMillisecond) + 2);
    }

    /// All that the device has played, in interleaved stereo. It starts on a new recording.
    std::vector<float> played() {
        speaker.reset();
        const std::string bytes = stage::readFile(recording()).value();
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        ++recordings;
        open();
        return samples;
    }

private:
    void open() {
        SDL_setenv("SDL_AUDIODRIVER", "disk", true);
        SDL_setenv("SDL_DISKAUDIOFILE", recording().c_str(), true);
        speaker = host::openSpeaker([](std::string_view line) { FAIL() << line; });
        Mix_SetPostMix(listen, this);
    }
    std::filesystem::path recording() const { return folder.path / (std::to_string(recordings) + ".raw"); }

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

    const support::TempFolder folder;
    int recordings = 0;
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

TEST_F(Mixer, ASingleEffectAndTheMusicSoundAsLoudAsTheirFiles) {
    constexpr int channel = 5;
    for (const auto& [file, length] : {std::pair{explosion, 1500ms}, {tune, 2000ms}}) {
        SCOPED_TRACE(file.filename());
        speaker->play(channel, speaker->loadSound(file), 0, {});
        waitFor(length);
        const std::vector<float> recorded = played();
        const host::Owned<Mix_Chunk, Mix_FreeChunk> decoded(Mix_LoadWAV(file.c_str()));
        const std::span<const float> heard = trimmed(recorded);
        const std::span<const float> source =
            trimmed({reinterpret_cast<const float*>(decoded->abuf), decoded->alen / sizeof(float)});
        const std::size_t compared = std::min(heard.size(), source.size());
        const Level wanted = levelOf(source.first(compared)), got = levelOf(heard.first(compared));
        EXPECT_NEAR(got.peak, wanted.peak, 1);
        EXPECT_NEAR(got.rms, wanted.rms, 1);
    }
}

TEST_F(Mixer, EveryExplosionAtOnceOverTheRunMusicStaysBelowFullScale) {
    // The loudest of the run's tunes, and explosions on every channel that the effects can take, all in step.
    speaker->setHeld(true);
    speaker->play(2, speaker->loadSound(tune), -1, {});
    const auto blast = speaker->loadSound(explosion);
    for (int channel = 5; channel <= stage::Audio::channelCount; ++channel)
        speaker->play(channel, blast, 0, {});
    speaker->setHeld(false);
    waitFor(1500ms);
    const Level level = levelOf(played());
    EXPECT_LT(level.peak, 0);
    EXPECT_GT(level.peak, -2) << "the sum is many times full scale, and should come out near it";
}

/// The largest steps between adjacent samples, on either side, where the sound goes into a silence of at least `gap`
/// frames, and where it comes out of one: a step into silence is the last sample heard before it.
struct Edges {
    float into = 0, outOf = 0;
};

Edges edgesOfSilences(std::span<const float> samples, std::size_t gap) {
    const auto levelAt = [&](std::size_t frame) {
        return std::max(std::abs(samples[2 * frame]), std::abs(samples[2 * frame + 1]));
    };
    Edges edges;
    std::optional<std::size_t> lastHeard;
    const std::size_t frames = samples.size() / 2;
    for (std::size_t frame = 0; frame <= frames; ++frame) {
        if (frame < frames && levelAt(frame) == 0)
            continue;
        if (lastHeard && frame - *lastHeard > gap) {
            edges.into = std::max(edges.into, levelAt(*lastHeard));
            if (frame < frames)
                edges.outOf = std::max(edges.outOf, levelAt(frame));
        }
        lastHeard = frame;
    }
    return edges;
}

TEST_F(Mixer, APauseAStopOrAHoldFadesOutAndAResumeFadesIn) {
    // With no fade, the step is the level of the music where it is cut: a click. Faded, it is far below -46 dB.
    constexpr int channel = 2;
    constexpr float click = 0.005F;
    struct Case {
        const char* name;
        std::function<void(host::Speaker&)> quieten, resume;
    };
    const Case cases[] = {
        {"stop", [](host::Speaker& speaker) { speaker.stop(channel); }, nullptr},
        {"pause", [](host::Speaker& speaker) { speaker.pause(channel); },
         [](host::Speaker& speaker) { speaker.resume(channel); }},
        {"hold", [](host::Speaker& speaker) { speaker.setHeld(true); },
         [](host::Speaker& speaker) { speaker.setHeld(false); }},
    };
    for (const auto& [name, quieten, resume] : cases) {
        SCOPED_TRACE(name);
        speaker->play(channel, speaker->loadSound(tune), -1, {});
        waitFor(700ms);
        quieten(*speaker);
        waitFor(300ms);
        if (resume) {
            resume(*speaker);
            waitFor(300ms);
        }
        const Edges edges = edgesOfSilences(played(), 4410);
        EXPECT_GT(edges.into, 0) << "the music must have been cut";
        EXPECT_LT(edges.into, click) << "into silence";
        EXPECT_LT(edges.outOf, click) << "out of silence";
    }
}

TEST_F(Mixer, TakesASoundAsLongAsTheLongestAllowedAndRefusesALongerOneBeforeDecodingIt) {
    const support::TempFolder folder;
    folder.write("longest.mp3", support::silentMp3(host::longestSound));
    folder.write("longer.mp3", support::silentMp3(host::longestSound + 1ms));
    EXPECT_EQ(speaker->loadSound(folder.path / "longest.mp3")->length, host::longestSound);
    const auto refused = testing::ThrowsMessage<stage::AssetError>(
        testing::HasSubstr("longer.mp3: is longer than any sound of the game: 180.1 s, where 180 s is the most"));
    EXPECT_THAT([&] { speaker->loadSound(folder.path / "longer.mp3"); }, refused);
    EXPECT_THAT([&] { host::Speaker().loadSound(folder.path / "longer.mp3"); }, refused);
}

TEST_F(Mixer, AgreesWithTheLengthReadFromTheHeaders) {
    const host::Owned<Mix_Chunk, Mix_FreeChunk> decoded(Mix_LoadWAV(tune.c_str()));
    constexpr double bytesPerMillisecond = 44.1 * 2 * sizeof(float);
    EXPECT_NEAR(speaker->loadSound(tune)->length.count(), decoded->alen / bytesPerMillisecond, 60);
}

} // namespace
