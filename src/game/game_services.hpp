#pragma once

#include "game/piece.hpp"

namespace game {

/// The game's side of the game-services platform: the sign-in, the cloud slot, the leaderboard and the achievements.
/// There is a platform on Android only; without one, or without a connection, every call does nothing.
class GameServices : Piece {
public:
    /// The cloud slot that holds the best distance.
    static constexpr const char* slotName = "zazozozudivi";

    using Piece::Piece;

    void start();
    bool isConnected() const;

    void saveDataSnap(Count best) const;

    /// Raises `state.highscore` to the cloud's, at some later time.
    void loadDataSnap() const;

    /// To the leaderboard and the cloud slot.
    void reportBest(Count best) const;
    void showLeaderboard() const;

    /// Unlocks the achievement for exactly this distance, if there is one.
    void checkforAchievements(Count metres) const;

private:
    void GameServiceListener(const stage::SignInEvent& event);
    void gpgsLoginListener(const stage::SignInEvent& event) const;
    stage::GameServices& platform() const { return stage.device.gameServices; }
};

} // namespace game
