/*
 * Builds a menu on the shared Menu by giving it its own rules, services and a music piece driven
 * by polling. prepare sets up state and sound, start registers the listener for the game network
 * ahead of the shared start, and release lets the sound go after the shared cleanup.
 */
#include "game/menu/_original_mainmenu.hpp"

#include "game/common/older_scene.hpp"

namespace game {
namespace {

// The first visit gets the timings of a return, so both run alike.
constexpr MenuRules originalRules{.walkPerFrame = 1, .headBob = 1, .firstVisitTimings = returnVisitTimings};

/// It polls `musicOn`, and only pauses or resumes whatever the theme's channel holds.
struct PolledMusic : MenuMusic {
    using MenuMusic::MenuMusic;

    void start() override {
        every(80ms, [this] { soundListener(); });
    }
    // Replaces the base behaviour with nothing: coming back to the menu leaves the theme's channel
    // as it is until the next switch.
    void onReturn() override {}
    void onSwitched() override {
        if (globals.musicOn)
            stage.audio.resume(channel::theme);
        else
            stage.audio.pause(channel::theme);
        stage.print(globals.musicOn ? "Audio changed to play" : "Audio changed to stop");
    }
};

void startGameNetwork(stage::Device& device) {
    // The answer may come after this function has returned, so the capture refers to the device's
    // own `system`, which must outlive the request.
    device.gameNetwork.start("google", [&system = device.system](const stage::GameNetwork::Answer& answer) {
        if (!answer.isError)
            return system.showAlert({"Game Network Success!", "", {"OK"}});
        system.showAlert({"Game Network failed!", answer.errorMessage, {"OK"}});
        system.print("Error Code: " + std::to_string(answer.errorCode));
    });
}

} // namespace

OriginalMenu::OriginalMenu(App& app, Group& view) : Menu(app, view, originalRules) {
    services = std::make_unique<MenuServices>(*this);
    music = std::make_unique<PolledMusic>(*this);
}

void OriginalMenu::prepare() {
    state.returnTo = "companylogo";
    app.mySounds.init();
    globals.harvelockbanner->isVisible = false;
}

void OriginalMenu::start() {
    listenForApplicationStart();
    if (globals.firstMainCall)
        after(3000ms, [this] { listenForApplicationStart(); });
    Menu::start();
}

// The application has started long before any scene shows, so in play this never hears anything.
void OriginalMenu::listenForApplicationStart() {
    keep(stage.systemEvents.listen([this](stage::SystemEvent event) {
        if (event == stage::SystemEvent::applicationStart)
            startGameNetwork(stage.device);
    }));
}

void OriginalMenu::release() {
    Menu::release();
    releaseAllSound(app);
}

void OriginalMenu::onUnhandledError(const stage::ErrorEvent& event) {
    logRuntimeError(app, "mainmenu", event);
}

} // namespace game
