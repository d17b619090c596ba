#include "bake/sound/mp3.hpp"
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
#include <numbers>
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

/// An APE tag of the given items, with or without a header before them.
std::string apeTag(std::string_view items, bool withHeader) {
    constexpr std::uint32_t hasHeader = 1U << 31, isHeader = 1U << 29;
    const auto part = [&](std::uint32_t flags) {
        std::string bytes = "APETAGEX";
        for (const std::uint32_t field : {2000U, static_cast<std::uint32_t>(items.size() + 32), 1U, flags})
            for (int shift = 0; shift < 32; shift += 8)
                bytes += static_cast<char>(field >> shift & 0xff);
        return bytes + std::string(8, '\0');
    };
    return (withHeader ? part(hasHeader | isHeader) : "") + std::string(items) + part(withHeader ? hasHeader : 0);
}

TEST(Sounds, ABrokenFileIsNamedAlsoWithoutASoundDevice) {
    const std::string whole = stage::readFile(tune).value();
    const std::string frames = whole.substr(0, whole.size() - 128), id3v1 = whole.substr(frames.size());
    const std::string silence = support::silentMp3(1s), zeros(1000, '\0');
    const support::TempFolder folder;
    folder.write("empty.mp3", "");
    folder.write("text.mp3", "This is no sound at all.");
    folder.write("short.mp3", whole.substr(0, whole.size() / 2));
    folder.write("short-by-whole-frames.mp3", whole.substr(0, whole.find(whole.substr(0, 2), 1)));
    folder.write("holed.mp3", std::string(whole).replace(9000, 2000, 2000, '\0'));
    folder.write("only-a-tag.mp3", "ID3\4\1\1\177\177\177\177");
    // Frames after what was counted: the file was measured short, whatever stands between.
    folder.write("frames-after-a-tag.mp3", whole + silence);
    folder.write("frames-after-an-ape-header.mp3", frames + apeTag("", true).substr(0, 32) + silence);
    folder.write("frames-after-padding.mp3", frames + zeros + silence + id3v1);
    folder.write("a-frame-after-leftovers.mp3", frames + "?" + silence.substr(0, 72));
    folder.write("uncounted-cut-short.mp3", silence.substr(0, silence.size() - 10));
    for (const char* name : {"missing.mp3", "empty.mp3", "text.mp3", "short.mp3", "short-by-whole-frames.mp3",
                             "holed.mp3", "only-a-tag.mp3", "frames-after-a-tag.mp3", "frames-after-an-ape-header.mp3",
                             "frames-after-padding.mp3", "a-frame-after-leftovers.mp3", "uncounted-cut-short.mp3"})
        EXPECT_THAT([&] { host::Speaker().loadSound(folder.path / name); },
                    testing::ThrowsMessage<stage::AssetError>(testing::HasSubstr(name)));
}

TEST(Sounds, AreDecodedFromTheirFramesAloneWhateverTagsAndLeftoversFollow) {
    const std::string whole = stage::readFile(tune).value();
    const std::string frames = whole.substr(0, whole.size() - 128), id3v1 = whole.substr(frames.size());
    const std::string item = std::string("\5\0\0\0\0\0\0\0Title\0", 14) + "Chase";
    const std::string id3v2 = std::string("ID3\4\0\0\0\0\1\0", 10) + std::string(128, '\0');
    const std::string lyrics = "LYRICSBEGININD0000210000021LYRICS200";
    // A picture in a tag may hold anything, even what looks like frames: a tag is taken at its length.
    const std::string framesInATag = apeTag(std::string("\0\0\0\0\0\0\0\0Cover\0", 14) + support::silentMp3(1s), true);
    const std::pair<const char*, std::string> files[] = {
        {"tags before", id3v2 + whole},
        {"APE", frames + apeTag(item, false)},
        {"APE, ID3v1", frames + apeTag(item, true) + id3v1},
        {"ID3v1, APE", frames + id3v1 + apeTag(item, true)},
        {"Lyrics3, ID3v1", frames + lyrics + id3v1},
        {"frames in an APE tag", frames + framesInATag + id3v1},
        {"zero padding", frames + std::string(1000, '\0')},
        {"ID3v1, zero padding", whole + std::string(417, '\0')},
        {"leftovers, APE, ID3v1", frames + "?" + apeTag(item, false) + id3v1},
        {"an ID3v1 cut short", frames + id3v1.substr(0, 100)},
        {"leftovers that hold a header alone", frames + "?\xff\xfb\x14\xc0" + std::string(200, '?') + id3v1},
    };
    const support::TempFolder folder;
    for (const auto& [what, bytes] : files) {
        folder.write("tagged.mp3", bytes);
        host::Mp3 sound;
        EXPECT_NO_THROW(sound = host::readMp3(folder.path / "tagged.mp3")) << what;
        EXPECT_EQ(sound.length, host::readMp3(tune).length) << what;
        EXPECT_TRUE(sound.bytes == frames)
            << what << ": " << sound.bytes.size() << " bytes, where the frames take " << frames.size();
    }
}

