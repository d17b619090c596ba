#pragma once

#include "game/menu/menu_piece.hpp"

namespace game {

/// The hero throws seed, and the birds fly in, peck, and hop about for the rest of the visit.
class Feeding : MenuPiece {
public:
    using MenuPiece::MenuPiece;

    void watchHero();
    void begin();

private:
    void onMenuSprite(const SpriteEvent& event);
    void feedbirds2() const;
    void createFutter(Point hand);
    void moveFutter(const Handle<Rect>& seed);
    void bounce(const Handle<Rect>& seed, double dx, Millis time);

    void callBirds();
    void moveBirdsAndPick(std::size_t number);
    void onBirdSprite(const SpriteEvent& event, Bird& bird) const;
    void jumpBirdsToNewPos();
    void hop(std::size_t number);

    /// How far the hero has come from his start.
    double walked() const { return player().x - data.startpos.x; }

    std::vector<Handle<Rect>> futter; ///< The seeds of the latest throw, one for each bird.
    std::vector<Point> originalPos;   ///< Where each bird found its seed. Empty until they have been called.
};

} // namespace game
