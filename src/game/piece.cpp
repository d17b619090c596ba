/*
 * Binds a piece to the app's shared parts, and records each timer and transition it starts in the
 * app's stashes, through which they can be cancelled together.
 */
#include "game/piece.hpp"

#include "game/app.hpp"

namespace game {

Piece::Piece(App& app)
    : app(app), stage(app.stage), globals(app.globals), state(app.state), random(app.stage.random), W(globals.W),
      H(globals.H) {}

stage::Timer Piece::every(Millis period, std::function<void()> step, int count) const {
    return app.timerStash.add(app.delayedCall(period, std::move(step), count));
}

void Piece::tween(const Handle<DisplayObject>& target, stage::Tween tween) const {
    app.transitionStash.add(stage.transitions.to(target, std::move(tween)));
}

} // namespace game
