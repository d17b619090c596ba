/*
 * Tests how a sprite moves through the frames of its sequences and what it tells its listener.
 * Frame lists are parsed from text, and sprites are stepped on strips made by the fixture. The
 * recorded events and shown frames are then compared with what the sequence's time allows at 60
 * steps a second. That time is for one pass through the whole sequence, and 0ms means one frame in
 * each step.
 */
#include "stage/sprite.hpp"
#include "stage_fixture.hpp"

namespace stage {
namespace {

using Sprites = StageTest;
using testing::ElementsAreArray;

TEST(Frames, ReadRangesSinglesAndRepeats) {
    EXPECT_EQ(frames("1-4, 3, 5x3"), (std::vector<int>{1, 2, 3, 4, 3, 5, 5, 5}));
    EXPECT_EQ(frames(" 7 "), (std::vector<int>{7}));
    // Frames count from 1, ranges may not run backwards, and a repeat of zero is refused like an
    // empty item.
    for (const char* list : {"", "1-", "a", "1,,2", "1 2", "0", "-1", "4, 0-2", "1, 3-1", "1, 2x0"})
        EXPECT_THROW(frames(list), std::invalid_argument) << '"' << list << '"';
}

struct Heard {
    SpriteEvent::Phase phase;
    // The place in the sequence, counted from 1, not the frame of the sheet.
    int frame;
    int step;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << static_cast<int>(heard.phase) << " on " << heard.frame << " at " << heard.step;
}

TEST_F(Sprites, ReportEveryFramePassedAlsoWhenAStepSkipsSome) {
    using enum SpriteEvent::Phase;
    struct Case {
        Sequence sequence;
        std::vector<Heard> expected;
    };
    // Eight frames in 50ms, or 3 steps, are 2.67 frames a step. Step 1 thus reaches frame 3 and
    // reports 2 on the way, step 2 reaches 6, and step 3 passes 7 and 8 and loops to 1. The last
    // pass ends on frame 8 and does not return to 1.
    const Case cases[] = {
        {{"fast", frames("1-8"), 50ms, 2},
         {{began, 1, 1},
          {next, 2, 1},
          {next, 3, 1},
          {next, 4, 2},
          {next, 5, 2},
          {next, 6, 2},
          {next, 7, 3},
          {next, 8, 3},
          {loop, 1, 3},
          {next, 2, 4},
          {next, 3, 4},
          {next, 4, 5},
          {next, 5, 5},
          {next, 6, 5},
          {next, 7, 6},
          {next, 8, 6},
          {ended, 8, 6}}},
        {{"steady", frames("1-3"), 0ms, 1}, {{began, 1, 1}, {next, 2, 1}, {next, 3, 2}, {ended, 3, 3}}},
        {{"slow", frames("2, 1"), 100ms, forever},
         {{began, 1, 1}, {next, 2, 3}, {loop, 1, 6}, {next, 2, 9}, {loop, 1, 12}}},
    };
    for (const auto& [sequence, expected] : cases) {
        const auto sprite = stage.root().add<Sprite>(strip(8), makeSequences({sequence}));
        std::vector<Heard> heard;
        // Declared outside the loop because the listener reads it by reference; playing at 0 shows
        // that the first event waits for step 1.
        int step = 0;
        sprite->onSprite = [&](const SpriteEvent& event) {
            heard.push_back({event.phase, event.target.frame(), step});
        };
        sprite->play();
        for (step = 1; step <= 12; ++step)
            stage.step();
        EXPECT_THAT(heard, ElementsAreArray(expected)) << sequence.name;
        // For the slow sequence the last event is on frame 1, which is frame 2 of the sheet.
        EXPECT_EQ(sprite->sheetFrame(), sequence.frames.at(expected.back().frame - 1));
        sprite->removeSelf();
    }
}

TEST_F(Sprites, OneStartedDuringAStepShowsItsFirstFrameThroughItAndEndsWithATimerOfItsLength) {
    struct Case {
        Millis time, length;
        std::vector<int> shown;
    };
    // The timer starts the sprite in step 3. With 100ms each frame lasts 2 steps counted from
    // there: frame 1 still shows in step 4, frame 2 comes in step 5, frame 3 in step 7, and the
    // end in step 9.
    for (const Case& run :
         {Case{100ms, 100ms, {1, 1, 1, 1, 2, 2, 3, 3, 3, 3}}, Case{0ms, 50ms, {1, 1, 1, 2, 3, 3, 3}}}) {
        const auto sprite = stage.root().add<Sprite>(strip(3), makeSequences({{"", frames("1-3"), run.time, 1}}));
        const Ticks start = stage.now();
        Ticks endedAt{}, timerAt{};
        sprite->onSprite = [&](const SpriteEvent& event) {
            if (event.phase == SpriteEvent::Phase::ended)
                endedAt = stage.now() - start;
        };
        stage.timers.start(50ms, [&] {
            sprite->play();
            // Started in the same step as the sprite, so both must finish after the same number of
            // ticks.
            stage.timers.start(run.length, [&] { timerAt = stage.now() - start; });
        });
        std::vector<int> seen;
        for (std::size_t i = 0; i < run.shown.size(); ++i) {
            stage.step();
            seen.push_back(sprite->sheetFrame());
        }
        EXPECT_THAT(seen, ElementsAreArray(run.shown)) << run.time.count();
        EXPECT_EQ(endedAt, timerAt);
        sprite->removeSelf();
    }
}

TEST_F(Sprites, SettingASequenceStopsOnItsFirstFrameAndPlayingAnEndedOneStartsAgain) {
    const auto sprite = stage.root().add<Sprite>(strip(8), makeSequences({{"run", frames("1-4"), 0ms, forever},
                                                                          {"jump", frames("6-8"), 0ms, 1},
                                                                          {"beyond", frames("7-9"), 0ms, 1}}));
    EXPECT_EQ(sprite->sequence(), "run");
    EXPECT_FALSE(sprite->isPlaying());
    sprite->play();
    steps(2);
    EXPECT_EQ(sprite->sheetFrame(), 3);

    sprite->setSequence("jump");
    steps(3);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->sheetFrame(), 6);
    EXPECT_EQ(sprite->size, (Size{16, 16}));
    sprite->play();
    steps(5);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->sheetFrame(), 8);
    sprite->play();
    EXPECT_EQ(sprite->sheetFrame(), 6);
    EXPECT_TRUE(sprite->isPlaying());

