#pragma once

#include "player/player.hpp"

namespace player {

/// A good player of the live level: he jumps every obstacle that he sees coming, and for every pick-up.
class Runner {
public:
    explicit Runner(Player& player) : player(player) {}

    /// Looks, taps if it is time, and lets one step pass.
    void step();

    /// Until he has come this far, or has crashed.
    void runTo(game::Count metres);

private:
    int tapsNeededNow() const;

    Player& player;
    int tapsLeft = 0, stepsToNextTap = 0;
};

} // namespace player
