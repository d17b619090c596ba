#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// How a run begins: the flock closes in, a fight cloud hides the hero, his cart flies off, and he runs.
class RunStart : LevelPiece {
public:
    using LevelPiece::LevelPiece;

    void startGame();

    /// Runs at once, with the cloud and the cart as decoration.
    void startGameRetry();

    /// The hand that shows how to jump.
    void showTapHand();

private:
    /// Returns where the hero stands on the screen.
    Point endWaiting() const;
    void convergeFlock();
    void throwCart(Point heroOnScreen);
    void startRunning();

    void showfightcloud(Millis duration);
    void wander(const Handle<Sprite>& puff, int box, bool isFirstKind);

    void keepHandBelowDistance() const;
    void moveHand(double y, Millis time, Millis delay, bool touches, std::function<void()> next = {});
    void tapTwice();

    stage::Timer depthSort;
};

} // namespace game