    // One name is unknown, and the other sequence needs frame 9 of a strip of 8. A refused change
    // must leave the current sequence playing.
    for (const char* missing : {"fly", "beyond"})
        EXPECT_THROW(sprite->setSequence(missing), std::out_of_range) << missing;
    EXPECT_EQ(sprite->sequence(), "jump");
    EXPECT_TRUE(sprite->isPlaying());
    steps(3);
    EXPECT_EQ(sprite->sheetFrame(), 8);
    // The first sequence is chosen on construction, so a frame that the sheet lacks is refused
    // there already.
    EXPECT_THROW(stage.root().add<Sprite>(strip(2), makeSequences({{"", frames("1-3")}})), std::out_of_range);
}

TEST_F(Sprites, AListenerMayChangeOrRemoveTheSpriteAndHearsNoMoreOfTheOldSequence) {
    for (const bool removes : {false, true}) {
        const auto sprite = stage.root().add<Sprite>(
            strip(8), makeSequences({{"blink", frames("1-8"), 50ms, 1}, {"rest", frames("5"), 0ms, 1}}));
        std::vector<std::string> heard;
        sprite->onSprite = [&](const SpriteEvent& event) {
            heard.push_back(event.target.sequence() + ' ' + std::to_string(event.target.frame()));
            // The first step would pass frames 2 and 3 of "blink" at once. After the change on 2,
            // frame 3 must not be heard.
            if (event.target.frame() == 2 && event.target.sequence() == "blink")
                removes ? event.target.removeSelf() : event.target.play("rest");
        };
        sprite->play();
        steps(3);
        // The one frame of "rest" is heard twice, once as it begins and once as it ends.
        EXPECT_THAT(heard, removes ? ElementsAreArray({"blink 1", "blink 2"})
                                   : ElementsAreArray({"blink 1", "blink 2", "rest 1", "rest 1"}));
        EXPECT_EQ(sprite->sheetFrame(), removes ? 2 : 5);
        sprite->removeSelf();
        // Playing a sprite that is off the stage must do no harm and leave it stopped after the
        // next step.
        sprite->play();
        steps(1);
        EXPECT_FALSE(sprite->isPlaying());
    }
}

} // namespace
} // namespace stage
