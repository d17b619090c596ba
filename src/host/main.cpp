/*
 * Starts the game in a window on the desktop. The entry point hands host::runProgram the help
 * texts, the defaults and a way to show errors, along with play, which builds the window, the host
 * and the game and then runs the loop. That order matters: each is built from the one before, and
 * as locals they are destroyed in reverse, the game first and the window last.
 */
#include "game/config.hpp"
#include "host/folders.hpp"
#include "host/game.hpp"
#include "host/loop.hpp"

#include <ctime>

namespace {

constexpr const char* controls = R"(Controls:
  left mouse button, finger   touch
  Space                       start the run and jump; again in the air to jump higher
  Escape                      back
  arrows, Tab; Enter, Space   choose a dialog's button; press it

Saved files go to $XDG_DATA_HOME/mr-tobrel, which is usually ~/.local/share/mr-tobrel.)";

constexpr SDL_Rect herosHead{20, 3, 32, 32};

void play(host::Options options) {
    // Only an empty path is replaced, so a folder that the options already name is kept.
    if (options.data.empty())
        options.data = host::userDataFolder();
    host::Window window(std::string(game::config::appName), {options.pixelWidth, options.pixelHeight});
    host::Host host(window, options);
    const host::Game game(host);
    window.setIcon(game.stage.resources.path("images/headsheet.png"), herosHead);
    host::runInWindow(host, window);
}

} // namespace

int main(int argc, char** argv) {
    return host::runProgram({.name = "tobrel",
                             .description = "Mr. Tobrel: he only wanted to feed the pigeons.",
                             .footer = controls,
                             .defaults = {.language = host::localeLanguage(), .seed = std::time(nullptr)},
                             // Started from a desktop's launcher, the game has no console to tell why it ends.
                             .showError =
                                 [](const std::string& message) {
                                     host::showErrorBox(std::string(game::config::appName) + " cannot go on", message);
                                 }},
                            argc, argv, play);
}
