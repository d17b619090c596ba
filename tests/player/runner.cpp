/*
 * Plays the level by measuring what lies ahead of the hero, choosing a jump of one to three taps
 * and spreading those taps over later steps. It looks again only when no tap is left and the hero
 * runs at the normal pace without jumping, because the jump lengths hold only then. Each call of
 * step passes one host step, inside tapScreen or directly.
 */
#include "player/runner.hpp"

namespace player {
namespace {

struct Jump {
    int taps;
    double length;    ///< At the normal pace.
    double clearance; ///< The tallest thing that he trusts it with.
};

constexpr Jump jumps[] = {{1, 66, 32}, {2, 110, 90}, {3, 146, stage::Bounds::infinite}};
constexpr int stepsBetweenTaps = 16;
constexpr double normalSpeed = 4;

} // namespace

int Runner::tapsNeededNow() const {
    const stage::Bounds hero = player.the("player").contentBounds();
    const double heroX = (hero.left + hero.right) / 2 + 6;

    for (const char* kind : {"helmet", "gun"})
        for (const auto& pickUp : player.shown(kind)) {
            const stage::Point place = pickUp->localToContent();
            if (place.y < hero.top && place.x > heroX && place.x - heroX < jumps[0].length / 2)
                return 1;
        }

    // The nearest obstacle ahead, with whatever is stacked on it.
    const Objects boxes = player.shown("box");
    double nearest = stage::Bounds::infinite, height = 0;
    for (const auto& box : boxes)
        if (const double x = box->localToContent().x; x > heroX)
            nearest = std::min(nearest, x);
    for (const auto& box : boxes)
        if (std::abs(box->localToContent().x - nearest) < 40)
            height = std::max(height, hero.bottom - box->contentBounds().top);

    // A stack 60 high needs two taps, the first when it is 55 or less ahead, so that the jump's
    // middle is over it. The last clearance has no limit, so a jump is always found.
    const Jump& jump = *std::find_if(std::begin(jumps), std::end(jumps), [&](Jump j) { return height <= j.clearance; });
    return nearest - heroX <= jump.length / 2 ? jump.taps : 0;
}

void Runner::step() {
    const game::Globals& globals = player.globals;
    if (tapsLeft == 0 && globals.playerRunning && !globals.isJumping && globals.playerSpeed == normalSpeed) {
        tapsLeft = tapsNeededNow();
        stepsToNextTap = 0;
    }
    // The first tap comes at once, and the others 16 steps apart: three taps fall on steps 0, 16
    // and 32.
    if (tapsLeft > 0 && --stepsToNextTap <= 0) {
        --tapsLeft;
        stepsToNextTap = stepsBetweenTaps;
        player.tapScreen();
    } else {
        player.host.step();
    }
}

void Runner::runTo(game::Count metres) {
    while (player.state.distanceval < metres && player.globals.playerRunning && !player.host.isHeld())
        step();
}

} // namespace player
