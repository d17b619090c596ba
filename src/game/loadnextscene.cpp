/*
 * Waits 100 ms between two scenes, then goes to the requested one, or to the main menu if that
 * cannot be shown, and cancels what is still pending as it leaves.
 */
#include "game/loadnextscene.hpp"

#include "game/app.hpp"

namespace game {

void LoadNextScene::show(stage::Phase phase) {
    if (phase != stage::Phase::did)
        return;
    std::string target = state.nextscene;
    // The transit scene itself is refused too, as it would lead back here without end.
    if (!stage.scenes.exists(target) || target == scene::transit) {
        stage.print("There is no scene to go to named " + target);
        target = scene::mainmenu;
    }
    onward = app.delayedCall(100ms, [this, target] { stage.scenes.gotoScene(target, 200ms); });
    stage.scenes.removeHidden();
}

void LoadNextScene::hide(stage::Phase phase) {
    if (phase != stage::Phase::will)
        return;
    onward.cancel();
    app.cancelEverything();
}

} // namespace game
