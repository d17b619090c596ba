/*
 * Takes a crashed run up again in a fixed order: the flag is set and the obstacles are removed,
 * then, once the panel has faded, hero, spawner, score and music restart. Subclasses can replace
 * the virtual steps around the shared core, runOn.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"
#include "game/moneymaking.hpp"

namespace game {

void SecondLife::grantSecondLife(Payment kind) {
    // Set before the payment is dealt with, so a second call neither shows a video nor restarts
    // the run.
    if (std::exchange(globals.secondLife, true))
        return;
    if (kind == Payment::video)
        moneymaking::showVideo();
    sceneVars.touchActive = false;
    removeObstaclePools();
    level.panel->fadeOut([this] {
        level.hero->listenForTaps();
        resume();
    });
}

void SecondLife::removeObstaclePools() {
    for (auto* pool : data.obstaclePools())
        for (const auto& obstacle : std::exchange(*pool, {}))
            removeDisplayObject(obstacle);
}

void SecondLife::resume() {
    restartRunForSecondLife();
    restartMusic();
}

void SecondLife::restartRunForSecondLife() {
    level.speech.hideBalloon();
    level.chasers.setTheBirdsBackForSecondRun();
    runOn();
    globals.isJumping = true;
    level.panel->closeUpOnHeart();
}

void SecondLife::runOn() {
    // Comes before the pools are set back, so that whatever a spawner adds to them here is parked
    // as well.
    level.spawner->resumeAfterSecondLife();
    level.spawner->setBackObstaclePos();

    player().body.setType(stage::BodyType::staticBody);
    player().y = globals.playerYStartVal;
    gfx.playerbody->play(plainLook.run);
    level.hero->standOnGround();
    setPace(normalPace);
    globals.gameRunning = globals.playerRunning = true;
    sceneVars.tapsEnabled = true;
    sceneVars.touchActive = false;

    // Also rearms the distance tick, which is not renewed while `playerRunning` is false.
    level.score->printAll();
    gfx.feedparticle->start();
}

void SecondLife::restartMusic() {
    const SoundBank::Sounds& sfx = app.mySounds.sfx;
    stage.audio.pause(sfx.gameover);
    stage.audio.rewind(sfx.chase);
    app.mySounds.playRunMusic(sfx.chase);
}

} // namespace game
