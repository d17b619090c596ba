#pragma once

#include "game/actionstuff.hpp"
#include "game/adverts.hpp"
#include "game/fonttasks.hpp"
#include "game/game_services.hpp"
#include "game/gamelogic.hpp"
#include "game/house_adverts.hpp"
#include "game/maps.hpp"
#include "game/mySounds.hpp"
#include "game/settings.hpp"
#include "game/stash.hpp"

namespace game {

/// The whole game on one device. Making it runs the start-up; from then on the host steps and draws its `stage`.
class App {
public:
    explicit App(stage::Device& device);
    ~App();

    /// `count` is the number of calls, or `forever`. The timer is not stashed.
    stage::Timer delayedCall(Millis delay, std::function<void()> listener, int count = 1) {
        return stage.timers.start(delay, std::move(listener), count);
    }
    void cancelAllTimers() { timerStash.cancelAll(); }
    void cancelAllTransitions() { transitionStash.cancelAll(); }

    /// Ends both stashes and every other transition.
    void cancelEverything();

    /// Goes to a scene by way of the transit scene.
    void changeScene(const std::string& name);
    void showloadingScreen() const { globals.startscreenimg->isVisible = true; }
    void blendoutLoadingScreen() const { globals.startscreenimg->isVisible = false; }

    /// Loads the theme into `maintheme` and plays it from its start.
    void playTheme();
    bool speaksGerman() const { return stage.device.info.language == "de"; }
    bool isAndroid() const { return stage.device.info.platformName == "Android"; }

    stage::Stage stage;
    const Settings settings = Settings::read(stage.resources);
    Globals globals;
    State state;
    Stash timerStash, transitionStash;

    Maps maps{stage};
    SoundBank mySounds{*this};
    HouseAdverts houseAdverts{*this};
    GameServices gameServices{*this};
    Adverts adverts{*this};
    FontTasks fonttasks{*this};
    GameLogic gamelogic{*this};
    ActionStuff actionstuff{*this};

private:
    void setUpDisplay();
    void gotoMainMenu();
    void showWelcomeAlert();
    void onSystemEvent(stage::SystemEvent event);
    void checkSticky() const { stage.device.system.setImmersiveSticky(); }
    void onKeyEvent(const stage::KeyEvent& event);
    void leaveForNextScene();

    stage::Subscription systemListener, keyListener;
};

} // namespace game
