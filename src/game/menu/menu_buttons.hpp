#pragma once

#include "game/common/popup.hpp"
#include "game/menu/menu_piece.hpp"

namespace game {

/// The play, information and settings buttons, and the two popups that they open.
class MenuButtons : MenuPiece {
public:
    using MenuPiece::MenuPiece;

    void listen();

private:
    bool buttonListener(const TouchEvent& event, Sprite& button);
    bool onOverlayTouch(const TouchEvent& event);
    void act(const std::string& name);

    // Each opens its popup when that is closed, and closes it when it is open.
    void showPopup();
    void toggleSettingsPopup();
    void toggle(Popup& popup, const Handle<Sprite>& opener, const Popup::Step& onArrived, const Popup::Step& onHidden);

    void startInfoShow();
    void toggleInfoBalloon() const;
    void scrollCredits();

    Popup info{app, gfx, groups, "popup"}, settings{app, gfx, groups, "popup2"};
    bool isBusy = false; ///< From a press until what it began has ended.
};

} // namespace game
