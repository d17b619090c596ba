#pragma once

#include "game/menu/menu_piece.hpp"

namespace game {

/// The bird that perches on the title, and does now and then what pigeons do.
class TitleBird : MenuPiece {
public:
    using MenuPiece::MenuPiece;

    void flyIn();
    void sitOnTitle();

    /// Idles until the next dropping.
    void animatetitlebird();

private:
    Point perch();
    void MakePoop();
    void showpoopsplash();
};

} // namespace game
