#pragma once

#include "host/dialogs.hpp"
#include "host/sketch.hpp"

// The look of dialogs and adverts. Those with buttons give the area that presses each one, in the sketch's units.
namespace host {

/// An alert, the share sheet or the leaderboard: a card over the dimmed game. Its text shrinks until it fits.
std::vector<stage::Bounds> sketchCard(Sketch& sketch, const Dialog& dialog);

/// The interstitial or the rewarded clip, over the whole screen.
std::vector<stage::Bounds> sketchAdvert(Sketch& sketch, const Dialog& dialog);

void sketchBanner(Sketch& sketch, double height);

void sketchButton(Sketch& sketch, stage::Bounds bounds, const std::string& label, bool hasFocus, bool isPressed);

constexpr double buttonHeight = 38;

} // namespace host
