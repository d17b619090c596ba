#pragma once

#include "host/local_advertising.hpp"
#include "host/local_game_services.hpp"
#include "host/local_services.hpp"
#include "host/local_system.hpp"
#include "host/options.hpp"
#include "host/overlay.hpp"
#include "stage/stage.hpp"

namespace host {

/// The phone that one game runs on, in a window or without one. Make a stage on `device`, `attach` it, and let it go
/// before the host.
class Host {
    Desktop& desktop;

public:
    /// `options.data` must name a folder.
    Host(Desktop& desktop, const Options& options);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void attach(stage::Stage& shown);
    stage::Stage& stage() const { return *attached; }

    /// Runs up to `count` steps, and says how many: none pass while the game is held.
    int step(int count = 1);

    /// By a dialog, or while suspended.
    bool isHeld() const { return suspended || dialogs.current(); }
    bool isSuspended() const { return suspended; }
    void setSuspended(bool suspend);
    bool wantsExit() const { return system.wantsExit(); }

    /// In content coordinates. It goes to the dialog if one is up; the banner swallows a touch that begins on it.
    void touch(stage::TouchPhase phase, stage::Point position, int finger = 0);

    /// The back key, down and up.
    void back();

    /// Draws on the renderer's current target, which has the size of the device's screen.
    void drawGame();

    /// Draws the banner and the dialog on the current viewport, which has the screen's shape.
    void drawOverlay(SDL_Point pixels);

    // Listeners that wait in the dialogs and events may hold textures, so the renderer comes first.
    Renderer renderer;
    stage::Timers events;
    Dialogs dialogs;
    Overlay overlay{renderer, dialogs};
    LocalSystem system{desktop, dialogs, device};
    LocalAdvertising advertising;
    LocalGameServices gameServices;
    LocalAnalytics analytics{system};
    LocalGameNetwork gameNetwork;
    stage::Device device;

private:
    /// Makes the sound and the fingers follow `isHeld`.
    void settleHold();

    stage::Stage* attached = nullptr;
    std::map<int, stage::Point> fingers; ///< Those that the game knows to be down.
    bool suspended = false;
};

} // namespace host
