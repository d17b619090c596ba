#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// The pool of coins: placed ahead, collected and flown to the counter, or passed and recycled.
class Coins : LevelPiece {
public:
    using LevelPiece::LevelPiece;

    void spin() const;

    /// Uses up a free coin place. It gets no coin when the pool is exhausted.
    void fill(Place& place) const;
    void collectTouched();
    void recyclePassed() const;
    void parkAll() const;

    /// At a crash they burst, one after the other.
    void popAll() const;

private:
    void CollectCoin(Coin& coin);
    void flashCoinIcon() const;

    Count latestCount = 0;
};

} // namespace game
