/*
 * Turns raw touch events into button presses. A press takes the touch focus, and later events
 * count only while that focus is held, so another finger cannot release the button. `followButton`
 * adds the matching frame to what `followPress` reports.
 */
#include "game/buttons.hpp"

namespace game {

bool touchOutsideTarget(const TouchEvent& event) {
    const DisplayObject& target = event.target;
    // The area is centred on the target's position: one of 40 by 20 at (100, 50) reaches from 80
    // to 120 across and from 40 to 60 down.
    return !stage::Bounds::centredOn(target.localToContent(), target.localBounds().size()).contains(event.position);
}

bool holdUntilRelease(const TouchEvent& event) {
    stage::Touches& touches = event.target.stage.touches;
    if (event.phase == stage::TouchPhase::began)
        touches.takeFocus(event);
    return event.isRelease() && touches.hasFocus(event);
}

Press followPress(const TouchEvent& event, bool mayPress) {
    stage::Touches& touches = event.target.stage.touches;
    if (event.phase == stage::TouchPhase::began && mayPress) {
        touches.takeFocus(event);
        return Press::began;
    }
    if (!touches.hasFocus(event) || !(event.isRelease() || touchOutsideTarget(event)))
        return Press::none;
    touches.releaseFocus(event);
    // The release is tested first, so letting go outside the target in the same event still counts
    // as `released`, not `slidOff`.
    return event.isRelease() ? Press::released : Press::slidOff;
}

Press followButton(const TouchEvent& event, Sprite& button, bool mayPress) {
    const Press press = followPress(event, mayPress);
    switch (press) {
    case Press::began: button.setFrame(button::pressed); break;
    case Press::slidOff: button.setFrame(button::normal); break;
    case Press::released: button.setFrame(button::released); break;
    case Press::none: break;
    }
    return press;
}

} // namespace game
