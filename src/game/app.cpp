/*
 * Starts the game, then handles the back key and the way between scenes. The constructor sets up
 * display and sound, adds the scenes and ends with the welcome alert, whose first button leads to
 * the main menu. Later changes put their goal in `state.nextscene` and pass through the transit
 * scene. The back key decides by `state.returnTo` whether to ask, leave or offer the exit.
 */
#include "game/app.hpp"

#include "game/config.hpp"
#include "game/scene_list.hpp"
#include "game/welcome.hpp"

namespace game {

App::App(stage::Device& device) : stage(device, config::evaluate(device)) {
    // Comes first, as it fills the screen measures and the loading image in `globals` that later
    // code reads.
    setUpDisplay();
    stage.audio.setMasterVolume(1);
    playTheme();
    // The theme is loaded and set playing, then held at once.
    stage.audio.pause(channel::theme);
    mySounds.init();
    houseAdverts.build();
    addScenes(*this);
    if (isAndroid())
        systemListener = stage.systemEvents.listen([this](stage::SystemEvent event) { onSystemEvent(event); });
    keyListener = stage.keys.listen([this](const stage::KeyEvent& event) { onKeyEvent(event); });
    showWelcomeAlert();
}

App::~App() {
    // The scenes go while the other members still exist. `stage` is declared first and so
    // destroyed last, after the pieces that its scenes may use.
    stage.scenes.clear();
}

void App::setUpDisplay() {
    stage.device.system.hideStatusBar();
    if (isAndroid())
        checkSticky();
    stage.background = {1, 1, 1};
    stage.touches.multitouch = true;
    stage.random.seed(stage.wallClock().count());
    stage.defaultFilter = stage::Filter::nearest;

    globals.isSimulator = stage.device.info.isSimulator;
    globals.W = stage.contentSize().width;
    globals.H = stage.contentSize().height;
    globals._soX = stage.screenBounds().left;
    globals._soY = stage.screenBounds().top;

    globals.startscreenimg = newImage(stage.root(), "images/startscreen.png", 512, 1024);
    globals.startscreenimg->moveTo({globals.W / 2, globals.H / 2});
}

void App::playTheme() {
    globals.maintheme = stage.audio.load("sounds/R_Eze_Vid_Ar_Ozo_Vuzi_01.mp3");
    stage.audio.setVolume(channel::theme, 1);
    stage.audio.play(globals.maintheme, {.channel = channel::theme, .loops = stage::endless, .fadeIn = 200ms});
}

void App::showWelcomeAlert() {
    delayedCall(1ms, [this] {
        stage::Alert alert = welcomeLetter(stage.device.info.language, settings.feedbackAddress);
        alert.listener = onFirstButton([this] { gotoMainMenu(); });
        stage.device.system.showAlert(std::move(alert));
    });
}

void App::gotoMainMenu() {
    stage.scenes.gotoScene(scene::mainmenu, 100ms);
}

// Timers from a bare `delayedCall` are not in the stash, so they keep running.
void App::cancelEverything() {
    cancelAllTimers();
    stage.transitions.cancelAll();
    cancelAllTransitions();
}

void App::changeScene(const std::string& name) {
    state.nextscene = name;
    stage.scenes.gotoScene(scene::transit, 100ms);
}

void App::onSystemEvent(stage::SystemEvent event) {
    if (event == stage::SystemEvent::applicationResume)
        delayedCall(500ms, [this] { checkSticky(); });
}

void App::onKeyEvent(const stage::KeyEvent& event) {
    // Acts on the release only, so that one press of the key counts once.
    if (event.keyName != "back" || event.phase != stage::KeyEvent::Phase::up)
        return;
    // The lambda below captures the system itself through this reference, so it may run after this
    // function has returned.
    stage::System& system = stage.device.system;
    if (state.returnTo == scene::none)
        return system.showAlert(
            askBeforeGoing({"Exit Game?", "Do you want to leave the game?", {"LEAVE", "Stay in game"}},
                           [&system] { system.requestExit(); }));

    state.nextscene = state.returnTo;
    stage.print("Should change to scene " + state.nextscene);
    // Only the way back to the main menu asks first; any other scene is left at once.
    if (state.nextscene != scene::mainmenu)
        return leaveForNextScene();
    system.showAlert(
        askBeforeGoing({"Exit Mission?", "Do you want to leave this mission?", {"LEAVE", "Resume Mission"}},
                       [this] { leaveForNextScene(); }));
}

void App::leaveForNextScene() {
    showloadingScreen();
    // The delay gives the loading image time to be drawn before the change begins. `nextscene` is
    // read when the timer fires, not now.
    delayedCall(50ms, [this] { changeScene(state.nextscene); });
}

} // namespace game
