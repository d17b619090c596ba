/*
 * Takes the menu scene from loading to release. `build` reads the statistics before it makes the
 * world and the counters, and `start` leaves it to the services when `startMenu` runs, at once or
 * after a wait. `startMenu` sets up the view, speech and touch handlers before the intro, which
 * comes last.
 */
#include "game/menu/mainmenu.hpp"

#include "game/app.hpp"

namespace game {

MenuPiece::MenuPiece(Menu& menu) : Piece(menu.app), menu(menu), data(menu.data), gfx(data.gfx), groups(data.groups) {}

void Menu::prepare() {
    state.returnTo = scene::none;
    globals.comingFromMain = true;
}

void Menu::build() {
    prepare();
    const bool wereSaved = statistics.loadOrCreate();
    if (wereSaved)
        stage.print("stuff is now loaded from last!");
    services->onStatisticsLoaded();
    statistics.print();

    // Set before `loadstuff`, which makes this many birds.
    globals.birdcount = 6;
    globals.secondLife = false;
    data.loadstuff(view);
    globals.playerYStartVal = data.groups.player->y;
    buildCounters(wereSaved);
}

void Menu::buildCounters(bool haveHistory) {
    app.fonttasks.createBitMapFont(view);
    for (const auto& group : app.fonttasks.groups.counters()) {
        group->alpha = 0;
        // The intro raises the alpha of these groups in either case, so it is this flag that keeps
        // the counters out of sight when no statistics were saved.
        group->isVisible = haveHistory;
    }
    counters.printHighscore(0);
    counters.printCoins(0);
    counters.printDistance(0);
    // The file may hold a last run that is longer than its best.
    after(100ms, [this] { state.highscore = std::max(state.highscore, state.distanceval); });
}

void Menu::start() {
    globals.gameRunning = false;
    ++globals.adcount;
    services->onShow();
    music->start();
}

void Menu::startMenu() {
    app.blendoutLoadingScreen();
    onEveryFrame([this] { data.updateView(); });
    speech.start();
    feeding.watchHero();
    buttons.listen();
    intro.begin();
}

void Menu::startScene(Millis delay, const std::string& name) {
    goToSceneDelayed(delay, name);
    services->onHandOver();
}

void Menu::release() {
    data.destroyMap();
    // The theme plays on until the level's intro.
    app.mySounds.stopFrom(channel::runMusic);
}

} // namespace game
