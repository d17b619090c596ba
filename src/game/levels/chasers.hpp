#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// The birds that flit behind the running hero, and fall upon him when he has crashed.
class Chasers : LevelPiece {
public:
    using LevelPiece::LevelPiece;

    void startBirdChasers();
    void letChasersAttack();
    void setTheBirdsBackForSecondRun();

private:
    struct Chaser {
        Handle<Bird> bird;
        double startpos, originalY; ///< Where it falls back to.
        double xgoal;               ///< How far it catches up.
    };
    void advance(const Chaser& chaser);
    void retreat(const Chaser& chaser);
    void peck(const Handle<Bird>& bird);
    void flyOff(const Handle<Bird>& bird);

    std::vector<Chaser> chasers;
};

} // namespace game
