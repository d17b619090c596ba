#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// Counts the metres of a run, prints the counters, and records a new best distance when the run ends.
class Score : public LevelPiece {
public:
    /// The first print of a visit leaves no room for a banner.
    enum class Rows { base, belowBanner };

    using LevelPiece::LevelPiece;

    void printAll(Rows rows = Rows::belowBanner);
    void updateCoinDisplay(Rows rows = Rows::belowBanner) const;
    void updateHighscore(Rows rows = Rows::belowBanner) const;

    /// Prints the distance, and sees to it that exactly one tick is pending.
    void updateDistance(Rows rows = Rows::belowBanner);

    /// Hides the counters, but for the nuggets, as the level is left.
    void blendouttext() const;

    virtual void readCloud();
    virtual void saveGameData();

protected:
    virtual void checkforAchievements(Count metres);

    /// `state.highscore` has just been raised.
    virtual void reportBest();

private:
    void tick();
    double offsetOf(Rows rows) const;

    stage::Timer nextTick;
};

} // namespace game
