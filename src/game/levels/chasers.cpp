/*
 * Keeps a flock of birds flitting back and forth behind the hero and sends it at him after a
 * crash. Each bird loops through advance() and retreat(), where the end of one flight starts the
 * other. The tag "chaser" marks this loop and "endbird" the attack, so that either can be
 * cancelled as a whole. After a second life the birds return to their stored places and the loop
 * starts anew.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"
#include "game/socialfeatures.hpp"

namespace game {

void Chasers::startBirdChasers() {
    const Point hero = getPlayerPosForSceneCoords(player());
    // The list is rebuilt on each start, so a restart does not add the birds twice.
    chasers.clear();
    for (const auto& bird : data.birdchasers) {
        bird->isVisible = true;
        bird->moveTo({bird->x - bird->width(), hero.y + random(64) - 64});
        // Recorded after the move, so that retreat() returns the bird to its new place.
        chasers.push_back({bird, bird->x, bird->y, 1.0 * random(32)});
        advance(chasers.back());
    }
    level.runStart.showTapHand();
}

// Half of a fixed part plus a random one: a draw of 600 ms gives a flight of (1400 + 600) / 2 =
// 1000 ms. The callback holds its own copy of the chaser, so the loop outlives changes to the
// list.
void Chasers::advance(const Chaser& chaser) {
    const Millis time = (1400ms + randomTime(1, 2300)) / 2, wait = 100ms + randomTime(1, 500);
    tween(chaser.bird, {.x = chaser.xgoal,
                        .time = time,
                        .delay = wait,
                        .easing = Easing::inQuad,
                        .tag = "chaser",
                        .onComplete = [this, chaser] { retreat(chaser); }});
    // This tween starts 10 ms before the sideways one and lasts as long, so the height has settled
    // when that one's end starts the retreat. The goal is relative to the present height, which
    // retreat() has restored, so the random steps do not add up.
    tween(chaser.bird, {.y = chaser.bird->y + random(64) - 32,
                        .time = time,
                        .delay = wait - 10ms,
                        .easing = Easing::outQuad,
                        .tag = "chaser"});
}

void Chasers::retreat(const Chaser& chaser) {
    const Millis time = (1200ms + randomTime(1, 2200)) / 2, wait = 100ms + randomTime(1, 300);
    tween(chaser.bird, {.x = chaser.startpos,
                        .time = time,
                        .delay = wait + 10ms,
                        .easing = Easing::outQuad,
                        .tag = "chaser",
                        .onComplete = [this, chaser] { advance(chaser); }});
    tween(chaser.bird, {.y = chaser.originalY, .time = time, .delay = wait, .easing = Easing::inQuad, .tag = "chaser"});
}

void Chasers::letChasersAttack() {
    // The loop must end first, or its tweens would pull the birds away from the hero.
    stage.transitions.cancel("chaser");
    const Point hero = player().localToContent();
    for (const auto& bird : data.birdchasers)
        tween(bird, {.x = hero.x,
                     .y = hero.y - 16,
                     .time = randomTime(1200, 1700),
                     .easing = Easing::outQuad,
                     .tag = "endbird",
                     .onComplete = [this, bird] { peck(bird); }});

    stage.audio.pause(app.mySounds.sfx.chase);
    after(500ms, [this] { takeScreenshot(level.view); });
    app.mySounds.play(app.mySounds.sfx.gameover, channel::jingle, 0, 50ms);
}

void Chasers::peck(const Handle<Bird>& bird) {
    bird->take(Bird::angrybirds);
    if (random(2) == 1)
        bird->xScale = -1;
    // Random waits keep the flock from pecking and leaving in step.
    after(randomTime(1, 300), [bird] { bird->play(); });
    after(randomTime(500, 1200), [this, bird] { flyOff(bird); });
}

void Chasers::flyOff(const Handle<Bird>& bird) {
    // The timer set in peck() is no transition, so cancelling "endbird" does not stop it; this
    // check does.
    if (!globals.collisionActive)
        return; // a second life has called it back to the chase
    bird->xScale = 1;
    bird->perform(Bird::angrybirds);
    tween(bird, {.x = W + 64, .y = random(0.35 * H), .time = randomTime(2000, 3000), .delay = 2ms, .tag = "endbird"});
}

// Cancels both tags, because a second life may come while some birds still attack or fly off.
void Chasers::setTheBirdsBackForSecondRun() {
    stage.transitions.cancel("chaser");
    stage.transitions.cancel("endbird");
    for (const Chaser& chaser : chasers) {
        chaser.bird->moveTo({chaser.startpos, chaser.originalY});
        chaser.bird->xScale = 1;
        chaser.bird->perform(Bird::followplayer);
    }
    after(100ms, [this] { startBirdChasers(); });
}

} // namespace game
