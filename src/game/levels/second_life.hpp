#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// The one second life of a visit: the panel fades, and the run goes on from where the hero crashed.
class SecondLife : public LevelPiece {
public:
    enum class Payment { gem, video };

    using LevelPiece::LevelPiece;

    /// Does nothing once it has been granted.
    void grantSecondLife(Payment kind);

    /// The restart and its music.
    void resume();

protected:
    virtual void removeObstaclePools();
    virtual void restartRunForSecondLife();
    virtual void restartMusic();

    /// The heart of the restart: the pools are set back, and the hero runs again.
    void runOn();
};

} // namespace game
