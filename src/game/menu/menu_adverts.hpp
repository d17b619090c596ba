#pragma once

#include "game/menu/menu_piece.hpp"

namespace game {

/// The moments at which the menu turns to outside services. By itself it uses none, and starts the menu at once.
class MenuServices : public MenuPiece {
public:
    using MenuPiece::MenuPiece;

    virtual void onStatisticsLoaded() {}

    /// Calls `Menu::startMenu`, now or later.
    virtual void onShow();
    virtual void onFirstIntro() {}
    virtual void onFirstWalkEnded() {}
    virtual void onReturn() {}
    virtual void onHandOver() {}
    virtual void keepAdvertInFront() {}
};

/// The cloud's best distance, the wait for the sign-in behind the start screen, and every advert of the menu.
class MenuAdverts : public MenuServices {
public:
    using MenuServices::MenuServices;

    void onStatisticsLoaded() override;
    void onShow() override;
    void onFirstIntro() override;
    void onFirstWalkEnded() override;
    void onReturn() override { slideInBottomAdvert(15500ms); }
    void onHandOver() override;
    void keepAdvertInFront() override { globals.group_ZBwerbung->toFront(); }

private:
    void checkgpgsinitvalue();
    void endWait();
    void showAdverts();
    void checkifbannerisavailableandshowit();
    void makeRoomForBanner();
    void slideInBottomAdvert(Millis delay);

    stage::Timer signInPoll, bannerPoll;
    int polls = 0;
    bool gameServicesStarted = false;
};

} // namespace game
