#pragma once

#include "game/piece.hpp"

namespace game {

/// The adverts for the maker's other game: a top banner that stands in for the network's, and a bottom advert.
class HouseAdverts : Piece {
public:
    using Piece::Piece;

    /// Makes them, hidden. They last for the whole launch.
    void build();
    void showBannerInFront() const;

    /// Hides the bottom advert, and puts it just below the screen.
    void parkBottomAdvert() const;

private:
    Handle<Image> newBanner(std::string_view file, double height, double top) const;
    bool gotoharvelockstore(Millis lockTime);
    bool onHouseAdvertTouch(const TouchEvent& event);

    stage::ScopedTimer lock;
};

} // namespace game
