#pragma once

#include "host/host.hpp"

namespace host {

/// Turns the mouse, fingers and keys into the touches and the back key of a phone.
class Input {
public:
    /// `screenPixelAt` takes a place in the window, as shares of its width and height.
    Input(Host& host, std::function<stage::Point(stage::Point)> screenPixelAt)
        : host(host), screenPixelAt(std::move(screenPixelAt)) {}

    void handle(const SDL_Event& event, SDL_Point windowSize);

private:
    void touch(stage::TouchPhase phase, stage::Point shares, int finger);
    void keyDown(const SDL_Keysym& key);
    void dialogKeyDown(const SDL_Keysym& key);
    void touchWithSpace(stage::TouchPhase phase);

    Host& host;
    std::function<stage::Point(stage::Point)> screenPixelAt;
};

} // namespace host
