#pragma once

#include "game/menu/mainmenu_load_data.hpp"

namespace game {

class Menu;

/// When things fade in and the hero stops, counted from the start of his walk scene.
struct WalkTimings {
    Millis nuggetIcon, buttons;
    Millis counterStagger; ///< Between one counter's fade and the next.
    Millis stop;
};

constexpr WalkTimings returnVisitTimings{2000ms, 2000ms, 0ms, 8000ms};

/// The numbers in which one form of the menu may differ from another, with the live menu's values.
struct MenuRules {
    double walkPerFrame = 0.5;
    double headBob = 0.5;
    WalkTimings firstVisitTimings{2002ms, 2003ms, 1ms, 8600ms};
};

/// A piece of the menu. Pieces are made before the objects are built, so their constructors only take references.
class MenuPiece : protected Piece {
public:
    explicit MenuPiece(Menu& menu);

protected:
    Group& player() const { return *groups.player; }

    Menu& menu;
    MenuData& data;
    MenuGfx& gfx;
    MenuGroups& groups;
};

} // namespace game