TEST(Sounds, CountEveryFrameAtItsOwnRate) {
    // MPEG-1 at 48 kHz: 96 bytes for 24 ms. The silence after it is MPEG-2.5 at 8 kHz: 72 bytes for 72 ms.
    const std::string quick = std::string("\xff\xfb\x14\xc0", 4) + std::string(92, '\0');
    const support::TempFolder folder;
    folder.write("mixed.mp3", quick + support::silentMp3(720ms));
    EXPECT_EQ(host::readMp3(folder.path / "mixed.mp3").length, 744ms);
    folder.write("longer.mp3", quick + support::silentMp3(host::longestSound));
    EXPECT_THAT([&] { host::readMp3(folder.path / "longer.mp3"); },
                testing::ThrowsMessage<stage::AssetError>(testing::HasSubstr(
                    "longer.mp3: is longer than any sound of the game: 180.0 s, where 180 s is the most")));

    // Every sound of the game, to the millisecond.
    const std::pair<const char*, stage::Millis> lengths[] = {
        {"Click.mp3", 156ms},
        {"Game_Over.mp3", 4858ms},
        {"R_Eze_Vid_Ar_Ozo_Vuzi_01.mp3", 34324ms},
        {"R_Eze_Vid_Ar_Ozo_Vuzi_02.mp3", 26697ms},
        {"R_Eze_Vid_Ar_Ozo_Vuzi_03.mp3", 27454ms},
        {"The_Chase.mp3", 36048ms},
        {"collect.mp3", 574ms},
        {"explosion.mp3", 1410ms},
    };
    for (const auto& [name, length] : lengths)
        EXPECT_EQ(host::readMp3(sounds / name).length, length) << name;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sounds), {}), std::size(lengths));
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

TEST_F(Mixer, ASingleEffectAndTheMusicSoundAsLoudAsTheirFilesTimesTheirVolume) {
    constexpr int channel = 5;
    struct Case {
        std::filesystem::path file;
        stage::Millis length;
        double volume;
    };
    for (const auto& [file, length, volume] :
         {Case{explosion, 1500ms, 1}, {tune, 2000ms, 1}, {explosion, 1500ms, 0.5}}) {
        SCOPED_TRACE(file.filename().string() + " at " + std::to_string(volume));
        speaker->setVolume(channel, volume);
        speaker->play(channel, speaker->loadSound(file), 0, {});
        waitFor(length);
        const std::vector<float> recorded = played();
        const host::Owned<Mix_Chunk, Mix_FreeChunk> decoded(Mix_LoadWAV(file.c_str()));
        const std::span<const float> heard = trimmed(recorded);
        const std::span<const float> source =
            trimmed({reinterpret_cast<const float*>(decoded->abuf), decoded->alen / sizeof(float)});
        const std::size_t compared = std::min(heard.size(), source.size());
        const Level wanted = levelOf(source.first(compared)), got = levelOf(heard.first(compared));
        const double gain = 20 * std::log10(volume);
        EXPECT_NEAR(got.peak, wanted.peak + gain, 1);
        EXPECT_NEAR(got.rms, wanted.rms + gain, 1);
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

/// A second of a 440 Hz sine at half scale, which loops without a seam. From sample to sample it steps at most 0.031:
/// cut off anywhere, it steps by up to 0.5.
std::string sineMp3() {
    bake::sound::Audio audio(bake::sound::framesIn(1));
    for (std::size_t frame = 0; frame < audio.size(); ++frame) {
        const float sample = 0.5F * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * frame / 44100.0));
        audio[frame] = {sample, sample};
    }
    return bake::sound::encodeMp3(audio, "sine");
}

/// The largest difference between neighbouring samples of either side.
float largestStep(std::span<const float> samples) {
    float largest = 0;
    for (std::size_t index = 2; index < samples.size(); ++index)
        largest = std::max(largest, std::abs(samples[index] - samples[index - 2]));
    return largest;
}

