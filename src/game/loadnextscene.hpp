#pragma once

#include "game/piece.hpp"

namespace game {

/// The empty scene between two others. It drops the one that was left, with every timer and transition, and goes on
/// to `state.nextscene`.
class LoadNextScene : public stage::Scene, Piece {
public:
    LoadNextScene(App& app, Group&) : Piece(app) {}

    void show(stage::Phase phase) override;
    void hide(stage::Phase phase) override;

private:
    stage::ScopedTimer onward;
};

} // namespace game
