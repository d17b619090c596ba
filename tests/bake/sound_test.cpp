/*
 * Follows a score from its text to the finished recording. readScore turns the text into timed
 * notes, mixDown turns those into samples, and bakeScore makes the MP3. The tests check the notes
 * as numbers, the samples by their strength at a pitch or their peak in a stretch of time, and the
 * MP3 by decoding it with SDL_mixer. All scores go through one scratch file, so a test reads or
 * bakes a score before it writes the next.
 */
#include "bake/sound/mixdown.hpp"
#include "bake/source.hpp"
#include "support/fake_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <complex>
#include <numbers>

namespace bake::sound {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

class Sound : public testing::Test {
protected:
    /// The text starts at line 3.
    const fs::path& scoreOf(const std::string& text) {
        // A text may give the loudness again, as one of the faults below does to make the sound
        // clip.
        scratch.write("a.score", "file a.mp3\nloudness -30\n" + text);
        return source;
    }

    const support::TempFolder scratch;
    const fs::path source = scratch.path / "a.score";
};

/// Loads a sound as the game does.
std::size_t decodedFrames(const std::string& mp3) {
    // Has to be set before the device opens, and lets the test run on a machine without sound
    // hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, 512, nullptr, 0), 0) << Mix_GetError();
    // The final 1 hands the stream to the mixer, which closes it. The loaded sound is converted to
    // the format opened above, so its length can be compared with framesIn.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(mp3.data(), static_cast<int>(mp3.size())), 1);
    // alen counts bytes, and a frame is two channels of two bytes. A sound that fails to load
    // counts as 0 frames.
    const std::size_t frames = chunk ? chunk->alen / (2 * sizeof(Sint16)) : 0;
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    return frames;
}

// Multiplies the left channel by a unit vector turning at the given pitch and averages. A tone of
// that pitch adds up to about half its amplitude, while others turn round and cancel out.
double strengthAt(const Audio& audio, double hertz) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < audio.size(); ++i)
        sum += std::polar(1.0, 2 * std::numbers::pi * hertz * i / sampleRate) * static_cast<double>(audio[i][0]);
    return std::abs(sum) / audio.size();
}

TEST_F(Sound, StepsShareTheirBarAndShortStavesRepeat) {
    // A bar is four beats, however many steps it has: "drum . o" puts its note on beat 2 for 2
    // beats. "*" strikes the last chord again and "-" holds it, so the chord at 7 lasts one beat
    // of its bar and two of the next, 3 in all. The tune has two bars and the beat one, so the
    // drum plays twice under it, at 6 and 10.
    const Score score = readScore(scoreOf("voice lead pulse\n"
                                          "voice drum noise\n"
                                          "  pitch=A4\n"
                                          "part tune\n"
                                          "  lead C4 . F#4+Bb4 *\n"
                                          "  lead - .\n"
                                          "part beat\n"
                                          "  drum . o\n"
                                          "play beat\n"
                                          "play tune beat\n"));

    EXPECT_EQ(score.beats, 12);
    EXPECT_THAT(score.notes,
                ElementsAre(FieldsAre(1, 2, 2, 69, 0.5), FieldsAre(0, 4, 1, 60, 1), FieldsAre(0, 6, 1, 66, 1),
                            FieldsAre(0, 6, 1, 70, 1), FieldsAre(0, 7, 3, 66, 1), FieldsAre(0, 7, 3, 70, 1),
                            FieldsAre(1, 6, 2, 69, 0.5), FieldsAre(1, 10, 2, 69, 0.5)));
}

TEST_F(Sound, HighNotesAreInTuneAndDoNotAlias) {
    const Audio audio = mixDown(readScore(scoreOf("voice v pulse\npart p\n  v A7\nplay p\n")));

    const double tone = strengthAt(audio, 3520);
    EXPECT_GT(tone, 0.01);
    // The 11th harmonic of A7 lies at 38720 Hz. If it were sampled unfiltered it would fold back
    // to this pitch, where the note has no harmonic of its own.
    EXPECT_LT(strengthAt(audio, sampleRate - 11 * 3520), tone / 1000);
}

TEST_F(Sound, ALoopCarriesItsEchoRoundAndDecodesWithoutAGap) {
    // At 120 beats a minute the bar lasts 2 seconds and its one note starts at 1.5.
    scoreOf("loop\ntempo 120\ndelay 1\nvoice v pulse echo=0.5\npart p\n  v . . . A4\nplay p\n");

    const Audio audio = mixDown(readScore(source));
    ASSERT_EQ(audio.size(), framesIn(2));
    // Nothing is played this early in the bar, so what sounds here is the echo from beyond the
    // end.
    EXPECT_GT(peak({audio.begin() + framesIn(0.2), audio.begin() + framesIn(0.3)}), peak(audio) / 4);
    // MP3 codes sound in blocks of fixed size and adds silence at the ends. Any of it left after
    // decoding would be heard as a gap in the loop.
    EXPECT_EQ(decodedFrames(std::get<Recording>(bakeScore(source, {}).at(0).content).bytes), framesIn(2));
}

TEST_F(Sound, ARecordingIsOutdatedByANewNoteButNotByAComment) {
    const fs::path folder = scratch.path / "assets";
    const auto bakeBar = [&](const std::string& bar) {
        return bakeScore(scoreOf("voice v pulse\npart p\n  v " + bar + "\nplay p\n"), {});
    };
    writeAsset(bakeBar("C4 E4").at(0), folder);

    // Wider spacing and a comment change the text but not the notes.
    EXPECT_THAT(findOutdated(bakeBar("C4   E4 # a third"), folder), testing::IsEmpty());
    EXPECT_THAT(findOutdated(bakeBar("C4 F4"), folder), ElementsAre(HasSubstr("a.mp3: differs from its source")));
}

TEST_F(Sound, AFaultGivesItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"tempo 0", ":4: tempo must be a number from 30 to 2000"},
        {"  sparkle=1", ":4: a voice has no setting 'sparkle'"},
        {"part p\n  w C4", ":5: 'w' is not defined above"},
        {"part p\n  v C4 | C4+H4", ":5: 'H4' is not a note"},
        {"part p\n  v C4 . .", ":5: a bar of 3 steps"},
        {"part p\n  v C4 . - .", ":5: '-' has no note to hold"},
        {"voice w noise\npart p\n  v C4 | . | .\n  w x | x", ":5: 'w' has 2 bars in a part of 3"},
        {"part p\n  v C4\npart q\n  v . | .\nplay p q", ":8: the 2 bars of 'q' do not go into 1"},
        {"loudness -1\npart p\n  v C4\nplay p", ":4: the sound would clip"},
        {"part p\n  v C4", ":1: a score needs"},
    };
    for (const auto& fault : cases) {
        scoreOf("voice v pulse\n" + fault.first);
        EXPECT_THAT([&] { bakeScore(source, {}); },
                    testing::ThrowsMessage<SourceError>(HasSubstr(source.string() + fault.second)));
    }
}

} // namespace
} // namespace bake::sound