/// In frames: the longest run in which nothing is heard above -66 dB of full scale, between the first sound and the
/// last.
std::size_t longestSilence(std::span<const float> samples) {
    std::size_t longest = 0, lastHeard = 0;
    for (std::size_t frame = 0; frame < samples.size() / 2; ++frame)
        if (std::max(std::abs(samples[2 * frame]), std::abs(samples[2 * frame + 1])) > 0.0005F) {
            if (lastHeard > 0)
                longest = std::max(longest, frame - lastHeard - 1);
            lastHeard = frame;
        }
    return longest;
}

class Sine : public Mixer {
protected:
    const support::TempFolder folder;
    const std::shared_ptr<stage::SoundData> sine = [this] {
        folder.write("sine.mp3", sineMp3());
        return speaker->loadSound(folder.path / "sine.mp3");
    }();
    static constexpr int channel = 2;
    static constexpr float click = 0.06F; ///< Twice the sine's own largest step.
};

TEST_F(Sine, WhatCutsASoundingChannelOffWaitsForItToFadeOutAndANewSoundIsHeardAtOnce) {
    struct Case {
        const char* name;
        std::function<void(host::Speaker&, const std::shared_ptr<stage::SoundData>&)> change;
        bool replaces;
    };
    const Case cases[] = {
        {"stop", [](host::Speaker& speaker, const auto&) { speaker.stop(channel); }, false},
        {"pause, then stop",
         [](host::Speaker& speaker, const auto&) {
             speaker.pause(channel);
             speaker.stop(channel);
         },
         false},
        {"play over it", [](host::Speaker& speaker, const auto& sine) { speaker.play(channel, sine, -1, 100ms); },
         true},
        {"pause, then play",
         [](host::Speaker& speaker, const auto& sine) {
             speaker.pause(channel);
             speaker.play(channel, sine, -1, 100ms);
         },
         true},
        // As the run changes its tune.
        {"pause, stop, then play",
         [](host::Speaker& speaker, const auto& sine) {
             speaker.pause(channel);
             speaker.stop(channel);
             speaker.play(channel, sine, -1, 100ms);
         },
         true},
    };
    for (const auto& [name, change, replaces] : cases) {
        SCOPED_TRACE(name);
        // At times that meet the sine at different points of its wave. Each turn starts it anew: from silence, or
        // over a sine that plays, which is a change too.
        for (const stage::Millis wait : {110ms, 147ms, 185ms, 223ms}) {
            speaker->play(channel, sine, -1, {});
            waitFor(wait);
            change(*speaker, sine);
            waitFor(wait / 2);
        }
        const std::vector<float> heard = played();
        EXPECT_LT(largestStep(heard), click);
        if (replaces) {
            EXPECT_LT(longestSilence(heard), 44.1 * 3) << "frames without sound, where the sine gives way to itself";
        }
    }
}

TEST_F(Sine, AChangeOfVolumeAndTheSpeakerClosingFadeTooWithoutAStep) {
    const struct {
        const char* name;
        std::function<void(host::Speaker&)> change;
    } cases[] = {
        {"a volume of 0, then of 1, then closing",
         [this](host::Speaker& speaker) {
             speaker.setVolume(channel, 0);
             waitFor(60ms);
             speaker.setVolume(channel, 1);
             waitFor(60ms);
         }},
        {"closing", [](host::Speaker&) {}},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        speaker->play(channel, sine, -1, {});
        waitFor(110ms);
        change(*speaker);
        const std::vector<float> heard = played();
        EXPECT_LT(largestStep(heard), click);
        constexpr std::size_t lastMillisecond = 2 * 44;
        ASSERT_GT(heard.size(), lastMillisecond);
        EXPECT_LT(levelOf(std::span(heard).last(lastMillisecond)).peak, 20 * std::log10(click))
            << "what was heard last, before the device closed";
    }
}

TEST_F(Sine, FadesInSampleBySampleOverTheFadeIn) {
    speaker->play(channel, sine, -1, 100ms);
    waitFor(300ms);
    const std::vector<float> recorded = played();
    const std::span<const float> heard = trimmed(recorded);
    const auto peakOver = [&](stage::Millis from, stage::Millis to) {
        const auto frameAt = [](stage::Millis time) { return static_cast<std::size_t>(time.count() * 44.1) * 2; };
        return levelOf(heard.subspan(frameAt(from), frameAt(to) - frameAt(from))).peak;
    };
    EXPECT_LT(largestStep(heard), click);
    EXPECT_NEAR(peakOver(40ms, 50ms), 20 * std::log10(0.25), 1) << "half way, at half the level";
    EXPECT_NEAR(peakOver(100ms, 150ms), 20 * std::log10(0.5), 0.5) << "at the full level once the fade is over";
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
