#include "host/loop.hpp"

#include "host/input.hpp"
#include "host/pacer.hpp"

#include <thread>

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

/// Whether only the player can change what is shown.
bool isStill(const Host& host) {
    return host.isSuspended() || (host.isHeld() && !host.dialogs.current()->isPlaying());
}

/// False when the window is closed, or the game killed.
bool handleEvents(Input& input, const Window& window) {
    if (wasKilled())
        return false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT)
            return false;
        input.handle(event, window.size());
    }
    return true;
}

} // namespace

void runInWindow(Host& host, Window& window) {
    Input input(host, [&window](stage::Point shares) { return window.screenPixelAt(shares); });
    Pacer pacer;
    pacer.restart(Clock::now());
    while (!host.wantsExit() && handleEvents(input, window)) {
        const int due = pacer.takeDueSteps(Clock::now());
        if (!host.isSuspended()) {
            host.dialogs.pass(stage::Ticks(due));
            host.step(due);
            window.present(host);
        }

        // Also before waiting: a stream of mouse moves must not draw a dialog faster than the game.
        std::this_thread::sleep_until(pacer.nextStep());
        if (isStill(host)) {
            // A kill wakes no wait for events, so it is looked for between short ones.
            constexpr int killLookedForMs = 100;
            while (!SDL_WaitEventTimeout(nullptr, killLookedForMs) && !wasKilled()) {
            }
            pacer.restart(Clock::now());
        }
    }
    host.stage().queueSystemEvent(stage::SystemEvent::applicationExit);
    host.stage().step();
}

} // namespace host
