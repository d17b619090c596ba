#pragma once

#include "game/menu/menu_piece.hpp"

namespace game {

/// The menu's short film: the logo, the title's drop and the pan down from the sky on the first visit of a launch;
/// then, on every visit, the dog, the hero's walk and the buttons.
class MenuIntro : MenuPiece {
public:
    using MenuPiece::MenuPiece;

    void begin();

private:
    void showLogo();
    void playFirstIntro();
    void onTitleLanded();
    void takeReturnPath();
    void wakeHero();
    void lightTitle() const;
    double titleY() const { return data.goalY() + 6; }

    void startWalkAndGui(const WalkTimings& timings);
    void fadeIn(const Handle<DisplayObject>& object, Millis delay, std::function<void()> then = {}) const;
    void menuEnterFrame();
    void doZcheck() const { sortBirdsByDepth(*groups.birds); }
};

} // namespace game
