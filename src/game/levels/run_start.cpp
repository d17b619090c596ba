/*
 * Opens a run by scheduling timers and tweens up front. Both starts first leave the waiting state
 * and take the hero's screen position, which the later cart throw needs. One then plays flock,
 * cloud and cart before the run; the other runs first and lays cloud and cart over it. A separate
 * chain of tweens moves the tap hand.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {
namespace {

// A screen 240 wide is the narrowest to get the full lead, as 240 / 2 - 8 = 112; one 200 wide gets
// 92.
constexpr double cameraLead = 112;
constexpr double handTravel = 16;

/// The side of the box in which the puff with this number wanders.
constexpr int puffBox(std::size_t number) {
    // Puff 1 gets 61 and puff 10 gets 34. The side stays positive up to number 21 (64 - 63 = 1),
    // which limits how many puffs the cloud may hold.
    return 64 - 3 * static_cast<int>(number);
}

} // namespace

void RunStart::startGame() {
    const Point hero = endWaiting();
    convergeFlock();
    after(900ms, [this] {
        showfightcloud(6000ms);
        player().isVisible = false;
    });
    after(1900ms, [this, hero] { throwCart(hero); });
    // By now the last bird has arrived, since the slowest needs at most 900 + 1000 + 700 = 2600
    // ms; startRunning then empties the flock.
    after(3000ms, [this] { startRunning(); });
}

void RunStart::startGameRetry() {
    const Point hero = endWaiting();
    startRunning();
    after(20ms, [this] { showfightcloud(2000ms); });
    after(360ms, [this, hero] { throwCart(hero); });
}

Point RunStart::endWaiting() const {
    globals.gameRunning = true;
    gfx.tap->isVisible = false;
    level.speech.hideBalloon();
    return getPlayerPosForSceneCoords(player());
}

void RunStart::convergeFlock() {
    depthSort = every(300ms, [this] { sortBirdsByDepth(*groups.birds); });
    for (const auto& bird : data.birds) {
        const auto vanish = [this, bird] {
            bird->alpha = 0;
            cancelTimer(depthSort);
        };
        if (random(2) == 1) {
            tween(bird, {.x = 0,
                         .y = -16,
                         .time = 900ms + randomTime(1, 1000),
                         .delay = randomTime(1, 700),
                         .onComplete = vanish});
        } else {
            bird->perform(Bird::flying);
            // One draw of time and wait serves both axes, so they end together. The opposite
            // easings bend the path, and vanish hangs on one of the two tweens, so it runs once
            // per bird.
            const Millis time = 500ms + randomTime(1, 700), wait = randomTime(1, 700);
            tween(bird, {.x = 0, .time = time, .delay = wait, .easing = Easing::inQuad, .onComplete = vanish});
            tween(bird, {.y = -24, .time = time, .delay = wait, .easing = Easing::outQuad});
        }
    }
}

// The cart is removed when its 1800 ms sideways tween ends, before the 2000 ms climb is over;
// outQuad has by then covered 1 - 0.1 * 0.1 = 99% of the height.
void RunStart::throwCart(Point heroOnScreen) {
    gfx.wagen->isVisible = true;
    gfx.wagen->toFront();
    tween(gfx.wagen, {.x = heroOnScreen.x - 712,
                      .rotation = -860,
                      .time = 1800ms,
                      .delay = 1ms,
                      .easing = Easing::inQuad,
                      .onComplete = [this] { removeDisplayObject(gfx.wagen); }});
    tween(gfx.wagen, {.y = heroOnScreen.y - 260, .time = 2000ms, .delay = 1ms, .easing = Easing::outQuad});
}

void RunStart::startRunning() {
    groups.birds->removeChildren();
    data.birds.clear();
    gfx.playerbody->play(plainLook.run);
    gfx.playerhead->pause();
    gfx.playerhead->isVisible = false;

    globals.playerRunning = true;
    setPace(normalPace);
    level.score->updateDistance();
    gfx.playerColRect->x += 12;
    player().isVisible = true;

    // On a screen narrower than usual, the full lead would push the hero over its left edge.
    sceneVars.camoffset = std::min(cameraLead, W / 2 - 8);
    level.chasers.startBirdChasers();
    gfx.feedparticle->start();
}

void RunStart::showfightcloud(Millis duration) {
    groups.fightCloudGr->moveTo(player().position());
    groups.fightCloudGr->isVisible = true;
    level.speech.hideBalloon();
    std::size_t number = 0;
    for (const auto& puff : data.fightcloud) {
        puff->play();
        wander(puff, puffBox(++number), true);
    }
    after(duration, [this] {
        // The wandering feeds itself from the end of each tween, so the tag must be cancelled to
        // stop it; pausing the puffs alone would leave them drifting.
        stage.transitions.cancel("cloud");
        for (const auto& puff : data.fightcloud) {
            puff->pause();
            puff->isVisible = false;
        }
    });
}

void RunStart::wander(const Handle<Sprite>& puff, int box, bool isFirstKind) {
    const Point goal{random(box) - 32.0, random(box) - 32.0};
    const int draw = random(10);
    if (draw == (isFirstKind ? 4 : 7))
        puff->toFront();
    else if (draw == (isFirstKind ? 9 : 3))
        puff->toBack();
    // From the second move on, all puffs share the box of the last one: with 10 puffs, 34.
    tween(puff, {.x = goal.x,
                 .y = goal.y,
                 .time = randomTime(381, 480),
                 .delay = 160ms,
                 .easing = Easing::inOutQuad,
                 .tag = "cloud",
                 .onComplete = [=, this] { wander(puff, puffBox(data.fightcloud.size()), !isFirstKind); }});
}

void RunStart::showTapHand() {
    keepHandBelowDistance();
    // Both steps read the hand's height when they begin, not here: from 100, press goes to 116 and
    // lift back to 100.
    const auto lift = [this] { moveHand(gfx.taphand->y - handTravel, 600ms, 1ms, false, [this] { tapTwice(); }); };
    const auto press = [this, lift] { moveHand(gfx.taphand->y + handTravel, 600ms, 400ms, true, lift); };
    groups.tap->isVisible = true;
    tween(groups.tap, {.alpha = 1, .time = 500ms, .delay = 1ms, .onComplete = [this, press] { after(500ms, press); }});
}

void RunStart::keepHandBelowDistance() const {
    const Group& distance = *app.fonttasks.groups.textgroup1;
    if (distance.children().empty())
        return;
    // The hand rises as high as one travel above where it starts; there it must not cover the large number.
    const double highestTop = gfx.taphand->y - handTravel - gfx.taphand->height() / 2;
    // Pushes the group down if needed, never up. With the hand at 40 and 32 high, its highest top
    // is 40 - 16 - 16 = 8, so a number ending at 90 needs the group at a y of 82 or more.
    groups.tap->y = std::max(groups.tap->y, distance.contentBounds().bottom - highestTop);
}

void RunStart::tapTwice() {
    gfx.taptext1->isVisible = false;
    gfx.taptext2->isVisible = true;
    const double down = gfx.taphand->y + handTravel, up = gfx.taphand->y - handTravel;
    // All four moves are queued at once, so the delays must leave room for the 300 ms each takes:
    // the first ends at 900, the second starts at 902.
    moveHand(down, 300ms, 600ms, true);
    moveHand(up, 300ms, 902ms, false);
    moveHand(down, 300ms, 1204ms, true);
    moveHand(up, 300ms, 1506ms, false, [this] {
        tween(groups.tap,
              {.alpha = 0, .time = 400ms, .delay = 300ms, .onComplete = [this] { groups.tap->isVisible = false; }});
    });
}

void RunStart::moveHand(double y, Millis time, Millis delay, bool touches, std::function<void()> next) {
    tween(gfx.taphand, {.y = y, .time = time, .delay = delay, .onComplete = [this, touches, next = std::move(next)] {
                            gfx.tapstar->isVisible = touches;
                            if (next)
                                next();
                        }});
}

} // namespace game
