/*
 * Runs the popup and its backdrop as two chained tweens: opening darkens first and then slides,
 * closing does the reverse. Both share one tag, so `begin` can cancel whatever is under way before
 * the other direction starts.
 */
#include "game/common/popup.hpp"

namespace game {

void Popup::begin(bool opening) {
    // Set at the start of the movement, so `isOpen` is already true while the window is still on
    // its way.
    opened = opening;
    gfx.popupBG->toFront();
    // Raised after the backdrop, so that the window ends up in front of it.
    groups.popup->toFront();
    stage.transitions.cancel(tag);
}

void Popup::open(Step onShown, Step onArrived) {
    begin(true);
    auto slideIn = [this, onShown = std::move(onShown), onArrived = std::move(onArrived)] {
        groups.popup->isVisible = true;
        // An empty `std::function` throws when called, hence the test.
        if (onShown)
            onShown();
        tween(groups.popup, {.y = travel.goal,
                             .time = 400ms,
                             .delay = 2ms,
                             .easing = Easing::inQuad,
                             .tag = tag,
                             .onComplete = onArrived});
    };
    tween(gfx.popupBG,
          {.alpha = 1, .time = 320ms, .delay = 2ms, .easing = Easing::inQuad, .tag = tag, .onComplete = slideIn});
}

void Popup::close(Step onHidden, Step onClear) {
    begin(false);
    auto clear = [this, onHidden = std::move(onHidden), onClear = std::move(onClear)] {
        groups.popup->isVisible = false;
        if (onHidden)
            onHidden();
        tween(gfx.popupBG,
              {.alpha = 0, .time = 280ms, .delay = 2ms, .easing = Easing::outQuad, .tag = tag, .onComplete = onClear});
    };
    tween(groups.popup,
          {.y = travel.start, .time = 400ms, .delay = 2ms, .easing = Easing::outQuad, .tag = tag, .onComplete = clear});
}

} // namespace game
