#pragma once

#include "game/piece.hpp"

namespace game {

/// A rectangle of at least this size that covers the visible screen from the content's centre.
Size coveringScreen(const stage::Stage& stage, Size least);

/// The scale, at most 1, at which something of this size fits within the visible screen with `margin` to spare on
/// each side.
double fittingScale(const stage::Stage& stage, Size size, double margin);

/// The gradient behind the map, the birds and the plane that cross it, and its twinkling stars.
class Sky : Piece {
public:
    /// The sequences "star1" to "star3", or "star4" to "star6".
    enum class StarSet { first = 0, second = 3 };

    using Piece::Piece;

    void addGradient(Group& view) const;
    void addFliers(Group& stars, Group& parallaxbg1, Group& parallaxbg2);
    void addSkyStars(Group& layer, StarSet set, double alpha);

    /// A star that twinkles again and again, after `move` has taken it to another place each time.
    Handle<Sprite> newStar(Group& parent, StarSet set, std::function<void(Sprite&)> move);

private:
    struct Lane {
        Group& layer;
        const char* sequence;
        double top, leftEnd;
        bool followsLayer;
    };
    void crossAsBird(const Handle<Sprite>& bird, const Lane& lane, bool rightward);
    void crossAsPlane(const Handle<Sprite>& plane, double y, bool rightward);
    void fly(const Handle<Sprite>& flier, Point goal, std::function<void()> next);
    double randomHeight() { return random(0.3 * H); }
};

} // namespace game
