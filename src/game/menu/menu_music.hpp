#pragma once

#include "game/menu/menu_piece.hpp"

namespace game {

/// The theme, and the mark on the music button, which both follow `musicOn`.
class MenuMusic : public MenuPiece {
public:
    using MenuPiece::MenuPiece;

    virtual void start();

    /// On every visit but the first of a launch.
    virtual void onReturn();

protected:
    /// Acts when the mark no longer agrees with `musicOn`.
    void soundListener();
    virtual void onSwitched();

private:
    stage::Subscription listener;
};

} // namespace game
