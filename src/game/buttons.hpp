#pragma once

#include "game/shorthands.hpp"

namespace game {

/// A button is a sprite with these three frames.
namespace button {
constexpr int normal = 1, released = 2, pressed = 3;

/// How far a button may sink under the finger.
constexpr double sink = 2;
} // namespace button

enum class Press { none, began, slidOff, released };

bool touchOutsideTarget(const TouchEvent& event);

/// Holds a touch on its target wherever the finger goes. True at the release.
bool holdUntilRelease(const TouchEvent& event);

/// Follows one finger on a button: the press takes the touch focus, sliding off or letting go gives it up.
Press followPress(const TouchEvent& event, bool mayPress);

/// `followPress`, with the button showing the frame for it.
Press followButton(const TouchEvent& event, Sprite& button, bool mayPress);

} // namespace game
