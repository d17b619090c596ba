#pragma once

#include "game/common/popup.hpp"
#include "game/levels/level_piece.hpp"

namespace game {

/// What comes before the run: the tutorial once a launch, then the wait for the first tap, which a retry skips.
class Intro : public LevelPiece {
public:
    using LevelPiece::LevelPiece;

    virtual void begin();

protected:
    virtual void startLevelIntro();
    virtual void closeTutorial();

    /// The hero greets the player, and the head-up display fades in.
    void waitForFirstTap();

private:
    void showTutorialPopup();
    bool tutorialListener(const TouchEvent& event);
    bool onPopupBackgroundTouch(const TouchEvent& event);

    Popup tutorial{app, gfx, groups, "popup"};
};

} // namespace game
