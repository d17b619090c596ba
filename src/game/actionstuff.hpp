#pragma once

#include "game/piece.hpp"

namespace game {

/// The crash effect: a cloud on the hero while his speed runs down.
class ActionStuff : Piece {
public:
    using Piece::Piece;

    /// Makes the visit's emitter, which waits in `view`.
    void initActionGraphics(Group& view);
    void showPlayerCrash(Group& player);

    /// Meant to do nothing: the emitter goes with the scene's objects.
    void deleteActionGraphics() {}

private:
    void slowDown();

    Handle<Emitter> crashcloud;
};

} // namespace game
