/*
 * Takes a scene through build, start, stop and release, and ends what the visit began. Listeners
 * given to `keep` live until the first phase of hiding.
 */
#include "game/common/visit.hpp"

#include "game/app.hpp"

namespace game {

void Visit::show(stage::Phase phase) {
    if (phase == stage::Phase::will) {
        stage.defaultFilter = stage::Filter::nearest;
        build();
        return;
    }
    globals.runtime = {};
    keep(stage.errors.unhandled.listen([this](const stage::ErrorEvent& event) { onUnhandledError(event); }));
    stage.scenes.removeHidden();
    start();
}

void Visit::hide(stage::Phase phase) {
    listeners.clear();
    if (phase == stage::Phase::will) {
        stop();
    } else {
        release();
        // The children go after `release`, which can therefore still reach them.
        view.removeChildren();
    }
    // In both phases: during the fade between them, a touch or a contact may have started something new.
    app.cancelEverything();
}

void Visit::onUnhandledError(const stage::ErrorEvent& event) {
    stage.print("Houston, we have a problem: " + event.errorMessage);
}

void Visit::goToSceneDelayed(Millis delay, const std::string& name) {
    if (std::exchange(sceneChangeStarted, true))
        return;
    app.showloadingScreen();
    state.nextscene = name;
    after(delay, [this] { stage.scenes.gotoScene(scene::transit, 10ms); });
}

void Visit::watchForReward(Count reward) {
    onEveryFrame([this, reward] { wasVideowatchedListener(reward); });
}

void Visit::wasVideowatchedListener(Count reward) {
    // The flag is read and cleared in one step, so polling it on every frame books a reward once.
    if (!std::exchange(globals.rewardWatched, false))
        return;
    countUp(state.pennycount, reward);
    counters.printCoins(bannerOffset());
    statistics.save();
}

double Visit::getDeltaTime(double whenLate) {
    // `show` resets `runtime` to zero, so the first call usually counts as late. At 60 frames a
    // second, 1/60 s gives 1, while 0.05 s would be 3 frames and gives `whenLate`.
    const stage::Ticks elapsed = stage.now() - std::exchange(globals.runtime, stage.now());
    const double frames = static_cast<double>(elapsed.count()) * globals.actualFrameRate / stage::stepsPerSecond;
    return frames > 2 ? whenLate : frames;
}

} // namespace game
