#pragma once

#include "game/piece.hpp"

namespace game {

/// A number as the printers take it: with the blank that they leave out.
inline std::string counterText(Count number) {
    return std::to_string(number) + ' ';
}

/// The four counters in the top corners. `offset` is the room to leave above them for a banner.
class Counters : Piece {
public:
    using Piece::Piece;

    void printPennies(Count pennies, double offset) const;

    /// The pennies and the nuggets.
    void printCoins(double offset) const;
    void printDistance(double offset) const;
    void printHighscore(double offset) const;

    /// Moves the counters and these icons down by `bheight`, once a visit; tells whether they moved.
    bool makeRoomForBanner(std::initializer_list<Handle<Image>> icons);

private:
    double iconOffset = 0;
};

} // namespace game
