/*
 * Puts the cloud on the hero at a crash and stops it when his speed has run down to zero.
 */
#include "game/actionstuff.hpp"

namespace game {

void ActionStuff::initActionGraphics(Group& view) {
    crashcloud = view.add<Emitter>("crashcloud.json");
}

void ActionStuff::showPlayerCrash(Group& player) {
    // Fetched before the cloud joins the group, so that this child can then be raised in front of
    // it.
    const auto firstChild = player.children().front();
    player.insert(*crashcloud);
    crashcloud->y = 2;
    crashcloud->start();
    firstChild->toFront();
    player.toFront();
    slowDown();
}

void ActionStuff::slowDown() {
    if (globals.playerSpeed > 0) {
        // From a speed of 1 this takes about ten calls, 2 ms apart.
        globals.playerSpeed -= 0.1;
        after(2ms, [this] { slowDown(); });
    } else {
        globals.playerSpeed = 0;
        crashcloud->stop();
    }
}

} // namespace game
