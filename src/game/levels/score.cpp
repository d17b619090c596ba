/*
 * Keeps the distance going as a loop of one-shot timers: printing it arms a tick, and the tick
 * raises it and prints again. A tick that finds the run over arms nothing, so the loop ends there,
 * and a distance above the record replaces it.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {

double Score::offsetOf(Rows rows) const {
    return rows == Rows::base ? 0 : level.bannerOffset();
}

void Score::printAll(Rows rows) {
    updateCoinDisplay(rows);
    updateHighscore(rows);
    updateDistance(rows);
}

void Score::updateCoinDisplay(Rows rows) const {
    level.counters.printCoins(offsetOf(rows));
}

void Score::updateHighscore(Rows rows) const {
    globals.thecurrenthighscore = state.highscore;
    level.counters.printHighscore(offsetOf(rows));
}

void Score::updateDistance(Rows rows) {
    app.fonttasks.TrevikPrint1(counterText(state.distanceval), floor(W / 2), globals.playerYStartVal - 248);
    level.counters.printDistance(offsetOf(rows));
    // Without this check, a print from outside the tick would start a second loop and the metres
    // would run double. It relies on the timer being inactive inside its own callback.
    if (!nextTick.isActive())
        nextTick = after(sceneVars.distanceUpdatefrequency, [this] { tick(); });
}

void Score::tick() {
    if (globals.playerRunning) {
        countUp(state.distanceval);
        updateDistance();
        checkforAchievements(state.distanceval);
    } else if (state.distanceval > state.highscore) {
        state.highscore = state.distanceval;
        reportBest();
    }
}

void Score::checkforAchievements(Count metres) {
    app.gameServices.checkforAchievements(metres);
}

void Score::reportBest() {
    globals.thecurrenthighscore = state.highscore;
    // The new record is in `state` and `globals` either way; just the report to the game services
    // depends on this.
    if (globals.timerToRemoveLoadingScreen)
        app.gameServices.reportBest(state.highscore);
}

void Score::blendouttext() const {
    const FontTasks::Groups& text = app.fonttasks.groups;
    for (const auto& group : {text.textgroup, text.textgroup1, text.textgroup2, text.textgroup3})
        group->isVisible = false;
}

void Score::readCloud() {
    app.gameServices.loadDataSnap();
}

void Score::saveGameData() {
    level.statistics.save();
}

} // namespace game
