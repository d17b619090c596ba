/*
 * Joins one game to its simulated phone: steps, touches, keys and suspension pass through here on
 * their way to the stage or to the dialogs. The state that steers them is whether the game is
 * held, by a dialog or by suspension. While it is, no step runs and touches go to the overlay. A
 * stage must be attached before anything else is called that reaches for it.
 */
#include "host/host.hpp"

#include "host/folders.hpp"

namespace host {
namespace {

using stage::TouchPhase;

stage::DeviceInfo describe(const Options& options) {
    return {.pixelWidth = options.pixelWidth,
            .pixelHeight = options.pixelHeight,
            .language = options.language,
            .launchTime = std::chrono::seconds(options.seed),
            .assets = options.assets.empty() ? findAssets() : std::filesystem::absolute(options.assets),
            .data = options.data};
}

stage::Point shareOf(const stage::Bounds& screen, stage::Point position) {
    return {(position.x - screen.left) / screen.width(), (position.y - screen.top) / screen.height()};
}

} // namespace

// No stage is attached yet, so the game services get a function that looks up the tables when
// called, not the tables themselves.
Host::Host(Desktop& desktop, const Options& options)
    : desktop(desktop), renderer(desktop.sdlRenderer(), {options.pixelWidth, options.pixelHeight}),
      advertising({events, options.offline}, dialogs),
      gameServices({events, options.offline}, dialogs, [this]() -> stage::Tables& { return stage().tables; }),
      gameNetwork({events, options.offline}), device{describe(options), events,    renderer,
                                                     desktop.speaker(), system,    advertising,
                                                     gameServices,      analytics, gameNetwork} {}

void Host::attach(stage::Stage& shown) {
    attached = &shown;
    shown.queueSystemEvent(stage::SystemEvent::applicationStart);
}

int Host::step(int count) {
    int taken = 0;
    // A step may itself open a dialog, so the hold is settled before the first step and again
    // after each one. If the tenth of 60 steps opens one, the sound is held, the fingers are
    // cancelled and 10 is returned.
    for (settleHold(); taken < count && !isHeld(); settleHold()) {
        stage().step();
        ++taken;
    }
    return taken;
}

void Host::settleHold() {
    desktop.speaker().setHeld(isHeld());
    if (!isHeld())
        return;
    // The game will not hear these fingers lift.
    for (const auto& [finger, position] : fingers)
        stage().touches.queue(TouchPhase::cancelled, position, finger);
    fingers.clear();
}

void Host::setSuspended(bool suspend) {
    // Repeated calls with the same value end here, so the stage gets one event for each real
    // change.
    if (std::exchange(suspended, suspend) == suspend)
        return;
    stage().queueSystemEvent(suspended ? stage::SystemEvent::applicationSuspend
                                       : stage::SystemEvent::applicationResume);
    settleHold();
}

void Host::touch(TouchPhase phase, stage::Point position, int finger) {
    if (isHeld()) {
        // A dialog may have come up since the last step, and the game's fingers must be cancelled
        // before the overlay takes over.
        settleHold();
        return overlay.touch(phase, shareOf(stage().screenBounds(), position));
    }
    const bool isOnBanner = advertising.showsBanner() && position.y < LocalAdvertising::bannerHeight;
    // A touch that begins on the banner never enters `fingers`, so its later moves and its end are
    // dropped too. One that begins below may slide over the banner and still reach the game.
    if (phase == TouchPhase::began ? isOnBanner : !fingers.contains(finger))
        return;
    if (phase == TouchPhase::began || phase == TouchPhase::moved)
        fingers[finger] = position;
    else
        fingers.erase(finger);
    stage().touches.queue(phase, position, finger);
}

void Host::back() {
    if (dialogs.current())
        return dialogs.back();
    stage().queueKey({"back", stage::KeyEvent::Phase::down});
    stage().queueKey({"back", stage::KeyEvent::Phase::up});
}

void Host::drawGame() {
    renderer.clear(stage().background);
    renderer.draw(stage().draw());
}

void Host::drawOverlay(SDL_Point pixels) {
    // The screen may start above content 0: with its top at -10 and a height of 400, an edge at 30
    // lies at 40 / 400 = 0.1 of the screen.
    const double bannerEdge = shareOf(stage().screenBounds(), {0, LocalAdvertising::bannerHeight}).y;
    overlay.draw(pixels, advertising.showsBanner() ? bannerEdge : 0);
}

} // namespace host
