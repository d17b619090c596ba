#pragma once

#include "game/globals.hpp"

namespace game {

class App;

/// A piece of the game: what it can reach, and the short words in which its choreography is written.
/// What `after`, `every` and `tween` start is stashed, and so ends with the scene.
class Piece {
public:
    explicit Piece(App& app);
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    virtual ~Piece() = default;

    App& app;

protected:
    stage::Timer after(Millis delay, std::function<void()> step) const { return every(delay, std::move(step), 1); }
    stage::Timer every(Millis period, std::function<void()> step, int count = forever) const;
    void tween(const Handle<DisplayObject>& target, stage::Tween tween) const;

    /// A random time from `least` to `most` milliseconds.
    Millis randomTime(int least, int most) const { return Millis(random(least, most)); }

    stage::Stage& stage;
    Globals& globals;
    State& state;
    stage::Random& random;
    const double &W, &H;
};

} // namespace game
