#pragma once

#include "host/dialogs.hpp"
#include "host/sketch.hpp"
#include "stage/display_object.hpp"

namespace host {

/// Draws the banner and the current dialog over the game, and works the dialog's buttons.
///
/// Places and heights are shares of the screen, from 0 to 1: a window shows the overlay at its own resolution.
class Overlay {
public:
    Overlay(Renderer& renderer, Dialogs& dialogs) : renderer(renderer), dialogs(dialogs) {}

    /// `bannerHeight` is 0 for no banner.
    void draw(SDL_Point pixels, double bannerHeight);

    /// A button is pressed by a touch that begins and ends on it. A move with no finger down shifts the focus.
    void touch(stage::TouchPhase phase, stage::Point place);

    /// Where the current dialog's buttons lie.
    std::vector<stage::Bounds> buttons();

private:
    Renderer& renderer;
    Dialogs& dialogs;
    SDL_Point size = renderer.screen;
    Sketch banner{renderer}, dialog{renderer};
    double sketchedBannerHeight = 0;
};

} // namespace host
