/*
 * Turns the hero's contact with an obstacle into a crash. watchHero() installs the listener, and a
 * contact without invulnerability leads after 100 ms to startPlayerCollision(), which strikes the
 * obstacle, tumbles the hero and stops the taps. The birds' attack and the game over then follow
 * on separate timings. `collisionActive` lets the crash begin once, and Hero's frame loop reads it
 * too.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {
namespace {

constexpr Point knockImpulse{0.4, -0.3}; // newton seconds
// As y grows downwards, the negative part throws things up.
constexpr Point blastForce{4.6, -20};    // newtons
constexpr Millis blastTime = 1000ms;

} // namespace

void Crash::watchHero() {
    player().onCollision = [this](const CollisionEvent& event) {
        if (auto* obstacle = dynamic_cast<Obstacle*>(&event.other); obstacle && obstacle->isVisible)
            onPlayerCollision(*obstacle, event.phase);
    };
}

void Crash::onPlayerCollision(Obstacle& obstacle, CollisionEvent::Phase phase) {
    if (!globals.invulnerablity) {
        // Several contacts and phases may each set a timer; startPlayerCollision() lets just the
        // first of them through.
        globals.playerCollision = true;
        after(100ms, [this, hit = Handle(obstacle)] { startPlayerCollision(hit); });
    } else if (phase == CollisionEvent::Phase::began) {
        level.powerUps.ram(obstacle);
    }
}

void Crash::startPlayerCollision(const Handle<Obstacle>& obstacle) {
    // The order matters: if `playerCollision` has been cleared during the wait, `collisionActive`
    // stays untouched.
    if (!globals.playerCollision || std::exchange(globals.collisionActive, true))
        return;
    // The obstacle may have been removed or hidden in the 100 ms. The hero still tumbles then,
    // with the plain crash.
    const bool isThere = obstacle && obstacle->isVisible;
    if (isThere)
        strike(*obstacle);
    tumble(isThere && obstacle->canExplode ? "exp_crash" : "crash");
    level.coins.popAll();

    gfx.hitwindow->onTouch = nullptr;
    // With its listener gone, the release of a finger still down goes unheard, so the flag is
    // cleared here, or the next run would ignore taps.
    sceneVars.touchActive = false;
    sceneVars.tapsEnabled = true;

    // Hero's loop leaves the camera alone during a crash, so this tween has it to itself. With the
    // hero at 1000 and an offset of 100 it settles at 1070.
    tween(gfx.camfocusobj, {.x = floor(player().x + sceneVars.camoffset * 0.7),
                            .time = 1500ms,
                            .easing = Easing::outQuad,
                            .onComplete = [this] { level.chasers.letChasersAttack(); }});
    after(rules.gameOverDelay, [this] { gameOver(); });
}

void Crash::strike(Obstacle& obstacle) {
    if (obstacle.canExplode)
        blast(obstacle);
    else
        obstacle.body.applyLinearImpulse(knockImpulse, obstacle.position());
}

void Crash::blast(Obstacle& obstacle) {
    obstacle.setFrame(Obstacle::explodingFrame + Obstacle::hitFrameOffset);
    after(160ms, [burning = Handle(obstacle)] { burning->setFrame(Obstacle::burntFrame); });

    gfx.bomb->moveTo(player().position());
    // Set before the explosion, so that its first contacts are heard.
    gfx.bomb->onCollision = [this](const CollisionEvent& event) {
        if (event.other.name != "player" && event.other.name != "ground")
            onBombCollision(event.other);
    };
    data.explodeObject(*gfx.bomb);
    after(blastTime, [this] {
        gfx.bomb->onCollision = nullptr;
        gfx.bomb->moveTo({});
    });
    dressBlast(obstacle);
}

void Crash::dressBlast(Obstacle& obstacle) {
    app.mySounds.playEffect(app.mySounds.sfx.explode);
    after(blastTime, [burnt = Handle(obstacle)] { burnt->setFrame(Obstacle::explodingFrame); });
}

void Crash::onBombCollision(DisplayObject& other) {
    other.body.applyForce(blastForce, gfx.bomb->position());
}

void Crash::tumble(std::string_view sequence) {
    // Clears what is left of a jump. Hero's loop applies no gravity during a crash; the dynamic
    // body takes over after 300 ms.
    gfx.playerColRect->y = 0;
    globals.gravityval = 0;
    globals.isJumping = false;
    after(300ms, [this] { player().body.setType(stage::BodyType::dynamic); });
    app.actionstuff.showPlayerCrash(player());
    gfx.playerbody->play(sequence);
    gfx.feedparticle->stop();
}

void Crash::gameOver() const {
    level.spawner->clearTrack();
    level.panel->showButtons();
    level.score->saveGameData();
}

} // namespace game
