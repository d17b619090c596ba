/*
 * Translates SDL's events into touches, the back key, dialog keys and suspension of the host.
 * Mouse and finger places become shares of the window, then screen pixels, then content
 * coordinates, before `Host::touch` decides who gets them. The mouse and the space bar act as
 * fingers with numbers of their own, so that they can be down beside real ones.
 */
#include "host/input.hpp"

namespace host {
namespace {

using stage::TouchPhase;

// Real fingers count from 0.
constexpr int mouseFinger = -1, spaceFinger = -2;

// Just under the banner: inside the level's touch area, and above every panel, popup and advert.
constexpr double spaceY = LocalAdvertising::bannerHeight + 6;

} // namespace

void Input::handle(const SDL_Event& event, SDL_Point windowSize) {
    const auto mouse = [&](TouchPhase phase, int x, int y) {
        // The half aims at the middle of the pixel: in a window 400 wide, x = 0 gives 0.00125 and
        // x = 399 gives 0.99875.
        touch(phase, {(x + 0.5) / windowSize.x, (y + 0.5) / windowSize.y}, mouseFinger);
    };
    const auto finger = [&](TouchPhase phase) {
        // SDL's finger numbers have 64 bits. Keeping the low 31 makes them fit an int and never
        // negative, so they cannot meet the mouse's or the space bar's.
        touch(phase, {event.tfinger.x, event.tfinger.y}, static_cast<int>(event.tfinger.fingerId & INT32_MAX));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::began : TouchPhase::ended, event.button.x,
                  event.button.y);
        break;
    // Motion is passed on with no button down as well; unless the game is held, the host drops
    // moves of a finger that it does not know to be down.
    case SDL_MOUSEMOTION: mouse(TouchPhase::moved, event.motion.x, event.motion.y); break;
    case SDL_FINGERDOWN: finger(TouchPhase::began); break;
    case SDL_FINGERMOTION: finger(TouchPhase::moved); break;
    case SDL_FINGERUP: finger(TouchPhase::ended); break;
    case SDL_KEYDOWN:
        // A held key repeats, and each repeat of the space bar would begin another touch.
        if (!event.key.repeat)
            keyDown(event.key.keysym);
        break;
    case SDL_KEYUP:
        // While the game is held, this end would go to the overlay as a touch; the host cancels
        // the game's finger itself.
        if (event.key.keysym.sym == SDLK_SPACE && !host.isHeld())
            touchWithSpace(TouchPhase::ended);
        break;
    case SDL_WINDOWEVENT:
        // One change of the window may bring several of these events, which is harmless since the
        // host ignores a repeated state.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: host.setSuspended(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: host.setSuspended(false); break;
        }
    }
}

// Only the beginning is tested against the screen. Moves and ends pass from anywhere, or a finger
// that slid off the screen would stay down for the game.
void Input::touch(TouchPhase phase, stage::Point shares, int finger) {
    const stage::Point position = host.stage().pixelToContent(screenPixelAt(shares));

    // The bars beside the screen may hide parts of objects, which must not be pressed there.
    if (phase != TouchPhase::began || host.stage().screenBounds().contains(position))
        host.touch(phase, position, finger);
}

void Input::touchWithSpace(TouchPhase phase) {
    host.touch(phase, {host.stage().contentSize().width / 2, spaceY}, spaceFinger);
}

void Input::keyDown(const SDL_Keysym& key) {
    // Tested before the dialog's keys, as `Host::back` itself chooses between the dialog and the
    // game.
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK)
        host.back();
    else if (host.dialogs.current())
        dialogKeyDown(key);
    else if (key.sym == SDLK_SPACE)
        touchWithSpace(TouchPhase::began);
}

void Input::dialogKeyDown(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: host.dialogs.confirm(); break;
    case SDLK_LEFT:
    case SDLK_UP: host.dialogs.moveFocus(-1); break;
    case SDLK_RIGHT:
    case SDLK_DOWN: host.dialogs.moveFocus(1); break;
    case SDLK_TAB: host.dialogs.moveFocus(key.mod & KMOD_SHIFT ? -1 : 1); break;
    }
}

} // namespace host
