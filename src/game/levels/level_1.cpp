/*
 * Takes the level through its stages: build makes the objects and resets the run's globals, start
 * sets timers and frame handlers going, stop ends the advert listener and clears the track, and
 * release takes the scene apart. Within build, loadstuff must come before everything that uses the
 * groups, birds or images.
 */
#include "game/levels/level_1.hpp"

#include "game/app.hpp"
#include "game/moneymaking.hpp"

namespace game {

void Level::prepare() {
    app.houseAdverts.parkBottomAdvert();
    statistics.loadOrCreate();
    app.blendoutLoadingScreen();
}

void Level::build() {
    state.returnTo = scene::mainmenu;
    // Alternates between 0 and 1 from one build to the next.
    globals.adcount2 = (globals.adcount2 + 1) % 2;
    prepare();
    resetRunGlobals();

    app.actionstuff.initActionGraphics(view);
    data.loadstuff(view);
    app.fonttasks.createBitMapFont(*data.groups.gui);
    // Read after loadstuff, which has by then stood the hero on the ground line.
    globals.playerYStartVal = data.groups.player->y;
    scatterFlock();
    crash->watchHero();
    adverts->startVideoCheck();
    score->printAll(Score::Rows::base);
}

void Level::resetRunGlobals() {
    state.distanceval = 0;
    globals.trackingLevel = 0.1;
    globals.playerSpeed = 0;
    globals.gameRunning = globals.playerRunning = globals.secondLife = false;
    hero->standOnGround();
}

void Level::scatterFlock() {
    const Point hero = getPlayerPosForSceneCoords(*data.groups.player);
    data.groups.birds->moveTo({hero.x, hero.y + 24});
    for (const auto& bird : data.birds) {
        // Shifting by 0.4 * W spreads the birds to both sides of the group's origin; with W at 240
        // they stay within 96 units of it.
        bird->x = floor(random(0.8 * W) - 0.4 * W);
        bird->y = random(0.2 * H);
        bird->xScale = bird->x < 0 ? -1 : 1;
    }
    // Sorted only now, since the loop has just changed each y.
    sortBirdsByDepth(*data.groups.birds);
}

void Level::start() {
    app.blendoutLoadingScreen();
    data.gfx.feedparticle->y = data.groups.player->y - 12;
    spawner->start();
    coins.spin();

    adverts->startRewardWatcher();
    onEveryFrame([this] { hero->gameLoop(); });
    onEveryFrame([this] { data.updateView(); });

    speech.start();
    panel->listen();
    score->readCloud();
    intro->begin();
    adverts->startBannerCheck();
}

void Level::stop() {
    moneymaking::endAdsListener();
    data.removeObjectCreator();
    spawner->clearTrack();
}

void Level::release() {
    // The menu must not take a run that was left midway for one that goes on.
    globals.playerRunning = false;
    data.pausePhysics();
    data.destroyMap();
    app.mySounds.stopFrom(channel::runMusic);
    app.actionstuff.deleteActionGraphics();
    // This image hangs on the stage's root, not in the level's view, so it needs its own removal.
    removeDisplayObject(data.gfx.readytext);
}

} // namespace game
