/*
 * Feeds SDL events to the host's input and checks the touches, dialog answers and system events
 * that come out, then checks how the pacer turns frame times into steps. The input fixture is both
 * the test and a BareStage, so touches and answers can be read directly after a step.
 */
#include "bare_stage.hpp"
#include "host/input.hpp"
#include "host/pacer.hpp"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using stage::SystemEvent;
using stage::TouchPhase;
using testing::ElementsAre;

/// In a window twice as wide as the screen, which lies in its middle.
struct Input : testing::Test, BareStage {
    void send(const SDL_Event& event) { input.handle(event, {960, 800}); }
    void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        send({.key = {.type = type, .repeat = repeat, .keysym = {.sym = code}}});
    }
    void click(Uint8 which, int x) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            send({.button = {.type = type, .button = which, .x = x, .y = 400}});
    }
    void window(Uint8 what) { send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

    // The screen takes 480 of the window's 960 pixels and starts at 240. Mouse x 340 thus becomes
    // screen pixel 100 and content x 50, while x 100 becomes -140 and misses the screen.
    host::Input input{host, [](stage::Point shares) { return stage::Point{shares.x * 960 - 240, shares.y * 800}; }};
};

TEST_F(Input, OnlyTheLeftButtonTouchesAndOnlyOnTheScreen) {
    send({.motion = {.type = SDL_MOUSEMOTION, .x = 400, .y = 400}});
    click(SDL_BUTTON_RIGHT, 400);
    click(SDL_BUTTON_LEFT, 100);
    click(SDL_BUTTON_LEFT, 340);
    host.step();
    EXPECT_THAT(touches, ElementsAre(TouchPhase::began, TouchPhase::ended));
    EXPECT_NEAR(lastPlace.x, 50, 0.5);
    EXPECT_NEAR(lastPlace.y, 200, 0.5);
}

TEST_F(Input, SpaceIsOneTouchHoweverLongItIsHeldAlsoUnderABanner) {
    host.advertising.load(stage::AdKind::banner, {});
    host.step();
    host.advertising.show(stage::AdKind::banner);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_SPACE, true);
    key(SDL_KEYUP, SDLK_SPACE);
    host.step();
    EXPECT_THAT(touches, ElementsAre(TouchPhase::began, TouchPhase::ended));
}

TEST_F(Input, KeysWorkADialogAndDoNotFallThroughToTheGame) {
    alert({"A", "B", "C"});
    alert({"A", "B"});
    // Focus starts at A and wraps: left goes to C, left again to B, and return gives 2. The second
    // dialog starts afresh, where two tabs lead from A over B back to A, and space gives 1.
    for (const SDL_Keycode code : {SDLK_LEFT, SDLK_LEFT, SDLK_RETURN, SDLK_TAB, SDLK_TAB, SDLK_SPACE}) {
        key(SDL_KEYDOWN, code);
        key(SDL_KEYUP, code);
    }
    host.step();
    EXPECT_THAT(answers, ElementsAre(2, 1));
    EXPECT_TRUE(touches.empty());
}

TEST_F(Input, ADialogPointsFirstAtTheButtonThatItNamesOrElseAtTheFirst) {
    // Buttons count from 1, so of these only 2 names one of the two.
    for (const int focus : {2, 0, 3, -1}) {
        alert({"A", "B"}, "Message", focus);
        key(SDL_KEYDOWN, SDLK_SPACE);
    }
    host.step();
    EXPECT_THAT(answers, ElementsAre(2, 1, 1, 1));
}

TEST_F(Input, AMinimisedGameStandsStillAndHearsOfItsReturn) {
    std::vector<SystemEvent> heard;
    const auto listening = stage.systemEvents.listen([&](SystemEvent event) { heard.push_back(event); });
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_HIDDEN);
    // Hidden and minimised both take the game away, yet together they cause one suspend.
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(host.step(), 0);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(host.step(), 1);
    EXPECT_THAT(heard, ElementsAre(SystemEvent::applicationStart, SystemEvent::applicationSuspend,
                                   SystemEvent::applicationResume));
}

TEST(Pacer, GivesSixtyStepsASecondAtAnyRefreshRateAndDoesNotRushAfterAStall) {
    const host::Pacer::Time start{1h};
    for (const int hertz : {30, 60, 144}) {
        host::Pacer pacer;
        pacer.restart(start);
        int steps = 0;
        for (int frame = 0; frame <= 10 * hertz; ++frame)
            steps += pacer.takeDueSteps(start + frame * 1'000'000'000ns / hertz);
        // One step is due at the start and 600 in the ten seconds after it.
        EXPECT_EQ(steps, 601) << hertz;

        // Ten seconds without a call make 600 steps due. The pacer gives its maximum and drops the
        // rest, so nothing more is due until nextStep().
        EXPECT_EQ(pacer.takeDueSteps(start + 20s), host::Pacer::mostStepsAtOnce);
        EXPECT_EQ(pacer.takeDueSteps(pacer.nextStep() - 1ns), 0);
        EXPECT_EQ(pacer.takeDueSteps(pacer.nextStep()), 1);
    }
}

} // namespace
