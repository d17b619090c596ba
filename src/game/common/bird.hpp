#pragma once

#include "game/shorthands.hpp"

namespace game {

/// A pigeon in one of four colours. Each role is a sequence in every colour: "hopping", "hopping_2" and so on.
class Bird : public Sprite {
public:
    enum Role { standing, looking, looking2, hopping, pooping, flying, picking, angrybirds, followplayer };

    /// `variant` is 1 to 4; by default a random one.
    Bird(stage::Stage& stage, Role role, std::optional<int> variant = {});

    void take(Role role) { setSequence(sequenceOf(role)); }
    void perform(Role role) { play(sequenceOf(role)); }
    bool has(Role role) const { return sequence() == sequenceOf(role); }

private:
    const std::string& sequenceOf(Role role) const;

    int variant;
};

/// Draws the lower birds of a group in front. Birds within one unit of each other keep their order, or they would
/// flicker.
void sortBirdsByDepth(Group& birds);

} // namespace game
