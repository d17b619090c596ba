#pragma once

#include "host/game.hpp"
#include "host/headless.hpp"

namespace player {

using namespace std::chrono_literals;
using Objects = std::vector<stage::Handle<stage::DisplayObject>>;

/// The real game, and someone who plays it by looking at the screen and touching it.
/// Whatever he waits for in vain, or cannot find, is a `std::runtime_error`.
class Player {
public:
    /// Launches the game, which greets him with its welcome letter. By default it has the project's assets.
    explicit Player(host::Options options = {});

    /// No time passes while a dialog is up.
    void wait(stage::Duration time) { host.step(static_cast<int>(std::chrono::ceil<stage::Ticks>(time).count())); }

    /// Returns how long it took.
    stage::Ticks waitUntil(const std::function<bool()>& condition, stage::Duration patience = 60s);

    /// The objects of that name that are neither hidden nor fully transparent, on the screen or beside it.
    Objects shown(std::string_view name) const;
    stage::DisplayObject& the(std::string_view name) const;

    /// Taps the middle of the object, and lets one step pass.
    void tap(std::string_view name);

    /// Taps where no button is.
    void tapScreen();

    /// Answers the dialog, and lets the game hear it.
    void answer(int button);

    /// Presses and lets go of each key in turn, on the desktop's keyboard, and lets a step pass after each.
    void type(std::initializer_list<SDL_Keycode> keys);

    /// Dismisses the welcome letter if it is up, and goes straight to a scene. It has just finished fading in.
    void goTo(const std::string& target);

    /// Goes to the level as a retry does, past the tutorial: the hero has just started to run.
    void startRun();

    /// Runs without jumping until the game-over panel is fully shown.
    void runToGameOver();

    const std::string& scene() const { return app.stage.scenes.currentName(); }
    template <class Scene>
    Scene& sceneAs() const {
        return dynamic_cast<Scene&>(*app.stage.scenes.currentScene());
    }

    /// How often the console has had exactly this line.
    int printed(std::string_view line) const;

    /// The table in the statistics file, as it stands on disk.
    nlohmann::json savedStatistics() const;

    host::Headless host;
    host::Game app{host};
    game::Globals& globals = app.globals;
    game::State& state = app.state;
};

} // namespace player
