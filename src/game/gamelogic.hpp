#pragma once

#include "game/piece.hpp"

namespace game {

/// Whether the content bounds, rounded down, overlap or touch. False when either object is absent.
bool RectCol(const Handle<DisplayObject>& a, const Handle<DisplayObject>& b);

/// Whether a box of `rect`'s size, with its top-left corner on `rect`'s origin, meets a circle of radius 3 that
/// lies the same way on `obj`'s origin. False when `obj` is absent.
bool RectCircleCol(const DisplayObject& rect, const Handle<DisplayObject>& obj);

/// The settings buttons and what each does.
class GameLogic : Piece {
public:
    using Piece::Piece;

    /// The listener hears that the button "music" has switched `musicOn`.
    [[nodiscard]] stage::Subscription createsoundlistener(std::function<void()> listener) {
        return musicSwitched.listen(std::move(listener));
    }

    /// Acts by the button's `name`. One button can be held at a time.
    bool settingsButtonListener(const TouchEvent& event, Sprite& button);

private:
    void act(const std::string& name);
    void note(const char* message) const;
    void askToOpen(stage::Alert question, const std::string& link) const;

    stage::Signal<> musicSwitched{stage.errors};
    Handle<Sprite> heldButton;
};

} // namespace game
